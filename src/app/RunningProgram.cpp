#include "RunningProgram.h"

#include "HandOverConnection.h"
#include "HandOverRequest.h"
#include "LocalPeer.h"

#include "core/DataFolder.h"
#include "core/UnhandledException.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>

#include <utility>

namespace {

// The folder as one string however it was named (a link, a trailing "/").
QString folderIdentity()
{
    const QFileInfo folder(DataFolder::path());
    const QString canonical = folder.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(folder.absoluteFilePath()) : canonical;
}

// A lock file younger than this may be one a start is still writing.
constexpr qint64 LockBeingWrittenMilliseconds = 1000;
// Between two looks for a program that is not listening yet.
constexpr int LookAgainMilliseconds = 50;

} // namespace

RunningProgram::RunningProgram()
    : m_lock(lockPath())
{
    // Stale only once its process is gone, however long the program runs.
    m_lock.setStaleLockTime(0);
}

RunningProgram::~RunningProgram() = default;

QString RunningProgram::lockPath()
{
    return DataFolder::filePath(QStringLiteral("ombix.lock"));
}

QString RunningProgram::serverName(qint64 process)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray::number(LocalPeer::currentUser()));
    hash.addData(QByteArrayView("\n"));
    hash.addData(folderIdentity().toUtf8());
    const QString name = QStringLiteral("ombix-%1-%2").arg(QString::fromLatin1(hash.result().toHex().left(32))).arg(process);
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
    for (;;) {
        if (m_lock.tryLock(0)) {
            listen();
            return Start::First;
        }
        if (m_lock.error() != QLockFile::LockFailedError) {
            // No lock can be made in the folder (it is read-only, full or
            // missing): nor can any file the program keeps there be written.
            qWarning("The data folder holds no lock (%s): the program runs without it",
                     qUtf8Printable(QDir::toNativeSeparators(lockPath())));
            return Start::First;
        }
        qint64 holder = 0;
        if (m_lock.getLockInfo(&holder, nullptr, nullptr)) {
            switch (handOver(holder, files, deadline)) {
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
        if (deadline.hasExpired())
            return Start::NoAnswer;
        removeLockLeftBehind();
        QThread::msleep(qMin<qint64>(LookAgainMilliseconds, deadline.remainingTime()));
    }
}

void RunningProgram::removeLockLeftBehind()
{
    const QDateTime written = QFileInfo(lockPath()).lastModified();
    if (written.isValid() && qAbs(written.msecsTo(QDateTime::currentDateTime())) > LockBeingWrittenMilliseconds)
        m_lock.removeStaleLockFile();
}

RunningProgram::Delivery RunningProgram::handOver(qint64 holder, const QStringList &files, QDeadlineTimer deadline)
{
    QLocalSocket socket;
#ifdef Q_OS_LINUX
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
#endif
    socket.connectToServer(serverName(holder));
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
    QLocalServer::removeServer(serverName(QCoreApplication::applicationPid()));
#endif
    if (!m_server.listen(serverName(QCoreApplication::applicationPid()))) {
        // The program still holds the folder: later starts say they found
        // it not answering, and never run a second program.
        qWarning("Later starts of the program cannot reach this one: %s", qUtf8Printable(m_server.errorString()));
        return;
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
    if (m_stopping)
        m_lateFiles += files;
    else
        emit startedAgain(files);
}

QStringList RunningProgram::stopListening()
{
    m_stopping = true;
    m_server.close();
    const QDeadlineTimer deadline(ConfirmMilliseconds);
    QList<QPointer<HandOverConnection>> open;
    for (HandOverConnection *connection : findChildren<HandOverConnection *>(Qt::FindDirectChildrenOnly))
        open << connection;
    for (const QPointer<HandOverConnection> &connection : std::as_const(open)) {
        if (connection)
            connection->finish(deadline);
    }
    m_lock.unlock();
    return std::exchange(m_lateFiles, {});
}
