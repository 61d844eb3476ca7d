#pragma once

#include "HandOverRequest.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>

#include <functional>

class QLocalSocket;

// One connection to the running program's local socket, read as a
// HandOverRequest as its bytes come, never waiting for them. A complete
// request is answered (Answer, or Full when its files find no room); the
// files are handed on with handedOver() only once the start confirms with
// Go. A request given up as too long, a connection that ends before its
// request or its confirmation does, and one still unfinished
// ReadMilliseconds after it came are closed with nothing handed on. The
// connection deletes itself once it is closed.
class HandOverConnection : public QObject {
    Q_OBJECT
public:
    static constexpr int ReadMilliseconds = 10000;

    // Takes the socket over (it becomes a child of the connection). room
    // tells how many more files the program takes now.
    HandOverConnection(QLocalSocket *socket, std::function<qsizetype()> room, QObject *parent);

    // Nothing is decided yet: the request has not ended. A start sends its
    // whole request at once, so one that stays here is a silent client.
    bool isReading() const { return m_stage == Stage::Reading; }
    // Closed, and about to go.
    bool hasEnded() const { return m_ended; }

    // The program is ending: a start that was answered gets until the
    // deadline to confirm (its files are handed on if it does); any other
    // connection is closed.
    void finish(QDeadlineTimer deadline);

    // Closes the connection, handing nothing on.
    void close();

signals:
    void handedOver(const QStringList &files);

private:
    enum class Stage { Reading, Answered, Closed };

    void readArrived();
    void readRequest();
    void readConfirmation();

    QLocalSocket *m_socket;
    std::function<qsizetype()> m_room;
    HandOverRequest m_request;
    QByteArray m_confirmation;
    QTimer m_deadline;
    Stage m_stage = Stage::Reading;
    bool m_ended = false;
};
