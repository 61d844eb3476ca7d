/*
 * Drives UserBayList, the in-memory list of user types, through load, edits, save and appendFile,
 * and watches its signals with QSignalSpy. Each test checks both the rows and which signals fired.
 * Load emits loaded and rowsReset, and each edit emits one signal that carries its indexes. Edits
 * out of range and failed reads emit nothing and leave the rows as they were. Rows are always held
 * as five trimmed fields, whether they come from the file, from setRows or from appendRow.
 */
#include "core/DataFolder.h"
#include "project/UserBayList.h"
#include "support/ScopedDataFolder.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

namespace {

using TestFiles::contents;
using TestFiles::writeFile;

} // namespace

// The user types as the program keeps them, read, edited and written with no
// dialog in sight.
class TestUserBayList : public QObject {
    Q_OBJECT
private slots:
    void readEditedAndWritten()
    {
        const ScopedDataFolder folder;
        QVERIFY(DataFolder::ensure());
        // Three lines that need normalising: padded fields, a CR LF line with four fields, and a
        // line with six.
        writeFile(DataFolder::filePath("user.bay"), " Bay A ,5,6.65, 48 ,8\nBay B,7,7,48\r\nBay C,8,12.2,24,0,extra\n");
        UserBayList types;
        QSignalSpy loaded(&types, &UserBayList::loaded);
        QSignalSpy reset(&types, &UserBayList::rowsReset);

        // One load emits loaded and rowsReset exactly once each.
        QVERIFY(types.load());
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(types.rows(), (QList<QStringList>{{"Bay A", "5", "6.65", "48", "8"},
                                                   {"Bay B", "7", "7", "48", ""},
                                                   {"Bay C", "8", "12.2", "24", "0"}}));
        QCOMPARE(types.names(), (QStringList{"Bay A", "Bay B", "Bay C"}));

        // Edited: a row is always five fields.
        types.setCell(1, 0, "Studio");
        // Removing "Bay C" leaves two rows, and the three appended below make five.
        types.removeRow(2);
        types.appendRow({"Short", "5"});
        types.appendRow({"Long", "1", "2", "3", "4", "5", "6"});
        // With no argument, appendRow adds a row of five empty fields.
        types.appendRow();
        QCOMPARE(types.count(), 5);
        QCOMPARE(types.row(2), (QStringList{"Short", "5", "", "", ""}));
        QCOMPARE(types.row(3), (QStringList{"Long", "1", "2", "3", "4"}));
        QCOMPARE(types.row(4), QStringList(5, QString()));

        // Written, then read back by a list of its own.
        QVERIFY(types.save());
        // The row cut short is still written with four commas, its missing fields left empty.
        const QByteArray written("Bay A,5,6.65,48,8\nStudio,7,7,48,\nShort,5,,,\nLong,1,2,3,4\n,,,,\n");
        QCOMPARE(contents(DataFolder::filePath("user.bay")), written);
        QCOMPARE(contents(DataFolder::filePath("userbackup.bay")), written);
        UserBayList again;
        QVERIFY(again.load());
        QCOMPARE(again.rows(), types.rows());
        // Neither editing nor writing reads the file anew.
        QCOMPARE(loaded.count(), 1);
    }

    void eachChangeIsAnnouncedAndWritesOutsideChangeNothing()
    {
        UserBayList types;
        // {"B"} is padded to five fields on the way in.
        types.setRows({{"A", "1", "2", "3", "4"}, {"B"}});
        QSignalSpy cells(&types, &UserBayList::cellChanged);
        QSignalSpy appended(&types, &UserBayList::rowAppended);
        QSignalSpy removed(&types, &UserBayList::rowRemoved);

        // Sets the fifth field of row 1, which is "B".
        types.setCell(1, 4, "9");
        types.appendRow({"C"});
        types.removeRow(0);
        // Each signal carries its indexes: cellChanged the row and the column, rowAppended the new
        // row's index, rowRemoved the index the row had.
        QCOMPARE(cells.takeFirst(), (QVariantList{1, 4}));
        QCOMPARE(appended.takeFirst(), QVariantList{2});
        QCOMPARE(removed.takeFirst(), QVariantList{0});
        // Removing row 0 moved "B" up to row 0.
        QCOMPARE(types.rows(), (QList<QStringList>{{"B", "", "", "", "9"}, {"C", "", "", "", ""}}));

        // Past either end of the rows or the fields: nothing happens.
        types.setCell(2, 0, "x");
        types.setCell(-1, 0, "x");
        types.setCell(0, 5, "x");
        types.removeRow(2);
        types.removeRow(-1);
        QVERIFY(cells.isEmpty());
        QVERIFY(removed.isEmpty());
        // row gives a result that tests false for an index outside the list.
        QVERIFY(!types.row(2));
        QVERIFY(!types.row(-1));
        // cell gives an empty string for a row out of range instead of failing.
        QCOMPARE(types.cell(5, 0), QString());
        QCOMPARE(types.count(), 2);
    }

    void anUnreadableFileChangesNothing()
    {
        const ScopedDataFolder folder; // not created: no "user.bay"
        UserBayList types;
        types.setRows({{"Kept", "1", "2", "3", "4"}});
        QSignalSpy loaded(&types, &UserBayList::loaded);
        QSignalSpy reset(&types, &UserBayList::rowsReset);

        // load fails when there is no file to read.
        QVERIFY(!types.load());
        QVERIFY(!types.appendFile(QDir(folder.root()).filePath("gone.bay")));
        QCOMPARE(types.rows(), (QList<QStringList>{{"Kept", "1", "2", "3", "4"}}));
        QVERIFY(loaded.isEmpty());
        QVERIFY(reset.isEmpty());

        // An older types file is appended, and is no load of "user.bay".
        const QString older = QDir(folder.root()).filePath("older.bay");
        writeFile(older, "Old Bay,5,6,48,8\n");
        QVERIFY(types.appendFile(older));
        // Appending the same file twice adds its rows twice; names are not made unique.
        QVERIFY(types.appendFile(older));
        QCOMPARE(types.names(), (QStringList{"Kept", "Old Bay", "Old Bay"}));
        // appendFile never emits loaded, which only a load of "user.bay" emits.
        QVERIFY(loaded.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestUserBayList)
#include "tst_UserBayList.moc"
