#include "OpenedFiles.h"
#include "platform/FileNameIconProvider.h"

#include <QIcon>
#include <QImage>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>

namespace {

// An icon theme of the test's own, in use while it lives, with an icon for
// each name given: the machine's themes lend no icon, and every icon a road
// can pick carries its name, so a test tells which road picked it.
class ScopedIconTheme {
public:
    explicit ScopedIconTheme(const QStringList &iconNames)
        : m_searchPaths(QIcon::themeSearchPaths())
        , m_fallbackPaths(QIcon::fallbackSearchPaths())
        , m_themeName(QIcon::themeName())
    {
        const QString theme = m_dir.filePath(QStringLiteral("test-theme"));
        m_written = QDir().mkpath(theme + QStringLiteral("/16x16/mimetypes"));
        QFile index(theme + QStringLiteral("/index.theme"));
        m_written = m_written && index.open(QIODevice::WriteOnly)
                    && index.write("[Icon Theme]\nName=test-theme\nDirectories=16x16/mimetypes\n\n"
                                   "[16x16/mimetypes]\nSize=16\nType=Fixed\n")
                           > 0;
        index.close();
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(Qt::darkCyan);
        for (const QString &name : iconNames)
            m_written = m_written && picture.save(theme + QStringLiteral("/16x16/mimetypes/") + name + ".png");
        QIcon::setThemeSearchPaths({m_dir.path()});
        QIcon::setFallbackSearchPaths({});
        QIcon::setThemeName(QStringLiteral("test-theme"));
    }
    ~ScopedIconTheme()
    {
        QIcon::setThemeName(m_themeName);
        QIcon::setFallbackSearchPaths(m_fallbackPaths);
        QIcon::setThemeSearchPaths(m_searchPaths);
    }
    ScopedIconTheme(const ScopedIconTheme &) = delete;
    ScopedIconTheme &operator=(const ScopedIconTheme &) = delete;

    bool written() const { return m_written; }

private:
    QTemporaryDir m_dir;
    QStringList m_searchPaths;
    QStringList m_fallbackPaths;
    QString m_themeName;
    bool m_written = false;
};

} // namespace

class TestFileNameIconProvider : public QObject {
    Q_OBJECT
private slots:
    // A file is told by its name and never opened: a label file whose bytes
    // look like a picture is no picture, and an empty file with no extension
    // (like /proc/kmsg, whose read never returns) is not read to find out.
    // Its type and its icon both come from the name; the theme also holds
    // the icons its bytes and Qt's own lookup would pick.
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
        const ScopedIconTheme theme({QStringLiteral("application-octet-stream"), QStringLiteral("text-plain"),
                                     QStringLiteral("image-png"), QStringLiteral("application-x-zerosize"),
                                     QStringLiteral("text-x-generic")});
        QVERIFY(theme.written());
        QTemporaryDir dir;
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        OpenedFiles opened(dir.path());
        QVERIFY(opened.watching());

        const FileNameIconProvider provider;
        const QFileInfo info(file.fileName());
        const QMimeType type = QMimeDatabase().mimeTypeForName(typeOfName);
        QCOMPARE(provider.type(info), type.comment());
        QCOMPARE(provider.icon(info).name(), type.iconName());
        QCOMPARE(opened.names(), QStringList());
    }
};

QTEST_MAIN(TestFileNameIconProvider)
#include "tst_FileNameIconProvider.moc"
