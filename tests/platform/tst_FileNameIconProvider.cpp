#include "OpenedFiles.h"
#include "platform/FileNameIconProvider.h"

#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>

class TestFileNameIconProvider : public QObject {
    Q_OBJECT
private slots:
    // A file is told by its name and never opened: a label file whose bytes
    // look like a picture is no picture, and an empty file with no extension
    // (like /proc/kmsg, whose read never returns) is not read to find out.
    void filesAreToldByTheirNamesAlone_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("typeOfName");
        const QByteArray pngSignature("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
        QTest::newRow("label file with a picture's bytes")
            << "notes.lbl" << pngSignature << "application/octet-stream";
        QTest::newRow("text file with a picture's bytes") << "notes.txt" << pngSignature << "text/plain";
        QTest::newRow("empty file, no extension") << "kmsg" << QByteArray() << "application/octet-stream";
    }
    void filesAreToldByTheirNamesAlone()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, typeOfName);
        QTemporaryDir dir;
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        OpenedFiles opened(dir.path());
        QVERIFY(opened.watching());

        const FileNameIconProvider provider;
        const QFileInfo info(file.fileName());
        QCOMPARE(provider.type(info), QMimeDatabase().mimeTypeForName(typeOfName).comment());
        QVERIFY(!provider.icon(info).isNull());
        QCOMPARE(opened.names(), QStringList());
    }
};

QTEST_MAIN(TestFileNameIconProvider)
#include "tst_FileNameIconProvider.moc"
