#include "FileSizeLimit.h"
#include "OrdinaryUser.h"
#include "ScopedUmask.h"
#include "support/ScopedDataFolder.h"
#include "support/ScratchFileSystem.h"
#include "support/TestFiles.h"

#include "core/DataFolder.h"
#include "core/FileReplacement.h"
#include "core/FileWriter.h"
#include "core/SystemReason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <optional>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using TestFiles::contents;

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
}

// The rights on a file (permission bits alone), or -1.
int rights(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// The owner and group of a file, or -1s.
std::pair<qint64, qint64> ownerAndGroup(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {-1, -1};
    return {qint64(info.st_uid), qint64(info.st_gid)};
}

// The longest name a file in the folder can have, in bytes.
int longestNameIn(const QString &folder)
{
    return int(::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX));
}

// How a row names the road a new version takes.
const char *roadName(bool named) { return named ? "named new version" : "unnamed new version"; }

// For its lifetime, a new version has a name from the start, as on a file
// system without unnamed files (FAT); or, told so, the system decides.
class NewVersionsNamed {
public:
    explicit NewVersionsNamed(bool named) { FileReplacement::setUnnamedFilesRefused(named); }
    ~NewVersionsNamed() { FileReplacement::setUnnamedFilesRefused(false); }
    NewVersionsNamed(const NewVersionsNamed &) = delete;
    NewVersionsNamed &operator=(const NewVersionsNamed &) = delete;
};

} // namespace

class TestFileWriter : public QObject {
    Q_OBJECT
private slots:
    void writesUtf8WithLfLineEnds_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("lines") << QStringList{"Height,Width", "10,20"} << QByteArray("Height,Width\n10,20\n");
        QTest::newRow("no lines") << QStringList{} << QByteArray();
        QTest::newRow("one empty line") << QStringList{""} << QByteArray("\n");
        QTest::newRow("beyond Latin-1") << QStringList{QStringLiteral("Gr\u00FC\u00DFe \u20AC \u201A")}
                                        << QByteArray("Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xE2\x80\x9A\n");
        QTest::newRow("line ends inside a line") << QStringList{"a\r\nb\rc"} << QByteArray("a\nb\nc\n");
    }
    void writesUtf8WithLfLineEnds()
    {
        QFETCH(QStringList, lines);
        QFETCH(QByteArray, expected);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Config.dat"));

        const FileResult result = FileWriter::writeLines(path, lines);
        QVERIFY2(result.ok(), qPrintable(result.errorText()));
        QCOMPARE(result.path(), path);
        QCOMPARE(contents(path), expected);
    }

    void textIsWrittenWithLfLineEnds()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Error File"));
        QVERIFY(FileWriter::writeText(path, QStringLiteral("one\r\ntwo\rthree\nfour")).ok());
        QCOMPARE(contents(path), QByteArray("one\ntwo\nthree\nfour"));
    }

    // A shorter file replaces a longer one whole: nothing of the old is left.
    void replacesTheWholeFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("user.bay"));
        QVERIFY(FileWriter::writeLines(path, {"a long first version of the file", "and a second line"}).ok());
        QVERIFY(FileWriter::writeLines(path, {"short"}).ok());
        QCOMPARE(contents(path), QByteArray("short\n"));
        QCOMPARE(entries(folder.path()), QStringList{"user.bay"});
    }

    // A write that cannot be made says why, in the system's words, and
    // leaves what was there as it was. A read-only file system refuses a new
    // file and the replacement of one alike.
    void aFailedWriteSaysTheSystemsReason_data()
    {
        QTest::addColumn<QString>("name"); // below the folder
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<int>("error");
        QTest::newRow("below a file") << "blocker/sub/Project.lbl" << false << ENOTDIR;
        QTest::newRow("in a missing folder") << "missing/Project.lbl" << false << ENOENT;
        QTest::newRow("a folder in the file's place") << "folder" << false << EISDIR;
        QTest::newRow("new, on a read-only file system") << "Project.lbl" << true << EROFS;
        QTest::newRow("replaced, on a read-only file system") << "blocker" << true << EROFS;
    }
    void aFailedWriteSaysTheSystemsReason()
    {
        QFETCH(QString, name);
        QFETCH(bool, readOnly);
        QFETCH(int, error);
        QTemporaryDir scratch;
        std::optional<ScratchFileSystem> disk;
        QString folder = scratch.path();
        if (readOnly) {
            disk.emplace(QStringLiteral("tmpfs"), 1);
            if (disk->root().isEmpty())
                QSKIP(qPrintable(disk->why()));
            folder = disk->root();
        }
        TestFiles::writeFile(folder + QStringLiteral("/blocker"), "old\n");
        QVERIFY(QDir(folder).mkdir(QStringLiteral("folder")));
        if (readOnly)
            QVERIFY(disk->makeReadOnly());
        const QString path = folder + QLatin1Char('/') + name;

        const FileResult result = FileWriter::writeLines(path, {"x"});
        QVERIFY(!result.ok());
        QVERIFY(!result);
        QCOMPARE(result.path(), path);
        QCOMPARE(result.reason(), QString::fromLocal8Bit(std::generic_category().message(error)));
        QCOMPARE(result.errorText(), path + QStringLiteral(": ") + result.reason());
        QCOMPARE(entries(folder), QStringList({"blocker", "folder"}));
        QCOMPARE(contents(folder + QStringLiteral("/blocker")), QByteArray("old\n"));
    }

    // The disk fills (here: the file size limit is reached) half-way through
    // the new file: the old file stays byte for byte, and no temporary file
    // is left beside it, named from the start (as on FAT) or not. A small
    // file is refused only once the bytes kept in a buffer are written out.
    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("named"); // the new version has a name from the start
        for (const bool named : {false, true}) {
            const char *road = roadName(named);
            QTest::addRow("large, %s", road)
                << QStringList(4000, QStringLiteral("a row of the label file that does not fit")) << 4096 << named;
            QTest::addRow("small, written out from the buffer, %s", road)
                << QStringList{"Rack,1.75,19,48,"} << 8 << named;
        }
    }
    void failedWriteKeepsTheOldFile()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, limit);
        QFETCH(bool, named);
        const NewVersionsNamed road(named);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Project.lbl"));
        const QByteArray old("Patchbay 1,A,B\nold second line\n");
        QVERIFY(FileWriter::writeText(path, QString::fromUtf8(old)).ok());

        FileResult result = FileResult::success(path);
        {
            const FileSizeLimit sizeLimit(limit);
            if (!sizeLimit.active())
                QSKIP("the file size limit cannot be set here");
            result = FileWriter::writeLines(path, lines);
        }
        QVERIFY(!result.ok());
        QCOMPARE(result.path(), path);
        QCOMPARE(result.reason(), QString::fromLocal8Bit(std::generic_category().message(EFBIG)));
        QCOMPARE(contents(path), old);
        QCOMPARE(entries(folder.path()), QStringList{"Project.lbl"});
    }

    // A name the system takes is saved again, whatever its length: the new
    // version's name beside it is cut short to fit, in bytes (a letter of
    // two bytes counts twice).
    void aNameOfAnyLengthIsSavedAgain_data()
    {
        QTest::addColumn<QByteArray>("letter"); // the name is made of, in UTF-8
        QTest::addColumn<int>("shortBy");       // bytes below the folder's longest name
        QTest::addColumn<bool>("named");
        for (const bool named : {false, true}) {
            const char *road = roadName(named);
            QTest::addRow("six bytes short of the longest, %s", road) << QByteArray("a") << 6 << named;
            QTest::addRow("the longest, %s", road) << QByteArray("a") << 0 << named;
            QTest::addRow("the longest, in two-byte letters, %s", road) << QByteArray("\xC3\xA9") << 0 << named;
        }
    }
    void aNameOfAnyLengthIsSavedAgain()
    {
        QFETCH(QByteArray, letter);
        QFETCH(int, shortBy);
        QFETCH(bool, named);
        const NewVersionsNamed road(named);
        QTemporaryDir folder;
        const int length = longestNameIn(folder.path()) - shortBy;
        QVERIFY(length > 0);
        QByteArray name = letter.repeated((length - 4) / letter.size()) + ".lbl";
        name.prepend(QByteArray(length - name.size(), 'a'));
        const QString path = folder.filePath(QFile::decodeName(name));
        TestFiles::writeFile(path, "old\n");

        const FileResult result = FileWriter::writeLines(path, {"new"});
        QVERIFY2(result.ok(), qPrintable(result.errorText()));
        QCOMPARE(contents(path), QByteArray("new\n"));
        QCOMPARE(entries(folder.path()), QStringList{QFile::decodeName(name)});
    }

    // A save the system refuses says why and leaves what was there as it
    // was, with nothing beside it: the file is the user's but read-only
    // (a check of its own, since the folder would let a rename replace it),
    // its name is longer than the system takes (refused only by the last
    // step, the rename), or it lies in a sticky folder and is another
    // user's (the rename refused). Each save runs as an ordinary user.
    void aRefusedSaveKeepsWhatWasThere_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("named");
        QTest::addColumn<int>("error");
        QTest::newRow("the user's read-only file") << "read-only" << false << EACCES;
        for (const bool named : {false, true}) {
            const char *road = roadName(named);
            QTest::addRow("a name too long, %s", road) << "too long" << named << ENAMETOOLONG;
            QTest::addRow("another user's file in a sticky folder, %s", road) << "sticky" << named << EPERM;
        }
    }
    void aRefusedSaveKeepsWhatWasThere()
    {
        QFETCH(QString, what);
        QFETCH(bool, named);
        QFETCH(int, error);
        const NewVersionsNamed road(named);
        QTemporaryDir scratch;
        const QString folder = scratch.path();
        QString path = folder + QStringLiteral("/Project.lbl");
        if (what == QLatin1String("too long")) {
            path = folder + QLatin1Char('/') + QString(longestNameIn(folder) + 1, QLatin1Char('a'));
            QVERIFY(OrdinaryUser::give(folder));
        } else if (what == QLatin1String("read-only")) {
            TestFiles::writeFile(path, "old\n");
            QVERIFY(OrdinaryUser::give(folder) && OrdinaryUser::give(path));
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0444), 0);
        } else {
            if (!OrdinaryUser::isSuperuser())
                QSKIP("Only the superuser can put another user's file in a sticky folder");
            TestFiles::writeFile(path, "old\n");
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0666), 0);
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 01777), 0);
        }
        const QStringList before = entries(folder);

        const FileResult result = OrdinaryUser::write(path, [&] { return FileWriter::writeLines(path, {"new"}); });
        QVERIFY2(!result.ok(), "the save was reported done");
        QCOMPARE(result.reason(), systemReason(error));
        QCOMPARE(entries(folder), before);
        if (what != QLatin1String("too long"))
            QCOMPARE(contents(path), QByteArray("old\n"));
    }

    // A save keeps the file in its group where the system lets the user (a
    // group the user belongs to), also a colleague's file, which becomes the
    // user's, as any file a user writes anew; the superuser's save keeps the
    // owner too, so that saving a shared file takes it from nobody. A new
    // file gets the system's default, the user's own group. The rights stay.
    void aSaveKeepsTheFilesGroup_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("in a group of the user's") << "group";
        QTest::newRow("a colleague's, in a group of the user's") << "colleague";
        QTest::newRow("another user's, saved by the superuser") << "superuser";
        QTest::newRow("new") << "new";
    }
    void aSaveKeepsTheFilesGroup()
    {
        QFETCH(QString, what);
        QTemporaryDir scratch;
        const QString folder = scratch.path();
        const QString path = folder + QStringLiteral("/Project.lbl");
        QVERIFY(OrdinaryUser::give(folder));
        // Whose the file is before the save, and after it.
        std::pair<qint64, qint64> before{OrdinaryUser::uid(), OrdinaryUser::gid()};
        std::pair<qint64, qint64> expected = before;
        const bool bySuperuser = what == QLatin1String("superuser");
        if (bySuperuser || what == QLatin1String("colleague")) {
            if (!OrdinaryUser::isSuperuser())
                QSKIP("Only the superuser can make a file another user's");
            // Owner and group of other numbers, so that neither can stand
            // for the other.
            before = {OrdinaryUser::Colleague, OrdinaryUser::ChildsOtherGroup};
            expected = bySuperuser ? before : std::pair<qint64, qint64>{OrdinaryUser::Nobody, before.second};
        } else if (what == QLatin1String("group")) {
            const std::optional<gid_t> group = OrdinaryUser::otherGroup();
            if (!group)
                QSKIP("The user belongs to no group besides their own");
            before.second = expected.second = *group;
        }
        if (what != QLatin1String("new")) {
            TestFiles::writeFile(path, "old\n");
            const QByteArray name = QFile::encodeName(path);
            QCOMPARE(::lchown(name.constData(), uid_t(before.first), gid_t(before.second)), 0);
            QCOMPARE(::chmod(name.constData(), 0664), 0);
        }

        const auto save = [&] { return FileWriter::writeLines(path, {"new"}); };
        const FileResult result = bySuperuser ? save() : OrdinaryUser::write(path, save);
        QVERIFY2(result.ok(), qPrintable(result.errorText()));
        QCOMPARE(contents(path), QByteArray("new\n"));
        QCOMPARE(ownerAndGroup(path), expected);
        if (what != QLatin1String("new"))
            QCOMPARE(rights(path), 0664);
    }

    // What the program keeps in its data folder is the user's alone, also a
    // file that was open to others before; any other file gets the rights
    // the umask gives a new file, or keeps those of the file it replaces.
    void dataFolderFilesAreTheUsersAlone_data()
    {
        QTest::addColumn<QString>("folder"); // below the scratch root; "link" names the data folder through a link
        QTest::addColumn<int>("before");     // rights of the file replaced; 0 when there is none
        QTest::addColumn<int>("after");
        QTest::newRow("new, in the data folder") << "Ombix" << 0 << 0600;
        QTest::newRow("open to others, in the data folder") << "Ombix" << 0644 << 0600;
        QTest::newRow("new, in the data folder named through a link") << "link" << 0 << 0600;
        QTest::newRow("new, elsewhere") << "Projects" << 0 << 0644;
        QTest::newRow("open to the group, elsewhere") << "Projects" << 0664 << 0664;
        QTest::newRow("new, beside the data folder's name") << "Ombix2" << 0 << 0644;
    }
    void dataFolderFilesAreTheUsersAlone()
    {
        QFETCH(QString, folder);
        QFETCH(int, before);
        QFETCH(int, after);
        const ScopedUmask umask(022);
        const ScopedDataFolder data;
        QVERIFY(DataFolder::ensure().ok());
        QVERIFY(QFile::link(data.path(), data.root() + QStringLiteral("/link")));
        QVERIFY(QDir(data.root()).mkpath(QStringLiteral("Projects")));
        QVERIFY(QDir(data.root()).mkpath(QStringLiteral("Ombix2")));
        const QString path = data.root() + QLatin1Char('/') + folder + QStringLiteral("/Config.dat");
        if (before != 0) {
            TestFiles::writeFile(path, "old\n");
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(before)), 0);
        }

        const FileResult result = FileWriter::writeLines(path, {"new"});
        QVERIFY2(result.ok(), qPrintable(result.errorText()));
        QCOMPARE(contents(path), QByteArray("new\n"));
        QCOMPARE(rights(path), after);
    }

    // Through a link the file it leads to is written, and where that file
    // lies decides its rights, not where the link lies: a file elsewhere
    // keeps its own.
    void whereALinkLeadsDecidesTheRights_data()
    {
        QTest::addColumn<QString>("link");   // folder of the link, below the scratch root
        QTest::addColumn<QString>("target"); // folder of the file it leads to
        QTest::addColumn<int>("after");
        QTest::newRow("in the data folder, to a file elsewhere") << "Ombix" << "Projects" << 0644;
        QTest::newRow("in the data folder, to a file in it") << "Ombix" << "Ombix" << 0600;
        QTest::newRow("elsewhere, to a file in the data folder") << "Projects" << "Ombix" << 0600;
    }
    void whereALinkLeadsDecidesTheRights()
    {
        QFETCH(QString, link);
        QFETCH(QString, target);
        QFETCH(int, after);
        const ScopedUmask umask(022);
        const ScopedDataFolder data;
        QVERIFY(DataFolder::ensure().ok());
        QVERIFY(QDir(data.root()).mkpath(QStringLiteral("Projects")));
        const QString targetPath = data.root() + QLatin1Char('/') + target + QStringLiteral("/Kept.dat");
        const QString linkPath = data.root() + QLatin1Char('/') + link + QStringLiteral("/Config.dat");
        TestFiles::writeFile(targetPath, "old\n");
        QCOMPARE(::chmod(QFile::encodeName(targetPath).constData(), 0644), 0);
        QVERIFY(QFile::link(targetPath, linkPath));

        const FileResult result = FileWriter::writeLines(linkPath, {"new"});
        QVERIFY2(result.ok(), qPrintable(result.errorText()));
        QVERIFY(QFileInfo(linkPath).isSymLink());
        QCOMPARE(contents(targetPath), QByteArray("new\n"));
        QCOMPARE(rights(targetPath), after);
    }

    void cellsAreJoinedSafely_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << QStringList{"10", "Arial", "Mic 1"} << QStringLiteral("10,Arial,Mic 1");
        QTest::newRow("empty cells") << QStringList{"", "a", "", ""} << QStringLiteral(",a,,");
        QTest::newRow("no cells") << QStringList{} << QString();
        QTest::newRow("comma") << QStringList{"a,b", "c"} << QStringLiteral("a\u201Ab,c");
        QTest::newRow("line ends") << QStringList{"one\r\ntwo\rthree\nfour", "x"}
                                   << QStringLiteral("one\u2028two\u2028three\u2028four,x");
        QTest::newRow("stand-ins kept") << QStringList{QStringLiteral("a\u201Ab\u2028c")}
                                        << QStringLiteral("a\u201Ab\u2028c");
    }
    void cellsAreJoinedSafely()
    {
        QFETCH(QStringList, cells);
        QFETCH(QString, expected);
        const QString row = FileWriter::joinCells(cells);
        QCOMPARE(row, expected);
        // The row splits back into exactly its cells and has no line end.
        QCOMPARE(row.count(QLatin1Char(',')), qMax<qsizetype>(cells.size() - 1, 0));
        QVERIFY(!row.contains(QLatin1Char('\n')) && !row.contains(QLatin1Char('\r')));
    }
};

QTEST_GUILESS_MAIN(TestFileWriter)
#include "tst_FileWriter.moc"
