#pragma once

#include <QByteArray>
#include <QString>

// Where an entry of the file system lies, as a name that stays the same
// whatever happens to the folders that hold it: the file system that holds
// the path (as the system's mount table names it) and the path within that
// file system. Links above the entry are resolved, also a link that leads
// to nothing now; the entry itself is named, not followed. So a link or a
// bind mount above the entry gives the same place, and removing, moving,
// replacing or putting back any folder at or above it changes nothing,
// while a path that leads into another file system (a home mounted over in
// a sandbox) has another place.
namespace PathPlace {

// The place of the entry at the absolute path.
QByteArray of(const QString &path);

// The path with every link above its last name resolved and "." and ".."
// taken out. Below the first name that is not there, names are kept as
// they are. Sets *existing, where given, to the part of the answer that is
// there now.
QByteArray resolvedAbove(const QByteArray &path, QByteArray *existing = nullptr);

} // namespace PathPlace
