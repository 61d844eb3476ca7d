/*
 * Tests the merge commands on the label strips. A span value in the Span attribute row makes a
 * label cover that many columns, which the strip shows as the cell's width. Each test builds a
 * layout of Points and group-space gaps, writes spans, colours or lines into the grid and recalls
 * them onto the strips. It then places the current cell or a Shift selection and runs CenterMerge,
 * CenterMergeMultiple, UnCenterMergeMultiple or Erase under a MessageBoxScript that records every
 * box. Checks cover the refusal text, undo levels taken, the dirty flag, grid spans against strip
 * widths, and the columns past the strip.
 */
#include "CurrentCellProbe.h"
#include "LabelDragTest.h"

#include "platform/MessageBoxService.h"
#include "support/MessageBoxScript.h"
#include "support/ScopedKeyboardSource.h"

#include <QTest>

namespace {

// Compared exactly with the text of the recorded boxes.
const QString GroupsTogether = QStringLiteral("Groups cannot be merged together");
const QString BesideGroupSpace = QStringLiteral("You cannot merge a patchpoint with a group space.");
const QString BetweenGroups = QStringLiteral("You cannot merge between groups");

} // namespace

class TestMergeCommands : public LabelDragTest {
    Q_OBJECT

    // The one caution box a refusal shows, or none.
    static void checkBox(const MessageBoxScript &boxes, const QString &message)
    {
        // An empty message means no box may appear. Otherwise exactly one box with that text, a
        // caution icon and only an Ok button, and not plain.
        if (message.isEmpty()) {
            QVERIFY(boxes.shown().isEmpty());
            return;
        }
        QCOMPARE(boxes.texts(), QStringList{message});
        QCOMPARE(boxes.shown().constFirst().icon, MessageBoxService::Icon::Caution);
        QCOMPARE(boxes.shown().constFirst().buttons, MessageBoxService::Buttons::Ok);
        QVERIFY(!boxes.shown().constFirst().plain);
    }

private slots:
    // Each test gets a freshly opened editor and closes it in cleanup.
    void init() { openEditor(); }
    void cleanup() { closeEditor(); }

    // Points 48: with a group space (gaps "10") the strip has columns 0 to
    // 48 with the gap at 24; without one (gaps "0") columns 0 to 47; an
    // empty gaps field reads as no group space but keeps column 48.
    void centerMergeDecides_data()
    {
        QTest::addColumn<QString>("gaps");
        QTest::addColumn<int>("spanColumn"); // a span from the file, before the command
        QTest::addColumn<QString>("span");
        QTest::addColumn<int>("column");     // the current cell
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("label");      // the label's first column afterwards
        QTest::addColumn<int>("width");      // its width on the strip
        QTest::addColumn<int>("levels");     // undo levels taken; 0 for dirty-free

        // A merge that changes the strip takes two undo levels; a refusal, an unmerge or a silent
        // no-op takes one. A "3" label under the current cell is cut to a pair. A pair starting at
        // column 11 is taken over by a merge at 10, giving width 2 at column 10.
        QTest::newRow("plain cell: merged") << "10" << 0 << "" << 10 << "" << 10 << 2 << 2;
        QTest::newRow("pair: unmerged") << "10" << 10 << "2" << 10 << "" << 10 << 1 << 1;
        QTest::newRow("covered column: the pair unmerged") << "10" << 10 << "2" << 11 << "" << 10 << 1 << 1;
        QTest::newRow("\"3\" label: made a pair") << "10" << 10 << "3" << 10 << "" << 10 << 2 << 2;
        QTest::newRow("neighbour's pair: taken over") << "10" << 11 << "2" << 10 << "" << 10 << 2 << 2;
        QTest::newRow("group space: refused") << "10" << 0 << "" << 24 << GroupsTogether << 24 << 1 << 1;
        QTest::newRow("paired group space: unmerged") << "10" << 24 << "2" << 24 << "" << 24 << 1 << 1;
        QTest::newRow("beside the group space: refused") << "10" << 0 << "" << 23 << BesideGroupSpace << 23 << 1 << 1;
        QTest::newRow("beside the group space, paired: unmerged") << "10" << 23 << "2" << 23 << "" << 23 << 1 << 1;
        QTest::newRow("last patch point: silent") << "10" << 0 << "" << 48 << "" << 48 << 1 << 1;
        QTest::newRow("no group space: the middle merges") << "0" << 0 << "" << 24 << "" << 24 << 2 << 2;
        QTest::newRow("no group space, last patch point: silent") << "0" << 0 << "" << 47 << "" << 47 << 1 << 1;
        QTest::newRow("empty gaps, column Points: silent") << "" << 0 << "" << 48 << "" << 48 << 1 << 1;
        QTest::newRow("empty gaps, Points - 1: silent") << "" << 0 << "" << 47 << "" << 47 << 1 << 1;
    }
    void centerMergeDecides()
    {
        QFETCH(QString, gaps);
        QFETCH(int, spanColumn);
        QFETCH(QString, span);
        QFETCH(int, column);
        QFETCH(QString, message);
        QFETCH(int, label);
        QFETCH(int, width);
        QFETCH(int, levels);

        layout(gaps);
        setGrid(Attribute::Span, 1, 0, spanColumn, span);
        recall();
        focus(1, 0, column);
        const ValueGrid before = e().valueGrid();
        // Width before the command at the column where the label is expected to start, for
        // deciding below whether anything changed.
        const int widthBefore = strip(1).CellWidth(0, label);
        const int level = undoLevel();
        MessageBoxScript boxes;
        e().CenterMerge();

        checkBox(boxes, message);
        QCOMPARE(undoLevel(), level + levels);
        QCOMPARE(strip(1).CellLeft(0, label), label);
        QCOMPARE(strip(1).CellWidth(0, label), width);
        // E.g. "pair: unmerged" goes from width 2 to 1 and so counts as changed. "last patch
        // point" stays 1 with no span written and is unchanged. A width-2 result counts as changed
        // when the file's span was not "2", e.g. after the "3" label was cut.
        const bool changed = widthBefore != width || (width == 2 && span != QLatin1String("2"));
        QCOMPARE(e().FileIsDirty(), changed ? 1 : 0);
        if (!changed) {
            // A command that changed nothing must leave the grid exactly as it was, with the file
            // still clean.
            QVERIFY(e().valueGrid() == before);
            return;
        }
        // Strip and grid agree, and the label is centred.
        QCOMPARE(grid(Attribute::Span, 1, 0, label), width == 2 ? QStringLiteral("2") : QString());
        QCOMPARE(grid(Attribute::Span, 1, 0, label + 1), QString());
        QCOMPARE(strip(1).CellAlignment(0, label), int(Align::Centre));
        QCOMPARE(strip(1).CellWidth(0, label + 2), 1);
        // The command leaves the current column where it was.
        QCOMPARE(currentColumn(e()), column);
    }

    // "AB" merged on jacks 10-11, then pasted on jack 24 or dragged there or
    // onto the group space: it keeps its two jacks, so it covers the group
    // space too. Chosen with a click, Ctrl+F or the unmerge of a selection
    // from it splits it with no message, in one undo step: the text stays on
    // its first column, the columns it covered are single and empty.
    void aLabelAcrossTheGroupSpaceIsSplit_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("pasted");   // else dragged
        // Column 23 is jack 24, the last before the group space at column 24.
        QTest::addColumn<int>("target");    // the column pasted or dropped on, where the label starts
        QTest::addColumn<bool>("selection"); // UnCenterMergeMultiple, else CenterMerge
        for (const int number : {1, 2}) {
            // addRow fills %d from number, giving each strip its own row name.
            QTest::addRow("strip %d, pasted on jack 24", number) << number << true << 23 << false;
            QTest::addRow("strip %d, dropped on jack 24", number) << number << false << 23 << false;
            QTest::addRow("strip %d, dropped on the group space", number) << number << false << 24 << false;
        }
        QTest::newRow("strip 1, pasted on jack 24, selection") << 1 << true << 23 << true;
        QTest::newRow("strip 2, dropped on the group space, selection") << 2 << false << 24 << true;
    }
    void aLabelAcrossTheGroupSpaceIsSplit()
    {
        QFETCH(int, number);
        QFETCH(bool, pasted);
        QFETCH(int, target);
        QFETCH(bool, selection);
        e().show();
        QVERIFY(QTest::qWaitForWindowExposed(&e()));
        // The default layout has 48 jacks with the group space at column 24.
        QCOMPARE(e().GroupSpacingLocation, 24); // 48 jacks, the group space after jack 24
        // Makes a pair on columns 9 and 10 and writes "AB" into it before it is moved.
        clickOn({number, 0, 9});
        e().CenterMerge();
        e().side(number).writeText(0, 9, QStringLiteral("AB"));
        MessageBoxScript boxes;
        if (pasted) {
            clickOn({number, 0, 9});
            e().Copy();
            clickOn({number, 0, target});
            e().Paste();
        } else {
            QVERIFY(dragLabel({number, 0, 9}, {number, 0, target}));
        }
        const auto label = [&] {
            QStringList cells;
            for (int c = target; c < target + 3; ++c)
                cells << QStringLiteral("%1/%2/%3/%4")
                             .arg(grid(Attribute::Text, number, 0, c), strip(number).Cell(0, c),
                                  grid(Attribute::Span, number, 0, c))
                             .arg(strip(number).CellWidth(0, c));
            return cells;
        };
        // Grid text / strip text / grid span / width on the strip, column by
        // column: a covered column shows its label's text.
        const QStringList across{"AB/AB/3/3", "/AB//3", "/AB//3"};
        QCOMPARE(label(), across);
        QCOMPARE(strip(number).CellLeft(0, target + 2), target);
        const ValueGrid laid = e().valueGrid();
        const int level = undoLevel();
        // Marked clean so the dirty flag below can only come from the split.
        e().document().markClean();

        // Clicks a covered column, not the label's first, to show the split still finds the label.
        clickOn({number, 0, target + 1});
        if (selection) {
            // Holds Shift for the click that extends the selection to column 30, so the strip sees
            // the modifier and sets shift to 1.
            const ScopedKeyboardSource shift(Qt::ShiftModifier);
            QTest::mouseClick(strip(number).viewport(), Qt::LeftButton, Qt::ShiftModifier, pointOf({number, 0, 30}));
            QCOMPARE(e().shift, 1);
        }
        selection ? e().UnCenterMergeMultiple() : e().CenterMerge();
        QCOMPARE(boxes.texts(), QStringList());
        // Every column ends single: text only on the first, no spans, width 1 each.
        QCOMPARE(label(), (QStringList{"AB/AB//1", "///1", "///1"}));
        QCOMPARE(undoLevel(), level + 1);
        QCOMPARE(e().FileIsDirty(), 1);

        // One recall restores the whole laid-out state, as the split took a single undo level.
        e().UndoRecallFromTempfile();
        QVERIFY(e().valueGrid() == laid);
        QCOMPARE(label(), across);
    }

    // A merge also takes the neighbour into the label's colour, in each
    // colour row, and drops the cell's divider line ("0"); the neighbour's
    // line, bold, the other text row and the other strip stay. Both undo
    // levels hold the patchbay as it was.
    void mergeCarriesColourAndDropsTheLine_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("row");
        QTest::newRow("upper strip, top row") << 1 << 0;
        QTest::newRow("lower strip, bottom row") << 2 << 1;
    }
    void mergeCarriesColourAndDropsTheLine()
    {
        QFETCH(int, side);
        QFETCH(int, row);
        layout(QStringLiteral("10"));
        const int other = 3 - side;
        // Both strips get colour codes 3/4 at column 5 and 1/0 at column 6 in their two colour
        // rows, and a line and bold on all four cells, so each change below can be told apart.
        for (int s = 1; s <= 2; ++s) {
            setGrid(Attribute::Colour, s, 0, 5, QStringLiteral("3"));
            setGrid(Attribute::Colour, s, 1, 5, QStringLiteral("4"));
            setGrid(Attribute::Colour, s, 0, 6, QStringLiteral("1"));
            setGrid(Attribute::Colour, s, 1, 6, QStringLiteral("0"));
            for (int r = 0; r < 2; ++r)
                for (int c = 5; c <= 6; ++c) {
                    setGrid(Attribute::Line, s, r, c, QStringLiteral("1"));
                    setGrid(Attribute::Bold, s, r, c, QStringLiteral("1"));
                }
        }
        recall();
        focus(side, row, 5);
        const ValueGrid before = e().valueGrid();
        e().CenterMerge();

        // Column 6 takes column 5's code in both colour rows of the merged strip only; the other
        // strip keeps its "1".
        QCOMPARE(grid(Attribute::Colour, side, 0, 6), QStringLiteral("3"));
        QCOMPARE(grid(Attribute::Colour, side, 1, 6), QStringLiteral("4"));
        QCOMPARE(grid(Attribute::Colour, other, 0, 6), QStringLiteral("1"));
        QCOMPARE(grid(Attribute::Line, side, row, 5), QStringLiteral("0"));
        QCOMPARE(strip(side).CellBorderLeft(row, 5), int(BorderCode::Default));
        // The covered column keeps nothing hidden under the pair.
        QCOMPARE(grid(Attribute::Line, side, row, 6), QString());
        QCOMPARE(grid(Attribute::Line, side, 1 - row, 5), QStringLiteral("1"));
        QCOMPARE(strip(side).CellBorderLeft(1 - row, 5), int(BorderCode::Thick));
        QCOMPARE(grid(Attribute::Bold, side, row, 6), QString());
        QCOMPARE(grid(Attribute::Span, side, row, 5), QStringLiteral("2"));
        QCOMPARE(grid(Attribute::Span, side, 1 - row, 5), QString());
        QCOMPARE(strip(other).CellWidth(row, 5), 1);
        QCOMPARE(e().FileIsDirty(), 1);

        // The second undo also succeeds and yields the same grid, so the merge left at least two
        // levels, neither holding a changed patchbay.
        QVERIFY(e().document().undo());
        QVERIFY(e().valueGrid() == before);
        QVERIFY(e().document().undo());
        QVERIFY(e().valueGrid() == before);
    }

    // No strip touched yet: a snapshot, the group-space refusals, nothing
    // more.
    void withNoStripFocusedOnlyTheSnapshotIsTaken()
    {
        layout(QStringLiteral("10"));
        recall();
        // Strip 0 means no strip has been touched.
        focus(0, 0, 10);
        const ValueGrid before = e().valueGrid();
        MessageBoxScript boxes;
        e().CenterMerge();
        e().CenterMergeMultiple();
        e().UnCenterMergeMultiple();
        // Column 24 is the group space. Only the CenterMerge there shows a box; the three commands
        // before it are silent.
        chooseCurrentColumn(e(), 24);
        e().CenterMerge();
        QCOMPARE(boxes.texts(), QStringList{GroupsTogether});
        // After the four calls the level is 4 while the grid stays unchanged and the file clean.
        QCOMPARE(undoLevel(), 4);
        QVERIFY(e().valueGrid() == before);
        QCOMPARE(e().FileIsDirty(), 0);
    }

    // Points 48, gaps "10" (gap at 24) unless given. The selection lies in
    // the anchor's row of the upper strip.
    void selectionMergeDecides_data()
    {
        // A selection whose last column lies left of its first, or reaches past a strip that
        // Points 20 made shorter, changes nothing for a merge. An unmerge past that strip still
        // clears columns 12 to 20, nine entries, the strip's last column being 20. A merge across
        // the middle with no gap writes "11" followed by ten empty spans.
        QTest::addColumn<bool>("merge"); // CenterMergeMultiple, else UnCenterMergeMultiple
        QTest::addColumn<QString>("gaps");
        QTest::addColumn<QString>("points");
        QTest::addColumn<int>("spanColumn");
        QTest::addColumn<QString>("span");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("dirty");
        QTest::addColumn<QStringList>("spans"); // the row's spans from the first column on

        const QStringList none;
        QTest::newRow("merge 10-13") << true << "10" << "48" << 0 << "" << 10 << 13 << "" << true
                                     << QStringList{"4", "", "", ""};
        QTest::newRow("merge one column") << true << "10" << "48" << 0 << "" << 10 << 10 << "" << true
                                          << QStringList{"1"};
        QTest::newRow("merge over a pair") << true << "10" << "48" << 11 << "2" << 10 << 13 << "" << true
                                           << QStringList{"4", "", "", ""};
        QTest::newRow("merge across the gap") << true << "10" << "48" << 0 << "" << 20 << 30 << BetweenGroups
                                              << false << none;
        QTest::newRow("merge across the middle, no gap") << true << "0" << "48" << 0 << "" << 20 << 30 << "" << true
                                                         << (QStringList{"11"} << QStringList(10, QString()));
        QTest::newRow("merge beside the gap") << true << "10" << "48" << 0 << "" << 23 << 23 << BesideGroupSpace
                                              << false << none;
        QTest::newRow("merge beside and over the gap") << true << "10" << "48" << 0 << "" << 23 << 25 << BetweenGroups
                                                       << false << none;
        QTest::newRow("merge on a paired gap") << true << "10" << "48" << 24 << "2" << 24 << 26 << "" << true
                                               << QStringList{""};
        QTest::newRow("merge on a \"1\" gap") << true << "10" << "48" << 24 << "1" << 24 << 26 << BetweenGroups
                                              << false << none;
        QTest::newRow("merge from the last patch point") << true << "10" << "48" << 0 << "" << 48 << 48 << ""
                                                         << false << none;
        QTest::newRow("merge from Points - 1, no gap") << true << "0" << "48" << 0 << "" << 47 << 47 << "" << false
                                                       << none;
        QTest::newRow("merge leftwards") << true << "10" << "48" << 0 << "" << 13 << 10 << "" << false << none;
        QTest::newRow("merge past the strip") << true << "10" << "20" << 0 << "" << 12 << 48 << "" << false << none;
        QTest::newRow("unmerge 10-13") << false << "10" << "48" << 11 << "2" << 10 << 13 << "" << true
                                       << QStringList{"", "", "", ""};
        QTest::newRow("unmerge beside the gap") << false << "10" << "48" << 0 << "" << 23 << 25 << BesideGroupSpace
                                                << false << none;
        QTest::newRow("unmerge on a paired gap") << false << "10" << "48" << 24 << "2" << 24 << 26 << "" << true
                                                 << QStringList{"", "", ""};
        QTest::newRow("unmerge on a \"1\" gap") << false << "10" << "48" << 24 << "1" << 24 << 26 << "" << true
                                                << QStringList{""};
        QTest::newRow("unmerge across the gap") << false << "10" << "48" << 24 << "1" << 22 << 26 << "" << true
                                                << QStringList{"", "", "", "", ""};
        QTest::newRow("unmerge from the last patch point") << false << "10" << "48" << 0 << "" << 48 << 48 << ""
                                                           << false << none;
        QTest::newRow("unmerge leftwards") << false << "10" << "48" << 11 << "2" << 13 << 10 << "" << true << none;
        QTest::newRow("unmerge past the strip") << false << "10" << "20" << 18 << "2" << 12 << 48 << "" << true
                                                << QStringList(9, QString());
    }
    void selectionMergeDecides()
    {
        QFETCH(bool, merge);
        QFETCH(QString, gaps);
        QFETCH(QString, points);
        QFETCH(int, spanColumn);
        QFETCH(QString, span);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QString, message);
        QFETCH(bool, dirty);
        QFETCH(QStringList, spans);

        layout(gaps, points);
        setGrid(Attribute::Span, 1, 0, spanColumn, span);
        recall();
        focus(1, 0, first);
        // Extends a Shift selection from the anchor at (0, first) to column last of row 0.
        extendTo(0, last);
        const ValueGrid before = e().valueGrid();
        const int columns = strip(1).ColumnCount();
        const int level = undoLevel();
        MessageBoxScript boxes;
        merge ? e().CenterMergeMultiple() : e().UnCenterMergeMultiple();

        checkBox(boxes, message);
        // Every selection command takes exactly one undo level, whether it changes anything,
        // refuses or does nothing.
        QCOMPARE(undoLevel(), level + 1);
        QCOMPARE(e().FileIsDirty(), dirty ? 1 : 0);
        // An empty spans list means the grid must be exactly as before.
        if (spans.isEmpty())
            QVERIFY(e().valueGrid() == before);
        for (int i = 0; i < spans.size(); ++i) {
            QCOMPARE(grid(Attribute::Span, 1, 0, first + i), spans[i]);
            QCOMPARE(strip(1).CellAlignment(0, first + i), int(Align::Centre));
        }
        // For a merge whose first span is a number, the strip width matches it, e.g. "4" gives
        // width 4.
        if (merge && !spans.isEmpty() && !spans.constFirst().isEmpty())
            QCOMPARE(strip(1).CellWidth(0, first), spans.constFirst().toInt());
        // Nothing past the strip, and the selection stays for the next command.
        for (int c = columns; c < ValueGrid::ColumnTotal; ++c)
            QCOMPARE(grid(Attribute::Span, 1, 0, c), before.Cell(e().side(1).gridRow(Attribute::Span, 0), c));
        QCOMPARE(strip(1).ColumnCount(), columns);
        // The selection and the current column survive the command, so the same selection can be
        // used again.
        QCOMPARE(e().shift, 1);
        QCOMPARE(e().endColumnNumber(), last);
        QCOMPARE(currentColumn(e()), first);
    }

    // Every selected column takes the first one's colour, in each colour
    // row of the selection's strip alone; the other text row keeps its
    // labels.
    void selectionMergeTakesTheFirstColour()
    {
        layout(QStringLiteral("10"));
        for (int s = 1; s <= 2; ++s) {
            setGrid(Attribute::Colour, s, 0, 10, QStringLiteral("5"));
            setGrid(Attribute::Colour, s, 1, 10, QStringLiteral("2"));
        }
        // A pair in the other text row (row 0) of the lower strip, under columns 11 and 12 of the
        // selection.
        setGrid(Attribute::Span, 2, 0, 11, QStringLiteral("2"));
        recall();
        const QStringList upper0 = gridRow(Attribute::Colour, 1, 0);
        focus(2, 1, 10);
        extendTo(1, 13);
        e().CenterMergeMultiple();

        // Columns 10 to 13 give 13 - 10 + 1 = 4.
        QCOMPARE(e().ColumnsToMerge, 4);
        QCOMPARE(strip(2).CellWidth(1, 10), 4);
        QCOMPARE(grid(Attribute::Span, 2, 1, 10), QStringLiteral("4"));
        // The row 0 pair keeps its span and width, untouched by the row 1 merge.
        QCOMPARE(strip(2).CellWidth(0, 11), 2);
        QCOMPARE(grid(Attribute::Span, 2, 0, 11), QStringLiteral("2"));
        for (int c = 11; c <= 13; ++c) {
            QCOMPARE(grid(Attribute::Colour, 2, 0, c), QStringLiteral("5"));
            QCOMPARE(grid(Attribute::Colour, 2, 1, c), QStringLiteral("2"));
        }
        // Column 14, just past the selection, gets no colour.
        QCOMPARE(grid(Attribute::Colour, 2, 0, 14), QString());
        QCOMPARE(gridRow(Attribute::Colour, 1, 0), upper0);
    }

    // A label that starts left of the selection keeps its span, as the
    // selection commands leave everything outside their columns.
    // A label the selection begins inside ends before the new label, in the
    // grid and on the screen, so that the next recall shows both.
    void aLabelLeftOfTheSelectionEndsBeforeIt()
    {
        layout(QStringLiteral("10"));
        // Span "3" at column 8 covers 8 to 10. The selection 10 to 12 starts inside it, so that
        // label is cut to 2 (columns 8 and 9) and the new label of 3 starts at 10.
        setGrid(Attribute::Span, 1, 0, 8, QStringLiteral("3"));
        recall();
        focus(1, 0, 10);
        extendTo(0, 12);
        e().CenterMergeMultiple();
        QCOMPARE(grid(Attribute::Span, 1, 0, 8), QStringLiteral("2"));
        QCOMPARE(strip(1).CellWidth(0, 8), 2);
        QCOMPARE(grid(Attribute::Span, 1, 0, 10), QStringLiteral("3"));
        QCOMPARE(strip(1).CellWidth(0, 10), 3);
        QCOMPARE(strip(1).CellLeft(0, 10), 10);
        // A fresh recall from the grid must give the same two widths as the command left on
        // screen.
        recall();
        QCOMPARE(strip(1).CellWidth(0, 8), 2);
        QCOMPARE(strip(1).CellWidth(0, 10), 3);
    }

    // Arrow keys move the current cell, not the anchor: a later Shift-click
    // selects from the anchor, and the commands work there.
    void theSelectionsOwnAnchorIsUsed_data()
    {
        QTest::addColumn<bool>("merge");
        QTest::newRow("merge") << true;
        QTest::newRow("unmerge") << false;
    }
    void theSelectionsOwnAnchorIsUsed()
    {
        QFETCH(bool, merge);
        layout(QStringLiteral("10"));
        setGrid(Attribute::Span, 1, 0, 11, QStringLiteral("2"));
        setGrid(Attribute::Span, 1, 1, 46, QStringLiteral("2"));
        recall();
        // The anchor is set at (0,10). chooseCurrentCell then moves the current cell onto the row
        // 1 pair at 46, as the arrow keys would, without moving the anchor.
        focus(1, 0, 10);
        e().chooseCurrentCell(1, 46); // moved by the keys
        extendTo(0, 13);
        MessageBoxScript boxes;
        merge ? e().CenterMergeMultiple() : e().UnCenterMergeMultiple();
        QVERIFY(boxes.shown().isEmpty());
        // The command acts on columns 10 to 13 of row 0. A merge gives width 4 there; an unmerge
        // removes the pair at 11 and leaves 10 single. The pair at (1,46) stays in both cases.
        QCOMPARE(strip(1).CellWidth(0, 10), merge ? 4 : 1);
        QCOMPARE(grid(Attribute::Span, 1, 0, 10), merge ? QStringLiteral("4") : QString());
        QCOMPARE(strip(1).CellWidth(1, 46), 2);
        QCOMPARE(grid(Attribute::Span, 1, 1, 46), QStringLiteral("2"));
        QCOMPARE(e().FileIsDirty(), 1);
    }

    // Spans from a damaged file under the current cell: nothing crashes,
    // and no command writes past the strip.
    void spansFromAFileStayInTheStrip_data()
    {
        QTest::addColumn<QString>("span");
        // Negative, zero, a word, a span far past the strip, a value past int range and a number
        // in exponent form.
        for (const char *span : {"-3", "0", "abc", "99", "2147483648", "1e300"})
            QTest::newRow(span) << QString::fromLatin1(span);
    }
    void spansFromAFileStayInTheStrip()
    {
        QFETCH(QString, span);
        // Gaps "0" means no group space, so column 45 lies just below the strip's last columns.
        layout(QStringLiteral("0"));
        setGrid(Attribute::Span, 1, 0, 45, span);
        recall();
        const int columns = strip(1).ColumnCount();
        QStringList outside;
        // Records span and colour for every column past the strip, to prove afterwards that no
        // command wrote there.
        for (int c = columns; c < ValueGrid::ColumnTotal; ++c)
            outside << grid(Attribute::Span, 1, 0, c) << grid(Attribute::Colour, 1, 0, c);
        MessageBoxScript boxes;
        focus(1, 0, 45);
        e().CenterMerge();
        // Whatever the stored value, CenterMerge at column 45 ends with a plain pair of width 2.
        QCOMPARE(strip(1).CellWidth(0, 45), 2);
        focus(1, 0, 45);
        // The selection 45 to 48 reaches past the strip's last column; merge then unmerge leaves
        // column 45 single.
        extendTo(0, 48);
        e().CenterMergeMultiple();
        e().UnCenterMergeMultiple();
        QCOMPARE(strip(1).CellWidth(0, 45), 1);
        QVERIFY(boxes.shown().isEmpty());
        QStringList after;
        for (int c = columns; c < ValueGrid::ColumnTotal; ++c)
            after << grid(Attribute::Span, 1, 0, c) << grid(Attribute::Colour, 1, 0, c);
        QCOMPARE(after, outside);
        QCOMPARE(strip(1).ColumnCount(), columns);
    }

    // An edit left open in a strip is ended first, in its own cell.
    void anOpenEditIsEndedFirst_data()
    {
        QTest::addColumn<int>("command");
        QTest::newRow("CenterMerge") << 0;
        QTest::newRow("Erase") << 1;
        QTest::newRow("CenterMergeMultiple") << 2;
        QTest::newRow("UnCenterMergeMultiple") << 3;
    }
    void anOpenEditIsEndedFirst()
    {
        QFETCH(int, command);
        layout(QStringLiteral("10"));
        focus(1, 0, 5);
        extendTo(0, 7);
        // Opens an edit at (1,0,5) and types "Snare" without ending it, before each command runs
        // on the selection 5 to 7.
        QVERIFY(openEdit(1, 0, 5, QStringLiteral("Snare")));
        switch (command) {
        case 0: e().CenterMerge(); break;
        case 1: e().Erase(); break;
        case 2: e().CenterMergeMultiple(); break;
        default: e().UnCenterMergeMultiple(); break;
        }
        // The edit is closed and its text reached column 5 of the strip.
        QVERIFY(!editOpen(1));
        QCOMPARE(strip(1).Cell(0, 5), QStringLiteral("Snare"));
    }
};

// Builds a main() that runs every private slot of this class as a test.
QTEST_MAIN(TestMergeCommands)
#include "tst_MergeCommands.moc"
