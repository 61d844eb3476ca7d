#include "AbstractAddress.h"

#include "app/HandOverRequest.h"
#include "app/LocalPeer.h"
#include "app/ProgramGuard.h"
#include "app/RunningProgram.h"
#include "core/DataFolder.h"
#include "support/PrivateMounts.h"
#include "support/ProcessOfItsOwn.h"
#include "support/ReadOnlyFolder.h"
#include "support/ScopedDataFolder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A later start's end of the socket, driven step by step by the test; the
// running program is this same process, so every wait lets its loop run.
class Client {
public:
    explicit Client(const RunningProgram &program)
    {
        m_socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
        m_socket.connectToServer(program.serverName());
    }
    bool connected() { return m_socket.waitForConnected(5000); }
    void send(const QByteArray &bytes)
    {
        m_socket.write(bytes);
        m_socket.flush();
    }
    // The running program's answer line, once it came.
    QByteArray answer()
    {
        QDeadlineTimer deadline(5000);
        while (!m_socket.canReadLine() && m_socket.state() == QLocalSocket::ConnectedState && !deadline.hasExpired())
            QTest::qWait(10);
        return m_socket.readLine();
    }
    void close() { m_socket.abort(); }
    bool connectedNow() const { return m_socket.state() == QLocalSocket::ConnectedState; }

private:
    QLocalSocket m_socket;
};

// No file of this process grows past one byte while the object lives, as on
// a full disk that still takes an empty file.
class NoRoomToWrite {
public:
    NoRoomToWrite()
    {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit noRoom {};
        m_set = ::getrlimit(RLIMIT_FSIZE, &m_room) == 0;
        noRoom = m_room;
        noRoom.rlim_cur = 1;
        m_set = m_set && ::setrlimit(RLIMIT_FSIZE, &noRoom) == 0;
    }
    ~NoRoomToWrite()
    {
        if (m_set)
            ::setrlimit(RLIMIT_FSIZE, &m_room);
    }
    NoRoomToWrite(const NoRoomToWrite &) = delete;
    NoRoomToWrite &operator=(const NoRoomToWrite &) = delete;

    bool isSet() const { return m_set; }

private:
    rlimit m_room {};
    bool m_set = false;
};

} // namespace

Q_DECLARE_METATYPE(RunningProgram::Start)

// The running program's side of a later start: the files are taken only from
// a start that is still there to be told so, and only as many as there is
// room for; clients that say nothing never keep a real start out.
class TestRunningProgram : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_folder = std::make_unique<ScopedDataFolder>();
        QVERIFY(QDir().mkpath(m_folder->path()));
        m_program = std::make_unique<RunningProgram>();
        QCOMPARE(m_program->start({}), RunningProgram::Start::First);
    }
    void cleanup()
    {
        m_program.reset();
        m_folder.reset();
    }

    void filesAreTakenOnlyOnceTheStartConfirms_data()
    {
        QTest::addColumn<qsizetype>("room");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("confirms");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("taken");
        const QStringList one{QStringLiteral("/studio/A.lbl")};
        QTest::newRow("confirmed") << qsizetype(64) << one << true << QByteArray("ok\n") << true;
        QTest::newRow("the window only") << qsizetype(64) << QStringList{} << true << QByteArray("ok\n") << true;
        QTest::newRow("given up after the answer") << qsizetype(64) << one << false << QByteArray("ok\n") << false;
        QTest::newRow("no room") << qsizetype(0) << one << true << QByteArray("full\n") << false;
        QTest::newRow("no room, the window only") << qsizetype(0) << QStringList{} << true << QByteArray("ok\n") << true;
    }
    void filesAreTakenOnlyOnceTheStartConfirms()
    {
        QFETCH(qsizetype, room);
        QFETCH(QStringList, files);
        QFETCH(bool, confirms);
        QFETCH(QByteArray, answer);
        QFETCH(bool, taken);

        m_program->setRoom([room] { return room; });
        QSignalSpy handed(m_program.get(), &RunningProgram::startedAgain);
        Client start(*m_program);
        QVERIFY(start.connected());
        start.send(HandOverRequest::encode(files));
        QCOMPARE(start.answer(), answer);
        if (confirms)
            start.send(HandOverRequest::Go);
        else
            start.close();
        QTest::qWait(200);
        if (taken) {
            QTRY_COMPARE(handed.size(), 1);
            QCOMPARE(handed.first().first().toStringList(), files);
        }
        QTest::qWait(100);
        QCOMPARE(handed.size(), taken ? 1 : 0);
    }

    // The program ends between its answer and the start's confirmation: the
    // files (or the call for the window alone) are still taken, handed to
    // whoever ends the program, not lost.
    void aConfirmationAsTheProgramEndsIsKept_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::newRow("a file") << QStringList{QStringLiteral("/studio/A.lbl")};
        QTest::newRow("the window only") << QStringList{};
    }
    void aConfirmationAsTheProgramEndsIsKept()
    {
        QFETCH(QStringList, files);
        QSignalSpy handed(m_program.get(), &RunningProgram::startedAgain);
        Client confirming(*m_program);
        Client silent(*m_program);
        QVERIFY(confirming.connected());
        QVERIFY(silent.connected());
        confirming.send(HandOverRequest::encode(files));
        silent.send(HandOverRequest::encode({QStringLiteral("/studio/B.lbl")}));
        QCOMPARE(confirming.answer(), QByteArray("ok\n"));
        QCOMPARE(silent.answer(), QByteArray("ok\n"));
        // No event is seen after this: the program's loop has ended.
        confirming.send(HandOverRequest::Go);
        QCOMPARE(m_program->stopListening(), files);
        QVERIFY(m_program->calledLate());
        QCOMPARE(handed.size(), 0);
        // The lock is given up: the next start is the program.
        RunningProgram next;
        QCOMPARE(next.start({}), RunningProgram::Start::First);
    }

    // Clients that connect and say nothing fill every place: a real start
    // takes the place of the oldest.
    void silentClientsMakeWayForAStart()
    {
        QSignalSpy handed(m_program.get(), &RunningProgram::startedAgain);
        std::vector<std::unique_ptr<Client>> silent;
        for (int i = 0; i < RunningProgram::MaxConnections + 2; ++i) {
            silent.push_back(std::make_unique<Client>(*m_program));
            QVERIFY(silent.back()->connected());
        }
        QTest::qWait(100);
        Client start(*m_program);
        QVERIFY(start.connected());
        start.send(HandOverRequest::encode({}));
        QCOMPARE(start.answer(), QByteArray("ok\n"));
        start.send(HandOverRequest::Go);
        QTRY_COMPARE(handed.size(), 1);
        QTRY_VERIFY(!silent.front()->connectedNow());
    }

    // The name is the run's own: one taken already is passed by, never a
    // program that runs unreachable, and the next run has another.
    void aNameFoundTakenIsFollowedByAnother()
    {
        m_program.reset();
        const QString taken = RunningProgram::randomName();
        QLocalServer squatter;
        squatter.setSocketOptions(QLocalServer::AbstractNamespaceOption);
        QVERIFY(squatter.listen(taken));
        RunningProgram program;
        int asked = 0;
        program.setNameSource([&] { return asked++ == 0 ? taken : RunningProgram::randomName(); });
        QCOMPARE(program.start({}), RunningProgram::Start::First);
        const QString name = program.serverName();
        QVERIFY(!name.isEmpty());
        QVERIFY(name != taken);
        program.stopListening();
        RunningProgram next;
        QCOMPARE(next.start({}), RunningProgram::Start::First);
        QVERIFY(!next.serverName().isEmpty());
        QVERIFY(next.serverName() != name);
    }

    // Where the program listens cannot be written at first (no room for a
    // byte more, as on a full disk): it is written once it can, and a later
    // start reads it then.
    void aNameThatCouldNotBeWrittenIsWrittenOnceItCan()
    {
        m_program.reset();
        auto noRoom = std::make_unique<NoRoomToWrite>();
        QVERIFY(noRoom->isSet());
        RunningProgram program;
        const RunningProgram::Start started = program.start({});
        noRoom.reset();
        QCOMPARE(started, RunningProgram::Start::First);
        QVERIFY(!program.serverName().isEmpty());

        // A later start looks from a process of its own: this one must not
        // open the lock file, nor stop its loop.
        const QString name = program.serverName();
        const qint64 holder = QCoreApplication::applicationPid();
        const auto published = [&] {
            const pid_t look = ::fork();
            if (look == 0)
                ::_exit(heldBy(holder) == name ? 0 : 1);
            int status = 0;
            ::waitpid(look, &status, 0);
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        };
        QVERIFY(!published());
        bool written = false;
        QTRY_VERIFY_WITH_TIMEOUT((written = written || published()), 5000);
    }

    // The holder closes a start's connection unread as it ends: the start
    // looks again and, the folder free, becomes the program.
    void aStartTheEndingHolderClosedUnansweredRuns()
    {
        m_program.reset();
        const QString name = RunningProgram::randomName();
        int ready[2];
        QVERIFY(::pipe(ready) == 0);
        const pid_t holder = ::fork();
        if (holder == 0) {
            ::close(ready[0]);
            ProgramGuard guard(DataFolder::path());
            QString error;
            const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
            const AbstractAddress address(QFile::encodeName(name));
            if (guard.take() != ProgramGuard::State::Taken || !guard.keep(name, &error)
                || ::bind(server, address.get(), address.size) != 0 || ::listen(server, 1) != 0)
                ::_exit(1);
            (void)!::write(ready[1], "r", 1);
            ::close(::accept(server, nullptr, nullptr));
            ::_exit(0); // the guard goes with the process
        }
        ::close(ready[1]);
        char byte = 0;
        QCOMPARE(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        RunningProgram start;
        QCOMPARE(start.start({QStringLiteral("/studio/A.lbl")}), RunningProgram::Start::First);
        ::waitpid(holder, nullptr, 0);
    }

    // A process of another user that connects is dropped unread: it gets no
    // answer, and its files are not taken, though it follows every step.
    void anotherUsersStartIsDroppedUnread()
    {
        if (::getuid() != 0)
            QSKIP("Only the superuser can start a process of another user");
        QSignalSpy handed(m_program.get(), &RunningProgram::startedAgain);
        const QByteArray name = QFile::encodeName(m_program->serverName());
        const QByteArray request = HandOverRequest::encode({QStringLiteral("/studio/A.lbl")});
        const char answered = reportedByAProcessOfItsOwn([&] { return char(startAsAnotherUser(name, request)); });
        QCOMPARE(int(answered), 0); // bytes answered
        QTest::qWait(100);
        QCOMPARE(handed.size(), 0);
    }

    // Another user holds the data folder (through a descriptor opened while
    // it was open to others) and listens under every name a program of ours
    // could: no program of the user's answers nor holds the lock file, so
    // the start never says one runs. Once its wait is out it runs, or, where
    // no lock file can be had, says what holds the folder.
    void anotherUsersHoldAndNamesRunNoProgram_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<RunningProgram::Start>("started");
        QTest::newRow("a folder that takes files") << false << RunningProgram::Start::First;
        QTest::newRow("a read-only folder") << true << RunningProgram::Start::HeldByAnother;
    }
    void anotherUsersHoldAndNamesRunNoProgram()
    {
        QFETCH(bool, readOnly);
        QFETCH(RunningProgram::Start, started);
        if (::getuid() != 0)
            QSKIP("Only the superuser can start a process of another user");
        m_program.reset();
        RunningProgram start;
        // Every name a program of the user's listens under that anyone can
        // work out: the folder's, and the path's.
        const QStringList names = start.folderNames() + RunningProgram::pathNames();
        QCOMPARE(names.size(), 16);
        // As an earlier version left them: open to others.
        QCOMPARE(::chmod(QFile::encodeName(m_folder->root()).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(DataFolder::path()).constData(), 0755), 0);
        int ready[2];
        QVERIFY(::pipe(ready) == 0);
        std::vector<pid_t> children;
        const auto ended = qScopeGuard([&] {
            for (const pid_t child : children) {
                ::kill(child, SIGKILL);
                ::waitpid(child, nullptr, 0);
            }
            ::close(ready[0]);
        });
        const QByteArray folder = QFile::encodeName(DataFolder::path());
        children.push_back(::fork());
        if (children.back() == 0) {
            char done = ::setgid(65534) == 0 && ::setuid(65534) == 0 ? 'n' : 'x';
            const int held = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
            if (held < 0 || ::flock(held, LOCK_EX) != 0)
                done = 'f';
            std::vector<int> servers;
            for (const QString &name : names) {
                servers.push_back(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0));
                const AbstractAddress address(QFile::encodeName(name));
                if (::bind(servers.back(), address.get(), address.size) != 0 || ::listen(servers.back(), 8) != 0)
                    done = 'x';
            }
            (void)!::write(ready[1], &done, 1);
            // Answers nothing, but keeps no one waiting to connect.
            for (;;) {
                for (const int server : servers) {
                    for (int client; (client = ::accept(server, nullptr, nullptr)) >= 0;)
                        ::close(client);
                }
                ::usleep(10000);
            }
        }
        ::close(ready[1]);
        char report = '?';
        QCOMPARE(::read(ready[0], &report, 1), 1);
        QCOMPARE(report, 'n');
        QCOMPARE(::chmod(QFile::encodeName(DataFolder::path()).constData(), 0700), 0);
        std::optional<ReadOnlyFolder> unwritable;
        if (readOnly)
            QVERIFY(unwritable.emplace(DataFolder::path()).isReadOnly());

        QCOMPARE(start.start({QStringLiteral("/studio/A.lbl")}), started);
    }

    // Names of the folder's place held before the program ran: by another
    // user, who accepts and is sent nothing, by whoever binds them and
    // leaves no room in their queue (one connection waiting, none more
    // taken), keeping a start waiting to connect, or by whoever binds them
    // and does not listen, so that every connection is refused: no program
    // of ours does either. Starts pass such names at once, the program
    // takes a later one, and a later start's files reach it: by the names
    // alone where no folder can be had (its path runs through a file), or
    // by the folder's guard where every name is held. The program ends
    // while a start that waited at such names would still be waiting.
    void namesHeldByOthersKeepNoStartFromTheProgram_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<int>("held");
        QTest::addColumn<bool>("folderToBeHad");
        QTest::newRow("another user's, no folder to be had") << "another user" << 2 << false;
        QTest::newRow("a full queue") << "full queue" << 1 << true;
        QTest::newRow("a full queue, no folder to be had") << "full queue" << 1 << false;
        QTest::newRow("a full queue under every name") << "full queue" << 8 << true;
        QTest::newRow("not listening, no folder to be had") << "not listening" << 1 << false;
        QTest::newRow("not listening under every name") << "not listening" << 8 << true;
    }
    void namesHeldByOthersKeepNoStartFromTheProgram()
    {
        QFETCH(QString, holder);
        QFETCH(int, held);
        QFETCH(bool, folderToBeHad);
        const bool anotherUser = holder == QLatin1String("another user");
        const bool listens = holder != QLatin1String("not listening");
        if (anotherUser && ::getuid() != 0)
            QSKIP("Only the superuser can start a process of another user");
        m_program.reset();
        QFile blocker(m_folder->path() + QStringLiteral("/a-file"));
        QVERIFY(folderToBeHad || blocker.open(QIODevice::WriteOnly));
        const QString earlier =
            folderToBeHad ? DataFolder::path() : DataFolder::setOverride(blocker.fileName() + QStringLiteral("/Ombix"));
        const auto restored = qScopeGuard([&earlier] { DataFolder::setOverride(earlier); });
        const QStringList taken = RunningProgram::pathNames().first(held);
        const ProcessOfItsOwn other([&] {
            char done = !anotherUser || ProcessOfItsOwn::becomeNobody() ? 'n' : 'x';
            for (const QString &name : taken) {
                const AbstractAddress address(QFile::encodeName(name));
                const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
                if (::bind(server, address.get(), address.size) != 0
                    || (listens && ::listen(server, anotherUser ? 8 : 0) != 0))
                    done = 'x';
                for (int waiting = 0; listens && !anotherUser && waiting < 2; ++waiting) {
                    const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
                    if ((::connect(client, address.get(), address.size) == 0) != (waiting == 0))
                        done = 'q';
                }
            }
            return done;
        });
        QCOMPARE(other.result(), 'n');

        if (!folderToBeHad)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("holds no lock")));
        RunningProgram program;
        QCOMPARE(program.start({}), RunningProgram::Start::First);
        QSignalSpy handed(&program, &RunningProgram::startedAgain);
        QTimer::singleShot(RunningProgram::AnswerMilliseconds / 2, &program, [&program] { program.stopListening(); });
        const char started = laterStart();
        QCOMPARE(int(started), int(RunningProgram::Start::HandedOver));
        QTRY_COMPARE(handed.size(), 1);
    }

    // The names of the path are shared by every mount namespace of the
    // system: a start whose home is mounted over (a sandbox, a container)
    // runs a program of its own for the folder it sees, and the program
    // outside is sent nothing. Where the path leads to the same folder, the
    // start hands over.
    void aStartHandsOverOnlyWhereItsPathLeadsToTheSameFolder_data()
    {
        QTest::addColumn<bool>("mountedOver");
        QTest::addColumn<RunningProgram::Start>("started");
        QTest::newRow("the home mounted over") << true << RunningProgram::Start::First;
        QTest::newRow("nothing mounted") << false << RunningProgram::Start::HandedOver;
    }
    void aStartHandsOverOnlyWhereItsPathLeadsToTheSameFolder()
    {
        QFETCH(bool, mountedOver);
        QFETCH(RunningProgram::Start, started);
        QSignalSpy handed(m_program.get(), &RunningProgram::startedAgain);
        const QByteArray home = QFile::encodeName(m_folder->root());
        const char result = laterStart([&] {
            if (!PrivateMounts::enter())
                return 'u';
            if (mountedOver && ::mount("none", home.constData(), "tmpfs", 0, "mode=0700") != 0)
                return 'm';
            return char(0);
        });
        if (result == 'u')
            QSKIP("The system gives no process mounts of its own here");
        QCOMPARE(int(result), int(started));
        QTest::qWait(200);
        QCOMPARE(handed.size(), mountedOver ? 0 : 1);
    }

    // A program that made the folders above its data folder at its start
    // (a new home) is found under the names it took before they were
    // there, also while the folder is gone.
    void theFoldersAboveMadeAtTheStartKeepTheNames()
    {
        m_program.reset();
        const ScopedDataFolder deeper(m_folder->root() + QStringLiteral("/new/home/Ombix"));
        RunningProgram program;
        QCOMPARE(program.start({}), RunningProgram::Start::First);
        QSignalSpy handed(&program, &RunningProgram::startedAgain);
        QVERIFY(QDir(deeper.path()).removeRecursively());

        const char started = laterStart();
        QCOMPARE(int(started), int(RunningProgram::Start::HandedOver));
        QTRY_COMPARE(handed.size(), 1);
        QVERIFY(!QFileInfo::exists(deeper.path()));
    }

    // While the program runs, the user's own tools remove the data folder,
    // or remove, replace or put back from a copy the folder above it: a
    // start at once, by the same path or another (a link or a bind mount
    // above it), finds the program, and makes nothing where the folder was
    // removed.
    void theFolderAboveMovedAboutKeepsTheProgramFound_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("path");
        for (const char *change : {"the folder removed", "the folder above removed", "the folder above replaced",
                                   "the folder above put back from a copy"}) {
            for (const char *path : {"the same path", "a link", "a bind mount"})
                QTest::addRow("%s, by %s", change, path) << QString::fromLatin1(change) << QString::fromLatin1(path);
        }
    }
    void theFolderAboveMovedAboutKeepsTheProgramFound()
    {
        QFETCH(QString, change);
        QFETCH(QString, path);
        m_program.reset();
        const QString home = m_folder->root() + QStringLiteral("/home");
        const QString share = home + QStringLiteral("/.local/share");
        const ScopedDataFolder folder(share + QStringLiteral("/Ombix"));
        RunningProgram program;
        QCOMPARE(program.start({}), RunningProgram::Start::First);
        QSignalSpy handed(&program, &RunningProgram::startedAgain);
        const QString other = m_folder->root() + QStringLiteral("/other");
        if (path == QLatin1String("a link"))
            QVERIFY(QFile::link(home, other));
        else if (path == QLatin1String("a bind mount"))
            QVERIFY(QDir().mkdir(other));

        if (change == QLatin1String("the folder removed")) {
            QVERIFY(QDir(folder.path()).removeRecursively());
        } else if (change == QLatin1String("the folder above removed")) {
            QVERIFY(QDir(share).removeRecursively());
        } else if (change == QLatin1String("the folder above replaced")) {
            QVERIFY(QDir().rename(share, share + QStringLiteral(".old")));
            QVERIFY(QDir().mkdir(share));
        } else {
            const std::filesystem::path kept(QFile::encodeName(m_folder->root() + QStringLiteral("/kept")).toStdString());
            const std::filesystem::path shared(QFile::encodeName(share).toStdString());
            std::filesystem::copy(shared, kept, std::filesystem::copy_options::recursive);
            QVERIFY(QDir(share).removeRecursively());
            std::filesystem::copy(kept, shared, std::filesystem::copy_options::recursive);
        }
        const char started = laterStart([&] {
            if (const char stopped = path == QLatin1String("a bind mount") ? boundOfItsOwn(home, other) : 0)
                return stopped;
            if (path != QLatin1String("the same path"))
                DataFolder::setOverride(other + QStringLiteral("/.local/share/Ombix"));
            return char(0);
        });
        if (started == 'u')
            QSKIP("The system gives no process mounts of its own here");
        QCOMPARE(int(started), int(RunningProgram::Start::HandedOver));
        QTRY_COMPARE(handed.size(), 1);
        QCOMPARE(QFileInfo::exists(folder.path()), change == QLatin1String("the folder above put back from a copy"));
    }

    // A process of the user's holds every name a start by another path
    // looks under (the data folder named through a link of its own) and
    // drops each connection unanswered, as a program that is ending does:
    // the start looks there for all its time, and still has the whole time
    // again to hand its files to the program through the folder's guard.
    void aStartKeepsItsWholeTimeForTheFoldersGuard()
    {
        QSignalSpy handed(m_program.get(), &RunningProgram::startedAgain);
        const QString link = m_folder->root() + QStringLiteral("/linked");
        QVERIFY(QFile::link(m_folder->path(), link));
        QStringList names;
        {
            const ScopedDataFolder linked(link);
            names = RunningProgram::pathNames();
        }
        std::vector<std::unique_ptr<QLocalServer>> ending;
        for (const QString &name : std::as_const(names)) {
            auto server = std::make_unique<QLocalServer>();
            server->setSocketOptions(QLocalServer::AbstractNamespaceOption);
            QVERIFY(server->listen(name));
            QLocalServer *const closing = server.get();
            connect(closing, &QLocalServer::newConnection, closing, [closing] {
                while (QLocalSocket *socket = closing->nextPendingConnection()) {
                    socket->abort();
                    socket->deleteLater();
                }
            });
            ending.push_back(std::move(server));
        }
        const char started = laterStart([&] {
            DataFolder::setOverride(link);
            return char(0);
        });
        QCOMPARE(int(started), int(RunningProgram::Start::HandedOver));
        QTRY_COMPARE(handed.size(), 1);
    }

    // A program that holds its lock file but cannot write where it listens
    // there (a full disk that still takes an empty file) is found where one
    // holding the folder alone is: a later start hands its files over, also
    // one that names the folder by another path (a link), whose own path
    // no program holds.
    void aProgramWhoseFileCannotSayWhereItListensIsFound_data()
    {
        QTest::addColumn<bool>("throughALink");
        QTest::newRow("the same path") << false;
        QTest::newRow("another path to the folder") << true;
    }
    void aProgramWhoseFileCannotSayWhereItListensIsFound()
    {
        QFETCH(bool, throughALink);
        m_program.reset();
        QVERIFY(QFile::remove(RunningProgram::lockPath()));
        const NoRoomToWrite noRoom;
        QVERIFY(noRoom.isSet());
        RunningProgram program;
        QCOMPARE(program.start({}), RunningProgram::Start::First);
        QCOMPARE(QFileInfo(RunningProgram::lockPath()).size(), 0);
        QSignalSpy handed(&program, &RunningProgram::startedAgain);

        // The later start, from a process of its own, while the disk is
        // still full.
        const QString link = m_folder->root() + QStringLiteral("/linked");
        QVERIFY(!throughALink || QFile::link(m_folder->path(), link));
        const char started = laterStart([&] {
            if (throughALink)
                DataFolder::setOverride(link);
            return char(0);
        });
        QCOMPARE(int(started), int(RunningProgram::Start::HandedOver));
        QTRY_COMPARE(handed.size(), 1);
        QCOMPARE(handed.front().front().toStringList(), QStringList{QStringLiteral("/studio/A.lbl")});
    }

    // A data folder that cannot be opened (nor made: its path runs through
    // a file) holds no lock: the warning names the folder, not a lock file
    // in it, and says truly that later starts find the program by the
    // folder's path.
    void aFolderThatCannotBeOpenedIsNamed()
    {
        m_program.reset();
        QFile blocker(m_folder->path() + QStringLiteral("/a-file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString missing = blocker.fileName() + QStringLiteral("/Ombix");
        const QString earlier = DataFolder::setOverride(missing);
        const auto restored = qScopeGuard([&earlier] { DataFolder::setOverride(earlier); });
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^The data folder %1 holds no lock \\(.+\\): the program runs "
                                                               "without it, and later starts find this program by the "
                                                               "data folder's path$")
                                                    .arg(QRegularExpression::escape(missing))));
        RunningProgram program;
        QCOMPARE(program.start({}), RunningProgram::Start::First);
    }

    // A process of another user holds a write lock on the lock file (it
    // could open it for writing) and listens under the name it wrote there:
    // it is no program of this user's, the start takes the folder over and
    // sends it nothing.
    void anotherUsersHolderIsSentNothing()
    {
        if (::getuid() != 0)
            QSKIP("Only the superuser can start a process of another user");
        m_program.reset();
        const QByteArray lock = QFile::encodeName(RunningProgram::lockPath());
        const QByteArray folder = QFile::encodeName(DataFolder::path());
        QFile created(RunningProgram::lockPath());
        QVERIFY(created.open(QIODevice::WriteOnly));
        created.close();
        QCOMPARE(::chmod(folder.constData(), 0777), 0);
        QCOMPARE(::chmod(lock.constData(), 0666), 0);
        const QByteArray name = QFile::encodeName(RunningProgram::randomName());
        int pipes[2][2];
        QVERIFY(::pipe(pipes[0]) == 0 && ::pipe(pipes[1]) == 0);
        const pid_t other = ::fork();
        if (other == 0)
            holdAndCountAsAnotherUser(lock, name, pipes[0][1], pipes[1][0]);
        const auto ended = qScopeGuard([other] {
            ::kill(other, SIGKILL);
            ::waitpid(other, nullptr, 0);
        });
        ::close(pipes[0][1]);
        ::close(pipes[1][0]);
        long received = -1;
        QCOMPARE(::read(pipes[0][0], &received, sizeof received), qint64(sizeof received)); // ready
        RunningProgram start;
        QCOMPARE(start.start({QStringLiteral("/studio/A.lbl")}), RunningProgram::Start::First);
        (void)!::write(pipes[1][1], "e", 1);
        QCOMPARE(::read(pipes[0][0], &received, sizeof received), qint64(sizeof received));
        QCOMPARE(received, 0L);
    }

    // A start sends nothing to a program it does not know for one of its
    // own user's, under the names or where the lock file says: it runs
    // nothing of its own either, as the folder is held.
    void aStartSendsAnotherUsersProgramNothing()
    {
        QSignalSpy handed(m_program.get(), &RunningProgram::startedAgain);
        const char started = laterStart([&] {
            LocalPeer::setCurrentUserForTests(LocalPeer::currentUser() + 1);
            return char(0);
        });
        QCOMPARE(int(started), int(RunningProgram::Start::OutOfReach));
        QTest::qWait(100);
        QCOMPARE(handed.size(), 0);
    }

private:
    // Runs the work in a process of its own while this one's loop runs, and
    // answers the byte it reported, or -1 when none came in time.
    static char reportedByAProcessOfItsOwn(const std::function<char()> &work)
    {
        int result[2];
        if (::pipe2(result, O_NONBLOCK) != 0)
            return -1;
        const pid_t child = ::fork();
        if (child == 0) {
            const char reported = work();
            (void)!::write(result[1], &reported, 1);
            ::_exit(0);
        }
        ::close(result[1]);
        char reported = -1;
        for (QDeadlineTimer deadline(20000); ::read(result[0], &reported, 1) != 1 && !deadline.hasExpired();)
            QTest::qWait(10);
        ::close(result[0]);
        ::waitpid(child, nullptr, 0);
        return reported;
    }

    // A later start of a file from a process of its own, after the steps
    // given, there; a step that cannot be taken reports a byte of its own
    // (not 0), and no start is made.
    static char laterStart(const std::function<char()> &before = {})
    {
        return reportedByAProcessOfItsOwn([&] {
            if (const char stopped = before ? before() : 0)
                return stopped;
            RunningProgram start;
            return char(start.start({QStringLiteral("/studio/A.lbl")}));
        });
    }

    // A step of a later start: the folder is mounted at another path too,
    // for this process alone; 'u' where the system gives no process mounts
    // of its own, 'm' where the mount fails.
    static char boundOfItsOwn(const QString &folder, const QString &at)
    {
        if (!PrivateMounts::enter())
            return 'u';
        return ::mount(QFile::encodeName(folder).constData(), QFile::encodeName(at).constData(), nullptr, MS_BIND,
                       nullptr) == 0
            ? char(0)
            : 'm';
    }

    // What the holder with this process id wrote of itself, as a start sees
    // it: empty when the guard is not held, or by another process.
    static QString heldBy(qint64 process)
    {
        ProgramGuard guard(DataFolder::path());
        if (guard.take() != ProgramGuard::State::Held || guard.holder().process != process)
            return {};
        return guard.holder().address;
    }

    // The child: system calls only. Returns how many bytes it was answered
    // (100 when it could not become another user or connect).
    static int startAsAnotherUser(const QByteArray &name, const QByteArray &request)
    {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            return 100;
        const int client = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const AbstractAddress address(name);
        if (::connect(client, address.get(), address.size) != 0)
            return 100;
        (void)!::write(client, request.constData(), size_t(request.size()));
        char answer[16];
        int answered = 0;
        timeval wait{2, 0};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        ssize_t got = 0;
        while ((got = ::read(client, answer, sizeof answer)) > 0) {
            answered += int(got);
            (void)!::write(client, HandOverRequest::Go, std::strlen(HandOverRequest::Go));
        }
        return qMin(answered, 99);
    }

    // The child: system calls only. Reports 0 once it holds the lock and
    // listens, then, when told to end, the bytes its clients sent.
    [[noreturn]] static void holdAndCountAsAnotherUser(const QByteArray &lock, const QByteArray &name, int report, int end)
    {
        long count = 0;
        const int file = ::open(lock.constData(), O_RDWR);
        struct ::flock write {};
        write.l_type = F_WRLCK;
        write.l_whence = SEEK_SET;
        const QByteArray info = QByteArray::number(::getpid()) + ' ' + name + '\n';
        const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        const AbstractAddress address(name);
        if (::setgid(65534) != 0 || ::setuid(65534) != 0 || file < 0 || ::fcntl(file, F_SETLK, &write) != 0
            || ::pwrite(file, info.constData(), size_t(info.size()), 0) != info.size()
            || ::bind(server, address.get(), address.size) != 0 || ::listen(server, 8) != 0)
            ::_exit(1);
        (void)!::write(report, &count, sizeof count);
        ::fcntl(end, F_SETFL, O_NONBLOCK);
        char byte = 0;
        while (::read(end, &byte, 1) != 1) {
            if (const int client = ::accept(server, nullptr, nullptr); client >= 0) {
                char buffer[256];
                ssize_t got = 0;
                timeval wait{0, 200000};
                ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
                while ((got = ::read(client, buffer, sizeof buffer)) > 0)
                    count += long(got);
                ::close(client);
            }
            ::usleep(10000);
        }
        (void)!::write(report, &count, sizeof count);
        ::_exit(0);
    }

    std::unique_ptr<ScopedDataFolder> m_folder;
    std::unique_ptr<RunningProgram> m_program;
};

QTEST_GUILESS_MAIN(TestRunningProgram)

#include "tst_RunningProgram.moc"
