#include "AbstractAddress.h"

#include "app/App.h"
#include "app/HandOverRequest.h"
#include "app/ProgramGuard.h"
#include "app/RunningProgram.h"
#include "app/Startup.h"
#include "editor/commands/OpenCommands.h"
#include "project/LabelDocument.h"
#include "support/ProcessOfItsOwn.h"
#include "support/ReadOnlyFolder.h"
#include "support/ScopedDataFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int Generous = 60000;

const QString UnsavedQuestion =
    QStringLiteral("Your file has UNSAVED CHANGES.  Do you wish to save your file before continuing?");

// A message box as a run writes it down.
QString boxLine(QString text)
{
    return QStringLiteral("box ") + text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// One start of the program in a process of its own (tests/app/scripted_ombix.cpp),
// its standard output read as it comes. A run still going at the end is killed.
class Run {
public:
    Run(const QProcessEnvironment &environment, const QStringList &arguments,
        const QString &program = QStringLiteral(SCRIPTED_OMBIX))
    {
        m_process.setProcessEnvironment(environment);
        m_process.start(program, arguments);
        m_process.waitForStarted(Generous);
        m_pid = m_process.processId();
    }
    ~Run() { kill(); }
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;

    // Waits until the run has written this line.
    bool waitForLine(const QString &line)
    {
        while (!lines().contains(line)) {
            if (!m_process.waitForReadyRead(Generous))
                return false;
            m_output += m_process.readAllStandardOutput();
        }
        return true;
    }

    // Waits until the run has either started its event loop or ended.
    bool waitForReadyOrEnd()
    {
        while (!lines().contains(QStringLiteral("ready")) && m_process.state() != QProcess::NotRunning) {
            if (!m_process.waitForReadyRead(Generous) && m_process.state() != QProcess::NotRunning)
                return false;
            m_output += m_process.readAllStandardOutput();
        }
        return m_process.state() != QProcess::NotRunning || waitForEnd();
    }
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    qint64 processId() const { return m_pid; }

    // Takes in what the run wrote by now, without waiting for more.
    void takeWhatCame() { m_output += m_process.readAllStandardOutput(); }

    bool waitForEnd()
    {
        const bool ended = m_process.state() == QProcess::NotRunning || m_process.waitForFinished(Generous);
        m_output += m_process.readAllStandardOutput();
        return ended && m_process.exitStatus() == QProcess::NormalExit;
    }

    void kill()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill(); // SIGKILL: the program leaves its socket behind
            m_process.waitForFinished(Generous);
        }
    }

    QStringList lines() const { return QString::fromUtf8(m_output).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    int exitCode() const { return m_process.exitCode(); }
    QString errors() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

private:
    QProcess m_process;
    QByteArray m_output;
    qint64 m_pid = 0;
};

// Where a run's XDG_RUNTIME_DIR points, as terminals, cron jobs, su and
// desktops give it.
enum class Runtime { Own, Other, None, Long, ReadOnly };

enum class GuardChange {
    HandedToTheProgram,
    LockRemoved,
    LockPutBack,
    Snapshot,
    FolderRemoved,
    FolderMoved,
    FolderCopiedBackStartAtOnce,
    FolderGoneStartInTheGap
};

// Why the data folder cannot be the program's, from the first start on.
enum class UnusableFolder { ThroughAFile, ReadOnlyHome, AnotherUsers };

// A fresh home for the runs of one test: data folder, settings and runtime
// folders all inside it, and a saved label file. The test process names the
// program's lock and socket the way the runs do.
class Home {
public:
    Home() : m_data(QDir(m_root.path()).filePath(QStringLiteral("Ombix")))
    {
        // The folder is there before anyone names the socket after it.
        if (!DataFolder::ensure())
            qWarning("The data folder was not made");
        LabelDocument document;
        document.stampFormatVersion();
        if (!document.writeFile(savedFile()))
            qWarning("The saved file was not written");
    }

    QString path(const QString &name) const { return QDir(m_root.path()).filePath(name); }
    QString savedFile() const { return path(QStringLiteral("saved.lbl")); }
    QString dataFolder() const { return m_data.path(); }
    // The name the program listens under, as it wrote it beside its lock.
    static QString serverName(const Run &program)
    {
        ProgramGuard guard(DataFolder::path());
        if (guard.take() != ProgramGuard::State::Held || guard.holder().process != program.processId())
            return {};
        return guard.holder().address;
    }

    QProcessEnvironment environment(bool unsaved = false, const QString &answers = {},
                                    Runtime runtime = Runtime::Own) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("OMBIX_DATA_FOLDER"), m_data.path());
        environment.insert(QStringLiteral("OMBIX_UNSAVED"), unsaved ? QStringLiteral("1") : QStringLiteral("0"));
        environment.insert(QStringLiteral("OMBIX_ANSWERS"), answers);
        environment.insert(QStringLiteral("OMBIX_LOG"), path(QStringLiteral("log")));
        // Nothing of the runs lands in the real home or meets a real program.
        environment.insert(QStringLiteral("HOME"), m_root.path());
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            environment.insert(QLatin1String(name), m_root.path());
        const QString folder = runtimeFolder(runtime);
        if (folder.isEmpty())
            environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        else
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
        return environment;
    }

    // What every run wrote, each line after its process id.
    QStringList log() const
    {
        QFile file(path(QStringLiteral("log")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QString runtimeFolder(Runtime runtime) const
    {
        QString folder;
        switch (runtime) {
        case Runtime::None:
            return {};
        case Runtime::Own:
            folder = path(QStringLiteral("run"));
            break;
        case Runtime::Other:
            folder = path(QStringLiteral("run-other"));
            break;
        case Runtime::Long:
            folder = path(QStringLiteral("run-") + QString(80, QLatin1Char('l')));
            break;
        case Runtime::ReadOnly:
            folder = path(QStringLiteral("run-read-only"));
            break;
        }
        QDir().mkpath(folder);
        // Qt takes a runtime folder only its user may enter.
        QFile::setPermissions(folder, runtime == Runtime::ReadOnly ? QFile::ReadOwner | QFile::ExeOwner
                                                                   : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return folder;
    }

    QTemporaryDir m_root;
    ScopedDataFolder m_data;
};

// Writes bytes to the running program as a client of its socket would and
// returns what it answers by the time it closes the connection. The client
// never confirms, as a start that gave up would not.
QByteArray answerTo(const QString &serverName, const QByteArray &bytes)
{
    QLocalSocket socket;
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(Generous))
        return "<no connection>";
    socket.write(bytes);
    socket.waitForBytesWritten(Generous);
    QByteArray answer;
    while (socket.state() == QLocalSocket::ConnectedState && !answer.endsWith('\n') && socket.waitForReadyRead(Generous))
        answer += socket.readAll();
    return answer + socket.readAll();
}

// A process of its own that listens under a name and counts the bytes its
// clients send, until bytesReceived() asks.
class Impostor {
public:
    explicit Impostor(const QByteArray &abstractName)
    {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(m_report) != 0)
            qFatal("no pipe");
        m_process = ::fork();
        if (m_process == 0) {
            ::close(ready[0]);
            ::close(m_report[0]);
            listenAndCount(abstractName, ready[1], m_report[1]);
        }
        ::close(ready[1]);
        ::close(m_report[1]);
        char byte = 0;
        if (::read(ready[0], &byte, 1) != 1)
            qWarning("The impostor did not listen");
        ::close(ready[0]);
    }
    ~Impostor()
    {
        ::kill(m_process, SIGKILL);
        ::waitpid(m_process, nullptr, 0);
        ::close(m_report[0]);
    }
    Impostor(const Impostor &) = delete;
    Impostor &operator=(const Impostor &) = delete;

    long bytesReceived()
    {
        ::kill(m_process, SIGTERM);
        long count = -1;
        if (::read(m_report[0], &count, sizeof count) != sizeof count)
            return -1;
        return count;
    }

private:
    // The child: system calls only, no Qt.
    [[noreturn]] static void listenAndCount(const QByteArray &name, int ready, int report)
    {
        static long count = 0;
        static int reportTo = report;
        ::signal(SIGTERM, [](int) {
            (void)!::write(reportTo, &count, sizeof count);
            ::_exit(0);
        });
        const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const AbstractAddress address(name);
        if (::bind(server, address.get(), address.size) != 0 || ::listen(server, 8) != 0)
            ::_exit(1);
        (void)!::write(ready, "r", 1);
        for (;;) {
            const int client = ::accept(server, nullptr, nullptr);
            if (client < 0)
                continue;
            char buffer[256];
            ssize_t got = 0;
            while ((got = ::read(client, buffer, sizeof buffer)) > 0)
                count += long(got);
            ::close(client);
        }
    }

    pid_t m_process = 0;
    int m_report[2] = {-1, -1};
};

// This test process, holding the folder, as a program that answers a
// start with a line of its own and keeps the connection open; it counts
// what the start sends after the answer until the start closes it.
class AnsweringHolder {
public:
    AnsweringHolder(const QByteArray &abstractName, const QByteArray &answer)
    {
        m_server = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const AbstractAddress address(abstractName);
        if (::bind(m_server, address.get(), address.size) != 0 || ::listen(m_server, 8) != 0)
            qWarning("The holder did not listen");
        m_thread = std::thread([this, answer] { serve(answer); });
    }
    ~AnsweringHolder()
    {
        // Ends an accept still waiting.
        ::shutdown(m_server, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_server);
    }
    AnsweringHolder(const AnsweringHolder &) = delete;
    AnsweringHolder &operator=(const AnsweringHolder &) = delete;

    // Once the start has closed the connection; -1 when none came.
    long bytesAfterAnswer()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_afterAnswer;
    }

private:
    void serve(const QByteArray &answer)
    {
        const int client = ::accept(m_server, nullptr, nullptr);
        if (client < 0)
            return;
        QByteArray request;
        char buffer[256];
        ssize_t got = 0;
        while (request != "\n" && !request.endsWith("\n\n") && (got = ::read(client, buffer, sizeof buffer)) > 0)
            request.append(buffer, got);
        (void)!::write(client, answer.constData(), size_t(answer.size()));
        long after = 0;
        while ((got = ::read(client, buffer, sizeof buffer)) > 0)
            after += long(got);
        ::close(client);
        m_afterAnswer = after;
    }

    int m_server = -1;
    long m_afterAnswer = -1;
    std::thread m_thread;
};

// The lines of one process in a home's log.
QStringList linesOf(const QStringList &log, qint64 process)
{
    QStringList lines;
    const QString prefix = QString::number(process) + QLatin1Char(' ');
    for (const QString &line : log) {
        if (line.startsWith(prefix))
            lines << line.mid(prefix.size());
    }
    return lines;
}

} // namespace

Q_DECLARE_METATYPE(Runtime)
Q_DECLARE_METATYPE(GuardChange)
Q_DECLARE_METATYPE(UnusableFolder)

// What becomes of the running program's own file while it runs.
enum class ProgramFile { Kept, Removed, Replaced };
Q_DECLARE_METATYPE(ProgramFile)

// A later start of the program hands its files to the one that holds the
// same data folder and ends, showing nothing of its own; the running program
// brings its window forward and opens each file as one handed over by the
// system.
class TestSecondStart : public QObject {
    Q_OBJECT
private slots:
    void aSecondStartHandsItsFileOver_data()
    {
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QStringList>("files"); // inside the home
        QTest::addColumn<QStringList>("seen");  // by the running program; "project X" names a file of the home
        const QString unopened = QStringLiteral("box ") + OpenCommands::couldNotOpen();
        QTest::newRow("clean project") << false << "" << QStringList{"saved.lbl"}
                                       << QStringList{"restored", "project saved.lbl"};
        QTest::newRow("unsaved changes, answered No")
            << true << "No" << QStringList{"saved.lbl"}
            << QStringList{"restored", "box " + UnsavedQuestion, "project saved.lbl"};
        QTest::newRow("unsaved changes, answered Cancel")
            << true << "Cancel" << QStringList{"saved.lbl"}
            << QStringList{"restored", "box " + UnsavedQuestion, "project "};
        QTest::newRow("no file") << false << "" << QStringList{} << QStringList{"restored"};
        QTest::newRow("a name no URL keeps") << false << "" << QStringList{"a\uFFFF b\uFDD0.lbl"}
                                             << QStringList{"restored", "project a\uFFFF b\uFDD0.lbl"};
        // As a first start given the folder says.
        QTest::newRow("a folder") << false << "" << QStringList{"."} << QStringList{"restored", unopened};
        QTest::newRow("files that cannot be opened raise one message")
            << true << "" << QStringList{"gone1.lbl", "gone2.lbl", ".", "gone3.lbl"}
            << QStringList{"restored", unopened};
    }
    void aSecondStartHandsItsFileOver()
    {
        QFETCH(bool, unsaved);
        QFETCH(QString, answers);
        QFETCH(QStringList, files);
        QFETCH(QStringList, seen);

        Home home;
        QVERIFY(QFile::copy(home.savedFile(), home.path(QStringLiteral("a\uFFFF b\uFDD0.lbl"))));
        Run first(home.environment(unsaved, answers), {});
        QVERIFY2(first.waitForLine(QStringLiteral("ready")), qPrintable(first.errors()));

        QStringList paths;
        for (const QString &file : files)
            paths << QDir::cleanPath(home.path(file));
        Run second(home.environment(), paths);
        QVERIFY2(second.waitForEnd(), qPrintable(second.errors()));
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(second.lines(), QStringList()); // no window, no message

        for (QString &line : seen) {
            if (line.startsWith(QLatin1String("project ")) && line.size() > 8)
                line = QStringLiteral("project ") + home.path(line.mid(8));
        }
        QVERIFY2(first.waitForLine(seen.last()), qPrintable(first.lines().join(QLatin1Char('|'))));
        // Nothing more comes: one message for the whole batch.
        QTest::qWait(300);
        first.takeWhatCame();
        QCOMPARE(first.lines(), QStringList({"window", "ready"}) + seen);
    }

    // The program is whoever holds the data folder, whatever runtime folder
    // (or none) each start was given.
    void oneProgramWhateverTheRuntimeFolder_data()
    {
        QTest::addColumn<Runtime>("firstRuntime");
        QTest::addColumn<Runtime>("secondRuntime");
        QTest::newRow("the same") << Runtime::Own << Runtime::Own;
        QTest::newRow("another") << Runtime::Own << Runtime::Other;
        QTest::newRow("none for the second") << Runtime::Own << Runtime::None;
        QTest::newRow("none for the first") << Runtime::None << Runtime::Own;
        QTest::newRow("a long one for the second") << Runtime::Own << Runtime::Long;
        QTest::newRow("a read-only one for the first") << Runtime::ReadOnly << Runtime::Own;
    }
    void oneProgramWhateverTheRuntimeFolder()
    {
        QFETCH(Runtime, firstRuntime);
        QFETCH(Runtime, secondRuntime);

        Home home;
        Run first(home.environment(false, {}, firstRuntime), {});
        QVERIFY2(first.waitForLine(QStringLiteral("ready")), qPrintable(first.errors()));
        handsOverTo(first, home.environment(false, {}, secondRuntime), home.savedFile());
    }

    // Two data folders, two programs: each takes only its own starts' files,
    // though every start shares one runtime folder.
    void eachDataFolderHasItsProgram()
    {
        Home homeA;
        Home homeB;
        QProcessEnvironment environmentA = homeA.environment();
        environmentA.insert(QStringLiteral("XDG_RUNTIME_DIR"), homeB.environment().value("XDG_RUNTIME_DIR"));
        const QProcessEnvironment environmentB = homeB.environment();

        Run programA(environmentA, {});
        Run programB(environmentB, {});
        QVERIFY2(programA.waitForLine(QStringLiteral("ready")), qPrintable(programA.errors()));
        QVERIFY2(programB.waitForLine(QStringLiteral("ready")), qPrintable(programB.errors()));

        Run laterA(environmentA, {homeA.savedFile()});
        QVERIFY2(laterA.waitForEnd(), qPrintable(laterA.errors()));
        Run laterB(environmentB, {homeB.savedFile()});
        QVERIFY2(laterB.waitForEnd(), qPrintable(laterB.errors()));
        QCOMPARE(laterA.exitCode(), 0);
        QCOMPARE(laterB.exitCode(), 0);
        QVERIFY(programA.waitForLine(QStringLiteral("project ") + homeA.savedFile()));
        QVERIFY(programB.waitForLine(QStringLiteral("project ") + homeB.savedFile()));
        QCOMPARE(programA.lines().filter(QStringLiteral("project ")).size(), 1);
        QCOMPARE(programB.lines().filter(QStringLiteral("project ")).size(), 1);
    }

    // What a program killed outright leaves behind, and a lock another start
    // was killed while writing, never keep the next start out for good.
    void whatAKilledProgramLeftIsTakenOver_data()
    {
        QTest::addColumn<QByteArray>("leftLock"); // written over the killed program's lock; null keeps it
        QTest::newRow("its lock") << QByteArray();
        QTest::newRow("an empty lock") << QByteArray("");
        QTest::newRow("an unreadable lock") << QByteArray("\xff\xfe garbage\n", 11);
    }
    void whatAKilledProgramLeftIsTakenOver()
    {
        QFETCH(QByteArray, leftLock);
        Home home;
        Run killed(home.environment(), {});
        QVERIFY2(killed.waitForLine(QStringLiteral("ready")), qPrintable(killed.errors()));
        killed.kill();
        const QString lock = RunningProgram::lockPath();
        QVERIFY(QFileInfo::exists(lock));
        if (!leftLock.isNull()) {
            QFile file(lock);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(leftLock);
        }

        QElapsedTimer clock;
        clock.start();
        Run next(home.environment(), {});
        QVERIFY2(next.waitForLine(QStringLiteral("ready")), qPrintable(next.errors()));
        QVERIFY2(clock.elapsed() < RunningProgram::AnswerMilliseconds, "the next start waited out its time");
        Run later(home.environment(), {home.savedFile()});
        QVERIFY2(later.waitForEnd(), qPrintable(later.errors()));
        QCOMPARE(later.exitCode(), 0);
        QCOMPARE(later.lines(), QStringList());
        const QString opened = QStringLiteral("project ") + home.savedFile();
        QVERIFY2(next.waitForLine(opened), qPrintable(next.lines().join(QLatin1Char('|'))));
        QCOMPARE(next.lines(), QStringList({"window", "ready", "restored", opened}));
    }

    // What the program or the user does to the guard while the program runs
    // leaves one program: the program handed its own lock file, the file
    // removed or put back from a copy (a start at once finds the program),
    // the data folder removed or moved away (never made again, held again
    // at the program's next beat once it is back), and a start while it is
    // gone or the moment it is back finds the program too.
    void oneProgramWhateverBecomesOfItsGuard_data()
    {
        QTest::addColumn<GuardChange>("change");
        QTest::newRow("the program handed its own lock file") << GuardChange::HandedToTheProgram;
        QTest::newRow("the lock file removed") << GuardChange::LockRemoved;
        QTest::newRow("the lock file put back from a copy") << GuardChange::LockPutBack;
        QTest::newRow("a hard-link snapshot of the data folder") << GuardChange::Snapshot;
        QTest::newRow("the data folder removed and copied back") << GuardChange::FolderRemoved;
        QTest::newRow("the data folder moved away and linked back") << GuardChange::FolderMoved;
        QTest::newRow("the data folder copied back, a start at once") << GuardChange::FolderCopiedBackStartAtOnce;
        QTest::newRow("a start while the data folder is gone") << GuardChange::FolderGoneStartInTheGap;
    }
    void oneProgramWhateverBecomesOfItsGuard()
    {
        QFETCH(GuardChange, change);
        Home home;
        Run first(home.environment(), {});
        QVERIFY2(first.waitForLine(QStringLiteral("ready")), qPrintable(first.errors()));
        const QString lock = RunningProgram::lockPath();
        const QString copy = home.path(QStringLiteral("copy.lock"));
        switch (change) {
        case GuardChange::HandedToTheProgram: {
            Run handing(home.environment(), {lock});
            QVERIFY2(handing.waitForEnd(), qPrintable(handing.errors()));
            QCOMPARE(handing.exitCode(), 0);
            // Read as a label file, which it is not.
            QVERIFY2(first.waitForLine(QStringLiteral("project ")), qPrintable(first.lines().join(QLatin1Char('|'))));
            break;
        }
        case GuardChange::LockRemoved:
            QVERIFY(QFile::remove(lock));
            break;
        case GuardChange::LockPutBack:
            QVERIFY(QFile::copy(lock, copy));
            QVERIFY(QFile::remove(lock));
            QVERIFY(QFile::rename(copy, lock));
            break;
        case GuardChange::Snapshot:
            // As backup scripts do (cp -al): every file gets a second name.
            QVERIFY(QDir().mkpath(home.path(QStringLiteral("snapshot"))));
            for (const QString &name : QDir(home.dataFolder()).entryList(QDir::Files | QDir::Hidden)) {
                QCOMPARE(::link(QFile::encodeName(home.dataFolder() + QLatin1Char('/') + name).constData(),
                                QFile::encodeName(home.path(QStringLiteral("snapshot/")) + name).constData()),
                         0);
            }
            break;
        case GuardChange::FolderRemoved:
        case GuardChange::FolderMoved:
        case GuardChange::FolderCopiedBackStartAtOnce:
        case GuardChange::FolderGoneStartInTheGap: {
            QFile types(home.dataFolder() + QStringLiteral("/user.bay"));
            QVERIFY(types.open(QIODevice::WriteOnly));
            types.write("the user's own types\n");
            types.close();
            QFile recentList(home.dataFolder() + QStringLiteral("/Config.dat"));
            QVERIFY(recentList.open(QIODevice::WriteOnly));
            recentList.write(QFile::encodeName(home.savedFile()) + '\n');
            recentList.close();
            const QByteArray recent = readAll(recentList.fileName());
            const QString away = home.path(QStringLiteral("Ombix.away"));
            if (change == GuardChange::FolderMoved) {
                QVERIFY(QDir().rename(home.dataFolder(), away));
            } else {
                QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), home.dataFolder(), away}), 0);
                QVERIFY(QDir(home.dataFolder()).removeRecursively());
            }
            if (change == GuardChange::FolderGoneStartInTheGap) {
                const QString other = home.path(QStringLiteral("other.lbl"));
                QVERIFY(QFile::copy(home.savedFile(), other));
                handsOverTo(first, home.environment(), other);
            }
            // The program waits for it, and makes nothing in its stead.
            if (change != GuardChange::FolderCopiedBackStartAtOnce)
                QTest::qWait(1500);
            QVERIFY(!QFileInfo::exists(home.dataFolder()));
            if (change == GuardChange::FolderMoved)
                QVERIFY(QFile::link(away, home.dataFolder()));
            else
                QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), away, home.dataFolder()}), 0);
            // Found at once, before its next beat holds the folder again.
            if (change == GuardChange::FolderCopiedBackStartAtOnce)
                break;
            // Held again at the next beat, as the user left it.
            QTest::qWait(1500);
            QVERIFY(!QFileInfo::exists(home.dataFolder() + QStringLiteral("/Ombix.away")));
            QVERIFY(types.open(QIODevice::ReadOnly));
            QCOMPARE(types.readAll(), QByteArray("the user's own types\n"));
            QCOMPARE(readAll(home.dataFolder() + QStringLiteral("/Config.dat")), recent);
            break;
        }
        }

        handsOverTo(first, home.environment(), home.savedFile());
    }

    // A data folder that takes no new file (the first program holds the
    // folder alone) or that cannot be written at all after a normal run (a
    // home remounted read-only): the program runs and opens its file, says
    // why nothing is saved, and later starts hand their files to it, also
    // once the folder takes files again.
    void aFolderThatCannotBeWrittenStillRuns_data()
    {
        QTest::addColumn<bool>("afterANormalRun");
        QTest::addColumn<bool>("writableAgain");
        QTest::newRow("no file at the first start") << false << false;
        QTest::newRow("no file at the first start, writable again") << false << true;
        QTest::newRow("read-only after a normal run") << true << false;
    }
    void aFolderThatCannotBeWrittenStillRuns()
    {
        QFETCH(bool, afterANormalRun);
        QFETCH(bool, writableAgain);
        if (afterANormalRun && ::geteuid() != 0)
            QSKIP("Only the superuser can mount a folder read-only");
        Home home;
        if (afterANormalRun) {
            Run earlier(home.environment(), {});
            QVERIFY2(earlier.waitForLine(QStringLiteral("ready")), qPrintable(earlier.errors()));
        }
        auto unwritable = std::make_unique<ReadOnlyFolder>(home.dataFolder());
        QVERIFY(unwritable->isReadOnly());

        Run first(home.environment(), {home.savedFile()});
        const bool opened = first.waitForLine(QStringLiteral("project ") + home.savedFile());
        const QString errors = first.errors();
        QVERIFY2(opened, qPrintable(first.lines().join(QLatin1Char('|')) + errors));
        QVERIFY2(errors.contains(QStringLiteral("will not be saved during this run")), qPrintable(errors));

        if (writableAgain)
            unwritable.reset();
        const QString other = home.path(QStringLiteral("other.lbl"));
        QVERIFY(QFile::copy(home.savedFile(), other));
        handsOverTo(first, home.environment(), other);
    }

    // Starts that come at once: the lock lets one run, the others hand over
    // to it.
    void startsAtOnceLeaveOneProgram_data()
    {
        QTest::addColumn<bool>("folderHeldByAnother");
        QTest::newRow("a free folder") << false;
        // As another user can, through descriptors opened while the folder
        // was open to others: a read lock on the lock file and the folder's
        // own lock. The starts look past it together, and take turns.
        QTest::newRow("past another process's hold") << true;
    }
    void startsAtOnceLeaveOneProgram()
    {
        QFETCH(bool, folderHeldByAnother);
        Home home;
        pid_t holder = 0;
        const auto holderEnds = qScopeGuard([&holder] {
            if (holder > 0) {
                ::kill(holder, SIGKILL);
                ::waitpid(holder, nullptr, 0);
            }
        });
        if (folderHeldByAnother) {
            QFile lock(RunningProgram::lockPath());
            QVERIFY(lock.open(QIODevice::WriteOnly));
            lock.close();
            const QByteArray lockName = QFile::encodeName(RunningProgram::lockPath());
            const QByteArray folderName = QFile::encodeName(home.dataFolder());
            int ready[2];
            QVERIFY(::pipe(ready) == 0);
            holder = ::fork();
            if (holder == 0) {
                struct ::flock read {};
                read.l_type = F_RDLCK;
                read.l_whence = SEEK_SET;
                const int file = ::open(lockName.constData(), O_RDONLY);
                const int folder = ::open(folderName.constData(), O_RDONLY | O_DIRECTORY);
                const char held = ::fcntl(file, F_SETLK, &read) == 0 && ::flock(folder, LOCK_EX) == 0 ? 'H' : 'h';
                (void)!::write(ready[1], &held, 1);
                for (;;)
                    ::pause();
            }
            char held = 0;
            QCOMPARE(::read(ready[0], &held, 1), 1);
            ::close(ready[0]);
            ::close(ready[1]);
            QCOMPARE(held, 'H');
        }
        std::vector<std::unique_ptr<Run>> runs;
        for (int i = 0; i < 6; ++i)
            runs.push_back(std::make_unique<Run>(home.environment(), QStringList{}));
        int programs = 0;
        for (const std::unique_ptr<Run> &run : runs) {
            QVERIFY2(run->waitForReadyOrEnd(), qPrintable(run->errors()));
            if (run->running()) {
                ++programs;
                continue;
            }
            QCOMPARE(run->exitCode(), 0);
            QCOMPARE(run->lines(), QStringList());
        }
        QCOMPARE(programs, 1);
    }

    // What arrives on the socket is outside input: junk is answered or cut
    // off, opens nothing unconfirmed and leaves the program serving a real
    // later start, also while clients that say nothing fill every place.
    void junkOnTheSocketOpensNothing()
    {
        Home home;
        Run first(home.environment(), {});
        QVERIFY2(first.waitForLine(QStringLiteral("ready")), qPrintable(first.errors()));
        const QString name = Home::serverName(first);

        const QList<QPair<QByteArray, QByteArray>> junk{
            {QByteArray("\x00\x01\xfe\xff binary\r\n\n", 14), "ok\n"},
            {"/" + QByteArray(20000, 'a') + ".lbl\n\n", "ok\n"},
            {"saved.lbl\nfile:saved.lbl\n\n", "ok\n"},
            {QFile::encodeName(home.savedFile()).toPercentEncoding() + "\n\n", "ok\n"}, // never confirmed
            {QByteArray(HandOverRequest::MaxBytes + 1024, 'x'), ""}, // too long: cut off unanswered
        };
        for (const auto &[bytes, answer] : junk)
            QCOMPARE(answerTo(name, bytes), answer);
        std::vector<std::unique_ptr<QLocalSocket>> silent;
        for (int i = 0; i < RunningProgram::MaxConnections; ++i) {
            silent.push_back(std::make_unique<QLocalSocket>());
            silent.back()->setSocketOptions(QLocalSocket::AbstractNamespaceOption);
            silent.back()->connectToServer(name);
            QVERIFY(silent.back()->waitForConnected(Generous));
        }

        QElapsedTimer clock;
        clock.start();
        Run second(home.environment(), {home.savedFile()});
        QVERIFY2(second.waitForEnd(), qPrintable(second.errors()));
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(clock.elapsed() < RunningProgram::AnswerMilliseconds);
        const QString opened = QStringLiteral("project ") + home.savedFile();
        QVERIFY2(first.waitForLine(opened), qPrintable(first.lines().join(QLatin1Char('|'))));
        // Only the real start brought the window forward and opened its file.
        QCOMPARE(first.lines(), QStringList({"window", "ready", "restored", opened}));
    }

    // A program that holds the folder but never answers, and a process that
    // listens under the holder's name but is not the holder: the later start
    // says so within its time, sends no file name, and never runs a second
    // program. A holder that answers it has no room is believed: the start
    // says so, confirms nothing and ends with 1.
    void aProgramThatDoesNotAnswerIsReported_data()
    {
        QTest::addColumn<bool>("listenerIsHolder");
        QTest::addColumn<bool>("published");
        QTest::addColumn<bool>("readOnly"); // the folder, once the holder runs
        QTest::addColumn<QByteArray>("answer"); // none: silent
        QTest::addColumn<QString>("message");
        QTest::newRow("the holder, silent") << true << true << false << QByteArray() << Startup::NoAnswerMessage;
        // As a program in another process namespace is seen: its process id
        // is not the one that answers.
        QTest::newRow("another process at the holder's name")
            << false << true << false << QByteArray() << Startup::OutOfReachMessage;
        QTest::newRow("the holder, full, keeping the connection")
            << true << true << false << QByteArray(HandOverRequest::Full) << Startup::FullMessage;
        QTest::newRow("a holder that has not said where it listens")
            << true << false << false << QByteArray() << Startup::NoWordMessage;
        QTest::newRow("a holder whose folder cannot be written")
            << true << false << true << QByteArray() << Startup::NotWritableMessage;
    }
    void aProgramThatDoesNotAnswerIsReported()
    {
        QFETCH(bool, listenerIsHolder);
        QFETCH(bool, published);
        QFETCH(bool, readOnly);
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        Home home;
        // This test process holds the folder, as a program would.
        ProgramGuard guard(DataFolder::path());
        QCOMPARE(guard.take(), ProgramGuard::State::Taken);
        const QString name = RunningProgram::randomName();
        QString error;
        QVERIFY(!published || guard.keep(name, &error));
        QLocalServer listener;
        listener.setSocketOptions(QLocalServer::AbstractNamespaceOption);
        std::unique_ptr<Impostor> impostor;
        std::unique_ptr<AnsweringHolder> answering;
        if (!listenerIsHolder)
            impostor = std::make_unique<Impostor>(QFile::encodeName(name));
        else if (!answer.isEmpty())
            answering = std::make_unique<AnsweringHolder>(QFile::encodeName(name), answer);
        else
            QVERIFY(listener.listen(name));

        std::unique_ptr<ReadOnlyFolder> unwritable;
        if (readOnly) {
            unwritable = std::make_unique<ReadOnlyFolder>(home.dataFolder());
            QVERIFY(unwritable->isReadOnly());
        }

        QElapsedTimer clock;
        clock.start();
        Run second(home.environment(), {home.savedFile()});
        QVERIFY2(second.waitForEnd(), qPrintable(second.errors()));
        QVERIFY(clock.elapsed() < RunningProgram::AnswerMilliseconds + 3000);
        QCOMPARE(second.exitCode(), 1);
        // What the start sees: which folder, which file, and why.
        const int why = ::geteuid() == 0 ? EROFS : EACCES;
        message = message == Startup::NoWordMessage ? message.arg(RunningProgram::lockPath())
            : message == Startup::NotWritableMessage ? message.arg(home.dataFolder(), QString::fromLocal8Bit(std::strerror(why)))
            : message == Startup::OutOfReachMessage ? message.arg(home.dataFolder())
                                                    : message;
        QCOMPARE(second.lines(), QStringList({boxLine(message)}));
        if (impostor)
            QCOMPARE(impostor->bytesReceived(), 0);
        if (answering)
            QCOMPARE(answering->bytesAfterAnswer(), 0); // no confirmation
    }

    // Another user holds the data folder (through a descriptor opened while
    // it was open to others) and no lock file can be made there: the start
    // says what holds the folder, never that Ombix runs, and ends with 1.
    void anotherUsersHoldOnAReadOnlyFolderIsSaid()
    {
        if (::geteuid() != 0)
            QSKIP("Only the superuser can start a process of another user");
        Home home;
        const QByteArray folder = QFile::encodeName(home.dataFolder());
        QCOMPARE(::chmod(QFile::encodeName(home.path(QString())).constData(), 0755), 0);
        QCOMPARE(::chmod(folder.constData(), 0755), 0);
        const ProcessOfItsOwn holder([&folder] {
            const int held = ProcessOfItsOwn::becomeNobody() ? ::open(folder.constData(), O_RDONLY | O_DIRECTORY) : -1;
            return held >= 0 && ::flock(held, LOCK_EX) == 0 ? 'H' : 'x';
        });
        QCOMPARE(holder.result(), 'H');
        QCOMPARE(::chmod(folder.constData(), 0700), 0);
        QVERIFY(QFile::remove(RunningProgram::lockPath()) || !QFileInfo::exists(RunningProgram::lockPath()));
        ReadOnlyFolder unwritable(home.dataFolder());
        QVERIFY(unwritable.isReadOnly());

        Run start(home.environment(), {home.savedFile()});
        QVERIFY2(start.waitForEnd(), qPrintable(start.errors()));
        QCOMPARE(start.exitCode(), 1);
        const QString why = QString::fromLocal8Bit(std::strerror(EROFS));
        QCOMPARE(start.lines(), QStringList({boxLine(Startup::HeldByAnotherMessage.arg(home.dataFolder(), why))}));
    }

    // A data folder where no lock can be had at all, from the first start
    // on (its path runs through a file, a home that is read-only, a folder
    // of that name that is another user's): the program runs as it did,
    // with a word on its error output, and later starts still hand their
    // files to it, by the folder's path.
    void aFolderWithoutAnyLockStillRuns_data()
    {
        QTest::addColumn<UnusableFolder>("folder");
        QTest::newRow("its path runs through a file") << UnusableFolder::ThroughAFile;
        QTest::newRow("a read-only home") << UnusableFolder::ReadOnlyHome;
        QTest::newRow("another user's folder") << UnusableFolder::AnotherUsers;
    }
    void aFolderWithoutAnyLockStillRuns()
    {
        QFETCH(UnusableFolder, folder);
        if (folder == UnusableFolder::AnotherUsers && ::geteuid() != 0)
            QSKIP("Only the superuser can give a folder to another user");
        Home home;
        QProcessEnvironment environment = home.environment();
        std::unique_ptr<ReadOnlyFolder> readOnly;
        switch (folder) {
        case UnusableFolder::ThroughAFile: {
            QFile blocker(home.path(QStringLiteral("a-file")));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.close();
            environment.insert(QStringLiteral("OMBIX_DATA_FOLDER"), home.path(QStringLiteral("a-file/Ombix")));
            break;
        }
        case UnusableFolder::ReadOnlyHome: {
            const QString readOnlyHome = home.path(QStringLiteral("read-only-home"));
            QVERIFY(QDir().mkpath(readOnlyHome));
            readOnly = std::make_unique<ReadOnlyFolder>(readOnlyHome);
            QVERIFY(readOnly->isReadOnly());
            environment.insert(QStringLiteral("OMBIX_DATA_FOLDER"), readOnlyHome + QStringLiteral("/Ombix"));
            break;
        }
        case UnusableFolder::AnotherUsers:
            QCOMPARE(::chown(QFile::encodeName(home.dataFolder()).constData(), 65534, 65534), 0);
            break;
        }
        Run program(environment, {});
        const bool ready = program.waitForLine(QStringLiteral("ready"));
        const QString errors = program.errors();
        QVERIFY2(ready, qPrintable(errors));
        QVERIFY2(errors.contains(QStringLiteral("holds no lock")), qPrintable(errors));
        // Why nothing is saved: the folder could not be made there, not
        // merely that it is missing.
        if (folder == UnusableFolder::ReadOnlyHome) {
            const QString why = QString::fromLocal8Bit(std::strerror(::geteuid() == 0 ? EROFS : EACCES));
            QVERIFY2(errors.contains(Startup::NothingSavedMessage.arg(environment.value("OMBIX_DATA_FOLDER"), why)),
                     qPrintable(errors));
        }
        // Its patchbay types cannot be found there, as any such folder says;
        // nothing says the program runs or cannot run.
        QCOMPARE(program.lines().filter(QStringLiteral("box Ombix")), QStringList());
        handsOverTo(program, environment, home.savedFile());
        if (folder == UnusableFolder::AnotherUsers)
            QCOMPARE(QDir(home.dataFolder()).entryList(QDir::Files | QDir::Hidden), QStringList({"user.bay"}));
    }

    // The running program's own bound on the files waiting: with as many
    // waiting behind a box as it holds, one more start is told there is no
    // room, and ends with 1.
    void aStartFindingNoRoomIsToldSo()
    {
        Home home;
        QProcessEnvironment environment = home.environment(true, QStringLiteral("Hold"));
        environment.insert(QStringLiteral("OMBIX_EXIT"), QStringLiteral("1"));
        Run first(environment, {});
        QVERIFY2(first.waitForLine(QStringLiteral("box ") + UnsavedQuestion), qPrintable(first.errors()));

        QStringList waiting;
        for (qsizetype i = 0; i < App::MaxWaitingDocuments; ++i)
            waiting << home.path(QStringLiteral("waiting%1.lbl").arg(i));
        Run filling(home.environment(), waiting);
        QVERIFY2(filling.waitForEnd(), qPrintable(filling.errors()));
        QCOMPARE(filling.exitCode(), 0);

        Run oneMore(home.environment(), {home.savedFile()});
        QVERIFY2(oneMore.waitForEnd(), qPrintable(oneMore.errors()));
        QCOMPARE(oneMore.exitCode(), 1);
        QCOMPARE(oneMore.lines(), QStringList({boxLine(Startup::FullMessage)}));
    }

    // A start given more files than a few: each opens, in order, and the
    // window ends on the last, as at a first start.
    void everyFileOfALaterStartOpensInOrder()
    {
        Home home;
        Run first(home.environment(), {});
        QVERIFY2(first.waitForLine(QStringLiteral("ready")), qPrintable(first.errors()));
        QStringList files;
        QStringList opened;
        for (int i = 0; i < 70; ++i) {
            files << home.path(QStringLiteral("bay%1.lbl").arg(i));
            QVERIFY(QFile::copy(home.savedFile(), files.last()));
            opened << QStringLiteral("project ") + files.last();
        }

        Run second(home.environment(), files);
        QVERIFY2(second.waitForEnd(), qPrintable(second.errors()));
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(second.lines(), QStringList());
        QVERIFY2(first.waitForLine(opened.last()), qPrintable(first.lines().join(QLatin1Char('|'))));
        QCOMPARE(first.lines().filter(QStringLiteral("project ")), opened);
    }

    // More files than one hand-over carries: the start names those it could
    // not hand over and ends with 1; the running program takes the others.
    void filesPastOneHandOverAreNamed()
    {
        Home home;
        Run first(home.environment(), {});
        QVERIFY2(first.waitForLine(QStringLiteral("ready")), qPrintable(first.errors()));
        QStringList files;
        for (qsizetype i = 0; i < HandOverRequest::MaxFiles + 3; ++i)
            files << home.path(QStringLiteral("gone%1.lbl").arg(i));

        Run second(home.environment(), files);
        QVERIFY2(second.waitForEnd(), qPrintable(second.errors()));
        QCOMPARE(second.exitCode(), 1);
        QCOMPARE(second.lines(), QStringList({boxLine(Startup::notHandedOverMessage(files.mid(HandOverRequest::MaxFiles)))}));
        QVERIFY2(first.waitForLine(boxLine(OpenCommands::couldNotOpen())), qPrintable(first.lines().join(QLatin1Char('|'))));
    }

    // Exit asked, its question showing, when a later start hands a file
    // over, or asks for the window alone: the later start was told it was
    // taken, so answering the question does not lose it. The program ends
    // as asked and the next one starts for it, also when the program's own
    // file was removed or replaced while it ran.
    void aFileWaitingAtTheEndOpensInTheNextProgram_data()
    {
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<ProgramFile>("programFile");
        QTest::newRow("a file") << true << ProgramFile::Kept;
        QTest::newRow("the window alone") << false << ProgramFile::Kept;
        QTest::newRow("a file, the program's file removed") << true << ProgramFile::Removed;
        QTest::newRow("a file, the program's file replaced") << true << ProgramFile::Replaced;
    }
    void aFileWaitingAtTheEndOpensInTheNextProgram()
    {
        QFETCH(bool, withFile);
        QFETCH(ProgramFile, programFile);
        Home home;
        QString program = QStringLiteral(SCRIPTED_OMBIX);
        if (programFile != ProgramFile::Kept) {
            program = home.path(QStringLiteral("ombix"));
            QVERIFY(QFile::copy(QStringLiteral(SCRIPTED_OMBIX), program));
        }
        QProcessEnvironment environment = home.environment(true, QStringLiteral("LaterNo"));
        environment.insert(QStringLiteral("OMBIX_EXIT"), QStringLiteral("1"));
        Run first(environment, {}, program);
        QVERIFY2(first.waitForLine(QStringLiteral("box ") + UnsavedQuestion), qPrintable(first.errors()));
        if (programFile != ProgramFile::Kept)
            QVERIFY(QFile::remove(program));
        if (programFile == ProgramFile::Replaced) {
            // An upgrade's program that knows nothing of the files.
            QFile replacement(program);
            QVERIFY(replacement.open(QIODevice::WriteOnly));
            replacement.write("#!/bin/sh\nexit 0\n");
            replacement.close();
            QVERIFY(replacement.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }

        Run second(home.environment(), withFile ? QStringList{home.savedFile()} : QStringList{});
        QVERIFY2(second.waitForEnd(), qPrintable(second.errors()));
        QCOMPARE(second.exitCode(), 0);
        QVERIFY2(first.waitForEnd(), qPrintable(first.errors()));

        const QString shown = withFile ? QStringLiteral("project ") + home.savedFile() : QStringLiteral("ready");
        const auto nextShowed = [&] {
            const qint64 next = nextProgram(home.log(), first.processId(), second.processId());
            return next != 0 && linesOf(home.log(), next).contains(shown);
        };
        QTRY_VERIFY_WITH_TIMEOUT(nextShowed(), Generous);
        const qint64 next = nextProgram(home.log(), first.processId(), second.processId());
        ::kill(pid_t(next), SIGKILL);
        QCOMPARE(linesOf(home.log(), first.processId()).filter(QStringLiteral("project ")), QStringList());
    }

private:
    // A later start with the file ends at once, with 0 and nothing shown,
    // and the file opens in the running program.
    static void handsOverTo(Run &program, const QProcessEnvironment &environment, const QString &file)
    {
        Run later(environment, {file});
        QVERIFY2(later.waitForReadyOrEnd(), qPrintable(later.errors()));
        QVERIFY2(!later.running(), "a second program runs over the same data folder");
        QCOMPARE(later.exitCode(), 0);
        QCOMPARE(later.lines(), QStringList());
        QVERIFY2(program.waitForLine(QStringLiteral("project ") + file), qPrintable(program.lines().join(QLatin1Char('|'))));
    }

    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    // The process, neither of the two given, that wrote to the log.
    static qint64 nextProgram(const QStringList &log, qint64 first, qint64 second)
    {
        for (const QString &line : log) {
            const qint64 process = line.section(QLatin1Char(' '), 0, 0).toLongLong();
            if (process != first && process != second)
                return process;
        }
        return 0;
    }
};

QTEST_GUILESS_MAIN(TestSecondStart)

#include "tst_SecondStart.moc"
