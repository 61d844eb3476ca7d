#include "app/HandOverRequest.h"
#include "app/LocalPeer.h"
#include "app/RunningProgram.h"
#include "support/ScopedDataFolder.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <unistd.h>

// Who is at the other end of a local socket, as the system says, and the
// running program's use of it: a connection of another user is dropped
// unread. Another user is counted here by the test, so that an ordinary
// user's run sees it too.
class TestLocalPeer : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { LocalPeer::setCurrentUserForTests(-1); }

    void thePeerIsWhoTheSystemSays()
    {
        QLocalServer server;
        server.setSocketOptions(QLocalServer::AbstractNamespaceOption);
        QVERIFY(server.listen(RunningProgram::randomName()));
        QLocalSocket client;
        client.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
        client.connectToServer(server.serverName());
        QVERIFY(client.waitForConnected(5000));
        QVERIFY(server.waitForNewConnection(5000));
        QLocalSocket *accepted = server.nextPendingConnection();
        QVERIFY(accepted);

        for (const QLocalSocket *end : {static_cast<const QLocalSocket *>(&client), static_cast<const QLocalSocket *>(accepted)}) {
            const std::optional<LocalPeer> peer = LocalPeer::of(*end);
            QVERIFY(peer);
            QCOMPARE(peer->user, qint64(::getuid()));
            QCOMPARE(peer->process, qint64(::getpid()));
            QVERIFY(peer->isOwnUser());
            LocalPeer::setCurrentUserForTests(qint64(::getuid()) + 1);
            QVERIFY(!peer->isOwnUser());
            LocalPeer::setCurrentUserForTests(-1);
        }
    }

    // The program counts its own user as another's: the start that connects
    // is then a stranger, gets no answer, and its files are not taken.
    void anotherUsersConnectionIsDroppedUnread()
    {
        const ScopedDataFolder folder;
        QVERIFY(QDir().mkpath(folder.path()));
        RunningProgram program;
        QCOMPARE(program.start({}), RunningProgram::Start::First);
        QSignalSpy handed(&program, &RunningProgram::startedAgain);
        LocalPeer::setCurrentUserForTests(qint64(::getuid()) + 1);

        QLocalSocket client;
        client.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
        client.connectToServer(program.serverName());
        QVERIFY(client.waitForConnected(5000));
        client.write(HandOverRequest::encode({QStringLiteral("/studio/A.lbl")}));
        client.flush();
        // Dropped, or answered as a start of the user's is.
        QTRY_VERIFY(client.state() == QLocalSocket::UnconnectedState || client.bytesAvailable() > 0);
        QCOMPARE(client.readAll(), QByteArray());
        QTest::qWait(100);
        QCOMPARE(handed.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestLocalPeer)
#include "tst_LocalPeer.moc"
