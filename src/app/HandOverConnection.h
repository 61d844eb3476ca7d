#pragma once

#include "HandOverRequest.h"

#include <QObject>
#include <QTimer>

class QLocalSocket;

// One connection to the running program's local socket, read as a
// HandOverRequest as its bytes come, never waiting for them. A complete
// request is answered and its files handed on with handedOver(); a request
// given up as too long, a connection that ends before its request does, and
// one still unfinished ReadMilliseconds after it came are closed unanswered.
// The connection deletes itself once it is closed.
class HandOverConnection : public QObject {
    Q_OBJECT
public:
    static constexpr int ReadMilliseconds = 10000;

    // Takes the socket over (it becomes a child of the connection).
    HandOverConnection(QLocalSocket *socket, QObject *parent);

signals:
    void handedOver(const QStringList &files);

private:
    void readArrived();
    void close();

    QLocalSocket *m_socket;
    HandOverRequest m_request;
    QTimer m_deadline;
    bool m_closed = false;
};
