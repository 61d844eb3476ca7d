/*
 * Takes the turn by binding a stream socket to a name in Linux's abstract socket namespace, trying
 * again every 5 ms until the bind succeeds or the wait runs out. The bound socket is the turn,
 * held until the destructor closes it. Other systems always count the turn as taken.
 */
#include "TakeOverTurn.h"

#include <QDeadlineTimer>
#include <QThread>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

TakeOverTurn::TakeOverTurn(const QString &turnName, std::chrono::milliseconds wait)
{
#ifdef Q_OS_LINUX
    // The name is cut to the size of sun_path less one, leaving room for the leading zero byte.
    const QByteArray name = turnName.toLatin1().left(int(sizeof(sockaddr_un::sun_path)) - 1);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // The abstract namespace: a leading zero byte, and no file anywhere.
    std::memcpy(address.sun_path + 1, name.constData(), size_t(name.size()));
    // The length covers the zero byte and the name but no terminator, since abstract names match
    // on exactly these bytes; with sun_path at offset 2, a 10-byte name gives 13.
    const auto size = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(name.size()));
    const QDeadlineTimer deadline(wait);
    for (;;) {
        m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_socket >= 0 && ::bind(m_socket, reinterpret_cast<const sockaddr *>(&address), size) == 0) {
            m_taken = true;
            return;
        }
        if (m_socket >= 0)
            ::close(m_socket);
        m_socket = -1;
        // Checked only after a failed bind, so even a zero wait makes one try.
        if (deadline.hasExpired())
            return;
        QThread::msleep(5);
    }
#else
    Q_UNUSED(turnName);
    Q_UNUSED(wait);
    // Elsewhere the folder's lock is the only turn.
    m_taken = true;
#endif
}

TakeOverTurn::~TakeOverTurn()
{
    // Closing lets the name go for the next start that waits on it.
    if (m_socket >= 0)
        ::close(m_socket);
}
