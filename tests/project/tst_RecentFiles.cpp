/*
 * Drives RecentFiles against a real Config.dat inside the temporary data folder that each
 * ScopedDataFolder sets up, so every slot starts from its own folder. load() reads the file line
 * by line, and entries() gives the list in memory. enter() puts a path on top of the list,
 * rewrites the file and returns a FileResult that carries the reason for any failure. The helpers
 * write raw bytes in place of the file and read it back, so the tests see exactly what is on disk.
 */
#include "support/ReadOnlyFolder.h"
#include "support/ScopedDataFolder.h"

#include "core/FileWriter.h"
#include "project/RecentFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <optional>

#include <sys/stat.h>

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file reads as "<missing>", which no expected content equals, so a
    // file that was never written fails the comparison instead of matching an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList paths(int from, int to)
{
    QStringList list;
    for (int i = from; i <= to; ++i)
        list << QStringLiteral("/home/studio/project %1.lbl").arg(i);
    return list;
}

// The file as the writer leaves it: one path per line, each ended by LF.
QByteArray fileOf(const QStringList &entries)
{
    QByteArray bytes;
    for (const QString &entry : entries)
        bytes += entry.toUtf8() + '\n';
    return bytes;
}

void writeConfig(const QByteArray &bytes)
{
    // The data folder is made first; the slots that check a missing folder never call this.
    QVERIFY(QDir().mkpath(DataFolder::path()));
    QFile file(RecentFiles::filePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestRecentFiles : public QObject {
    Q_OBJECT
private slots:
    void missingFileReadsAsNoEntries()
    {
        const ScopedDataFolder folder;
        QVERIFY(QDir().mkpath(folder.path()));
        RecentFiles recent;
        recent.load();
        QVERIFY(recent.entries().isEmpty());
        // load() on a missing file creates nothing; only enter() writes it.
        QVERIFY(!QFile::exists(RecentFiles::filePath()));

        // The first save writes the file with that one path.
        QVERIFY(recent.enter(QStringLiteral("/home/a.lbl")).ok());
        QCOMPARE(recent.entries(), QStringList{"/home/a.lbl"});
        QCOMPARE(recent.enteredCount(), 1);
        QCOMPARE(contents(RecentFiles::filePath()), QByteArray("/home/a.lbl\n"));
        QCOMPARE(RecentFiles::filePath(), QDir(folder.path()).filePath("Config.dat"));
    }

    void loadReadsEveryLineAsItStands_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("entries");

        QTest::newRow("three lines") << fileOf(paths(1, 3)) << paths(1, 3);
        QTest::newRow("no final line end") << QByteArray("/a.lbl\n/b.lbl") << QStringList{"/a.lbl", "/b.lbl"};
        // Lines may end in LF, CR LF or a lone CR, and a UTF-8 byte-order mark is dropped;
        // duplicates and more than sixteen lines all load as they stand.
        QTest::newRow("CR LF and CR") << QByteArray("/a.lbl\r\n/b.lbl\r/c.lbl\r\n") << QStringList{"/a.lbl", "/b.lbl", "/c.lbl"};
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF/a.lbl\n") << QStringList{"/a.lbl"};
        QTest::newRow("hand-made duplicates kept") << QByteArray("/a.lbl\n/a.lbl\n/a.lbl\n") << QStringList{"/a.lbl", "/a.lbl", "/a.lbl"};
        QTest::newRow("more than sixteen") << fileOf(paths(1, 20)) << paths(1, 20);
        QTest::newRow("empty file") << QByteArray() << QStringList();
        QTest::newRow("non-ASCII path") << QByteArray("/home/Jürgen/Bühne.lbl\n") << QStringList{"/home/Jürgen/Bühne.lbl"};
    }

    void loadReadsEveryLineAsItStands()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, entries);

        const ScopedDataFolder folder;
        writeConfig(file);
        RecentFiles recent;
        recent.load();
        QCOMPARE(recent.entries(), entries);
    }

    // A "Config.dat" that is a pipe would hold the start up for good: it is
    // passed over like a missing file, and the next entry replaces it.
    void pipeInPlaceOfTheFileIsPassedOver()
    {
        const ScopedDataFolder folder;
        QVERIFY(QDir().mkpath(folder.path()));
        // mkfifo puts a named pipe, readable and writable by the owner only, at the file's path.
        // Opening a pipe for reading waits for a writer, so load() must not open it as a file.
        QCOMPARE(mkfifo(QFile::encodeName(RecentFiles::filePath()).constData(), 0600), 0);
        RecentFiles recent;
        recent.load();
        QVERIFY(recent.entries().isEmpty());
        QVERIFY(recent.enter(QStringLiteral("/home/a.lbl")).ok());
        QCOMPARE(contents(RecentFiles::filePath()), QByteArray("/home/a.lbl\n"));
    }

    void enteredPathGoesOnTop_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("inMemory");
        QTest::addColumn<QStringList>("inFile");
        QTest::addColumn<int>("enteredCount");

        // The rows expect enteredCount to be the file's line count before plus one, not the list
        // size. Ten lines with one moved path give 11, and four lines holding three copies of
        // /a.lbl give 5.
        const QStringList ten = paths(1, 10);
        QStringList moved = ten;
        moved.move(5, 0);
        QTest::newRow("row 5 of 10 moves to the top") << ten << ten.at(5) << moved << moved << 11;
        QTest::newRow("the top entry again") << ten << ten.at(0) << ten << ten << 11;

        const QStringList sixteen = paths(1, 16);
        const QString fresh = QStringLiteral("/home/new.lbl");
        // The file keeps at most sixteen entries while memory keeps all seventeen: the new path,
        // then paths 1 to 15 on disk.
        QTest::newRow("a new path on a full list")
            << sixteen << fresh << (QStringList{fresh} + sixteen) << (QStringList{fresh} + paths(1, 15)) << 17;

        // Paths compare with letter case, so /home/studio.lbl goes on top as a new entry beside
        // /home/Studio.lbl.
        QTest::newRow("letter case tells paths apart")
            << QStringList{"/home/Studio.lbl"} << "/home/studio.lbl"
            << QStringList{"/home/studio.lbl", "/home/Studio.lbl"}
            << QStringList{"/home/studio.lbl", "/home/Studio.lbl"} << 2;

        const QStringList triple = {"/a.lbl", "/a.lbl", "/a.lbl", "/b.lbl"};
        // load() keeps hand-made duplicates, but enter() folds them into one at the place of the
        // first.
        QTest::newRow("hand-made duplicates fold into one")
            << triple << "/c.lbl" << QStringList{"/c.lbl", "/a.lbl", "/b.lbl"}
            << QStringList{"/c.lbl", "/a.lbl", "/b.lbl"} << 5;
    }

    void enteredPathGoesOnTop()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, path);
        QFETCH(QStringList, inMemory);
        QFETCH(QStringList, inFile);
        QFETCH(int, enteredCount);

        const ScopedDataFolder folder;
        writeConfig(fileOf(before));
        RecentFiles recent;
        // No load() is called here, yet the expected lists start from the file's lines, so those
        // lines are read without an explicit load().
        QVERIFY(recent.enter(path).ok());
        QCOMPARE(recent.entries(), inMemory);
        QCOMPARE(recent.enteredCount(), enteredCount);
        QCOMPARE(contents(RecentFiles::filePath()), fileOf(inFile));
    }

    void entriesInMemoryStandWhenTheFileIsGone()
    {
        const ScopedDataFolder folder;
        QVERIFY(QDir().mkpath(folder.path()));
        RecentFiles recent;
        QVERIFY(recent.enter(QStringLiteral("/a.lbl")).ok());
        QVERIFY(QFile::remove(RecentFiles::filePath()));
        // The second enter() writes the whole list in memory, so the removed file comes back with
        // both paths.
        QVERIFY(recent.enter(QStringLiteral("/b.lbl")).ok());
        QCOMPARE(recent.entries(), (QStringList{"/b.lbl", "/a.lbl"}));
        QCOMPARE(contents(RecentFiles::filePath()), QByteArray("/b.lbl\n/a.lbl\n"));
    }

    // The user may be about to put a removed data folder back: the list
    // never makes one in the gap, so what comes back lands where it belongs.
    // Where no folder could be made there anyway (a read-only home), the
    // failure says so, not only that the folder is missing.
    void aMissingDataFolderIsNeverMade_data()
    {
        QTest::addColumn<bool>("readOnlyAbove");
        QTest::newRow("gone") << false;
        QTest::newRow("in a read-only home") << true;
    }
    void aMissingDataFolderIsNeverMade()
    {
        QFETCH(bool, readOnlyAbove);
        const ScopedDataFolder folder;
        std::optional<ReadOnlyFolder> home;
        if (readOnlyAbove)
            QVERIFY(home.emplace(folder.root()).isReadOnly());
        RecentFiles recent;
        const FileResult written = recent.enter(QStringLiteral("/a.lbl"));
        QVERIFY(!written.ok());
        // A plain missing folder reports ENOENT, and a read-only home EACCES. Root is not stopped
        // by permission bits, so there it is EROFS. The reason is compared with the C library's
        // text for that code.
        const int why = !readOnlyAbove ? ENOENT : ::geteuid() == 0 ? EROFS : EACCES;
        QCOMPARE(written.reason(), QString::fromLocal8Bit(std::strerror(why)));
        // The data folder is still absent afterwards, and the list in memory holds the path though
        // nothing was written.
        QVERIFY(!QFileInfo::exists(folder.path()));
        QCOMPARE(recent.entries(), QStringList{"/a.lbl"});
    }

    void pathWithALineEndIsRefusedAndNeverWritten_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("LF") << "/home/a\nb.lbl";
        QTest::newRow("CR") << "/home/a\rb.lbl";
    }

    void pathWithALineEndIsRefusedAndNeverWritten()
    {
        QFETCH(QString, path);

        const ScopedDataFolder folder;
        writeConfig(fileOf(paths(1, 2)));
        RecentFiles recent;
        recent.load();
        // A path holding LF or CR would split into two lines when read back, so enter() refuses
        // it. The result names the config file, the list and enteredCount stay as loaded, and the
        // file is untouched.
        const FileResult result = recent.enter(path);
        QVERIFY(!result.ok());
        QCOMPARE(result.path(), RecentFiles::filePath());
        QVERIFY(!result.errorText().isEmpty());
        QCOMPARE(recent.entries(), paths(1, 2));
        QCOMPARE(recent.enteredCount(), 2);
        QCOMPARE(contents(RecentFiles::filePath()), fileOf(paths(1, 2)));
    }

    void failedWriteKeepsTheUpdatedList()
    {
        QTemporaryDir dir;
        const QString blocker = dir.filePath(QStringLiteral("file"));
        QVERIFY(FileWriter::writeText(blocker, QString()).ok());
        // The data folder would sit beneath a regular file, so no folder can be made there and the
        // write fails; the entry still goes into the list in memory.
        const ScopedDataFolder folder(blocker + QStringLiteral("/Ombix"));

        RecentFiles recent;
        const FileResult result = recent.enter(QStringLiteral("/home/a.lbl"));
        QVERIFY(!result.ok());
        QVERIFY(!result.errorText().isEmpty());
        QCOMPARE(recent.entries(), QStringList{"/home/a.lbl"});
    }
};

QTEST_GUILESS_MAIN(TestRecentFiles)
#include "tst_RecentFiles.moc"
