/*
 * Tells ownership by the effective user. A test hook marks one file, by its device and inode, as
 * another user's.
 */
#include "core/OwnUser.h"

#include <QFile>

#include <optional>
#include <utility>

#include <unistd.h>

namespace OwnUser {

namespace {

std::optional<std::pair<dev_t, ino_t>> &anotherUsers()
{
    static std::optional<std::pair<dev_t, ino_t>> file;
    return file;
}

} // namespace

bool owns(const struct stat &info)
{
    if (anotherUsers() && *anotherUsers() == std::pair(info.st_dev, info.st_ino))
        return false;
    return info.st_uid == ::geteuid();
}

void setAnotherUsersForTests(const QString &path)
{
    struct stat info {};
    // A failed lstat clears the mark rather than keeping an old one.
    if (!path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &info) == 0)
        anotherUsers() = std::pair(info.st_dev, info.st_ino);
    else
        anotherUsers().reset();
}

} // namespace OwnUser
