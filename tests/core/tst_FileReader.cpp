#include "core/FileReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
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

    // Nothing but a regular file is opened: a pipe would hold the open up
    // for good, a device would be read without end.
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

        const FileReader::Result result = FileReader::readAll(path, 1024);
        QCOMPARE(result.status, FileReader::Status::Unreadable);
        QVERIFY(result.bytes.isEmpty());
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
