#include "RunningProgram.h"

#include "HandOverConnection.h"
#include "HandOverRequest.h"

#include "core/DataFolder.h"
#include "core/UnhandledException.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

QString userId()
{
#ifdef Q_OS_UNIX
    return QString::number(::getuid());
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

// The folder as one string however it was named (a link, a trailing "/").
QString folderIdentity()
{
    const QFileInfo folder(DataFolder::path());
    const QString canonical = folder.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(folder.absoluteFilePath()) : canonical;
}

// Where the lock that gives starts their turns lies: beside the socket.
QString turnPath(const QString &serverName)
{
    const QString socket = QDir::isAbsolutePath(serverName) ? serverName : QDir::temp().filePath(serverName);
    return socket + QStringLiteral(".lock");
}

} // namespace

QString RunningProgram::serverName()
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(userId().toUtf8());
    hash.addData(QByteArrayView("\n"));
    hash.addData(folderIdentity().toUtf8());
    const QString name = QStringLiteral("ombix-") + QString::fromLatin1(hash.result().toHex().left(32));
    // A folder only the user may enter keeps other users off the name.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return name;
    const QString path = QDir(runtime).filePath(name);
    // A socket's path has room for about a hundred bytes.
    return QFile::encodeName(path).size() < 100 ? path : name;
}

RunningProgram::Start RunningProgram::start(const QStringList &files)
{
    const QString name = serverName();
    QLockFile turn(turnPath(name));
    // A start that hangs holding the turn is waited for no longer than an
    // answer would be.
    if (!turn.tryLock(AnswerMilliseconds))
        qWarning("Another start of the program holds %s; going on without it", qUtf8Printable(turn.fileName()));
    for (int attempt = 0; attempt < 2; ++attempt) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(AnswerMilliseconds)) {
            turn.unlock();
            return handOver(socket, files) ? Start::HandedOver : Start::NoAnswer;
        }
        if (socket.error() == QLocalSocket::SocketTimeoutError)
            return Start::NoAnswer;
        // Nobody listens: a name left by a program that crashed or was
        // killed is taken over.
        QLocalServer::removeServer(name);
        m_server.setSocketOptions(QLocalServer::UserAccessOption);
        if (m_server.listen(name)) {
            connect(&m_server, &QLocalServer::newConnection, this,
                    [this] { guardEvent([this] { acceptConnections(); }); });
            return Start::First;
        }
        // Another start took the name just now: it is the one to hand over to.
        if (m_server.serverError() != QAbstractSocket::AddressInUseError)
            break;
    }
    // The program runs, alone, without its socket.
    qWarning("Later starts of the program cannot reach this one: %s", qUtf8Printable(m_server.errorString()));
    return Start::First;
}

bool RunningProgram::handOver(QLocalSocket &socket, const QStringList &files)
{
    const QDeadlineTimer deadline(AnswerMilliseconds);
    socket.write(HandOverRequest::encode(files));
    const QByteArray expected(HandOverRequest::Answer);
    QByteArray answer;
    while (!answer.contains('\n') && answer.size() < expected.size()) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
        answer += socket.read(expected.size() - answer.size());
    }
    return answer == expected;
}

void RunningProgram::acceptConnections()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        if (findChildren<HandOverConnection *>(Qt::FindDirectChildrenOnly).size() >= MaxConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto *connection = new HandOverConnection(socket, this);
        connect(connection, &HandOverConnection::handedOver, this, &RunningProgram::startedAgain);
    }
}

void RunningProgram::stopListening()
{
    m_server.close();
}
