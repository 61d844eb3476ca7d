#pragma once

#include <QString>

// The one folder where the program keeps its own files: the recent-files
// list, the user patchbay types, the crash report and the settings file.
namespace DataFolder {

// The folder's path, created on first use. When the folder is created, an
// empty "user.bay" is put there, as an installed program ships one.
QString path();

// The path of a file of the given name inside the folder.
QString filePath(const QString &fileName);

// Tests point the folder at a temporary directory; an empty path restores
// the standard location.
void setOverride(const QString &folder);

} // namespace DataFolder
