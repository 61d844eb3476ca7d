#pragma once

#include <QString>

// The program's own settings (not the user's document), kept in
// "Settings.ini" in the data folder.
namespace ProgramSettings {

// The settings file's path.
QString filePath();

// The text stored under the key. The first time the key is asked for it is
// stored with the seed, so the file shows the setting from then on; when the
// file cannot be written, or something other than a file (a folder, a pipe)
// stands in its place, the seed is answered all the same.
QString seededText(const QString &key, const QString &seed);

} // namespace ProgramSettings
