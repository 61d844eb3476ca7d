/*
 * Drives the Copy Label and Import Label commands on an editor that OpenedEditorTest opens fresh
 * for each test, comparing the value grid before and after. Whole patchbays are filled with cell
 * texts naming their own bay, row and column, so each copied cell shows where it came from. copy()
 * goes through the Copy Label panel's FROM and TO pop-ups the way a user does. The tests cover
 * which rows and columns move, the project cells patchbay 1 keeps, the strips of the shown
 * patchbay, the pop-ups' empty marks, version conversion of imported spans, and choices that name
 * no patchbay.
 */
#include "OpenedEditorTest.h"
#include "editor/form/ContainerControl1.h"
#include "listcontrol/ListboxMergable.h"
#include "platform/PopupMenu.h"
#include "project/PatchbayBlock.h"
#include "support/PopupEntries.h"

#include <QLineEdit>
#include <QTest>

class TestCopyLabelCommands : public OpenedEditorTest {
    Q_OBJECT
private:
    ContainerControl1 &editor() { return *m_editor; }

    // Every cell of rows 0 to 49 of patchbay bay, "<bay>/<row>:<column>".
    void fillBay(ValueGrid &grid, int bay)
    {
        // Each patchbay owns RowsPerBay consecutive grid rows, starting at firstRow(bay).
        const int first = PatchbayBlock::firstRow(bay);
        for (int r = 0; r < PatchbayBlock::RowsPerBay; ++r)
            for (int c = 0; c < ValueGrid::ColumnTotal; ++c)
                grid.setCell(first + r, c, QStringLiteral("%1/%2:%3").arg(bay).arg(r).arg(c));
        // A layout the strips can take, and spans the strips can show.
        const QStringList settings = {"7", "7", "48", "10", "Arial", "10"};
        // The settings row gets the start-up defaults, so the strips can be laid out whenever this
        // bay is recalled.
        for (int c = 0; c < settings.size(); ++c)
            grid.setCell(first + PatchbayBlock::SettingsRow, c, settings.at(c));
        for (int r = PatchbayBlock::MergeSpan; r < PatchbayBlock::MergeSpan + 4; ++r)
            for (int c = 0; c < ValueGrid::ColumnTotal; ++c)
                grid.setCell(first + r, c, QString());
    }

    void copy(int from, int to)
    {
        ContainerControl1 &e = editor();
        e.showCopyLabelPanel();
        // The pop-ups list patchbay n at row n − 1; chooseRow selects as a user would before
        // CopyLabel runs.
        e.PatchbayInventoryCopyFROM->chooseRow(from - 1);
        e.PatchbayInventoryCopyTO->chooseRow(to - 1);
        e.CopyLabel();
    }

private slots:
    void init() { openEditor(); }
    void cleanup() { closeEditor(); }

    void copiesRowsZeroTo33InColumnsZeroTo48()
    {
        ContainerControl1 &e = editor();
        ValueGrid grid = e.valueGrid();
        fillBay(grid, 3);
        fillBay(grid, 5);
        // replaceGrid puts both filled bays into the document in one step.
        e.document().replaceGrid(grid);
        const ValueGrid before = e.valueGrid();
        copy(3, 5);
        const int from = PatchbayBlock::firstRow(3);
        const int to = PatchbayBlock::firstRow(5);
        for (int r = 0; r < 50; ++r) {
            for (int c = 0; c < 50; ++c) {
                const bool copied = r < 34 && c < 49;
                // Inside rows 0 to 33 and columns 0 to 48 the target cell equals the source's;
                // elsewhere it keeps its own, so column 49 of every row keeps bay 5's text.
                QCOMPARE(e.valueGrid().Cell(to + r, c), before.Cell((copied ? from : to) + r, c));
            }
        }
        // The command records the first rows of source and target: 100 and 200, the start of
        // patchbays 3 and 5 at 50 rows each.
        QCOMPARE(e.CopyBayLabelFrom, 100);
        QCOMPARE(e.CopyBayLabelTo, 200);
        // The copy makes one undo level, and undoing it restores the whole grid.
        QCOMPARE(e.document().history().UndoCurrentLevel(), 1);
        QVERIFY(e.FileIsDirty());
        // The target now has a font: its entries lose the mark.
        QCOMPARE(e.PatchbayInventoryCombo->List(4), QStringLiteral("Patchbay 5"));
        e.UndoRecallFromTempfile();
        QVERIFY(e.valueGrid() == before);
    }

    void patchbayOneKeepsTheProjectsCells()
    {
        ContainerControl1 &e = editor();
        ValueGrid grid = e.valueGrid();
        fillBay(grid, 2);
        // Row 9 of patchbay 1 also holds project cells (client name, version, print offsets); they
        // get values here that the copy must not overwrite.
        grid.setCell(9, PatchbayBlock::ClientName, QStringLiteral("Studio A"));
        grid.setCell(9, PatchbayBlock::Version, QStringLiteral("3.5"));
        grid.setCell(9, PatchbayBlock::PrintOffsetTop, QStringLiteral("3"));
        grid.setCell(9, PatchbayBlock::PrintOffsetBottom, QStringLiteral("-1"));
        e.document().replaceGrid(grid);
        const ValueGrid before = e.valueGrid();
        // Patchbay 1 is the one shown: it is recalled and still shows the copy.
        copy(2, 1);
        // Row 8 keeps all its label columns, although it lies inside rows 0 to 33.
        for (int c = 0; c < 49; ++c)
            QCOMPARE(e.valueGrid().Cell(8, c), before.Cell(8, c));
        for (int c : {6, 9, 10, 11})
            QCOMPARE(e.valueGrid().Cell(9, c), before.Cell(9, c));
        // Notes in row 9 is taken from patchbay 2 like any other copied cell.
        QCOMPARE(e.valueGrid().Cell(9, PatchbayBlock::Notes), QStringLiteral("2/9:8"));
        QCOMPARE(e.valueGrid().Cell(0, 3), QStringLiteral("2/0:3"));
        // The strip shows the copied text because patchbay 1 is the one on display.
        QCOMPARE(e.GridList->Cell(0, 3), QStringLiteral("2/0:3"));
        QCOMPARE(e.TextClientName->text(), QStringLiteral("Studio A"));
    }

    // The shown patchbay is recalled also while the pop-up names another:
    // a commit afterwards keeps the copy.
    void aCopyOntoTheShownPatchbaySurvivesTheNextCommit()
    {
        ContainerControl1 &e = editor();
        // Patchbay 4 gets a text and a font, so it is not an empty source.
        e.document().setCell(PatchbayBlock::firstRow(4), 0, QStringLiteral("Kick"));
        e.document().setCell(PatchbayBlock::settingsRow(PatchbayBlock::firstRow(4)), PatchbayBlock::Font,
                             QStringLiteral("Arial"));
        // Patchbay 2 becomes the shown one, then the main pop-up is moved to name another.
        switchTo(2);
        e.PatchbayInventoryCombo->chooseRow(6);
        QCOMPARE(e.CurrentDisplayedBay, 6);
        copy(4, 2);
        QCOMPARE(e.GridList->Cell(0, 0), QStringLiteral("Kick"));
        // CommitPatchbay writes the strips back to patchbay 2; because they hold the copy, Kick
        // stays.
        e.CommitPatchbay();
        QCOMPARE(e.valueGrid().Cell(PatchbayBlock::firstRow(2), 0), QStringLiteral("Kick"));
    }

    void aCopyOntoAnotherPatchbayLeavesTheStrips()
    {
        ContainerControl1 &e = editor();
        e.document().setCell(0, 0, QStringLiteral("Shown"));
        // The recall puts Shown into the strip; typed is then written into the strip only, not
        // into the grid.
        e.RecallPatchbay();
        e.GridList->setCell(0, 1, QStringLiteral("typed"));
        copy(1, 7);
        QCOMPARE(e.GridList->Cell(0, 1), QStringLiteral("typed"));
        // The copy reads the grid, so patchbay 7 gets Shown rather than the uncommitted typed.
        QCOMPARE(e.valueGrid().Cell(PatchbayBlock::firstRow(7), 0), QStringLiteral("Shown"));
    }

    void anEmptyPatchbayEmptiesTheTargetAndMarksIt()
    {
        ContainerControl1 &e = editor();
        const int target = PatchbayBlock::firstRow(12);
        e.document().setCell(target, 0, QStringLiteral("Kick"));
        // target + 9 is patchbay 12's settings row; giving it a font makes patchbay 12 non-empty
        // before the copy.
        e.document().setCell(target + 9, PatchbayBlock::Font, QStringLiteral("Arial"));
        e.RebuildDropdown();
        e.showCopyLabelPanel();
        QCOMPARE(e.PatchbayInventoryCopyTO->List(11), QStringLiteral("Patchbay 12"));
        // Patchbay 15 was never written, so copying it empties patchbay 12, font included.
        copy(15, 12);
        QCOMPARE(e.valueGrid().Cell(target, 0), QString());
        // The rebuilt TO pop-up marks patchbay 12 as empty and keeps its selection at 11.
        QCOMPARE(popupEntries(e.PatchbayInventoryCopyTO).at(11), QStringLiteral("Patchbay 12  *empty"));
        QCOMPARE(e.PatchbayInventoryCopyTO->ListIndex(), 11);
    }

    void importCopyTurnsOlderSpansIntoTwo_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("span");
        QTest::newRow("3.5") << "3.5" << "1";
        QTest::newRow("3.0") << "3.0" << "2";
    }

    void importCopyTurnsOlderSpansIntoTwo()
    {
        QFETCH(QString, version);
        ContainerControl1 &e = editor();
        ValueGrid imported;
        const int from = PatchbayBlock::firstRow(2);
        // The version sits in row 9 of the imported grid, among patchbay 1's project cells.
        imported.setCell(9, PatchbayBlock::Version, version);
        imported.setCell(from + PatchbayBlock::MergeSpan, 3, QStringLiteral("1"));
        imported.setCell(from + PatchbayBlock::MergeSpan + 3, 7, QStringLiteral("1"));
        imported.setCell(from + PatchbayBlock::Bold, 3, QStringLiteral("1"));
        e.setImportGrid(imported);
        // The indexes are zero-based: 1 and 3 import patchbay 2 into patchbay 4.
        e.ImportCopyLabel(1, 3);
        const int to = PatchbayBlock::firstRow(4);
        QTEST(e.valueGrid().Cell(to + PatchbayBlock::MergeSpan, 3), "span");
        QTEST(e.valueGrid().Cell(to + PatchbayBlock::MergeSpan + 3, 7), "span");
        // Bold is copied unchanged whatever the version.
        QCOMPARE(e.valueGrid().Cell(to + PatchbayBlock::Bold, 3), QStringLiteral("1"));
        // The import grid keeps the file as read.
        QCOMPARE(e.importGrid().Cell(from + PatchbayBlock::MergeSpan, 3), QStringLiteral("1"));
    }

    void noPatchbayChosenCopiesNothing()
    {
        ContainerControl1 &e = editor();
        const ValueGrid before = e.valueGrid();
        // -1 names no source, and 19 is the Copy Label entry, not a patchbay, as a target.
        e.ImportCopyLabel(-1, 3);
        e.ImportCopyLabel(2, 19);
        QVERIFY(e.valueGrid() == before);
        // No undo level was added, so nothing was recorded.
        QCOMPARE(e.document().history().UndoCurrentLevel(), 0);
    }
};

QTEST_MAIN(TestCopyLabelCommands)
#include "tst_CopyLabelCommands.moc"
