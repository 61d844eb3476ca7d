/*
 * Tests the editor's formatting commands (Draw, Bold, the four selection commands and ColorSelect)
 * against what they write to the value grid and what the strips draw. Each test builds a layout
 * and grid values with the StripCommandTest helpers, recalls the patchbay, focuses a cell or
 * extends a selection, and then runs a command. It then compares grid cells, strip borders and
 * bold, the current cell, the selection state, the undo level and the dirty flag. init and cleanup
 * give every test its own freshly opened editor.
 */
#include "CurrentCellProbe.h"
#include "StripCommandTest.h"

#include <QTest>

namespace {

// The commands, by number in the tables.
enum Command { BoldOn, BoldOff, LineOn, LineOff, DrawCell, BoldCell, Colour };

} // namespace

// Data-driven tests carry a command as an int from the Command enum, and run turns it back into
// the editor call.
class TestFormatCommands : public StripCommandTest {
    Q_OBJECT

    void run(int command)
    {
        // Any value past BoldCell falls to the default, so Colour and anything larger run
        // ColorSelect.
        switch (command) {
        case BoldOn: e().BoldMultiple(); break;
        case BoldOff: e().UnBoldMultiple(); break;
        case LineOn: e().DrawMultiple(); break;
        case LineOff: e().RemoveDrawMultiple(); break;
        case DrawCell: e().Draw(); break;
        case BoldCell: e().Bold(); break;
        default: e().ColorSelect(); break;
        }
    }
    // Relies on the enum order: BoldOn to LineOff are 0 to 3, the four commands that act on a
    // selection, so anOpenEditIsEndedFirst extends a selection only for those.
    static bool onSelection(int command) { return command <= LineOff; }

private slots:
    void init() { openEditor(); }
    void cleanup() { closeEditor(); }

    // Draw follows the grid: "0" or "" draws and stores "1", "1" removes
    // and stores "". Bold follows the strip and stores "1" or "0". The
    // other text row keeps its own.
    void drawAndBoldToggle_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("line"); // the grid's line before
        QTest::addColumn<QString>("bold"); // the grid's bold before, not shown
        // In this row the grid already holds bold "1", yet the first Bold below still stores "1":
        // the toggle follows the strip, which the recall drew before that value was written.
        QTest::newRow("upper, top, line \"0\"") << 1 << 0 << "0" << "1";
        QTest::newRow("upper, bottom, no line") << 1 << 1 << "" << "";
        QTest::newRow("lower, top, line \"0\"") << 2 << 0 << "0" << "0";
        QTest::newRow("lower, bottom, no line") << 2 << 1 << "" << "1";
    }
    void drawAndBoldToggle()
    {
        QFETCH(int, side);
        QFETCH(int, row);
        QFETCH(QString, line);
        QFETCH(QString, bold);
        layout(QStringLiteral("10"));
        setGrid(Attribute::Line, side, row, 7, line);
        recall();
        setGrid(Attribute::Bold, side, row, 7, bold); // disagrees with the strip
        focus(side, row, 7);
        // The other text row of the same strip is captured so the end of the test can prove that
        // Draw and Bold never touch it.
        const QStringList otherLines = gridRow(Attribute::Line, side, 1 - row);
        const QStringList otherBold = gridRow(Attribute::Bold, side, 1 - row);

        e().Draw();
        QCOMPARE(grid(Attribute::Line, side, row, 7), QStringLiteral("1"));
        QCOMPARE(strip(side).CellBorderLeft(row, 7), int(BorderCode::Thick));
        e().Bold();
        QCOMPARE(grid(Attribute::Bold, side, row, 7), QStringLiteral("1"));
        QVERIFY(strip(side).CellBold(row, 7));
        // Draw and Bold each take one undo snapshot, hence level 2.
        QCOMPARE(undoLevel(), 2);
        QCOMPARE(e().FileIsDirty(), 1);

        // The second pass turns both off: Draw stores an empty string while Bold stores "0".
        e().Draw();
        QCOMPARE(grid(Attribute::Line, side, row, 7), QString());
        QCOMPARE(strip(side).CellBorderLeft(row, 7), int(BorderCode::Default));
        e().Bold();
        QCOMPARE(grid(Attribute::Bold, side, row, 7), QStringLiteral("0"));
        QVERIFY(!strip(side).CellBold(row, 7));

        QCOMPARE(gridRow(Attribute::Line, side, 1 - row), otherLines);
        QCOMPARE(gridRow(Attribute::Bold, side, 1 - row), otherBold);
        QVERIFY(!strip(side).CellBold(1 - row, 7));
        QCOMPARE(strip(side).CellBorderLeft(1 - row, 7), int(BorderCode::Default));
        // The cell commands leave the current cell where it was, unlike ColorSelect, which moves
        // it.
        QCOMPARE(currentColumn(e()), 7);
    }

    // On a covered column of a pair, Draw and Bold act on the pair's first
    // column, where the strip shows them: nothing is stored at the covered
    // column for a later recall to find.
    void drawAndBoldOnACoveredColumnActOnTheLabel()
    {
        layout(QStringLiteral("10"));
        // Span "2" at column 10 makes columns 10 and 11 a pair, so focusing column 11 lands on the
        // covered column.
        setGrid(Attribute::Span, 1, 0, 10, QStringLiteral("2"));
        recall();
        focus(1, 0, 11);
        e().Draw();
        e().Bold();
        QCOMPARE(grid(Attribute::Line, 1, 0, 10), QStringLiteral("1"));
        QCOMPARE(grid(Attribute::Bold, 1, 0, 10), QStringLiteral("1"));
        QCOMPARE(grid(Attribute::Line, 1, 0, 11), QString());
        QCOMPARE(grid(Attribute::Bold, 1, 0, 11), QString());
        QCOMPARE(strip(1).CellBorderLeft(0, 10), int(BorderCode::Thick));
        QVERIFY(strip(1).CellBold(0, 10));

        // This third Bold stores "0" at column 10; the recall then rebuilds the strip from the
        // grid, so the strip is no longer bold and the line is still drawn, both read from column
        // 10.
        e().Bold();
        e().RecallPatchbay();
        QVERIFY(!strip(1).CellBold(0, 10));
        QCOMPARE(strip(1).CellBorderLeft(0, 10), int(BorderCode::Thick));
    }

    // Before the first click in a strip only the snapshot is taken; the
    // colour still moves the current cell and marks the document dirty.
    void withNoStripFocusedOnlyTheSnapshotIsTaken_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("dirty");
        QTest::addColumn<int>("column");
        // Only ColorSelect marks the document dirty and moves the current cell, here from column 5
        // to 6.
        QTest::newRow("Draw") << int(DrawCell) << 0 << 5;
        QTest::newRow("Bold") << int(BoldCell) << 0 << 5;
        QTest::newRow("ColorSelect") << int(Colour) << 1 << 6;
        QTest::newRow("BoldMultiple") << int(BoldOn) << 0 << 5;
        QTest::newRow("RemoveDrawMultiple") << int(LineOff) << 0 << 5;
    }
    void withNoStripFocusedOnlyTheSnapshotIsTaken()
    {
        QFETCH(int, command);
        QFETCH(int, dirty);
        QFETCH(int, column);
        recall();
        // Side 0 is passed as the strip, so no strip has focus when the command runs.
        focus(0, 0, 5);
        extendTo(0, 8);
        e().shift = 0;
        e().ColorClick = 3;
        // A full copy of the grid, compared afterwards to show that nothing was written.
        const ValueGrid before = e().valueGrid();
        run(command);
        QVERIFY(e().valueGrid() == before);
        // Level 1 shows the snapshot is taken even though the grid is unchanged.
        QCOMPARE(undoLevel(), 1);
        QCOMPARE(e().FileIsDirty(), dirty);
        QCOMPARE(currentColumn(e()), column);
    }

    // Which columns a colour reaches, in both colour rows of the focused
    // strip, and where the current cell goes. Points 48.
    void colourReachesItsColumns_data()
    {
        QTest::addColumn<QString>("gaps");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("span"); // at the current cell, from the file
        QTest::addColumn<int>("first");    // the selection, -1 for none
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("from");     // the coloured columns
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("endColumn");

        // A single plain cell colours column 5 alone and the current cell moves on to 6.
        QTest::newRow("plain cell") << "10" << 1 << 0 << 5 << "" << -1 << 0 << 5 << 5 << 6;
        QTest::newRow("pair: onto its covered column") << "10" << 1 << 0 << 5 << "2" << -1 << 0 << 5 << 6 << 6;
        // Span "3" at column 2 colours 2 to 4, yet the current cell only moves to 3.
        QTest::newRow("lower strip, bottom row, \"3\"") << "10" << 2 << 1 << 2 << "3" << -1 << 0 << 2 << 4 << 3;
        QTest::newRow("range") << "10" << 1 << 0 << 3 << "" << 3 << 7 << 3 << 7 << 8;
        // A span of 6 at column 3 reaches column 8, past the selection end of 7, so 3 to 8 are
        // coloured.
        QTest::newRow("range, wider label at the current cell") << "10" << 1 << 1 << 3 << "6" << 3 << 7 << 3 << 8
                                                                << 8;
        // With the range reversed only the current column 7 is coloured, and the current cell goes
        // to last + 1, that is 4.
        QTest::newRow("reversed range") << "10" << 1 << 0 << 7 << "" << 7 << 3 << 7 << 7 << 4;
        QTest::newRow("across the group space") << "10" << 2 << 0 << 20 << "" << 20 << 30 << 20 << 30 << 31;
        // After the last column the current cell wraps to column 0.
        QTest::newRow("last column, group space") << "10" << 1 << 0 << 48 << "" << -1 << 0 << 48 << 48 << 0;
        QTest::newRow("last column, no group space") << "0" << 1 << 0 << 47 << "" << -1 << 0 << 47 << 47 << 0;
        QTest::newRow("span \"-3\"") << "10" << 1 << 0 << 5 << "-3" << -1 << 0 << 5 << 5 << 6;
        QTest::newRow("span \"0\"") << "10" << 1 << 0 << 5 << "0" << -1 << 0 << 5 << 5 << 6;
        QTest::newRow("span \"abc\"") << "10" << 1 << 0 << 5 << "abc" << -1 << 0 << 5 << 5 << 6;
        // With no group space the strip ends at 47, so span 99 at column 40 stops there.
        QTest::newRow("span \"99\"") << "0" << 1 << 0 << 40 << "99" << -1 << 0 << 40 << 47 << 41;
        // A span too large for an int still reaches the end of the strip, 48 when there is group
        // space.
        QTest::newRow("span \"2147483648\"") << "10" << 2 << 0 << 40 << "2147483648" << -1 << 0 << 40 << 48 << 41;
        // An end of 99 is clipped to 47 and the current cell wraps to 0.
        QTest::newRow("end typed past the strip") << "0" << 1 << 0 << 40 << "" << 40 << 99 << 40 << 47 << 0;
    }
    void colourReachesItsColumns()
    {
        QFETCH(QString, gaps);
        QFETCH(int, side);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, span);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, endColumn);

        layout(gaps);
        // Every colour cell starts at "1" so that the coloured columns show as "0".
        for (int s = 1; s <= 2; ++s)
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < ValueGrid::ColumnTotal; ++c)
                    setGrid(Attribute::Colour, s, r, c, QStringLiteral("1"));
        recall();
        setGrid(Attribute::Span, side, row, column, span); // the file's, whatever the strip made of it
        // Without a selection the cell itself is focused; with one, the anchor is row 0 at first,
        // and chooseCurrentCell then puts the current cell at (row, column).
        focus(side, first < 0 ? row : 0, first < 0 ? column : first);
        e().chooseCurrentCell(row, column);
        if (first >= 0)
            extendTo(1, last);
        e().ColorClick = 0;
        // Row 0 of the other strip (3 - side turns 1 into 2 and 2 into 1) is captured to prove the
        // colour stays in the focused strip.
        const QStringList other = gridRow(Attribute::Colour, 3 - side, 0);
        e().ColorSelect();

        QStringList expected(ValueGrid::ColumnTotal, QStringLiteral("1"));
        for (int c = from; c <= to; ++c)
            expected[c] = QStringLiteral("0"); // White, never ""
        QCOMPARE(gridRow(Attribute::Colour, side, 0), expected);
        QCOMPARE(gridRow(Attribute::Colour, side, 1), expected);
        QCOMPARE(gridRow(Attribute::Colour, 3 - side, 0), other);
        QCOMPARE(currentColumn(e()), endColumn);
        // After the colour the selection has ended and shift is reset, but GridSelected still
        // names the strip that was coloured.
        QCOMPARE(e().shift, 0);
        QVERIFY(!e().hasSelectionEnd());
        QCOMPARE(e().debugState().endColumn, QString());
        QCOMPARE(e().GridSelected, side);
        QCOMPARE(undoLevel(), 1);
        QCOMPARE(e().FileIsDirty(), 1);
    }

    // The four selection commands set one value over every selected cell of
    // the anchor and end rows, then end the selection.
    void selectionCommandsSetEveryCell_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("anchorRow");
        QTest::addColumn<int>("endRow");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");

        // Indexed by the command value, which the enum order makes 0 to 3 for these four.
        const char *names[] = {"BoldMultiple", "UnBoldMultiple", "DrawMultiple", "RemoveDrawMultiple"};
        for (int command : {BoldOn, BoldOff, LineOn, LineOff}) {
            const QByteArray name = names[command];
            QTest::newRow(name + ", one row") << command << 1 << 1 << 1 << 4 << 9;
            QTest::newRow(name + ", two rows") << command << 2 << 0 << 1 << 20 << 30;
            // With first 9 and last 4 no column satisfies first <= c <= last, so the checks below
            // expect no cell written, while the current cell still goes to 5.
            QTest::newRow(name + ", reversed") << command << 1 << 0 << 1 << 9 << 4;
        }
    }
    void selectionCommandsSetEveryCell()
    {
        QFETCH(int, command);
        QFETCH(int, side);
        QFETCH(int, anchorRow);
        QFETCH(int, endRow);
        QFETCH(int, first);
        QFETCH(int, last);

        layout(QStringLiteral("10"));
        const bool isBold = command == BoldOn || command == BoldOff;
        const bool on = command == BoldOn || command == LineOn;
        const Attribute attribute = isBold ? Attribute::Bold : Attribute::Line;
        // Every cell starts with the opposite value, so that a write shows.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 49; ++c)
                setGrid(attribute, side, r, c, on ? QString() : QStringLiteral("1"));
        recall();
        focus(side, anchorRow, first);
        extendTo(endRow, last);
        run(command);

        // On stores "1" for both attributes; off stores "0" for bold but an empty string for a
        // line.
        const QString stored = on ? QStringLiteral("1") : isBold ? QStringLiteral("0") : QString();
        for (int r = 0; r < 2; ++r) {
            const bool rowSelected = r == anchorRow || r == endRow;
            for (int c = 0; c < 49; ++c) {
                const bool selected = rowSelected && first <= c && c <= last;
                const bool set = selected ? on : !on;
                // Cells outside the selection must still hold the opposite starting value.
                QCOMPARE(grid(attribute, side, r, c), selected ? stored : (on ? QString() : QStringLiteral("1")));
                if (isBold)
                    QCOMPARE(strip(side).CellBold(r, c), set);
                else
                    QCOMPARE(strip(side).CellBorderLeft(r, c), set ? int(BorderCode::Thick) : int(BorderCode::Default));
            }
        }
        QCOMPARE(e().shift, 0);
        // The current cell goes one past last and back to the anchor row, and the anchor column
        // stays at first.
        QCOMPARE(currentColumn(e()), last + 1);
        QVERIFY(!e().hasSelectionEnd());
        QCOMPARE(e().anchorColumnNumber(), first);
        QCOMPARE(currentRow(e()), anchorRow);
        QCOMPARE(undoLevel(), 1);
        QCOMPARE(e().FileIsDirty(), 1);
    }

    // Lines drawn over two rows survive a rebuild from the grid.
    void selectedLinesSurviveARecall()
    {
        layout(QStringLiteral("10"));
        focus(1, 0, 10);
        extendTo(1, 12);
        e().DrawMultiple();
        // The recall rebuilds the strips from the grid, so thick borders after it show that
        // DrawMultiple wrote both rows.
        e().RecallPatchbay();
        for (int r = 0; r < 2; ++r)
            for (int c = 10; c <= 12; ++c)
                QCOMPARE(strip(1).CellBorderLeft(r, c), int(BorderCode::Thick));
        focus(1, 0, 10);
        extendTo(1, 12);
        e().RemoveDrawMultiple();
        e().RecallPatchbay();
        // After RemoveDrawMultiple and another recall, a middle cell of the lower row is back to
        // the default border.
        QCOMPARE(strip(1).CellBorderLeft(1, 11), int(BorderCode::Default));
    }

    // A selection whose end is typed past the strip: the columns past it
    // are passed over, and the current cell comes back into the strip.
    void aSelectionEndPastTheStripStaysInIt()
    {
        layout(QStringLiteral("10"), QStringLiteral("20")); // columns 0 to 20
        recall();
        const QStringList bold = gridRow(Attribute::Bold, 1, 0);
        focus(1, 0, 18);
        // The end is typed at column 30, past the strip's last column 20, so only 18 to 20 can be
        // set.
        extendTo(0, 30);
        e().BoldMultiple();
        QStringList expected = bold;
        for (int c = 18; c <= 20; ++c)
            expected[c] = QStringLiteral("1");
        QCOMPARE(gridRow(Attribute::Bold, 1, 0), expected);
        // One past column 20 leaves the strip, so the current cell wraps to column 0.
        QCOMPARE(currentColumn(e()), 0);
    }

    // An edit left open in a strip is ended first, in its own cell.
    void anOpenEditIsEndedFirst_data()
    {
        QTest::addColumn<int>("command");
        QTest::newRow("Draw") << int(DrawCell);
        QTest::newRow("Bold") << int(BoldCell);
        QTest::newRow("ColorSelect") << int(Colour);
        QTest::newRow("BoldMultiple") << int(BoldOn);
        QTest::newRow("UnBoldMultiple") << int(BoldOff);
        QTest::newRow("DrawMultiple") << int(LineOn);
        QTest::newRow("RemoveDrawMultiple") << int(LineOff);
    }
    void anOpenEditIsEndedFirst()
    {
        QFETCH(int, command);
        layout(QStringLiteral("10"));
        focus(2, 1, 5);
        // The selection commands need a selection to act on, so one is extended to column 6 of the
        // same row.
        if (onSelection(command))
            extendTo(1, 6);
        // The text is left in an open edit; the command must close it and commit "Kick" to cell 5,
        // not to wherever the command moves the current cell.
        QVERIFY(openEdit(2, 1, 5, QStringLiteral("Kick")));
        run(command);
        QVERIFY(!editOpen(2));
        QCOMPARE(strip(2).Cell(1, 5), QStringLiteral("Kick"));
    }
};

// QTEST_MAIN builds the application and runs every private slot; the moc include is needed because
// the Q_OBJECT class lives in this source file.
QTEST_MAIN(TestFormatCommands)
#include "tst_FormatCommands.moc"
