#pragma once

#include <QByteArray>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

// Gives a forked test process mounts of its own, as a sandbox or a
// container does: what it mounts nobody else sees. The superuser gets a
// mount namespace alone; an ordinary user a user namespace too, in which it
// keeps its own user and group ids, so that the processes outside see it as
// the same user. False where the system allows neither. Call it in a
// process with a single thread (a fork).
namespace PrivateMounts {

inline bool writeTo(const char *path, const QByteArray &text)
{
    const int file = ::open(path, O_WRONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    const bool written = ::write(file, text.constData(), size_t(text.size())) == text.size();
    ::close(file);
    return written;
}

inline bool enter()
{
    const uid_t user = ::getuid();
    const gid_t group = ::getgid();
    if (user != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        if (!writeTo("/proc/self/setgroups", "deny")
            || !writeTo("/proc/self/uid_map", QByteArray::number(user) + ' ' + QByteArray::number(user) + " 1")
            || !writeTo("/proc/self/gid_map", QByteArray::number(group) + ' ' + QByteArray::number(group) + " 1"))
            return false;
    } else if (::unshare(CLONE_NEWNS) != 0) {
        return false;
    }
    // Nothing mounted here reaches the namespace the test runs in.
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

} // namespace PrivateMounts
