#pragma once

#include <QtGlobal>

#include <optional>

class QLocalSocket;

// The process at the other end of a connected local socket, as the system
// vouches for it (not as the peer says): its user and process id. Nothing
// when the system cannot tell.
struct LocalPeer {
    qint64 user = -1;
    qint64 process = -1;

    static std::optional<LocalPeer> of(const QLocalSocket &socket);

    // The peer runs as the user this process runs as.
    bool isOwnUser() const { return user == currentUser(); }

    // This process's own user.
    static qint64 currentUser();
    // For tests, as a peer of another user needs a second user otherwise:
    // the user counted as this process's own; -1 ends that.
    static void setCurrentUserForTests(qint64 user);
};
