#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>

// The address of a Linux local socket without a file (the abstract
// namespace, as Qt's AbstractNamespaceOption names it), for test processes
// that bind or connect with system calls alone. Names longer than the
// address holds are cut, as the system would refuse them anyway.
struct AbstractAddress {
    explicit AbstractAddress(const QByteArray &name)
    {
        const size_t length = qMin(size_t(name.size()), sizeof address.sun_path - 1);
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, name.constData(), length);
        size = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + length);
    }
    const sockaddr *get() const { return reinterpret_cast<const sockaddr *>(&address); }

    sockaddr_un address{};
    socklen_t size = 0;
};
