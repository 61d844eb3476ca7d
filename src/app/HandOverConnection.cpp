#include "HandOverConnection.h"

#include "core/UnhandledException.h"

#include <QLocalSocket>

HandOverConnection::HandOverConnection(QLocalSocket *socket, QObject *parent)
    : QObject(parent), m_socket(socket)
{
    socket->setParent(this);
    // The request is given up past MaxBytes: no more is ever held for it.
    socket->setReadBufferSize(HandOverRequest::MaxBytes + 1);
    connect(socket, &QLocalSocket::readyRead, this, [this] { guardEvent([this] { readArrived(); }); });
    connect(socket, &QLocalSocket::disconnected, this, [this] { guardEvent([this] { close(); }); });
    connect(socket, &QLocalSocket::errorOccurred, this, [this] { guardEvent([this] { close(); }); });
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] { guardEvent([this] { close(); }); });
    m_deadline.start(ReadMilliseconds);
    // Bytes that came with the connection signal nothing more.
    if (socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, [this] { guardEvent([this] { readArrived(); }); }, Qt::QueuedConnection);
}

void HandOverConnection::readArrived()
{
    if (m_closed || m_request.state() != HandOverRequest::State::Reading)
        return;
    switch (m_request.read(m_socket->readAll())) {
    case HandOverRequest::State::Reading:
        return;
    case HandOverRequest::State::TooLong:
        close();
        return;
    case HandOverRequest::State::Complete:
        m_socket->write(HandOverRequest::Answer);
        emit handedOver(m_request.files());
        // Closes once the answer is written, and disconnected() ends the
        // connection; a client that never lets go meets the deadline.
        m_socket->disconnectFromServer();
        return;
    }
}

void HandOverConnection::close()
{
    if (m_closed)
        return;
    m_closed = true;
    m_deadline.stop();
    m_socket->abort();
    deleteLater();
}
