#pragma once

#include <QByteArray>

#include <sys/types.h>

// The new version of a file, written beside it and put in its place by one
// rename once every byte is on the disk; FileWriter's one way to a file.
// Where the file system allows it the new version has no name while it is
// written, so a program killed then leaves nothing of it behind; it is
// given a name beside the target only once it is complete, just before the
// rename. Elsewhere (FAT, no /proc) it has that name from the start. A
// program killed while the new version has a name leaves it there, under
// the target's name followed by "." and six random letters (the name cut
// short where the two would be too long); the target itself is always
// whole, old or new. Unless it replaced the target, the new version is
// removed when the object goes. A failed step keeps the system's reason
// (errno) in error().
//
// Qt's QSaveFile is not used: its commit() syncs the file once more and
// ignores a failure of that sync and of writing out its buffer, so a
// checked write through it synced twice.
class FileReplacement {
public:
    // Opens the new version beside the target (a path in the system's
    // encoding, links already followed) with the rights given, less the
    // umask's.
    FileReplacement(const QByteArray &target, mode_t rights);
    ~FileReplacement();
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;

    bool opened() const { return m_fd >= 0; }
    // Why the last step failed: an errno value.
    int error() const { return m_error; }

    // Gives the new version the owner and group of the file it replaces, as
    // far as the system lets the user: the superuser keeps both, another
    // user the group where it is one of the user's. Where it does not (or
    // the file system has no owners) the file is saved all the same. Comes
    // before the rights are set, since a change of owner may clear some.
    void keepOwner(uid_t owner, gid_t group) const;

    // Sets the rights as given, umask or not; a file system without rights
    // keeps the file all the same.
    void setRights(mode_t rights) const;

    // Writes all of the bytes.
    bool write(const QByteArray &bytes);

    // Syncs the bytes to the disk, the one sync of a write (under delayed
    // allocation a full disk may refuse them only here), and puts the new
    // version in the target's place.
    bool replaceTarget();

    // Makes every folder answer as a file system without unnamed files
    // does, so that tests can take the road of a named new version on any.
    static void setUnnamedFilesRefused(bool refused);

private:
    bool fail(int error);
    bool giveName();

    QByteArray m_target;
    QByteArray m_name; // the new version's name while it has one
    long m_longestName = 0; // in the target's folder, in bytes
    int m_fd = -1;
    int m_error = 0;
};
