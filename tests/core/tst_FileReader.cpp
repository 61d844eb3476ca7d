#include "core/FileReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Whether the thread ends within a few seconds. One that does not is held
// up in the open of a pipe: opening the pipes for writing lets it go, so
// that a hang fails the test instead of holding it up for good.
bool endsInTime(QThread &thread, const QStringList &pipes)
{
    if (thread.wait(QDeadlineTimer(5000)))
        return true;
    while (!thread.wait(QDeadlineTimer(50))) {
        for (const QString &pipe : pipes) {
            const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
        }
    }
    return false;
}

// A pseudo-terminal: a device of the test's own whose far end shows, on
// its near end, whether anything opened it (a hang-up once the last
// descriptor on the far end has closed).
class PseudoTerminal {
public:
    PseudoTerminal() : m_near(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC))
    {
        if (m_near >= 0 && ::grantpt(m_near) == 0 && ::unlockpt(m_near) == 0)
            if (const char *far = ::ptsname(m_near))
                m_far = QFile::decodeName(far);
    }
    ~PseudoTerminal()
    {
        if (m_near >= 0)
            ::close(m_near);
    }
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    // The far end's device path; empty when there is no pseudo-terminal.
    const QString &farEnd() const { return m_far; }

    bool farEndWasOpened() const
    {
        pollfd near{m_near, POLLIN, 0};
        return ::poll(&near, 1, 0) == 1 && (near.revents & POLLHUP) != 0;
    }

private:
    int m_near;
    QString m_far;
};

bool isOkOrUnreadable(const FileReader::Result &result, const QByteArray &bytes)
{
    return result.status == FileReader::Status::Ok ? result.bytes == bytes
                                                   : result.status == FileReader::Status::Unreadable && result.bytes.isEmpty();
}

} // namespace

class TestFileReader : public QObject {
    Q_OBJECT
private slots:
    void regularFileIsReadWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.txt"));
        writeFile(path, "12345");

        const FileReader::Result exact = FileReader::readAll(path, 5);
        QCOMPARE(exact.status, FileReader::Status::Ok);
        QCOMPARE(exact.bytes, QByteArray("12345"));

        const FileReader::Result over = FileReader::readAll(path, 4);
        QCOMPARE(over.status, FileReader::Status::TooLarge);
        QVERIFY(over.bytes.isEmpty());

        // A link to a regular file is that file.
        const QString link = dir.filePath(QStringLiteral("link.txt"));
        QVERIFY(QFile::link(path, link));
        QCOMPARE(FileReader::readAll(link, 5).bytes, QByteArray("12345"));
    }

    // A file under /proc claims a size of 0 and holds more: it is read on
    // to its end, or refused once it passes the limit.
    void fileLongerThanItClaimsIsReadToItsEnd()
    {
        const QString path = QStringLiteral("/proc/self/status");
        if (!QFileInfo(path).isFile() || QFileInfo(path).size() != 0)
            QSKIP("no /proc file that claims a size of 0");

        const FileReader::Result whole = FileReader::readAll(path, 1024 * 1024);
        QCOMPARE(whole.status, FileReader::Status::Ok);
        QVERIFY(whole.bytes.startsWith("Name:"));
        QVERIFY(whole.bytes.endsWith('\n'));

        const FileReader::Result over = FileReader::readAll(path, 64);
        QCOMPARE(over.status, FileReader::Status::TooLarge);
        QVERIFY(over.bytes.isEmpty());
    }

    // Nothing but a regular file is read: a pipe would hold the read up for
    // good (so the read has a thread of its own, and a hang fails), a
    // device would be read without end.
    void otherThanARegularFileIsUnreadable_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("folder") << "folder";
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("endless device") << "device";
        QTest::newRow("link to an endless device") << "device link";
    }

    void otherThanARegularFileIsUnreadable()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("x.lbl"));
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("x.lbl")));
        } else if (kind == QLatin1String("pipe")) {
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QLatin1String("device")) {
            path = QStringLiteral("/dev/zero");
        } else if (kind == QLatin1String("device link")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        }

        FileReader::Result result;
        const std::unique_ptr<QThread> reader(QThread::create([&] { result = FileReader::readAll(path, 1024); }));
        reader->start();
        QVERIFY2(endsInTime(*reader, {path}), "the read was held up");
        QCOMPARE(result.status, FileReader::Status::Unreadable);
        QVERIFY(result.bytes.isEmpty());
    }

    // A device is refused without being opened: merely opening one can act
    // on it (a serial port's lines change as it opens).
    void deviceIsNeverOpened_data()
    {
        QTest::addColumn<bool>("throughLink");
        QTest::newRow("device") << false;
        QTest::newRow("link to a device") << true;
    }
    void deviceIsNeverOpened()
    {
        QFETCH(bool, throughLink);
        const PseudoTerminal terminal;
        if (terminal.farEnd().isEmpty())
            QSKIP("no pseudo-terminal here");
        if (terminal.farEndWasOpened())
            QSKIP("this system shows no open of a pseudo-terminal's far end");
        QTemporaryDir dir;
        QString path = terminal.farEnd();
        if (throughLink) {
            path = dir.filePath(QStringLiteral("x.lbl"));
            QVERIFY(QFile::link(terminal.farEnd(), path));
        }

        QCOMPARE(FileReader::readAll(path, 1024).status, FileReader::Status::Unreadable);
        QVERIFY(!FileReader::canRead(path));
        QVERIFY2(!terminal.farEndWasOpened(), "the device was opened");

        // An open of the far end does show.
        const int far = ::open(QFile::encodeName(terminal.farEnd()).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        QVERIFY(far >= 0);
        ::close(far);
        QVERIFY(terminal.farEndWasOpened());
    }

    // A file swapped for a pipe, again and again, while it is read: every
    // read ends, with the file's bytes or none.
    void fileSwappedForAPipeNeverHoldsTheReadUp()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.lbl"));
        const QString file = dir.filePath(QStringLiteral("file"));
        const QString pipe = dir.filePath(QStringLiteral("pipe"));
        writeFile(file, "label");
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QVERIFY(QFile::copy(file, path));

        std::atomic_bool swapping = true;
        std::atomic_int reads = 0;
        int wrongReads = 0;
        const std::unique_ptr<QThread> reader(QThread::create([&] {
            while (swapping) {
                if (!isOkOrUnreadable(FileReader::readAll(path, 1024), "label"))
                    ++wrongReads;
                ++reads;
            }
        }));
        reader->start();

        // The file and the pipe take turns at the path, each put in the
        // other's place at once (a second name renamed over the path), and
        // each staying until a read begun after it came has ended. A read
        // that does not end within a few seconds is held up, and the turns
        // stop.
        const auto putInPlace = [&](const QString &which) {
            const QByteArray aside = QFile::encodeName(which + QLatin1String(".aside"));
            return ::link(QFile::encodeName(which).constData(), aside.constData()) == 0
                && std::rename(aside.constData(), QFile::encodeName(path).constData()) == 0;
        };
        const auto aReadEnds = [&] {
            const int seen = reads;
            const QDeadlineTimer patience(5000);
            while (reads < seen + 2) {
                if (patience.hasExpired())
                    return false;
                QThread::yieldCurrentThread();
            }
            return true;
        };
        bool turning = true;
        for (int round = 0; round < 200 && turning; ++round)
            turning = putInPlace(pipe) && aReadEnds() && putInPlace(file) && aReadEnds();
        swapping = false;

        QVERIFY2(endsInTime(*reader, {pipe}), "a read was held up");
        QVERIFY2(turning, "the file and the pipe did not take their turns");
        QCOMPARE(wrongReads, 0);
    }

    void decodeText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("UTF-8") << QByteArray("B\xC3\xBCro") << QStringLiteral(u"B\u00FCro");
        QTest::newRow("byte-order mark dropped") << QByteArray("\xEF\xBB\xBF" "a") << QStringLiteral("a");
        QTest::newRow("Latin-1 keeps its letters") << QByteArray("B\xFCro") << QStringLiteral(u"B\u00FCro");
        QTest::newRow("empty") << QByteArray() << QString();
    }

    void decodeText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(FileReader::decodeText(bytes), text);
    }
};

QTEST_GUILESS_MAIN(TestFileReader)
#include "tst_FileReader.moc"
