#include "RunningProgram.h"

#include "HandOverConnection.h"
#include "HandOverRequest.h"
#include "LocalPeer.h"

#include "core/DataFolder.h"
#include "core/UnhandledException.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>

#include <utility>

#include <unistd.h>

namespace {

// Between two looks for a program that is not listening yet.
constexpr int LookAgainMilliseconds = 50;
// Between two looks that what later starts need is still there.
constexpr int BeatMilliseconds = 1000;
// How long a start that finds the data folder held looks for a program of
// ours there (one holding the folder alone, or taking its lock file back
// at its beat) before it takes the holder for another user's.
constexpr int FolderHolderMilliseconds = 2000;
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

QStringList RunningProgram::pathNames()
{
    // Where the folder lies, whether or not anything is there: every path
    // that leads to it gives the same names, and one that leads to another
    // folder (a home mounted over in a sandbox, which shares these names
    // with the system outside) gives others.
    const QByteArray place = QByteArray::number(::getuid()) + ':' + DataFolder::place();
    const QString stem = QStringLiteral("ombix-path-")
        + QString::fromLatin1(QCryptographicHash::hash(place, QCryptographicHash::Sha256).toHex().left(32));
    QStringList names;
    for (int name = 0; name < NamesToTry; ++name)
        names << stem + QLatin1Char('-') + QString::number(name);
    return names;
}

QStringList RunningProgram::folderNames() const
{
    // Whoever else takes one first is passed over for the next, and never
    // believed.
    const QString key = m_guard.folderKey();
    if (key.isEmpty())
        return {};
    const QString stem = QStringLiteral("ombix-folder-") + key;
    QStringList names;
    for (int name = 0; name < NamesToTry; ++name)
        names << stem + QLatin1Char('-') + QString::number(name);
    return names;
}

RunningProgram::Start RunningProgram::start(const QStringList &files)
{
    if (const std::optional<Start> handed = holdPath(files, QDeadlineTimer(AnswerMilliseconds)))
        return *handed;
    // Names passed by cost a moment: the folder's guard has the whole time.
    const QDeadlineTimer deadline(AnswerMilliseconds);
    // Only a start that would run makes the folder: one that found the
    // program never makes a folder where the user is about to put one back.
    m_folderReady = DataFolder::ensure();
    const QDeadlineTimer lookingPast(FolderHolderMilliseconds);
    for (;;) {
        std::optional<Delivery> delivery;
        const ProgramGuard::State look = m_guard.take();
        switch (look) {
        case ProgramGuard::State::Taken:
            listen();
            return Start::First;
        case ProgramGuard::State::NoGuard:
            // No lock can be had in the folder (it is missing, say): nor can
            // any file the program keeps there be written.
            listen();
            qWarning("The data folder %s holds no lock (%s): the program runs without it, and %s",
                     qUtf8Printable(QDir::toNativeSeparators(m_guard.folder())), qUtf8Printable(m_guard.reason()),
                     howStartsFindIt());
            return Start::First;
        case ProgramGuard::State::InTheWay:
            m_trouble = m_guard.reason();
            return Start::InTheWay;
        case ProgramGuard::State::HeldByAnother:
            m_trouble = m_guard.reason();
            return Start::HeldByAnother;
        case ProgramGuard::State::Held:
            // A program whose file cannot say where it listens (a full disk)
            // listens where one holding the folder alone does.
            if (const ProgramGuard::Holder holder = m_guard.holder(); holder.isKnown())
                delivery = handOver(holder.process, holder.address, files, deadline);
            else
                delivery = handOverToFolderHolder(files, deadline);
            break;
        case ProgramGuard::State::FolderHeld:
            delivery = handOverToFolderHolder(files, deadline);
            // No program of ours answered for the folder, nor took its lock
            // file back at its beat, in all this time: the folder's holder is
            // another user's, and the lock file alone decides from now on.
            if (!delivery && lookingPast.hasExpired())
                m_guard.lookPastFolderHolder();
            break;
        }
        if (const std::optional<Start> ended = startEndedBy(delivery.value_or(Delivery::Unreachable)))
            return *ended;
        // A program that is starting has not said where it listens yet.
        if (deadline.hasExpired())
            return look == ProgramGuard::State::Held ? whyUnreached() : Start::OutOfReach;
        QThread::msleep(qMin<qint64>(LookAgainMilliseconds, deadline.remainingTime()));
    }
}

std::optional<RunningProgram::Start> RunningProgram::holdPath(const QStringList &files, QDeadlineTimer deadline)
{
#ifdef Q_OS_LINUX
    m_pathServer.setSocketOptions(QLocalServer::AbstractNamespaceOption);
    // The names stay the program's for its whole run: the folder's place
    // does not change with the folders above it.
    m_pathNames = pathNames();
    for (;;) {
        // The system gives a name to one process at a time: the start that
        // takes the first name free runs, unless a program of this user
        // answers under another (it took a later one while another user
        // held this one). Another user's listener is passed by, sent
        // nothing.
        bool lookAgain = false;
        for (const QString &name : std::as_const(m_pathNames)) {
            if (!m_pathServer.isListening() && m_pathServer.listen(name))
                continue;
            if (m_pathServer.isListening() && m_pathServer.serverName() == name)
                continue;
            // A program found here has its whole time to answer, however
            // long the start looked before.
            const Delivery delivery = handOver(0, name, files, QDeadlineTimer(AnswerMilliseconds));
            if (const std::optional<Start> ended = startEndedBy(delivery)) {
                m_pathServer.close();
                return ended;
            }
            // Nothing listens under a name that someone holds: it was let go
            // just now (by a program that ended), and is taken, or whoever
            // holds it binds names without listening, and it is passed by
            // at once. A program of ours is between the two only for the
            // instant between binding its name and listening; a start that
            // meets it there still meets it at the folder's guard.
            if (delivery == Delivery::Unreachable && !m_pathServer.isListening() && m_pathServer.listen(name))
                continue;
            // A program of ours that is ending frees its name soon.
            lookAgain = lookAgain || delivery == Delivery::Dropped;
        }
        // This start holds a name, or others hold them all and no program
        // of ours answers there: the folder's guard decides.
        if (m_pathServer.isListening() || !lookAgain || deadline.hasExpired())
            return std::nullopt;
        QThread::msleep(qMin<qint64>(LookAgainMilliseconds, deadline.remainingTime()));
    }
#else
    Q_UNUSED(files);
    Q_UNUSED(deadline);
    // Elsewhere the folder's guard alone decides.
    return std::nullopt;
#endif
}

std::optional<RunningProgram::Start> RunningProgram::startEndedBy(Delivery delivery)
{
    switch (delivery) {
    case Delivery::Delivered:
        return Start::HandedOver;
    case Delivery::Refused:
        return Start::NoAnswer;
    case Delivery::Full:
        return Start::Full;
    case Delivery::Unreachable:
    case Delivery::Dropped:
    case Delivery::Stranger:
        break;
    }
    return std::nullopt;
}

RunningProgram::Start RunningProgram::whyUnreached()
{
    const ProgramGuard::Holder holder = m_guard.holder();
    if (holder.isKnown())
        return Start::OutOfReach;
    // It could not say how to reach it, or has not yet.
    m_trouble = m_guard.whyNotWritable();
    return m_trouble.isEmpty() ? Start::NoWord : Start::NotWritable;
}

std::optional<RunningProgram::Delivery> RunningProgram::handOverToFolderHolder(const QStringList &files,
                                                                              QDeadlineTimer deadline)
{
    for (const QString &name : folderNames()) {
        if (const Delivery delivery = handOver(0, name, files, deadline);
            delivery != Delivery::Unreachable && delivery != Delivery::Dropped && delivery != Delivery::Stranger)
            return delivery;
    }
    return std::nullopt;
}

RunningProgram::Delivery RunningProgram::handOver(qint64 holder, const QString &name, const QStringList &files,
                                                  QDeadlineTimer deadline)
{
    QLocalSocket socket;
#ifdef Q_OS_LINUX
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
#endif
    socket.connectToServer(name);
    // A program of ours takes every connection into its queue at once: a
    // name that keeps the start waiting to connect is someone else's, and
    // is passed by rather than waited for.
    if (socket.state() == QLocalSocket::ConnectingState) {
        socket.abort();
        return Delivery::Stranger;
    }
    if (socket.state() != QLocalSocket::ConnectedState)
        return Delivery::Unreachable;
    // Whoever listens under the name must be the holder itself.
    const std::optional<LocalPeer> peer = LocalPeer::of(socket);
    if (!peer || !peer->isOwnUser() || (holder > 0 && peer->process != holder)) {
        socket.abort();
        return peer && !peer->isOwnUser() ? Delivery::Stranger : Delivery::Unreachable;
    }
    socket.write(HandOverRequest::encode(files, &m_notHandedOver));
    QByteArray answer;
    while (!answer.endsWith('\n') && answer.size() < qsizetype(sizeof HandOverRequest::Full)) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(deadline.remainingTime())))
            return socket.state() == QLocalSocket::ConnectedState ? Delivery::Refused : Delivery::Dropped;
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
    // A program that could write nothing beside its guard listens where
    // starts look without being told.
    (void)m_guard.keepKey();
    listenUnder(m_guard.holdsFolderOnly() ? folderNames() : QStringList());
    // A folder that could not be made says why; not only that it is missing.
    m_whyNothingIsSaved = m_folderReady ? m_guard.whyNotWritable() : m_folderReady.reason();
    keepGuard();
    m_beat.setInterval(BeatMilliseconds);
    connect(&m_beat, &QTimer::timeout, this, [this] { guardEvent([this] { keepGuard(); }); });
    m_beat.start();
    for (QLocalServer *server : {&m_server, &m_pathServer}) {
        connect(server, &QLocalServer::newConnection, this,
                [this, server] { guardEvent([this, server] { acceptConnections(*server); }); });
    }
}

void RunningProgram::listenUnder(const QStringList &names)
{
    // A name someone else took already is never waited for: the next one.
    m_server.close();
    m_folderNamesTried = names;
    for (const QString &name : std::as_const(names)) {
        if (m_server.listen(name))
            break;
    }
    for (int tried = 0; tried < NamesToTry && !m_server.isListening(); ++tried)
        m_server.listen(m_names());
    m_listensUnderFolderName = m_server.isListening() && names.contains(m_server.serverName());
    if (!m_server.isListening()) {
        // The program still holds the folder: later starts never run a
        // second program.
        qWarning("Later starts of the program cannot reach this one: %s", qUtf8Printable(m_server.errorString()));
    }
}

void RunningProgram::keepGuard()
{
#ifdef Q_OS_LINUX
    // A path's name others held at the start is taken once let go.
    for (const QString &name : std::as_const(m_pathNames)) {
        if (m_pathServer.isListening() || m_pathServer.listen(name))
            break;
    }
#endif
    // A data folder removed while the program runs is never made again
    // here: the user may put it back. The program holds what is at the path
    // once there is something.
    QString error;
    const bool kept = m_guard.keep(m_server.serverName(), &error);
    // Where the lock file cannot say where this program listens, it listens
    // where starts look without being told: under the folder's names as
    // they are now (the folder may have been put back, or taken its key).
    // While the path leads to no folder of its own, it stays where it is:
    // a lock file put back from a copy may still say so.
    if (const QStringList names = kept || !m_guard.pathNamesFolder() ? QStringList() : folderNames();
        !names.isEmpty() && names != m_folderNamesTried)
        listenUnder(names);
    // Said once for each new trouble, not at every beat.
    if (!kept && error != m_keepError)
        qWarning("The lock file later starts read cannot be written (%s): %s", qUtf8Printable(error), howStartsFindIt());
    m_keepError = kept ? QString() : error;
}

const char *RunningProgram::howStartsFindIt() const
{
    if (m_pathServer.isListening())
        return "later starts find this program by the data folder's path";
    // The names are the folder's own only while the path still leads to it.
    if (m_listensUnderFolderName && m_guard.pathNamesFolder())
        return "later starts find this program through its folder";
    return "later starts may not find this program until it can be written";
}

void RunningProgram::acceptConnections(QLocalServer &server)
{
    while (QLocalSocket *socket = server.nextPendingConnection()) {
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
    m_beat.stop();
    m_server.close();
    m_pathServer.close();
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
