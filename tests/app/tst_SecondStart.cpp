#include "app/RunningProgram.h"
#include "app/Startup.h"
#include "project/LabelDocument.h"
#include "support/ScopedDataFolder.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {

constexpr int Generous = 60000;

const QString UnsavedQuestion =
    QStringLiteral("Your file has UNSAVED CHANGES.  Do you wish to save your file before continuing?");

// One start of the program in a process of its own (tests/app/scripted_ombix.cpp),
// its standard output read as it comes. A run still going at the end is killed.
class Run {
public:
    Run(const QProcessEnvironment &environment, const QStringList &arguments)
    {
        m_process.setProcessEnvironment(environment);
        m_process.start(QStringLiteral(SCRIPTED_OMBIX), arguments);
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
};

// A fresh home for the runs of one test: data folder, settings and the
// socket's runtime folder all inside it, and a saved label file. The test
// process names the socket the way the runs do.
class Home {
public:
    Home() : m_data(QDir(m_root.path()).filePath(QStringLiteral("Ombix"))), m_runtime(qgetenv("XDG_RUNTIME_DIR"))
    {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_root.path()));
        // The folder is there before anyone names the socket after it.
        if (!DataFolder::ensure())
            qWarning("The data folder was not made");
        LabelDocument document;
        document.stampFormatVersion();
        if (!document.writeFile(savedFile()))
            qWarning("The saved file was not written");
    }
    ~Home()
    {
        if (m_runtime.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", m_runtime);
    }

    QString savedFile() const { return QDir(m_root.path()).filePath(QStringLiteral("saved.lbl")); }
    QString serverName() const { return RunningProgram::serverName(); }

    QProcessEnvironment environment(bool unsaved = false, const QString &answers = {}) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("OMBIX_DATA_FOLDER"), m_data.path());
        environment.insert(QStringLiteral("OMBIX_UNSAVED"), unsaved ? QStringLiteral("1") : QStringLiteral("0"));
        environment.insert(QStringLiteral("OMBIX_ANSWERS"), answers);
        // Nothing of the runs lands in the real home or meets a real program.
        environment.insert(QStringLiteral("HOME"), m_root.path());
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
            environment.insert(QLatin1String(name), m_root.path());
        return environment;
    }

private:
    QTemporaryDir m_root;
    ScopedDataFolder m_data;
    QByteArray m_runtime;
};

// Writes bytes to the running program as a client of its socket would and
// returns what it answers by the time it closes the connection.
QByteArray answerTo(const QString &serverName, const QByteArray &bytes)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(Generous))
        return "<no connection>";
    socket.write(bytes);
    socket.waitForBytesWritten(Generous);
    QByteArray answer;
    while (socket.state() == QLocalSocket::ConnectedState && socket.waitForReadyRead(Generous))
        answer += socket.readAll();
    return answer + socket.readAll();
}

} // namespace

// A later start of the program hands its files to the one that runs with the
// same home and ends, showing nothing of its own; the running program brings
// its window forward and opens each file as one handed over by the system.
class TestSecondStart : public QObject {
    Q_OBJECT
private slots:
    void aSecondStartHandsItsFileOver_data()
    {
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<QStringList>("seen"); // by the running program; "saved" stands for the file
        QTest::newRow("clean project") << false << "" << true << QStringList{"restored", "project saved"};
        QTest::newRow("unsaved changes, answered No")
            << true << "No" << true << QStringList{"restored", "box " + UnsavedQuestion, "project saved"};
        QTest::newRow("unsaved changes, answered Cancel")
            << true << "Cancel" << true << QStringList{"restored", "box " + UnsavedQuestion, "project "};
        QTest::newRow("no file") << false << "" << false << QStringList{"restored"};
    }
    void aSecondStartHandsItsFileOver()
    {
        QFETCH(bool, unsaved);
        QFETCH(QString, answers);
        QFETCH(bool, withFile);
        QFETCH(QStringList, seen);

        Home home;
        Run first(home.environment(unsaved, answers), {});
        QVERIFY2(first.waitForLine(QStringLiteral("ready")), qPrintable(first.errors()));

        Run second(home.environment(), withFile ? QStringList{home.savedFile()} : QStringList{});
        QVERIFY2(second.waitForEnd(), qPrintable(second.errors()));
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(second.lines(), QStringList()); // no window, no message

        seen.replaceInStrings(QStringLiteral("project saved"), QStringLiteral("project ") + home.savedFile());
        QVERIFY2(first.waitForLine(seen.last()), qPrintable(first.lines().join(QLatin1Char('|'))));
        QCOMPARE(first.lines(), QStringList({"window", "ready"}) + seen);
    }

    // A program killed outright leaves its socket behind: the next start
    // takes the name over and serves the start after it.
    void aKilledProgramsNameIsTakenOver()
    {
        Home home;
        Run killed(home.environment(), {});
        QVERIFY2(killed.waitForLine(QStringLiteral("ready")), qPrintable(killed.errors()));
        killed.kill();
        QVERIFY(QFileInfo::exists(home.serverName()));

        Run next(home.environment(), {});
        QVERIFY2(next.waitForLine(QStringLiteral("ready")), qPrintable(next.errors()));
        Run later(home.environment(), {home.savedFile()});
        QVERIFY2(later.waitForEnd(), qPrintable(later.errors()));
        QCOMPARE(later.exitCode(), 0);
        QCOMPARE(later.lines(), QStringList());
        const QString opened = QStringLiteral("project ") + home.savedFile();
        QVERIFY2(next.waitForLine(opened), qPrintable(next.lines().join(QLatin1Char('|'))));
        QCOMPARE(next.lines(), QStringList({"window", "ready", "restored", opened}));
    }

    // Starts that come at once take turns: one runs, the others hand over
    // to it. (Listening on the name replaces whoever listened before, so
    // without the turns two of them could both find it free and both run.)
    void startsAtOnceLeaveOneProgram()
    {
        Home home;
        std::vector<std::unique_ptr<Run>> runs;
        for (int i = 0; i < 4; ++i)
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
    // off, opens nothing and leaves the program serving a real later start,
    // also while a client that says nothing holds a connection.
    void junkOnTheSocketOpensNothing()
    {
        Home home;
        Run first(home.environment(), {});
        QVERIFY2(first.waitForLine(QStringLiteral("ready")), qPrintable(first.errors()));
        const QString name = home.serverName();

        const QByteArray folder = QUrl::fromLocalFile(QDir::tempPath()).toEncoded();
        const QList<QPair<QByteArray, QByteArray>> junk{
            {QByteArray("\x00\x01\xfe\xff binary\r\n\n", 14), "ok\n"},
            {"file:///" + QByteArray(20000, 'a') + ".lbl\n\n", "ok\n"},
            {"saved.lbl\nfile:saved.lbl\n\n", "ok\n"},
            {"http://example.com/saved.lbl\nfile://otherhost/tmp/saved.lbl\n\n", "ok\n"},
            {folder + "\nfile:///dev/null\n\n", "ok\n"},
            {QByteArray(70 * 1024, 'x'), ""}, // too long: cut off unanswered
        };
        for (const auto &[bytes, answer] : junk)
            QCOMPARE(answerTo(name, bytes), answer);
        QLocalSocket silent;
        silent.connectToServer(name);
        QVERIFY(silent.waitForConnected(Generous));

        Run second(home.environment(), {home.savedFile()});
        QVERIFY2(second.waitForEnd(), qPrintable(second.errors()));
        QCOMPARE(second.exitCode(), 0);
        const QString opened = QStringLiteral("project ") + home.savedFile();
        QVERIFY2(first.waitForLine(opened), qPrintable(first.lines().join(QLatin1Char('|'))));
        // A request that ended brought the window forward; only the real
        // start's file opened.
        QCOMPARE(first.lines(), QStringList({"window", "ready", "restored", opened}));
    }

    // A program that takes the connection but never answers: the later
    // start says so and ends, and never runs a second program.
    void aProgramThatDoesNotAnswerIsReported()
    {
        Home home;
        QLocalServer silent;
        QVERIFY(silent.listen(home.serverName()));

        Run second(home.environment(), {home.savedFile()});
        QVERIFY2(second.waitForEnd(), qPrintable(second.errors()));
        QCOMPARE(second.exitCode(), 1);
        QCOMPARE(second.lines(), QStringList({"box " + Startup::NoAnswerMessage}));
    }
};

QTEST_GUILESS_MAIN(TestSecondStart)

#include "tst_SecondStart.moc"
