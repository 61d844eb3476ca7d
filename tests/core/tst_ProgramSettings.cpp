#include "core/DataFolder.h"
#include "core/ProgramSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether the thread ends within a few seconds. One that does not is held
// up in the open of the pipe, which waits for a writer: opening the pipe
// for writing lets it go, so that a hang fails the test instead of holding
// it up for good.
bool endsInTime(QThread &thread, const QString &pipe)
{
    if (thread.wait(QDeadlineTimer(5000)))
        return true;
    while (!thread.wait(QDeadlineTimer(50))) {
        const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
    }
    return false;
}

} // namespace

class TestProgramSettings : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { DataFolder::setOverride({}); }

    void firstUseSeedsTheFileAndLaterUsesKeepItsValue()
    {
        QTemporaryDir root;
        DataFolder::setOverride(root.path());
        QCOMPARE(ProgramSettings::filePath(), root.filePath(QStringLiteral("Settings.ini")));

        QCOMPARE(ProgramSettings::seededText(QStringLiteral("Group/Key"), QStringLiteral("seed")),
                 QStringLiteral("seed"));
        QSettings file(ProgramSettings::filePath(), QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("Group/Key")).toString(), QStringLiteral("seed"));

        // A value the user put in the file wins over the seed, an empty one too.
        file.setValue(QStringLiteral("Group/Key"), QStringLiteral("mine"));
        file.setValue(QStringLiteral("Group/Empty"), QString());
        file.sync();
        QCOMPARE(ProgramSettings::seededText(QStringLiteral("Group/Key"), QStringLiteral("seed")),
                 QStringLiteral("mine"));
        QCOMPARE(ProgramSettings::seededText(QStringLiteral("Group/Empty"), QStringLiteral("seed")),
                 QString());
    }

    // A pipe in the file's place would hold the read up for good: it is
    // left alone and the seed answered.
    void pipeInPlaceOfTheFileAnswersTheSeed()
    {
        QTemporaryDir root;
        DataFolder::setOverride(root.path());
        QCOMPARE(mkfifo(QFile::encodeName(ProgramSettings::filePath()).constData(), 0600), 0);
        QCOMPARE(ProgramSettings::seededText(QStringLiteral("Group/Key"), QStringLiteral("seed")),
                 QStringLiteral("seed"));
        QVERIFY(!QFileInfo(ProgramSettings::filePath()).isFile());
    }

    // The file swapped for a pipe, again and again, while the settings are
    // read: every reading ends (an open of the pipe would wait for a writer
    // for good), with the seed, as the key is never in the file.
    void pipeSwappedInNeverHoldsTheReadingUp()
    {
        QTemporaryDir root;
        DataFolder::setOverride(root.path());
        const QString path = ProgramSettings::filePath();
        const QString file = root.filePath(QStringLiteral("file"));
        const QString pipePath = root.filePath(QStringLiteral("pipe"));
        {
            QFile plain(file);
            QVERIFY(plain.open(QIODevice::WriteOnly));
            plain.write("[Other]\nKey=kept\n");
        }
        QCOMPARE(::mkfifo(QFile::encodeName(pipePath).constData(), 0600), 0);

        std::atomic_bool swapping = true;
        std::atomic_int begun = 0;
        std::atomic_int ended = 0;
        int wrongAnswers = 0;
        const std::unique_ptr<QThread> reader(QThread::create([&] {
            while (swapping) {
                const QString key = QStringLiteral("Group/Key%1").arg(int(++begun));
                if (ProgramSettings::seededText(key, QStringLiteral("seed")) != QLatin1String("seed"))
                    ++wrongAnswers;
                ++ended;
            }
        }));

        // The file and the pipe take turns at the path, each put in the
        // other's place at once (a second name renamed over the path) just
        // after a reading has begun, so that it comes while that reading
        // runs, and each staying until that reading has ended. A reading
        // that does not end within a few seconds is held up, and the turns
        // stop.
        const auto putInPlace = [&](const QString &which) {
            const QByteArray aside = QFile::encodeName(which + QLatin1String(".aside"));
            return ::link(QFile::encodeName(which).constData(), aside.constData()) == 0
                && std::rename(aside.constData(), QFile::encodeName(path).constData()) == 0;
        };
        const auto whileAReadingRuns = [&](const QString &which) {
            const QDeadlineTimer patience(5000);
            const int seen = begun;
            while (begun == seen) {
                if (patience.hasExpired())
                    return false;
                QThread::yieldCurrentThread();
            }
            if (!putInPlace(which))
                return false;
            const int running = begun;
            while (ended < running) {
                if (patience.hasExpired())
                    return false;
                QThread::yieldCurrentThread();
            }
            return true;
        };
        QVERIFY(putInPlace(file));
        reader->start();
        bool turning = true;
        for (int round = 0; round < 100 && turning; ++round)
            turning = whileAReadingRuns(pipePath) && whileAReadingRuns(file);
        swapping = false;

        QVERIFY2(endsInTime(*reader, pipePath), "a reading was held up");
        QVERIFY2(turning, "the file and the pipe did not take their turns");
        QCOMPARE(wrongAnswers, 0);
    }

    // The seed goes through FileWriter: the settings already in the file
    // stay, and QSettings reads the file back.
    void seedingKeepsTheOtherSettings()
    {
        QTemporaryDir root;
        DataFolder::setOverride(root.path());
        {
            QSettings file(ProgramSettings::filePath(), QSettings::IniFormat);
            file.setValue(QStringLiteral("Other/Key"), QStringLiteral("kept, with a comma"));
        }
        const ProgramSettings::SeededText seeded =
            ProgramSettings::seeded(QStringLiteral("Group/Key"), QStringLiteral("seed = \"quoted\""));
        QVERIFY2(seeded.written.ok(), qPrintable(seeded.written.errorText()));
        QCOMPARE(seeded.text, QStringLiteral("seed = \"quoted\""));
        const QSettings file(ProgramSettings::filePath(), QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("Other/Key")).toString(), QStringLiteral("kept, with a comma"));
        QCOMPARE(file.value(QStringLiteral("Group/Key")).toString(), QStringLiteral("seed = \"quoted\""));

        // Read again, nothing is due to be written.
        const ProgramSettings::SeededText again = ProgramSettings::seeded(QStringLiteral("Group/Key"), QString());
        QVERIFY(again.written.ok());
        QCOMPARE(again.text, QStringLiteral("seed = \"quoted\""));
    }

    // A file far larger than settings ever are is not read, and not
    // replaced either, which would lose what it holds: the reading is
    // refused, and no write is tried.
    void fileTooLargeIsLeftAsItIs()
    {
        QTemporaryDir root;
        DataFolder::setOverride(root.path());
        const QByteArray large = "[Other]\nKey=" + QByteArray(2 * 1024 * 1024, 'x') + '\n';
        {
            QFile file(ProgramSettings::filePath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(large), large.size());
        }

        const ProgramSettings::SeededText seeded =
            ProgramSettings::seeded(QStringLiteral("Group/Key"), QStringLiteral("seed"));
        QCOMPARE(seeded.text, QStringLiteral("seed"));
        QVERIFY(!seeded.read.ok());
        QVERIFY(seeded.read.errorText().startsWith(ProgramSettings::filePath()));
        QVERIFY(seeded.written.ok());
        QCOMPARE(QFileInfo(ProgramSettings::filePath()).size(), large.size());
    }

    // A lookup while the data folder is gone answers the seed, says nothing
    // failed and makes no folder; the folder put back is read, and a key it
    // lacks is seeded into it, as before.
    void aMissingFolderIsNotMadeAndTheOnePutBackIsUsed()
    {
        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("Ombix"));
        DataFolder::setOverride(folder);
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(ProgramSettings::seededText(QStringLiteral("Group/Key"), QStringLiteral("seed")),
                 QStringLiteral("seed"));
        QVERIFY(QDir(folder).removeRecursively());

        const ProgramSettings::SeededText gone =
            ProgramSettings::seeded(QStringLiteral("Group/Key"), QStringLiteral("seed"));
        QCOMPARE(gone.text, QStringLiteral("seed"));
        QVERIFY(gone.read.ok());
        QVERIFY(gone.written.ok());
        QVERIFY(!QFileInfo::exists(folder));

        QVERIFY(QDir().mkpath(folder));
        {
            QSettings file(ProgramSettings::filePath(), QSettings::IniFormat);
            file.setValue(QStringLiteral("Group/Key"), QStringLiteral("put back"));
        }
        QCOMPARE(ProgramSettings::seededText(QStringLiteral("Group/Key"), QStringLiteral("seed")),
                 QStringLiteral("put back"));
        QCOMPARE(ProgramSettings::seededText(QStringLiteral("Group/Other"), QStringLiteral("seed")),
                 QStringLiteral("seed"));
        const QSettings file(ProgramSettings::filePath(), QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("Group/Other")).toString(), QStringLiteral("seed"));
    }

    // A seed that cannot be stored is answered all the same; the failure
    // names the place and why, once: the seed is kept for the run. A folder
    // in the file's place is refused before anything is written.
    void aFailedWriteIsReportedOnce_data()
    {
        QTest::addColumn<QString>("inTheWay"); // what stands where the folder or the file goes
        QTest::addColumn<bool>("readRefused");
        QTest::newRow("folder below a file") << "folder" << false;
        QTest::newRow("folder in the file's place") << "file" << true;
    }
    void aFailedWriteIsReportedOnce()
    {
        QFETCH(QString, inTheWay);
        QFETCH(bool, readRefused);
        QTemporaryDir root;
        const QString file = root.filePath(QStringLiteral("file"));
        if (inTheWay == "folder") {
            QFile plain(file);
            QVERIFY(plain.open(QIODevice::WriteOnly));
            DataFolder::setOverride(file + QStringLiteral("/sub"));
        } else {
            DataFolder::setOverride(root.path());
            QVERIFY(QDir(root.path()).mkdir(QStringLiteral("Settings.ini")));
        }

        const ProgramSettings::SeededText first =
            ProgramSettings::seeded(QStringLiteral("Group/Key"), QStringLiteral("seed"));
        QCOMPARE(first.text, QStringLiteral("seed"));
        QCOMPARE(first.read.ok(), !readRefused);
        const FileResult &failure = readRefused ? first.read : first.written;
        QVERIFY(!failure.ok());
        if (readRefused)
            QVERIFY(first.written.ok());
        QVERIFY(!failure.reason().isEmpty());
        QVERIFY2(failure.errorText().startsWith(inTheWay == "folder" ? file : ProgramSettings::filePath()),
                 qPrintable(failure.errorText()));

        const ProgramSettings::SeededText second =
            ProgramSettings::seeded(QStringLiteral("Group/Key"), QStringLiteral("other"));
        QCOMPARE(second.text, QStringLiteral("seed"));
        QVERIFY(second.read.ok());
        QVERIFY(second.written.ok());
        QVERIFY(!QFileInfo(ProgramSettings::filePath()).isFile());
    }
};

QTEST_GUILESS_MAIN(TestProgramSettings)
#include "tst_ProgramSettings.moc"
