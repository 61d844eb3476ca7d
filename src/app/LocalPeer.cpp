/*
 * On Linux, asks the kernel for the peer's credentials with SO_PEERCRED; on other systems no peer
 * is known. currentUser returns the test override while one is set, and the real uid otherwise.
 */
#include "LocalPeer.h"

#include <QLocalSocket>

#ifdef Q_OS_LINUX
#include <sys/socket.h>
#include <unistd.h>
#endif

std::optional<LocalPeer> LocalPeer::of(const QLocalSocket &socket)
{
#ifdef Q_OS_LINUX
    const qintptr descriptor = socket.socketDescriptor();
    if (descriptor < 0)
        return std::nullopt;
    ucred credentials{};
    socklen_t size = sizeof credentials;
    // Checking the size confirms that the kernel filled in the whole struct.
    if (::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof credentials)
        return std::nullopt;
    return LocalPeer{credentials.uid, credentials.pid};
#else
    Q_UNUSED(socket);
    return std::nullopt;
#endif
}

namespace {

qint64 &userForTests()
{
    // -1 means no override is set.
    static qint64 user = -1;
    return user;
}

} // namespace

void LocalPeer::setCurrentUserForTests(qint64 user)
{
    userForTests() = user;
}

qint64 LocalPeer::currentUser()
{
    if (userForTests() >= 0)
        return userForTests();
#ifdef Q_OS_UNIX
    return qint64(::getuid());
#else
    return -1;
#endif
}
