/*
 * Tests the Copy and Paste label commands on patchbay 1 by calling the members of a freshly opened
 * ContainerControl1 directly. Helpers set the state a click or Shift-click leaves (strip, anchor,
 * selection end, shift, RowsSelected). Others lay out the strips through the settings row and fill
 * the value grid with texts that name their cells, so each check can tell where a pasted value
 * came from. Copy fills a LabelClipboard and a header row. Paste writes the copied rows into the
 * target strip, costs one undo level, marks the file dirty and moves the current cell past the
 * range. A refused paste shows a single caution message and changes nothing.
 */
#include "CurrentCellProbe.h"
#include "OpenedEditorTest.h"
#include "editor/form/ContainerControl1.h"
#include "editor/widgets/PasteWindow.h"
#include "listcontrol/ListboxMergable.h"
#include "project/LabelClipboard.h"
#include "project/PatchbayBlock.h"
#include "support/MessageBoxScript.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The refusal text as the message box must show it, compared letter for letter.
const QString PasteOutside = QStringLiteral(
    "You are thrying to paste outside the borders of the patchbay label. This paste event has been aborted.");

// The five attribute bases a paste moves.
const int Bases[] = {0, 4, 10, 14, 22};

} // namespace

class TestClipboardCommands : public OpenedEditorTest {
    Q_OBJECT
private:
    ContainerControl1 &editor() { return *m_editor; }

    // Patchbay 1 laid out with the points and group spacing given, and every
    // attribute of every strip row filled with a text naming its place:
    // "<block row>:<column>".
    void layOut(const QString &points, const QString &gaps)
    {
        ContainerControl1 &e = editor();
        // Row 9 carries patchbay 1's settings; the recall rebuilds the strips from it, and the
        // clean mark lets a command's own dirty mark show.
        e.document().setCell(9, PatchbayBlock::Points, points);
        e.document().setCell(9, PatchbayBlock::GroupSpacing, gaps);
        e.RecallPatchbay();
        e.document().markClean();
    }

    void fillAttributes()
    {
        ContainerControl1 &e = editor();
        // Within each base, the upper strip's two rows come first, then the lower strip's, so base
        // + 2 * (strip - 1) + row addresses one strip row, as the paste test computes it.
        for (int base : Bases)
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 50; ++c)
                    e.document().setCell(base + r, c, QStringLiteral("%1:%2").arg(base + r).arg(c));
        // Spans stay plain numbers: none here.
        for (int r = 4; r < 8; ++r)
            for (int c = 0; c < 50; ++c)
                e.document().setCell(r, c, QString());
    }

    // A plain click's state: strip, anchor and current cell.
    void click(int strip, int row, int column)
    {
        ContainerControl1 &e = editor();
        // shift = 0 and no selection end make a one-cell selection at the anchor.
        e.GridSelected = strip;
        e.chooseCurrentCell(row, column);
        e.shift = 0;
        e.setSelectionAnchor(row, column);
        e.clearSelectionEnd();
    }

    // A Shift-click's state: the anchor stays.
    void shiftClick(int strip, int row, int column)
    {
        ContainerControl1 &e = editor();
        e.GridSelected = strip;
        e.shift = 1;
        // One row when the end lies in the anchor's row, else two; the anchor row is read back
        // from debugState as text.
        e.RowsSelected = e.debugState().anchorRow == QString::number(row) ? 1 : 2;
        e.setSelectionEnd(row, column);
    }

    QStringList header() const
    {
        QStringList cells;
        // The header cells from CopiedRowColumn to StripColumn, in order; the test rows expect
        // them to mirror properties(), with empty text where nothing was written.
        for (int c = LabelClipboard::CopiedRowColumn; c <= LabelClipboard::StripColumn; ++c)
            cells << m_editor->clipboard().Cell(LabelClipboard::HeaderRow, c);
        return cells;
    }

    QList<int> properties() const
    {
        const ContainerControl1 &e = *m_editor;
        return {e.RowCopied, e.RowstoPaste, e.ColumnstoPaste, e.StartingPoint, e.GridCopied};
    }

    // A paste that must be refused: one message, nothing else.
    void expectRefusal()
    {
        ContainerControl1 &e = editor();
        // A snapshot of all that a refused paste must leave as it was: grid, current column, undo
        // level and dirty flag.
        const ValueGrid before = e.valueGrid();
        const int column = currentColumn(e);
        const int level = e.document().history().UndoCurrentLevel();
        const bool dirty = e.FileIsDirty();
        // Collects the message boxes in place of showing them, while this scope lasts.
        MessageBoxScript boxes;
        e.Paste();
        QCOMPARE(boxes.texts(), QStringList{PasteOutside});
        QCOMPARE(boxes.shown().constFirst().icon, MessageBoxService::Icon::Caution);
        QVERIFY(e.valueGrid() == before);
        QCOMPARE(currentColumn(e), column);
        QCOMPARE(e.document().history().UndoCurrentLevel(), level);
        QCOMPARE(bool(e.FileIsDirty()), dirty);
    }

    // "Kick" and the two labels after it, copied the user's way and pasted
    // on the last three columns of a 48-jack strip: the paste fills the
    // strip to its end and leaves the current column past it.
    void pasteToTheStripsEnd()
    {
        ContainerControl1 &e = editor();
        // With 48 points and a group space, column 24 is the gap and the jacks run to column 48.
        layOut(QStringLiteral("48"), QStringLiteral("10"));
        e.document().setCell(0, 0, QStringLiteral("Kick"));
        e.RecallPatchbay();
        click(1, 0, 0);
        shiftClick(1, 0, 2);
        e.Copy();
        // Three labels pasted at 46 fill 46, 47 and 48, the strip's last column, so no column is
        // left past the range.
        click(1, 0, 46);
        e.Paste();
    }

private slots:
    void init() { openEditor(); }
    void cleanup()
    {
        // A paste window opened by a test is deleted here, so the next test starts without one.
        delete PasteWindow::existing();
        closeEditor();
    }

    void copyWritesTheHeaderFromTheSelection_data()
    {
        QTest::addColumn<int>("strip");
        QTest::addColumn<QPoint>("anchor");  // (column, row); x < 0: no click yet
        QTest::addColumn<QPoint>("end");     // x < 0: no Shift-click
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QList<int>>("properties");

        const QPoint none(-1, -1);
        // A click on column 7 of row 1 in strip 2 gives copied row 1, one row, one column,
        // starting at 7, strip 2.
        QTest::newRow("one cell of the lower strip's bottom row")
            << 2 << QPoint(7, 1) << none << QStringList{"1", "1", "1", "7", "2"} << QList<int>{1, 1, 1, 7, 2};
        // The anchor in row 1 and the end in row 0 make two rows; columns 3 to 6 make four,
        // starting at 3.
        QTest::newRow("two rows rightwards") << 1 << QPoint(3, 1) << QPoint(6, 0)
                                             << QStringList{"0", "2", "4", "3", "1"} << QList<int>{0, 2, 4, 3, 1};
        // A range runs rightwards from its anchor: this one holds no column,
        // and the clipboard stays as it was.
        QTest::newRow("one row leftwards: nothing copied") << 1 << QPoint(6, 0) << QPoint(3, 0)
                                                           << QStringList{"", "", "", "", ""} << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("one row in the bottom row") << 2 << QPoint(2, 1) << QPoint(5, 1)
                                                   << QStringList{"1", "1", "4", "2", "2"} << QList<int>{1, 1, 4, 2, 2};
        // Before any click: strip 0 and empty row and start cells, yet one row and one column are
        // counted.
        QTest::newRow("before any click") << 0 << none << none << QStringList{"", "1", "1", "", "0"}
                                          << QList<int>{0, 1, 1, 0, 0};
    }

    void copyWritesTheHeaderFromTheSelection()
    {
        QFETCH(int, strip);
        QFETCH(QPoint, anchor);
        QFETCH(QPoint, end);
        ContainerControl1 &e = editor();
        if (anchor.x() >= 0)
            click(strip, anchor.y(), anchor.x());
        if (end.x() >= 0)
            shiftClick(strip, end.y(), end.x());
        // The current cell moved by keys since: Copy goes by the anchor.
        e.chooseCurrentCell(0, 20);
        e.Copy();
        // QTEST compares the value against the current row's column of that name.
        QTEST(header(), "header");
        QTEST(properties(), "properties");
    }

    void copyTakesTheCopiedRowOfEveryAttributeInAllColumns()
    {
        ContainerControl1 &e = editor();
        fillAttributes();
        const ValueGrid before = e.valueGrid();
        const int level = e.document().history().UndoCurrentLevel();
        click(2, 1, 7);
        e.Copy();
        const LabelClipboard &clip = e.clipboard();
        // Base 4, the spans, is left out: fillAttributes empties those rows.
        for (int base : {0, 10, 14, 22}) {
            for (int c : {0, 7, 49}) {
                // The even row holds the copied (bottom) row, the odd row the bottom row.
                QCOMPARE(clip.Cell(base, c), QStringLiteral("%1:%2").arg(base + 1).arg(c));
                QCOMPARE(clip.Cell(base + 1, c), QStringLiteral("%1:%2").arg(base + 1).arg(c));
                QCOMPARE(clip.Cell(base + 2, c), QStringLiteral("%1:%2").arg(base + 3).arg(c));
                QCOMPARE(clip.Cell(base + 3, c), QStringLiteral("%1:%2").arg(base + 3).arg(c));
            }
        }
        // Two cells outside the copied rows: (8, 9) must read "Used?" and (18, 3) must be empty.
        QCOMPARE(clip.Cell(8, 9), QStringLiteral("Used?"));
        QCOMPARE(clip.Cell(18, 3), QString());
        // Copy changes nothing of the document.
        QVERIFY(e.valueGrid() == before);
        QCOMPARE(e.document().history().UndoCurrentLevel(), level);
        QVERIFY(!e.FileIsDirty());
        // Copy keeps the anchor row that the click set.
        QCOMPARE(e.debugState().anchorRow, QStringLiteral("1"));
    }

    // Which grid rows a paste writes, from which strip into which.
    void pasteWritesTheRowsOfTheTargetStrip_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("sourceRow");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("targetRow");
        QTest::addColumn<bool>("twoRows");

        QTest::newRow("upper to upper, one row") << 1 << 0 << 1 << 0 << false;
        QTest::newRow("lower bottom to upper top") << 2 << 1 << 1 << 0 << false;
        QTest::newRow("upper top to lower bottom") << 1 << 0 << 2 << 1 << false;
        QTest::newRow("lower to lower, one row") << 2 << 0 << 2 << 0 << false;
        QTest::newRow("two rows, upper to upper") << 1 << 0 << 1 << 0 << true;
        QTest::newRow("two rows, lower to upper") << 2 << 0 << 1 << 0 << true;
        QTest::newRow("two rows, upper to lower") << 1 << 0 << 2 << 0 << true;
        QTest::newRow("two rows, lower to lower") << 2 << 0 << 2 << 0 << true;
    }

    void pasteWritesTheRowsOfTheTargetStrip()
    {
        QFETCH(int, source);
        QFETCH(int, sourceRow);
        QFETCH(int, target);
        QFETCH(int, targetRow);
        QFETCH(bool, twoRows);
        ContainerControl1 &e = editor();
        layOut(QStringLiteral("48"), QStringLiteral("10"));
        fillAttributes();
        click(source, sourceRow, 3);
        if (twoRows)
            shiftClick(source, 1, 5);
        else
            shiftClick(source, sourceRow, 5);
        e.Copy();
        // The grid as it was at the Copy; the checks below compare against it after the source
        // changes.
        const ValueGrid copied = e.valueGrid();
        // The source changes after the Copy: the paste takes what was copied.
        e.document().setCell(PatchbayBlock::MergeSpan, 4, QStringLiteral("2"));

        click(target, targetRow, 20);
        e.Paste();
        // The offsets of a strip within a base: the upper strip's rows at +0 and +1, the lower's
        // at +2 and +3. For example, source 2, row 1, base 10 reads grid row 13.
        const int s = 2 * (source - 1);
        const int t = 2 * (target - 1);
        for (int base : Bases) {
            for (int i = 0; i < 3; ++i) {
                // Base 4 holds the spans, which fillAttributes emptied; the target's must stay
                // empty although the source's column 4 span became 2 after the Copy.
                const int from = base == 4 ? -1 : base + s + sourceRow;
                const QString expected = from < 0 ? QString() : copied.Cell(from, 3 + i);
                QCOMPARE(e.valueGrid().Cell(base + t + targetRow, 20 + i), expected);
                if (twoRows) {
                    const QString second = base == 4 ? QString() : copied.Cell(base + s + 1, 3 + i);
                    QCOMPARE(e.valueGrid().Cell(base + t + 1, 20 + i), second);
                }
            }
            // Nothing left or right of the range, nothing in the other row of a one-row paste.
            QCOMPARE(e.valueGrid().Cell(base + t + targetRow, 23), copied.Cell(base + t + targetRow, 23));
            if (!twoRows)
                QCOMPARE(e.valueGrid().Cell(base + t + 1 - targetRow, 20), copied.Cell(base + t + 1 - targetRow, 20));
        }
        // One undo level, shown and marked; the focus past the range.
        QCOMPARE(e.document().history().UndoCurrentLevel(), 1);
        QVERIFY(e.FileIsDirty());
        // Three columns pasted from 20 leave column 23 current.
        QCOMPARE(currentColumn(e), 23);
        // The strip shows what the grid holds: with base 0, grid row t + targetRow is the label
        // text of the target row.
        QCOMPARE(e.side(target).strip().Cell(targetRow, 20), e.valueGrid().Cell(t + targetRow, 20));
    }

    void repeatedPastesGoOnToTheRightAndUndoTakesOneBack()
    {
        ContainerControl1 &e = editor();
        layOut(QStringLiteral("48"), QStringLiteral("10"));
        e.document().setCell(0, 1, QStringLiteral("Kick"));
        e.document().setCell(0, 2, QStringLiteral("Snare"));
        click(1, 0, 1);
        shiftClick(1, 0, 2);
        e.Copy();
        // Two columns pasted at 10 fill 10 and 11 and leave 12 current; the second paste fills 12
        // and 13 and leaves 14.
        click(1, 0, 10);
        e.Paste();
        e.Paste();
        QCOMPARE(e.valueGrid().Cell(0, 12), QStringLiteral("Kick"));
        QCOMPARE(e.valueGrid().Cell(0, 13), QStringLiteral("Snare"));
        QCOMPARE(currentColumn(e), 14);
        // One undo takes back only the second paste: 12 empties, while 11 keeps Snare from the
        // first.
        e.UndoRecallFromTempfile();
        QCOMPARE(e.valueGrid().Cell(0, 12), QString());
        QCOMPARE(e.valueGrid().Cell(0, 11), QStringLiteral("Snare"));
    }

    // No cell is current after it, so that the next paste is refused rather
    // than written over the row's first labels.
    void aPasteEndingOnTheLastColumnLeavesNoCurrentCell()
    {
        ContainerControl1 &e = editor();
        layOut(QStringLiteral("48"), QStringLiteral("10"));
        click(1, 0, 0);
        shiftClick(1, 0, 2);
        e.Copy();
        click(1, 0, 46);
        {
            MessageBoxScript boxes;
            e.Paste();
            // This paste fits, so no message may show.
            QVERIFY(boxes.texts().isEmpty());
        }
        QVERIFY(!e.hasCurrentCell());
        expectRefusal();
        // Nor after a recall, which once put the current cell on the first
        // jack, nor after a wider layout that would take the old column in.
        e.RecallPatchbay();
        expectRefusal();
        // A layout with no group space and back again must not bring back a current cell.
        layOut(QStringLiteral("48"), QStringLiteral("0"));
        layOut(QStringLiteral("48"), QStringLiteral("10"));
        QVERIFY(!e.hasCurrentCell());
        expectRefusal();
    }

    // Past the strip there is no current cell: a command aimed at it does
    // nothing, twice over, and never falls back on jack 1.
    void aCellCommandAfterAPasteThatFilledTheStripDoesNothing_data()
    {
        QTest::addColumn<QString>("command");
        for (const char *command : {"Colour", "Insert", "Merge", "Draw", "Bold", "Delete", "Erase"})
            QTest::newRow(command) << QString::fromLatin1(command);
    }

    void aCellCommandAfterAPasteThatFilledTheStripDoesNothing()
    {
        QFETCH(QString, command);
        ContainerControl1 &e = editor();
        pasteToTheStripsEnd();
        QVERIFY(!e.hasCurrentCell());
        // Saved since: a command's own dirty mark would show.
        e.document().markClean();

        // A colour and a preset chosen, so that the commands reading them have values to write.
        e.ColorClick = 3;
        e.SystemPresetCombo->setListIndex(9);
        const ValueGrid before = e.valueGrid();
        const int level = e.document().history().UndoCurrentLevel();
        // Runs the member named by the row; any other name runs Erase.
        const auto run = [&e, &command] {
            if (command == QLatin1String("Colour"))
                e.ColorSelect();
            else if (command == QLatin1String("Insert"))
                e.Insert();
            else if (command == QLatin1String("Merge"))
                e.CenterMerge();
            else if (command == QLatin1String("Draw"))
                e.Draw();
            else if (command == QLatin1String("Bold"))
                e.Bold();
            else if (command == QLatin1String("Delete"))
                e.Delete();
            else
                e.Erase();
        };
        MessageBoxScript boxes;
        // Run twice, so that the first run cannot leave behind a current cell for the second.
        run();
        run();
        QVERIFY(boxes.texts().isEmpty());
        QVERIFY(e.valueGrid() == before);
        // Jack 1 of the upper strip still reads Kick: nothing fell back on column 0.
        QCOMPARE(e.side(1).strip().Cell(0, 0), QStringLiteral("Kick"));
        QCOMPARE(e.document().history().UndoCurrentLevel(), level);
        QVERIFY(!e.FileIsDirty());
        QVERIFY(!e.hasCurrentCell());
    }

    // A range Shift-clicked after such a paste is no current cell: the
    // colour and Delete still act on it.
    void aRangeChosenPastAFilledStripStillTakesColourAndDelete()
    {
        ContainerControl1 &e = editor();
        pasteToTheStripsEnd();
        QCOMPARE(e.valueGrid().Cell(0, 46), QStringLiteral("Kick"));
        QVERIFY(!e.hasCurrentCell());

        // Only the end is set; the anchor stays at 46 from the click before the paste, so the
        // range is columns 46 to 47.
        shiftClick(1, 0, 47);
        e.Delete();
        QCOMPARE(e.valueGrid().Cell(0, 46), QString());
        const QString lastColour = e.valueGrid().Cell(22, 48);
        e.ColorClick = 3;
        e.ColorSelect();
        QCOMPARE(e.valueGrid().Cell(22, 46), QStringLiteral("3"));
        QCOMPARE(e.valueGrid().Cell(22, 47), QStringLiteral("3"));
        // Row 22 holds the upper row's colours; column 48 lies outside the range and keeps its
        // own.
        QCOMPARE(e.valueGrid().Cell(22, 48), lastColour);
    }

    // A paste counts jacks: a range copied across the group space (column
    // 24) keeps its labels on consecutive jacks, and the group space of the
    // target keeps its own text.
    void aRangeAcrossTheGroupSpaceStaysOnConsecutiveJacks_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("target");
        QTest::addColumn<QList<int>>("sources");
        QTest::addColumn<QList<int>>("targets");
        // Columns 22 to 26 without the gap at 24 are four jacks, pasted on 10 to 13.
        QTest::newRow("copied across the gap") << 22 << 26 << 10 << QList<int>{22, 23, 25, 26}
                                              << QList<int>{10, 11, 12, 13};
        QTest::newRow("pasted across the gap") << 8 << 11 << 22 << QList<int>{8, 9, 10, 11}
                                              << QList<int>{22, 23, 25, 26};
        // A paste on the gap column 24 starts at the next jack, 25.
        QTest::newRow("pasted on the gap") << 8 << 9 << 24 << QList<int>{8, 9} << QList<int>{25, 26};
        QTest::newRow("both, onto the last jacks") << 22 << 26 << 45 << QList<int>{22, 23, 25, 26}
                                                  << QList<int>{45, 46, 47, 48};
    }
    void aRangeAcrossTheGroupSpaceStaysOnConsecutiveJacks()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, target);
        QFETCH(QList<int>, sources);
        QFETCH(QList<int>, targets);
        ContainerControl1 &e = editor();
        layOut(QStringLiteral("48"), QStringLiteral("10"));
        for (int c = first; c <= last; ++c)
            e.document().setCell(0, c, QStringLiteral("J%1").arg(c));
        // Row 3 is the lower strip's bottom row (base 0, +2, +1); the text in its gap column must
        // survive the paste.
        e.document().setCell(3, 24, QStringLiteral("gap"));
        click(1, 0, first);
        shiftClick(1, 0, last);
        e.Copy();
        click(2, 1, target);
        MessageBoxScript boxes;
        e.Paste();
        QVERIFY(boxes.texts().isEmpty());
        for (int i = 0; i < sources.size(); ++i)
            QCOMPARE(e.valueGrid().Cell(3, targets[i]), QStringLiteral("J%1").arg(sources[i]));
        QCOMPARE(e.valueGrid().Cell(3, 24), QStringLiteral("gap"));
        // The next jack is current; past the strip's last jack none is.
        const bool filled = targets.last() == e.GridList2->ColumnCount() - 1;
        QCOMPARE(e.hasCurrentCell(), !filled);
        if (!filled)
            QCOMPARE(currentColumn(e), targets.last() + 1);
    }

    // A merged pair pasted across the group space covers two jacks; what
    // its span covers is cleared, as a Merge clears it, and a neighbour it
    // comes to cover goes too.
    void aPastedMergedLabelHidesNothing_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("span");
        QTest::addColumn<QList<int>>("cleared");
        // Pasted at 23, the pair covers jacks 23 and 25; its span reads 3 because the gap column
        // 24 lies between them, and 24 and 25 are cleared.
        QTest::newRow("across the gap") << 23 << "3" << QList<int>{24, 25};
        // At 14 the pair covers 15, the first column of the two-column label old15, which is
        // cleared.
        QTest::newRow("over a neighbour's first column") << 14 << "2" << QList<int>{15};
    }
    void aPastedMergedLabelHidesNothing()
    {
        QFETCH(int, target);
        QFETCH(QString, span);
        QFETCH(QList<int>, cleared);
        ContainerControl1 &e = editor();
        layOut(QStringLiteral("48"), QStringLiteral("10"));
        e.document().setCell(0, 5, QStringLiteral("Pair"));
        // A span of 2 at column 5 makes Pair one label across two jacks.
        e.document().setCell(4, 5, QStringLiteral("2"));
        for (const int c : {15, 16, 24, 25}) {
            e.document().setCell(0, c, QStringLiteral("old%1").arg(c));
            e.document().setCell(4, c, c == 15 ? QStringLiteral("2") : QString());
        }
        e.RecallPatchbay();
        click(1, 0, 5);
        e.Copy();
        click(1, 0, target);
        e.Paste();
        QCOMPARE(e.valueGrid().Cell(0, target), QStringLiteral("Pair"));
        QCOMPARE(e.valueGrid().Cell(4, target), span);
        for (const int c : cleared) {
            QCOMPARE(e.valueGrid().Cell(0, c), QString());
            QCOMPARE(e.valueGrid().Cell(4, c), QString());
        }
        // The last covered column now belongs to a merged cell that starts at the target.
        QCOMPARE(e.GridList->CellLeft(0, cleared.last()), target);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("gaps");
        QTest::addColumn<int>("columns");     // copied from column 0 of the top row
        QTest::addColumn<QString>("span");    // of the copied first cell
        QTest::addColumn<bool>("twoRows");
        QTest::addColumn<int>("targetRow");
        QTest::addColumn<int>("targetColumn");

        // Three columns at 47 would need column 49, one past the last column, 48.
        QTest::newRow("wider than the label") << "48" << "10" << 3 << "" << false << 0 << 47;
        // A two-jack cell on 48 has no second jack to cover.
        QTest::newRow("merged cell on the last column, group space") << "48" << "10" << 1 << "2" << false << 0 << 48;
        // Without a group space the last column is 47, so a merged cell there has nowhere to
        // reach.
        QTest::newRow("merged cell on the last column, no group space") << "48" << "0" << 1 << "2" << false << 0 << 47;
        // Two rows pasted from the bottom row would need a row below it.
        QTest::newRow("two rows from the bottom row") << "48" << "10" << 2 << "" << true << 1 << 5;
        // Without a group space, column 48 lies past the strip.
        QTest::newRow("past the last shown column, no group space") << "48" << "0" << 1 << "" << false << 0 << 48;
        // A span of 3 on column 47 reaches past column 48.
        QTest::newRow("a span reaching past the strip") << "48" << "10" << 1 << "3" << false << 0 << 47;
        // The settings claim 60 points after the Copy; the refusal goes by the 48 columns the
        // strips show.
        QTest::newRow("a file claiming 60 points") << "60" << "10" << 3 << "" << false << 0 << 48;
    }

    void refusals()
    {
        QFETCH(QString, points);
        QFETCH(QString, gaps);
        QFETCH(int, columns);
        QFETCH(QString, span);
        QFETCH(bool, twoRows);
        QFETCH(int, targetRow);
        QFETCH(int, targetColumn);
        ContainerControl1 &e = editor();
        layOut(QStringLiteral("48"), gaps);
        // The span is set before the Copy, so it travels with the first copied cell.
        e.document().setCell(PatchbayBlock::MergeSpan, 0, span);
        click(1, 0, 0);
        shiftClick(1, twoRows ? 1 : 0, columns - 1);
        e.Copy();
        // The settings row may claim more points than the strips show.
        e.document().setCell(9, PatchbayBlock::Points, points);
        click(2, targetRow, targetColumn);
        expectRefusal();
    }

    void theLastColumnsTakeWhatFits_data()
    {
        QTest::addColumn<QString>("gaps");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("targetColumn");

        // Three columns at 46 end exactly on the last column, 48.
        QTest::newRow("three columns up to 48") << "10" << 3 << 46;
        QTest::newRow("a plain cell on 48 with a group space") << "10" << 1 << 48;
        QTest::newRow("a plain cell on 47 without one") << "0" << 1 << 47;
    }

    void theLastColumnsTakeWhatFits()
    {
        QFETCH(QString, gaps);
        QFETCH(int, columns);
        QFETCH(int, targetColumn);
        ContainerControl1 &e = editor();
        layOut(QStringLiteral("48"), gaps);
        e.document().setCell(0, 0, QStringLiteral("Kick"));
        click(1, 0, 0);
        shiftClick(1, 0, columns - 1);
        e.Copy();
        click(1, 0, targetColumn);
        MessageBoxScript boxes;
        e.Paste();
        QVERIFY(boxes.texts().isEmpty());
        QCOMPARE(e.valueGrid().Cell(0, targetColumn), QStringLiteral("Kick"));
    }

    void aPasteOfNothingStillCostsAnUndoLevel_data()
    {
        QTest::addColumn<int>("copiedStrip");
        QTest::addColumn<int>("targetStrip");
        QTest::addColumn<int>("columns");   // 0: nothing copied
        QTest::addColumn<bool>("twoRows");
        QTest::addColumn<int>("focusAfter");

        // Columns 0 skips the Copy; strip 0 copies or pastes with no strip chosen; a negative
        // count Shift-clicks left of the anchor, which copies no column.
        QTest::newRow("nothing copied") << 0 << 1 << 0 << false << 10;
        QTest::newRow("no strip selected") << 1 << 0 << 2 << false << 10;
        // Two columns counted from no strip still move the current cell from 10 to 12, though
        // nothing is written.
        QTest::newRow("copied from no strip") << 0 << 1 << 2 << false << 12;
        QTest::newRow("a leftwards count, one row") << 1 << 1 << -2 << false << 10;
        QTest::newRow("a leftwards count, two rows") << 1 << 1 << -2 << true << 10;
    }

    void aPasteOfNothingStillCostsAnUndoLevel()
    {
        QFETCH(int, copiedStrip);
        QFETCH(int, targetStrip);
        QFETCH(int, columns);
        QFETCH(bool, twoRows);
        ContainerControl1 &e = editor();
        layOut(QStringLiteral("48"), QStringLiteral("10"));
        fillAttributes();
        if (columns != 0) {
            click(copiedStrip, 0, 6);
            // The end column is 6 + columns - 1 for a rightward count and 6 + columns + 1 for a
            // leftward one, so -2 gives column 5, left of the anchor at 6.
            shiftClick(copiedStrip, twoRows ? 1 : 0, 6 + columns - (columns > 0 ? 1 : -1));
            e.Copy();
        }
        const ValueGrid before = e.valueGrid();
        e.document().markClean();
        click(targetStrip, 0, 10);
        e.Paste();
        QVERIFY(e.valueGrid() == before);
        // Even a paste that writes nothing adds one undo level and marks the file dirty.
        QCOMPARE(e.document().history().UndoCurrentLevel(), 1);
        QVERIFY(e.FileIsDirty());
        QTEST(currentColumn(e), "focusAfter");
    }

    void closingThePasteWindowKeepsTheCopy()
    {
        ContainerControl1 &e = editor();
        layOut(QStringLiteral("48"), QStringLiteral("10"));
        e.document().setCell(0, 4, QStringLiteral("Kick"));
        click(1, 0, 4);
        e.Copy();
        // The Paste Window button sits on the debug panel, which must exist before the button is
        // clicked.
        e.ensureDebugPanel();
        e.PastWindowButton->click();
        PasteWindow *window = PasteWindow::existing();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Paste Window"));
        QCOMPARE(window->GridlistMerged->ListCount(), 35);
        // The window mirrors the clipboard: Kick at the copied row and column.
        QCOMPARE(window->GridlistMerged->Cell(0, 4), QStringLiteral("Kick"));
        // close() returns true once the window has closed; the copy must survive it for the paste
        // below.
        QVERIFY(window->close());

        click(1, 0, 9);
        e.Paste();
        QCOMPARE(e.valueGrid().Cell(0, 9), QStringLiteral("Kick"));
    }
};

// The editor and paste window are widgets, so the test needs a full QApplication.
QTEST_MAIN(TestClipboardCommands)
#include "tst_ClipboardCommands.moc"
