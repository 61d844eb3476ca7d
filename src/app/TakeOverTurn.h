#pragma once

#include <QString>

#include <chrono>

// The turn to take away what lies at the lock's path, for starts that cannot
// hold the data folder for it (a process of another user holds the folder):
// a name in the local socket namespace made from the folder's key (or, where
// it holds none, from the user and the folder), which the system gives to
// one process at a time and takes back when it lets go or ends. Held for as
// long as the object lives.
class TakeOverTurn {
public:
    // Waits up to `wait` for the turn under the name: another start holds it
    // only for the moment it takes to look and remove.
    TakeOverTurn(const QString &name, std::chrono::milliseconds wait);
    ~TakeOverTurn();
    TakeOverTurn(const TakeOverTurn &) = delete;
    TakeOverTurn &operator=(const TakeOverTurn &) = delete;

    bool isTaken() const { return m_taken; }

private:
    int m_socket = -1;
    bool m_taken = false;
};
