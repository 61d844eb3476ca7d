#pragma once

#include "core/FileResult.h"

#include <QByteArray>
#include <QString>

// The one folder where the program keeps its own files: the recent-files
// list, the user patchbay types, the crash report and the settings file.
namespace DataFolder {

// The secret kept in the folder that a running program's names are made
// from. A key others may have read is no secret: one found open to others
// is removed rather than tightened, and the program makes a new one.
inline constexpr char KeyFileName[] = "ombix.key";

// The folder's path. Asking for it creates nothing.
QString path();

// The path of a file of the given name inside the folder; creates nothing.
QString filePath(const QString &fileName);

// Makes sure the folder exists, creating it when it is missing. The folder
// and what the program writes there are the user's alone: it is created
// readable by its owner only (0700), and a folder of the user's own that is
// open to others has their rights taken away here, as have the user's files
// directly in it (links are not followed, and a file with a second name is
// left as it is); one that keeps its owner out gets its owner's rights
// back, so the program can use it. When the folder is created, an empty
// "user.bay" is put there, as an installed program ships one; no file of a
// folder that already exists is added or removed, so a lost "user.bay"
// stays lost. Fails, naming the folder, when the folder cannot be created,
// belongs to another user (it is then left as it is), or the empty
// "user.bay" cannot be written into it.
[[nodiscard]] FileResult ensure();

// The folder as it stands: the same as ensure(), but a missing folder is
// never made, and fails. For everything the program writes while it runs
// but the patchbay types the user saves (the recent-files list, the
// settings, a crash report), which must not make a folder while the user is
// about to put one back.
[[nodiscard]] FileResult existing();

// Where the folder lies (see PathPlace): the same whichever path leads
// there (a link or a bind mount above it, another mount namespace that sees
// the same file system) and whatever happens to the folders at and above it
// (removed, moved, replaced or put back). A path that leads into another
// file system (a home mounted over in a sandbox) has another place. The
// folder itself is named, not followed: a data folder that is a link has
// the link's place, whatever it leads to.
QByteArray place();

// Whether nothing is at the folder's path (the folder, or what a link there
// leads to, was removed): the user may be about to put it back. A path that
// cannot hold a folder (a file in the way) is not missing but unusable.
bool missing();

// Points the folder somewhere else (tests use a temporary directory); an
// empty path restores the standard location. Returns the override it
// replaces, so a scoped override can put it back.
QString setOverride(const QString &folder);

} // namespace DataFolder
