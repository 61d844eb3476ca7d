/*
 * Drives LabelDocument's undo history through run(), a small script language whose steps call
 * snapshot, setCell, typeCell, endTyping, undo, redo and resetHistory in order. After the script
 * it checks label cell (0, 0), the notes cell of patchbay 1 and the history's undo and redo
 * levels. The rows show at most ten undo steps and one redo step held, and that undo and redo
 * leave the dirty flag to the editor.
 */
#include "project/LabelDocument.h"
#include "project/PatchbayBlock.h"

#include <QTest>

namespace {

// The notes cell sits in the settings row of patchbay 1's block; "t" steps type into it.
const int NotesRow = PatchbayBlock::settingsRow(PatchbayBlock::firstRow(1));

// Runs a script of steps on a document whose patchbay 1 label cell (0, 0)
// tells the states apart:
//   "eX"  an edit: a snapshot, then X written into the cell
//   "p"   a snapshot alone (as a command that refuses after its snapshot)
//   "u"   undo, "r" redo, "x" reset
//   "tX"  X typed into the notes field (the notes cell holds X afterwards)
//   "l"   the notes field left
void run(LabelDocument &document, const QString &script)
{
    // Steps are split on spaces with empty parts skipped, so extra spaces are harmless; the text
    // after a step's first letter is the value written.
    for (const QString &step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (step.startsWith(QLatin1Char('e'))) {
            document.snapshot();
            document.setCell(0, 0, step.mid(1));
        } else if (step.startsWith(QLatin1Char('t'))) {
            document.typeCell(NotesRow, PatchbayBlock::Notes, step.mid(1));
        } else if (step == QLatin1String("l")) {
            document.endTyping();
        } else if (step == QLatin1String("p")) {
            document.snapshot();
        } else if (step == QLatin1String("u")) {
            document.undo();
        } else if (step == QLatin1String("r")) {
            document.redo();
        } else if (step == QLatin1String("x")) {
            document.resetHistory();
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
}

// edits(3) gives "e1 e2 e3", so each edit writes its own number into cell (0, 0).
QString edits(int count)
{
    QStringList steps;
    for (int i = 1; i <= count; ++i)
        steps << QStringLiteral("e%1").arg(i);
    return steps.join(QLatin1Char(' '));
}

QString undos(int count)
{
    return QStringList(count, QStringLiteral("u")).join(QLatin1Char(' '));
}

} // namespace

class TestUndoHistory : public QObject {
    Q_OBJECT
private slots:
    void sequences_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("undoLevel");
        QTest::addColumn<int>("redoLevel");

        // Undo and redo with nothing held change nothing and stay at level 0, and a reset drops
        // every held step, so "eA eB x u" keeps B.
        QTest::newRow("undo at start") << "u" << "" << 0 << 0;
        QTest::newRow("redo at start") << "r" << "" << 0 << 0;
        QTest::newRow("undo after a reset") << "eA eB x u" << "B" << 0 << 0;
        QTest::newRow("redo after a reset") << "eA u x r" << "" << 0 << 0;
        QTest::newRow("edit") << "eA" << "A" << 1 << 0;
        QTest::newRow("edit, undo") << "eA u" << "" << 0 << 1;
        QTest::newRow("edit, undo, redo") << "eA u r" << "A" << 1 << 0;
        QTest::newRow("edit, undo, redo, undo") << "eA u r u" << "" << 0 << 1;
        // A new edit after an undo leaves the redo in place: "eA u eB r" brings back A with two
        // undo steps held.
        QTest::newRow("A, undo, B, redo") << "eA u eB r" << "A" << 2 << 0;
        QTest::newRow("A, undo, B, redo, undo") << "eA u eB r u" << "B" << 1 << 1;
        QTest::newRow("A, B, two undos, redo") << "eA eB u u r" << "A" << 1 << 0;
        // Only one redo is held: after two undos the first redo brings back A and the second finds
        // nothing.
        QTest::newRow("A, B, two undos, two redos") << "eA eB u u r r" << "A" << 1 << 0;
        // A snapshot without a change still costs an undo step: the first undo restores the grid
        // from before eA, the second the identical one before it.
        QTest::newRow("two snapshots for one change, one undo") << "p eA u" << "" << 1 << 1;
        QTest::newRow("two snapshots for one change, two undos") << "p eA u u" << "" << 0 << 1;
        QTest::newRow("ten edits, ten undos") << edits(10) + " " + undos(10) << "" << 0 << 1;
        // Ten steps are held: the undos past them change nothing, and the
        // redo still brings back the grid before the tenth undo.
        QTest::newRow("twelve edits") << edits(12) << "12" << 10 << 0;
        // Snapshots from before edits 3 to 12 are held, so ten undos reach cell "2", and the redo
        // after ten or eleven undos gives "3".
        QTest::newRow("twelve edits, nine undos") << edits(12) + " " + undos(9) << "3" << 1 << 1;
        QTest::newRow("twelve edits, ten undos") << edits(12) + " " + undos(10) << "2" << 0 << 1;
        QTest::newRow("twelve edits, eleven undos") << edits(12) + " " + undos(11) << "2" << 0 << 1;
        QTest::newRow("twelve edits, ten undos, redo") << edits(12) + " " + undos(10) + " r" << "3" << 1 << 0;
        QTest::newRow("twelve edits, eleven undos, redo") << edits(12) + " " + undos(11) + " r" << "3" << 1 << 0;
        QTest::newRow("twelve edits, thirteen undos, redo, undo")
            << edits(12) + " " + undos(13) + " r u" << "2" << 0 << 1;
    }

    void sequences()
    {
        QFETCH(QString, script);
        QFETCH(QString, cell);
        QFETCH(int, undoLevel);
        QFETCH(int, redoLevel);

        LabelDocument document;
        run(document, script);
        QCOMPARE(document.Cell(0, 0), cell);
        QCOMPARE(document.history().UndoCurrentLevel(), undoLevel);
        QCOMPARE(document.history().RedoCurrentLevel(), redoLevel);
        QCOMPARE(document.history().canUndo(), undoLevel > 0);
        // The rows never give a redo level above 1, so canRedo is tested against level 1 exactly.
        QCOMPARE(document.history().canRedo(), redoLevel == 1);
    }

    // Each visit to a field is one step of its own: an undo takes typed text
    // back before the label step under it, leaves typed text alone when it
    // takes back a label step, and a redo keeps what was typed since.
    void typingSteps_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<int>("undoLevel");
        QTest::addColumn<int>("redoLevel");

        // Three "t" steps in one visit form one step, so the undo level is 1 with notes ABC.
        QTest::newRow("one visit is one step") << "tA tAB tABC" << "" << "ABC" << 1 << 0;
        QTest::newRow("edit, typing, undo: the typing goes") << "eX tA tAB u" << "X" << "" << 1 << 1;
        QTest::newRow("edit, typing, two undos") << "eX tA u u" << "" << "" << 0 << 1;
        QTest::newRow("typing, edit, undo: the typing stays") << "tA l eX u" << "" << "A" << 1 << 1;
        QTest::newRow("two visits, undo") << "tA l tAB u" << "" << "A" << 1 << 1;
        // The edit closes the first visit, so tAB is a third step; its undo takes the notes back
        // to A while cell X stays.
        QTest::newRow("an edit ends the visit") << "tA eX tAB u" << "X" << "A" << 2 << 1;
        QTest::newRow("an undo ends the visit") << "eX tA u tB u" << "X" << "" << 1 << 1;
        QTest::newRow("typing undone, redo") << "eX tA u r" << "X" << "A" << 2 << 0;
        QTest::newRow("edit undone, typing, redo keeps the typing") << "eX u tA r" << "X" << "A" << 2 << 0;
        // The redo keeps the B typed after the undo, not the A that was undone.
        QTest::newRow("typing undone, typing, redo keeps the new typing") << "tA l u tB r" << "" << "B" << 2 << 0;
        QTest::newRow("redo, undo") << "eX u tA r u" << "" << "A" << 1 << 1;
        // After the reset no step is held, so tAB is the only step and its undo returns the notes
        // to A.
        QTest::newRow("reset ends the visit") << "tA x tAB u" << "" << "A" << 0 << 1;
    }

    void typingSteps()
    {
        QFETCH(QString, script);
        QFETCH(QString, cell);
        QFETCH(QString, notes);
        QFETCH(int, undoLevel);
        QFETCH(int, redoLevel);

        LabelDocument document;
        run(document, script);
        QCOMPARE(document.Cell(0, 0), cell);
        QCOMPARE(document.Cell(NotesRow, PatchbayBlock::Notes), notes);
        QCOMPARE(document.history().UndoCurrentLevel(), undoLevel);
        QCOMPARE(document.history().RedoCurrentLevel(), redoLevel);
    }

    // What a view of the history is given: the snapshots the next undos put
    // back, newest first, and the redo snapshot while a redo is available.
    void snapshotsAsAViewSeesThem_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("undoCells"); // cell (0, 0) of each, newest first
        QTest::addColumn<QString>("redoCell");      // "none" for no redo

        QTest::newRow("start") << "" << QStringList() << "none";
        // After eA eB eC u the grid shows B, the next undos would put back A then the starting
        // empty cell, and the redo holds C.
        QTest::newRow("three edits, undo") << "eA eB eC u" << QStringList{"A", ""} << "C";
        QTest::newRow("edit, undo: the oldest is held, not reachable") << "eA u" << QStringList() << "A";
        QTest::newRow("edit, undo, redo") << "eA u r" << QStringList{""} << "none";
        QTest::newRow("twelve edits: ten held") << edits(12)
                                                << QStringList{"11", "10", "9", "8", "7", "6", "5", "4", "3", "2"}
                                                << "none";
        // After nine undos only the snapshot holding 2 is left, and the redo holds 4, the grid
        // from before the ninth undo.
        QTest::newRow("twelve edits, nine undos") << edits(12) + " " + undos(9) << QStringList{"2"} << "4";
        QTest::newRow("twelve edits, eleven undos: none held, the redo kept")
            << edits(12) + " " + undos(11) << QStringList() << "3";
        QTest::newRow("reset") << "eA eB u x" << QStringList() << "none";
    }

    void snapshotsAsAViewSeesThem()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, undoCells);
        QFETCH(QString, redoCell);

        LabelDocument document;
        run(document, script);
        QStringList cells;
        // undoSnapshots is walked newest first, and redoSnapshot returns null when no redo is
        // available.
        for (const ValueGrid &snapshot : document.history().undoSnapshots())
            cells << snapshot.Cell(0, 0);
        QCOMPARE(cells, undoCells);
        const ValueGrid *redo = document.history().redoSnapshot();
        QCOMPARE(redo ? redo->Cell(0, 0) : QStringLiteral("none"), redoCell);
    }

    void undoAndRedoRestoreTheWholeGrid()
    {
        // A label copied into another patchbay, notes with line ends and the
        // font settings written after the snapshot all go back together.
        LabelDocument document;
        const int bay3 = PatchbayBlock::firstRow(3);
        // The notes hold an LF and a U+2028 separator, so restoring must bring back text with line
        // breaks unchanged.
        document.setCell(PatchbayBlock::settingsRow(bay3), PatchbayBlock::Notes,
                         QStringLiteral("first\nsecond\u2028third"));
        document.setCell(959, 49, QStringLiteral("tail"));
        const ValueGrid before = document.grid();

        document.snapshot();
        // The copy writes column 1 of every row of patchbay 7's block and the font size goes into
        // the project row, all after one snapshot, so one undo must revert all of them.
        for (int offset = 0; offset < PatchbayBlock::BlockCopyRows; ++offset)
            document.setCell(PatchbayBlock::firstRow(7) + offset, 1, QStringLiteral("copied"));
        document.setCell(PatchbayBlock::ProjectRow, PatchbayBlock::FontSize, QStringLiteral("14"));
        const ValueGrid after = document.grid();

        // undo and redo return true when they acted; newGridKeepsTheHistoryUntilReset shows undo
        // returning false with nothing held.
        QVERIFY(document.undo());
        QCOMPARE(document.grid(), before);
        QVERIFY(document.redo());
        QCOMPARE(document.grid(), after);
        QVERIFY(document.undo());
        QCOMPARE(document.grid(), before);
    }

    void historyLeavesTheDirtyFlagToTheEditor()
    {
        LabelDocument document;
        document.snapshot();
        document.setCell(0, 0, QStringLiteral("A"));
        // snapshot and setCell do not mark the document dirty, and undo and redo keep whatever
        // flag the editor last set.
        QVERIFY(!document.isDirty());
        document.markDirty();
        QVERIFY(document.undo());
        QVERIFY(document.isDirty());
        document.markClean();
        QVERIFY(document.redo());
        QVERIFY(!document.isDirty());
    }

    void newGridKeepsTheHistoryUntilReset()
    {
        LabelDocument document;
        document.snapshot();
        document.setCell(0, 0, QStringLiteral("A"));
        // clearGrid gives a default ValueGrid but keeps the undo step; only resetHistory drops it,
        // after which undo returns false and the grid stays as it is.
        document.clearGrid();
        QCOMPARE(document.grid(), ValueGrid());
        QCOMPARE(document.history().UndoCurrentLevel(), 1);
        document.resetHistory();
        QVERIFY(!document.undo());
        QCOMPARE(document.grid(), ValueGrid());
    }
};

QTEST_GUILESS_MAIN(TestUndoHistory)
#include "tst_UndoHistory.moc"
