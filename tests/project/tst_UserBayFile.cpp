/*
 * Checks the user patchbay types file: the built-in types and headings, how text becomes rows of
 * five fields and rows become lines again, and how saving, reading and their failures behave on
 * disk. The disk tests each run in a ScopedDataFolder, so DataFolder::filePath names files in a
 * folder of the test's own. Most of them call DataFolder::ensure before saving. The parse cases
 * are data-driven: parse_data gives each raw text with the rows it must yield, and parse decodes
 * the text as UTF-8 before handing it over.
 */
#include "core/DataFolder.h"
#include "project/PatchbayTypes.h"
#include "project/UserBayFile.h"
#include "support/TestFiles.h"
#include "support/ScopedDataFolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

namespace {

using TestFiles::contents;
using TestFiles::writeFile;

} // namespace

class TestUserBayFile : public QObject {
    Q_OBJECT
private slots:
    // The four built-in types are rows of the same five fields the headings name; the first and
    // the last are checked in full.
    void builtInTypes()
    {
        const QList<QStringList> &types = PatchbayTypes::systemPatchbays();
        QCOMPARE(types.size(), 4);
        QCOMPARE(types[0], (QStringList{"System Spacing", "7", "7", "48", "10"}));
        QCOMPARE(types[3], (QStringList{"Video Bay", "8", "12.2", "24", "0"}));
        QCOMPARE(PatchbayTypes::headings(), (QStringList{"Name", "Height", "Width", "Points/Bay", "Group Spacing"}));
    }

    void parse_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<QStringList>>("rows");
        // A row of five empty fields, which is what a blank line or bare commas come to.
        const QStringList empty(5, QString());
        // An empty text gives no rows at all, not one empty row.
        QTest::newRow("empty file") << QByteArray() << QList<QStringList>{};
        QTest::newRow("trimmed, inner blanks kept")
            << QByteArray(" Bay A , 5 ,6.65, 48 ,8\n") << QList<QStringList>{{"Bay A", "5", "6.65", "48", "8"}};
        QTest::newRow("extra fields dropped")
            << QByteArray("a,1,2,3,4,5,6\n") << QList<QStringList>{{"a", "1", "2", "3", "4"}};
        QTest::newRow("missing fields empty") << QByteArray("a,1\n") << QList<QStringList>{{"a", "1", "", "", ""}};
        QTest::newRow("four commas") << QByteArray(",,,,\n") << QList<QStringList>{empty};
        // A blank line between rows is kept as an all-empty row, so the rows after it keep their
        // places.
        QTest::newRow("empty line among rows")
            << QByteArray("a,1,2,3,4\n\nb,5,6,7,8\n")
            << QList<QStringList>{{"a", "1", "2", "3", "4"}, empty, {"b", "5", "6", "7", "8"}};
        // The byte order mark is dropped before the first name, CR LF ends a line like LF does,
        // and a last line with no line end still counts.
        QTest::newRow("last line without line end, CR LF, BOM")
            << QByteArray("\xEF\xBB\xBF" "a,1,2,3,4\r\nb,5,6,7,8")
            << QList<QStringList>{{"a", "1", "2", "3", "4"}, {"b", "5", "6", "7", "8"}};
        // A lone CR also ends a line, and the CR after "b" adds no empty row after it.
        QTest::newRow("CR line ends") << QByteArray("a,1,2,3,4\rb\r")
                                      << QList<QStringList>{{"a", "1", "2", "3", "4"}, {"b", "", "", "", ""}};
    }

    void parse()
    {
        QFETCH(QByteArray, text);
        // QTEST compares the parsed rows with the "rows" column of the current data row.
        QTEST(UserBayFile::parse(QString::fromUtf8(text)), "rows");
    }

    void linesHaveFourCommasAndNoStrayOnes()
    {
        // The empty second row and the comma and line break inside the third row's fields show
        // what the writer does with fields that would break the five-field layout.
        const QStringList lines = UserBayFile::lines(
            {{"System Spacing", "7", "7", "48", "10"}, {}, {" a ", "1,5", "x\ny", "", ""}});
        QCOMPARE(lines[0], "System Spacing,7,7,48,10");
        QCOMPARE(lines[1], ",,,,");
        // Only the number of commas and the missing line break are checked, so the third row still
        // reads back as five fields; the spaces around " a " are written as they are.
        QCOMPARE(lines[2].count(','), 4);
        QVERIFY(!lines[2].contains('\n'));
        QVERIFY(lines[2].startsWith(" a ,"));
    }

    void saveWritesTheFileAndItsBackup()
    {
        const ScopedDataFolder folder;
        QVERIFY(DataFolder::ensure());
        const QList<QStringList> rows{{"Bay A", "5", "6.65", "48", "8"}, {"", "", "", "", ""}};
        QVERIFY(UserBayFile::save(rows));
        const QString user = DataFolder::filePath("user.bay");
        // Each row is written as one line ending in LF, and the empty row as four commas.
        QCOMPARE(contents(user), QByteArray("Bay A,5,6.65,48,8\n,,,,\n"));
        // The backup holds the same bytes as the file just written.
        QCOMPARE(contents(DataFolder::filePath("userbackup.bay")), contents(user));
        // Reading the written file gives back exactly the rows saved, the empty one included.
        QCOMPARE(UserBayFile::read(user), rows);

        // An empty list is an empty file, and so is its backup.
        QVERIFY(UserBayFile::save({}));
        QCOMPARE(contents(user), QByteArray());
        QCOMPARE(contents(DataFolder::filePath("userbackup.bay")), QByteArray());
    }

    void failedSaveLeavesBothFiles()
    {
        const ScopedDataFolder folder;
        QVERIFY(DataFolder::ensure());
        // "user.bay" a folder: it cannot be replaced by a file.
        const QString user = DataFolder::filePath("user.bay");
        // DataFolder::ensure has made "user.bay" as a file, so it must be removed before a folder
        // can take its name.
        QVERIFY(QFile::remove(user));
        // The "keep" subfolder makes "user.bay" a folder that is not empty.
        QVERIFY(QDir().mkpath(user + "/keep"));
        writeFile(DataFolder::filePath("userbackup.bay"), "old,1,2,3,4\n");

        const FileResult result = UserBayFile::save({{"new", "1", "2", "3", "4"}});
        // The save fails, the folder is left in place, and the old backup is not rewritten either.
        QVERIFY(!result);
        QVERIFY(QFileInfo(user + "/keep").isDir());
        QCOMPARE(contents(DataFolder::filePath("userbackup.bay")), QByteArray("old,1,2,3,4\n"));
    }

    // Another user's data folder is not the program's to use, though its
    // rights would let the types in.
    void anotherUsersFolderTakesNoTypes()
    {
        // Handing a folder to another user takes the superuser, so other runs skip this test.
        if (::geteuid() != 0)
            QSKIP("Only the superuser can give a folder to another user");
        const ScopedDataFolder folder;
        QVERIFY(QDir().mkpath(folder.path()));
        // The folder goes to user and group 65534 and its mode lets everyone in, so only its owner
        // keeps the save out.
        QCOMPARE(::chown(QFile::encodeName(folder.path()).constData(), 65534, 65534), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder.path()).constData(), 0777), 0);

        const FileResult result = UserBayFile::save({{"new", "1", "2", "3", "4"}});
        QVERIFY(!result);
        QVERIFY(result.errorText().contains(QStringLiteral("another user")));
        // No file at all, backup included, is left in the folder.
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    void unreadableFileGivesNothing()
    {
        const ScopedDataFolder folder;
        // The folder has not been created, so the file does not exist and read gives an empty
        // optional.
        QVERIFY(!UserBayFile::read(DataFolder::filePath("user.bay")));
        // Neither a pipe, which would hold the open up, nor a device, which
        // would never end, is read.
        QVERIFY(QDir().mkpath(folder.path()));
        // mkfifo returns 0 when it succeeds; the named pipe stands where "user.bay" would be.
        QCOMPARE(mkfifo(QFile::encodeName(DataFolder::filePath("user.bay")).constData(), 0600), 0);
        QVERIFY(!UserBayFile::read(DataFolder::filePath("user.bay")));
        QVERIFY(!UserBayFile::read("/dev/zero"));
    }

    // A types file from an older system is not UTF-8: its names keep their
    // letters, so that saving the list again loses none of them.
    void latin1FileKeepsItsLetters()
    {
        const ScopedDataFolder folder;
        QVERIFY(QDir().mkpath(folder.path()));
        const QString path = DataFolder::filePath("old.bay");
        // The byte 0xFC on its own is not valid UTF-8, so the line cannot be read as UTF-8.
        writeFile(path, "B\xFCro,7,7,48,10\n");
        const std::optional<QList<QStringList>> rows = UserBayFile::read(path);
        QVERIFY(rows);
        // The byte comes back as U+00FC, as Latin-1 reads it, and the other fields are unchanged.
        QCOMPARE(*rows, (QList<QStringList>{{QStringLiteral(u"B\u00FCro"), "7", "7", "48", "10"}}));
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestUserBayFile)
#include "tst_UserBayFile.moc"
