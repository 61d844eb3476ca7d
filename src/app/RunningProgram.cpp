#include "RunningProgram.h"

#include "HandOverConnection.h"
#include "HandOverRequest.h"
#include "LocalPeer.h"

#include "core/DataFolder.h"
#include "core/UnhandledException.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>

#include <utility>

namespace {

// Between two looks for a program that is not listening yet.
constexpr int LookAgainMilliseconds = 50;
// Between two tries to write the program's name where no room was.
constexpr int PublishAgainMilliseconds = 1000;
// Names tried before the program gives up listening.
constexpr int NamesToTry = 8;

} // namespace

RunningProgram::RunningProgram()
    : m_guard(DataFolder::path())
{
}

RunningProgram::~RunningProgram() = default;

QString RunningProgram::lockPath()
{
    return DataFolder::filePath(QLatin1String(ProgramGuard::LockFileName));
}

QString RunningProgram::randomName()
{
    // No one can take the name in advance: it is not known before this run.
    quint32 bits[4];
    QRandomGenerator::system()->fillRange(bits);
    const QString name = QStringLiteral("ombix-")
        + QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(bits), sizeof bits).toHex());
#ifdef Q_OS_LINUX
    return name;
#else
    // No socket without a file here: it lies in the user's own folder.
    return DataFolder::filePath(name);
#endif
}

RunningProgram::Start RunningProgram::start(const QStringList &files)
{
    const QDeadlineTimer deadline(AnswerMilliseconds);
    bool reached = false;
    for (;;) {
        switch (m_guard.take()) {
        case ProgramGuard::State::Taken:
            listen();
            return Start::First;
        case ProgramGuard::State::NoGuard:
            // No lock can be had in the folder (it is missing, say): nor can
            // any file the program keeps there be written.
            qWarning("The data folder holds no lock (%s: %s): the program runs without it",
                     qUtf8Printable(QDir::toNativeSeparators(m_guard.path())), qUtf8Printable(m_guard.reason()));
            return Start::First;
        case ProgramGuard::State::InTheWay:
            return Start::InTheWay;
        case ProgramGuard::State::Held:
            if (const QString name = m_guard.addressOf(m_guard.holder()); !name.isEmpty()) {
                reached = true;
                switch (handOver(m_guard.holder(), name, files, deadline)) {
                case Delivery::Delivered:
                    return Start::HandedOver;
                case Delivery::Refused:
                    return Start::NoAnswer;
                case Delivery::Full:
                    return Start::Full;
                case Delivery::Unreachable:
                    break;
                }
            }
            break;
        }
        // A program that is starting has not said where it listens yet.
        if (deadline.hasExpired())
            return reached ? Start::NoAnswer : Start::Unreachable;
        QThread::msleep(qMin<qint64>(LookAgainMilliseconds, deadline.remainingTime()));
    }
}

RunningProgram::Delivery RunningProgram::handOver(qint64 holder, const QString &name, const QStringList &files,
                                                  QDeadlineTimer deadline)
{
    QLocalSocket socket;
#ifdef Q_OS_LINUX
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
#endif
    socket.connectToServer(name);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return Delivery::Unreachable;
    // Whoever listens under the name must be the holder itself.
    const std::optional<LocalPeer> peer = LocalPeer::of(socket);
    if (!peer || !peer->isOwnUser() || peer->process != holder) {
        socket.abort();
        return Delivery::Unreachable;
    }
    socket.write(HandOverRequest::encode(files, &m_notHandedOver));
    QByteArray answer;
    while (!answer.endsWith('\n') && answer.size() < qsizetype(sizeof HandOverRequest::Full)) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(deadline.remainingTime())))
            return deadline.hasExpired() ? Delivery::Refused : Delivery::Unreachable;
        answer += socket.read(1);
    }
    // Told there is no room, the start sends no Go: nothing was taken.
    if (answer == HandOverRequest::Full)
        return Delivery::Full;
    if (answer != HandOverRequest::Answer)
        return Delivery::Refused;
    // Still here: the program may take the files.
    socket.write(HandOverRequest::Go);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            return Delivery::Refused;
    }
    socket.disconnectFromServer();
    return Delivery::Delivered;
}

void RunningProgram::listen()
{
#ifdef Q_OS_LINUX
    m_server.setSocketOptions(QLocalServer::AbstractNamespaceOption);
#else
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
#endif
    // A name someone else took already is never waited for: the next one.
    for (int tried = 0; tried < NamesToTry && !m_server.isListening(); ++tried)
        m_server.listen(m_names());
    if (!m_server.isListening()) {
        // The program still holds the folder: later starts say they cannot
        // reach it, and never run a second program.
        qWarning("Later starts of the program cannot reach this one: %s", qUtf8Printable(m_server.errorString()));
        return;
    }
    if (QString error; !m_guard.publish(m_server.serverName(), &error)) {
        qWarning("Later starts of the program cannot reach this one until its data folder takes its name: %s",
                 qUtf8Printable(error));
        // Room may come back (a full disk is cleared): it is written then.
        m_publishAgain.setInterval(PublishAgainMilliseconds);
        connect(&m_publishAgain, &QTimer::timeout, this, [this] {
            guardEvent([this] {
                if (QString error; m_guard.publish(m_server.serverName(), &error))
                    m_publishAgain.stop();
            });
        });
        m_publishAgain.start();
    }
    connect(&m_server, &QLocalServer::newConnection, this, [this] { guardEvent([this] { acceptConnections(); }); });
}

void RunningProgram::acceptConnections()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        const std::optional<LocalPeer> peer = LocalPeer::of(*socket);
        if (!peer || !peer->isOwnUser() || !makeRoomForConnection()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto *connection = new HandOverConnection(socket, [this] { return m_room(); }, this);
        connect(connection, &HandOverConnection::handedOver, this, &RunningProgram::takeHandOver);
    }
}

bool RunningProgram::makeRoomForConnection()
{
    QList<HandOverConnection *> open = findChildren<HandOverConnection *>(Qt::FindDirectChildrenOnly);
    open.removeIf([](const HandOverConnection *connection) { return connection->hasEnded(); });
    if (open.size() < MaxConnections)
        return true;
    // A start sends its request as it connects: the oldest connection still
    // without one is a client that says nothing, and makes way.
    for (HandOverConnection *connection : open) {
        if (connection->isReading()) {
            connection->close();
            return true;
        }
    }
    return false;
}

void RunningProgram::takeHandOver(const QStringList &files)
{
    if (m_stopping) {
        m_lateFiles += files;
        m_calledLate = true;
    } else {
        emit startedAgain(files);
    }
}

QStringList RunningProgram::stopListening()
{
    m_stopping = true;
    m_publishAgain.stop();
    m_server.close();
    const QDeadlineTimer deadline(ConfirmMilliseconds);
    QList<QPointer<HandOverConnection>> open;
    for (HandOverConnection *connection : findChildren<HandOverConnection *>(Qt::FindDirectChildrenOnly))
        open << connection;
    for (const QPointer<HandOverConnection> &connection : std::as_const(open)) {
        if (connection)
            connection->finish(deadline);
    }
    m_guard.release();
    return std::exchange(m_lateFiles, {});
}
