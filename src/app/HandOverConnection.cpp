/*
 * Serves one local-socket connection through a short exchange. It reads a request until complete,
 * answers it, then waits for a confirmation and emits handedOver with the request's files. m_stage
 * steers each read: Reading feeds bytes to HandOverRequest, Answered collects the confirmation,
 * and Closed ignores them. A request with more files than the room callback allows gets the Full
 * reply and the connection ends. An oversize request, the deadline, an error or a disconnect also
 * end it through close, which tears down once and deletes the object later.
 */
#include "HandOverConnection.h"

#include "core/UnhandledException.h"

#include <QLocalSocket>
#include <QPointer>

#include <cstring>
#include <utility>

HandOverConnection::HandOverConnection(QLocalSocket *socket, std::function<qsizetype()> room, QObject *parent)
    : QObject(parent), m_socket(socket), m_room(std::move(room))
{
    socket->setParent(this);
    // The request is given up past MaxBytes: no more is ever held for it.
    socket->setReadBufferSize(HandOverRequest::MaxBytes + 1);
    connect(socket, &QLocalSocket::readyRead, this, [this] { guardEvent([this] { readArrived(); }); });
    // What came just before the end still counts (a confirmation, say).
    connect(socket, &QLocalSocket::disconnected, this, [this] { guardEvent([this] { readArrived(); close(); }); });
    connect(socket, &QLocalSocket::errorOccurred, this, [this] { guardEvent([this] { readArrived(); close(); }); });
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] { guardEvent([this] { close(); }); });
    // One deadline covers the whole exchange and is never restarted, so a slow peer is cut off
    // ReadMilliseconds after the connection was made.
    m_deadline.start(ReadMilliseconds);
    // Bytes that came with the connection signal nothing more.
    if (socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, [this] { guardEvent([this] { readArrived(); }); }, Qt::QueuedConnection);
}

void HandOverConnection::readArrived()
{
    switch (m_stage) {
    case Stage::Reading:
        readRequest();
        return;
    case Stage::Answered:
        readConfirmation();
        return;
    case Stage::Closed:
        return;
    }
}

void HandOverConnection::readRequest()
{
    switch (m_request.read(m_socket->readAll())) {
    case HandOverRequest::State::Reading:
        return;
    case HandOverRequest::State::TooLong:
        close();
        return;
    case HandOverRequest::State::Complete:
        if (m_request.files().size() > m_room()) {
            m_socket->write(HandOverRequest::Full);
            m_stage = Stage::Closed;
            // Ends (disconnected()) once the answer is written.
            m_socket->disconnectFromServer();
            return;
        }
        m_socket->write(HandOverRequest::Answer);
        m_stage = Stage::Answered;
        return;
    }
}

void HandOverConnection::readConfirmation()
{
    const qsizetype expected = qsizetype(std::strlen(HandOverRequest::Go));
    // Reads only the bytes still missing, so nothing past the confirmation is consumed. If Go is N
    // bytes long and two are held, at most N − 2 more are read.
    m_confirmation += m_socket->read(expected - m_confirmation.size());
    if (m_confirmation.size() < expected)
        return;
    const bool confirmed = m_confirmation == HandOverRequest::Go;
    const QStringList files = m_request.files();
    // The files are copied before close, which schedules this object's deletion. The emit that
    // follows still runs, because deleteLater waits for the event loop.
    close();
    if (confirmed)
        emit handedOver(files);
}

void HandOverConnection::finish(QDeadlineTimer deadline)
{
    const QPointer<HandOverConnection> alive(this);
    // Each read or the end of the connection arrives through the signals.
    while (alive && m_stage == Stage::Answered && m_socket->waitForReadyRead(int(deadline.remainingTime()))) {
    }
    if (alive)
        close();
}

void HandOverConnection::close()
{
    m_stage = Stage::Closed;
    // The teardown runs once, even when close is reached again, for example from disconnected
    // after abort.
    if (std::exchange(m_ended, true))
        return;
    m_deadline.stop();
    m_socket->abort();
    deleteLater();
}
