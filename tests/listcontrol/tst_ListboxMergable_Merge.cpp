/*
 * Tests for merged-cell blocks in a list grid: merging a rectangle, refusing bad ones, one block
 * taking in another, dissolving blocks, sending cell properties and borders to a block, moving
 * blocks as rows come and go, selection, navigation, tree rules and sorting. Each test builds a
 * TestGrid of the given rows and columns, whose cells start with "row,column" text, so the
 * anchor's text shows where a block's text came from. Refusals are checked by comparing snapshot()
 * before and after. brokenBlockRule() returning an empty string is the sign that the block model
 * is still whole.
 */
#include "BlockInvariants.h"
#include "GridFixture.h"

#include "core/Exceptions.h"

#include <QSet>
#include <QTest>

using namespace ListboxModule;

// Each private slot is a test. A slot ending in _data supplies named rows that the slot of the
// same name reads with QFETCH, running once per row.
class tst_ListboxMergable_Merge : public QObject {
    Q_OBJECT
private slots:
    // A fresh grid has no current row or column (-1), no selected blocks, no open edit and no drag
    // timer.
    void newGrid()
    {
        TestGrid g(2, 4);
        QCOMPARE(g.CurrentRow, -1);
        QCOMPARE(g.CurrentColumn, -1);
        QVERIFY(g.SelectedBlockList().empty());
        QCOMPARE(g.EditingState(), EditStatus::NotEditing);
        QVERIFY(!g.DragTimer());
    }

    // Every row runs on a 2 x 49 grid. "one column too many" asks for columns 47 to 49, and 47 + 3
    // = 50 is past the 49 columns. The two huge spans expect a refusal even though 3 + 2147483647
    // and 1 + 2147483647 do not fit in an int.
    void mergeBounds_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("accepted");
        // A 2 x 49 strip, like a label strip.
        QTest::newRow("exact fit") << 0 << 0 << 2 << 49 << true;
        QTest::newRow("last cell") << 1 << 48 << 1 << 1 << true;
        QTest::newRow("one row too many") << 1 << 0 << 2 << 1 << false;
        QTest::newRow("one column too many") << 0 << 47 << 1 << 3 << false;
        QTest::newRow("zero rows") << 0 << 0 << 0 << 2 << false;
        QTest::newRow("zero columns") << 0 << 0 << 1 << 0 << false;
        QTest::newRow("negative row") << -1 << 0 << 1 << 2 << false;
        QTest::newRow("negative column") << 0 << -1 << 1 << 2 << false;
        QTest::newRow("negative span") << 0 << 3 << 1 << -2 << false;
        QTest::newRow("span from a damaged file") << 0 << 3 << 1 << 2147483647 << false;
        QTest::newRow("huge row span") << 1 << 0 << 2147483647 << 1 << false;
    }

    // An accepted rectangle is looked up through its bottom-right cell, which must answer a block
    // anchored at the named row with the asked spans. For "exact fit" that cell is (1, 48). A
    // refused one must throw OutOfBoundsException with the exact message and leave the list as it
    // was.
    void mergeBounds()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(bool, accepted);
        TestGrid g(2, 49);
        const QStringList before = snapshot(g);
        if (accepted) {
            g.MergeCells(row, column, rows, columns);
            // Looking up the far corner, not the anchor, proves the block covers the whole
            // rectangle.
            auto b = g.block(row + rows - 1, column + columns - 1);
            QVERIFY(b);
            QCOMPARE(b->TopRow, row);
            QCOMPARE(b->Rows, rows);
            QCOMPARE(b->Columns, columns);
            return;
        }
        try {
            g.MergeCells(row, column, rows, columns);
            // Reached only if MergeCells returned without throwing.
            QFAIL("the merge was accepted");
        } catch (const OutOfBoundsException &e) {
            QCOMPARE(e.message(), QStringLiteral("MergeCells: Merged Area too big"));
        }
        QCOMPARE(snapshot(g), before);
    }

    // The tag and alignment are set on the anchor before the merge, so every covered cell must
    // read them back through the block.
    void mergeRectangle()
    {
        TestGrid g(6, 6);
        g.setCellTag(1, 2, ListTag(QStringLiteral("user")));
        g.setCellAlignment(1, 2, 2);
        g.MergeCells(1, 2, 3, 3);
        auto b = g.block(1, 2);
        QVERIFY(b);
        QCOMPARE(b->LastRow(), 3);
        QCOMPARE(b->LastColumn(), 4);
        for (int r = 1; r <= 3; ++r)
            for (int c = 2; c <= 4; ++c) {
                // All nine cells of rows 1-3, columns 2-4 share one block object and read the
                // anchor's text "1,2".
                QVERIFY(g.block(r, c) == b);
                QCOMPARE(g.Cell(r, c), QStringLiteral("1,2"));
                QCOMPARE(g.CellTag(r, c).value().toString(), QStringLiteral("user"));
                QCOMPARE(g.CellAlignment(r, c), 2);
                // Covered cells store no text of their own and have their stored type set to 1.
                if (r != 1 || c != 2) {
                    QCOMPARE(g.stored(r, c), QString());
                    QCOMPARE(g.storedType(r, c), 1);
                }
                // Inner sides carry no line.
                if (r < 3)
                    QCOMPARE(g.storedBottom(r, c), 1);
                if (r > 1)
                    QCOMPARE(g.storedTop(r, c), 1);
                if (c < 4)
                    QCOMPARE(g.storedRight(r, c), 1);
                if (c > 2)
                    QCOMPARE(g.storedLeft(r, c), 1);
            }
        // Cells just outside the rectangle on each side keep their own text and belong to no
        // block.
        QCOMPARE(g.stored(0, 2), QStringLiteral("0,2"));
        QVERIFY(!g.block(0, 2) && !g.block(4, 2) && !g.block(2, 1) && !g.block(2, 5));
        QCOMPARE(brokenBlockRule(g), QString());

        // CellInfo on any covered cell reports the whole block: (3, 4) gives top 1, left 2 and a 3
        // x 3 size. A plain cell reports itself as 1 x 1.
        const ListboxModule::CellInfo info = g.CellInfo(3, 4);
        QCOMPARE(info.TopRow, 1);
        QCOMPARE(info.LeftColumn, 2);
        QCOMPARE(info.Rows, 3);
        QCOMPARE(info.Columns, 3);
        const ListboxModule::CellInfo plain = g.CellInfo(4, 5);
        QCOMPARE(plain.TopRow, 4);
        QCOMPARE(plain.LeftColumn, 5);
        QCOMPARE(plain.Rows, 1);
        QCOMPARE(plain.Columns, 1);
        // CellTop and CellLeft give the anchor, while CellWidth and CellHeight give the block's
        // column and row counts. A plain cell such as (5, 0) gives its own row and a width of 1.
        QCOMPARE(g.CellTop(3, 4), 1);
        QCOMPARE(g.CellLeft(3, 4), 2);
        QCOMPARE(g.CellWidth(3, 4), 3);
        QCOMPARE(g.CellHeight(3, 4), 3);
        QCOMPARE(g.CellTop(5, 0), 5);
        QCOMPARE(g.CellWidth(5, 0), 1);
    }

    // A 1 x 1 merge still makes a block. It has no inner sides, so the left code 4 set before
    // stays, and the right side keeps 0.
    void mergeSingleCellKeepsStyle()
    {
        TestGrid g(2, 4);
        g.setCellBorderLeft(0, 1, 1, 1, 4);
        g.MergeCells(0, 1, 1, 1);
        QVERIFY(g.block(0, 1));
        QCOMPARE(g.Cell(0, 1), QStringLiteral("0,1"));
        QCOMPARE(g.storedLeft(0, 1), 4);
        QCOMPARE(g.storedRight(0, 1), 0);
    }

    void edgesTakeTheCornersCodes()
    {
        // The Listbox:: qualified calls use the base class's one-cell setters, so each code sits
        // on a single corner cell before the merge.
        TestGrid g(4, 4);
        g.Listbox::setCellBorderLeft(1, 1, 4);
        g.Listbox::setCellBorderTop(1, 1, 3);
        g.Listbox::setCellBorderRight(1, 2, 5);
        g.Listbox::setCellBorderBottom(2, 1, 4);
        // Merging rows 1-2, columns 1-2 spreads each corner's code along its edge: the left code 4
        // reaches (2,1), the top 3 reaches (1,2), the right 5 reaches (2,2), and the bottom 4 set
        // on (2,1) reaches (2,2).
        g.MergeCells(1, 1, 2, 2);
        QCOMPARE(g.storedLeft(2, 1), 4);
        QCOMPARE(g.storedTop(1, 2), 3);
        QCOMPARE(g.storedRight(2, 2), 5);
        QCOMPARE(g.storedBottom(2, 2), 4);
    }

    void absorbOverlappingBlock()
    {
        TestGrid g(4, 6);
        g.MergeCells(1, 3, 2, 2); // rows 1-2, columns 3-4
        auto old = g.block(1, 3);
        // Selecting row 1 selects the block that lies on it, which gives one selected block.
        g.setListIndex(1);
        QCOMPARE(g.SelectedBlockList().size(), size_t(1));
        // The new 1 x 2 rectangle at (1,2) covers (1,3), which lies in the old block. The result
        // is the bounding rectangle: rows 1-2, columns 2-4, so 2 rows by 3 columns.
        g.MergeCells(1, 2, 1, 2); // reaches into the old block
        auto b = g.block(1, 2);
        QVERIFY(b && b != old);
        QCOMPARE(b->TopRow, 1);
        QCOMPARE(b->LeftColumn, 2);
        QCOMPARE(b->Rows, 2);
        QCOMPARE(b->Columns, 3);
        QCOMPARE(g.Cell(2, 4), QStringLiteral("1,2"));
        // The old block is gone, and its selection went with it. Each of the two rows lists
        // exactly one block.
        QVERIFY(g.SelectedBlockList().empty());
        for (int r = 1; r <= 2; ++r)
            QCOMPARE(g.record(r)->MergedBlocks.size(), size_t(1));
        QCOMPARE(brokenBlockRule(g), QString());
    }

    void absorptionMovesTheCorner()
    {
        TestGrid g(4, 6);
        // A 2 x 2 block anchored at (0,0), whose alignment 3 is set after the merge through the
        // anchor.
        g.MergeCells(0, 0, 2, 2);
        g.setCellAlignment(0, 0, 3);
        // Named cell (1, 1) is a covered cell: the new block's corner is (0, 0).
        g.MergeCells(1, 1, 1, 3);
        // The bounding rectangle of rows 0-1, columns 0-3 is anchored at (0,0). Its text and
        // alignment now reach (1,3), and (1,1) still stores nothing.
        auto b = g.block(0, 0);
        QVERIFY(b);
        QCOMPARE(b->Rows, 2);
        QCOMPARE(b->Columns, 4);
        QCOMPARE(g.stored(0, 0), QStringLiteral("0,0"));
        QCOMPARE(g.stored(1, 1), QString());
        QCOMPARE(g.CellAlignment(1, 3), 3);
        QCOMPARE(brokenBlockRule(g), QString());
    }

    void unmergeOne()
    {
        TestGrid g(4, 6);
        g.setCellTag(1, 1, ListTag(7));
        g.setCellType(1, 1, 3);
        // The block covers rows 1-2, columns 1-3, with tag 7 and type 3 on the anchor.
        g.MergeCells(1, 1, 2, 3);
        g.UnMergeCells(2, 3); // any cell names the block
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= 3; ++c) {
                QVERIFY(!g.block(r, c));
                // Freed cells other than the anchor go back to type 0 and empty text. Inner left
                // and top sides become 0 and inner right sides 1.
                if (r != 1 || c != 1) {
                    QCOMPARE(g.storedType(r, c), 0);
                    QCOMPARE(g.stored(r, c), QString());
                }
                if (c > 1)
                    QCOMPARE(g.storedLeft(r, c), 0);
                if (r > 1)
                    QCOMPARE(g.storedTop(r, c), 0);
                if (c < 3)
                    QCOMPARE(g.storedRight(r, c), 1);
            }
        // The anchor keeps its text, type and tag, and row 1's MergedBlocks list is emptied.
        QCOMPARE(g.Cell(1, 1), QStringLiteral("1,1"));
        QCOMPARE(g.CellType(1, 1), 3);
        QCOMPARE(g.CellTag(1, 1).value().toInt(), 7);
        QVERIFY(g.record(1)->MergedBlocks.empty());
        // Neither call should throw: (0,0) is in no block and row 10 is past the list.
        g.UnMergeCells(0, 0); // no block: nothing
        g.UnMergeCells(10, 0); // past the rows: nothing
    }

    void unmergeAll()
    {
        TestGrid g(2, 8);
        g.MergeCells(0, 0, 1, 2);
        g.MergeCells(1, 2, 1, 3);
        // The third block covers columns 6-7, so dissolving all blocks must also reach the last
        // column.
        g.MergeCells(0, 6, 2, 2); // reaches the last column
        g.UnMergeCells(-1, -1);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 8; ++c)
                QVERIFY(!g.block(r, c));
    }

    void unmergeKeepingTags()
    {
        TestGrid g(3, 3);
        g.MergeCells(0, 0, 3, 1);
        auto b = g.block(0, 0);
        int asked = 0;
        // The callback counts its calls and clears deleteTags each time.
        b->DeleteOnUnmerge = [&](bool &deleteTags) {
            ++asked;
            deleteTags = false;
        };
        // Dissolving column 0 of a 3-row block calls the callback three times. Afterwards row 2
        // still answers the same block, while row 1's block list is empty.
        g.UnMergeCells(-1, 0);
        QCOMPARE(asked, 3); // met again on each row
        QVERIFY(g.block(2, 0) == b);
        QVERIFY(g.record(1)->MergedBlocks.empty());
    }

    void redirection()
    {
        TestGrid g(6, 6);
        g.MergeCells(1, 2, 3, 3);
        // Text written on covered cell (3,4) is stored at the anchor (1,2) and read back from
        // every covered cell.
        g.setCell(3, 4, QStringLiteral("A"));
        QCOMPARE(g.stored(1, 2), QStringLiteral("A"));
        QCOMPARE(g.Cell(2, 3), QStringLiteral("A"));
        // Each property is set through a different covered cell, and the loop below expects every
        // cell of the block to read all of them.
        g.setCellAlignment(2, 3, 2);
        g.setCellAlignmentOffset(3, 3, 5);
        g.setCellBold(3, 2, true);
        g.setCellItalic(2, 2, true);
        g.setCellUnderline(2, 4, true);
        g.setCellType(3, 4, 3);
        g.setCellState(2, 2, 1);
        for (int r = 1; r <= 3; ++r)
            for (int c = 2; c <= 4; ++c) {
                QCOMPARE(g.CellAlignment(r, c), 2);
                QCOMPARE(g.CellAlignmentOffset(r, c), 5);
                QVERIFY(g.CellBold(r, c));
                QVERIFY(g.CellItalic(r, c));
                QVERIFY(g.CellUnderline(r, c));
                QCOMPARE(g.CellType(r, c), 3);
                QCOMPARE(g.CellState(r, c), 1);
                QVERIFY(g.CellCheck(r, c));
            }
        // The bold written through a covered cell never landed on that cell's own storage.
        QVERIFY(!g.storedBold(2, 3));
        // A whole column makes no lookup: the covered cells change themselves.
        g.setCellBold(-1, 3, false);
        // The column-wide write leaves the covered cell's stored flag false, and CellBold still
        // reads true from the anchor.
        QVERIFY(!g.storedBold(2, 3) && g.CellBold(2, 3));
        // Rows past the list find no block.
        QCOMPARE(g.RealCellTag(6, 0).isNil(), true);
        // A plain value written on a covered cell is the block's one user tag.
        g.setCellTag(3, 3, ListTag(QStringLiteral("t")));
        QCOMPARE(g.CellTag(1, 2).value().toString(), QStringLiteral("t"));
    }

    // Each row gives a side, the setter's row, column, rows and columns, and the (column, row)
    // points expected to receive code 4 on a block covering rows 1-3, columns 2-4. An edge cell or
    // the anchor writes the whole edge; other cells write nothing. In "left, range crossing the
    // edge", row 2, columns 0-4 writes plain cells 0 and 1, the block's left edge at column 2
    // across rows 1-3, and nothing on inner columns 3 and 4.
    void borders_data()
    {
        QTest::addColumn<QString>("side");
        QTest::addColumn<QList<int>>("args"); // row, column, rows, columns
        QTest::addColumn<QList<QPoint>>("written"); // (column, row) pairs given the code
        // The block covers rows 1-3, columns 2-4.
        using P = QPoint;
        QTest::newRow("left, edge cell") << "left" << QList<int>{2, 2, 1, 1} << QList<P>{P(2, 1), P(2, 2), P(2, 3)};
        QTest::newRow("left, inner cell") << "left" << QList<int>{2, 3, 1, 1} << QList<P>{};
        QTest::newRow("right, anchor") << "right" << QList<int>{1, 2, 1, 1} << QList<P>{P(4, 1), P(4, 2), P(4, 3)};
        QTest::newRow("right, edge cell") << "right" << QList<int>{3, 4, 1, 1} << QList<P>{P(4, 1), P(4, 2), P(4, 3)};
        QTest::newRow("right, other cell") << "right" << QList<int>{2, 2, 1, 1} << QList<P>{};
        QTest::newRow("top, edge cell") << "top" << QList<int>{1, 4, 1, 1} << QList<P>{P(2, 1), P(3, 1), P(4, 1)};
        QTest::newRow("bottom, anchor") << "bottom" << QList<int>{1, 2, 1, 1} << QList<P>{P(2, 3), P(3, 3), P(4, 3)};
        QTest::newRow("bottom, inner cell") << "bottom" << QList<int>{2, 3, 1, 1} << QList<P>{};
        QTest::newRow("left, range crossing the edge")
            << "left" << QList<int>{2, 0, 1, 5} << QList<P>{P(0, 2), P(1, 2), P(2, 1), P(2, 2), P(2, 3)};
        QTest::newRow("right, range short of the edge") << "right" << QList<int>{1, 2, 1, 2} << QList<P>{};
    }

    // Records every cell's code for the side, applies code 4, then requires 4 exactly at the
    // listed points and the recorded value everywhere else.
    void borders()
    {
        QFETCH(QString, side);
        QFETCH(QList<int>, args);
        QFETCH(QList<QPoint>, written);
        TestGrid g(6, 6);
        g.MergeCells(1, 2, 3, 3);
        auto read = [&](int r, int c) {
            if (side == QLatin1String("left"))
                return g.storedLeft(r, c);
            if (side == QLatin1String("right"))
                return g.storedRight(r, c);
            if (side == QLatin1String("top"))
                return g.storedTop(r, c);
            return g.storedBottom(r, c);
        };
        QMap<QPair<int, int>, int> before;
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c)
                before.insert(qMakePair(r, c), read(r, c));
        if (side == QLatin1String("left"))
            g.setCellBorderLeft(args[0], args[1], args[2], args[3], 4);
        else if (side == QLatin1String("right"))
            g.setCellBorderRight(args[0], args[1], args[2], args[3], 4);
        else if (side == QLatin1String("top"))
            g.setCellBorderTop(args[0], args[1], args[2], args[3], 4);
        else
            g.setCellBorderBottom(args[0], args[1], args[2], args[3], 4);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c) {
                const bool expected = written.contains(QPoint(c, r));
                QCOMPARE(read(r, c), expected ? 4 : before.value(qMakePair(r, c)));
            }
    }

    // The getters read a block's edge from any cell: the left code 4 written through (2,2) is read
    // at (3,4), and the right 5 written through the anchor is read at (3,2).
    void borderGettersReadTheEdges()
    {
        TestGrid g(6, 6);
        g.MergeCells(1, 2, 3, 3);
        g.setCellBorderLeft(2, 2, 1, 1, 4);
        g.setCellBorderRight(1, 2, 1, 1, 5);
        g.setCellBorderBottom(1, 2, 1, 1, 3);
        QCOMPARE(g.CellBorderLeft(3, 4), 4);
        QCOMPARE(g.CellBorderRight(3, 2), 5);
        QCOMPARE(g.CellBorderBottom(1, 3), 3);
        // A whole-list range writes each edge cell once and ends the same.
        TestGrid h(6, 6);
        h.MergeCells(1, 2, 3, 3);
        // Writing the left side over the whole 6 x 6 list gives 4 to every cell except the inner
        // cells of rows 1-3, columns 3-4, which keep 1.
        h.setCellBorderLeft(0, 0, 6, 6, 4);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c) {
                const bool inner = r >= 1 && r <= 3 && c > 2 && c <= 4;
                QCOMPARE(h.storedLeft(r, c), inner ? 1 : 4);
            }
    }

    // The columns give the block's top and row count at column 1 (two columns wide), the row
    // removed, and the expected new top and row count. With a block on rows 2-4, removing row 3
    // leaves rows 2-3 (top 2, 2 rows). With a block on rows 3-4, removing row 0 moves it to rows
    // 2-3.
    void removeRows_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("newTop");
        QTest::addColumn<int>("newRows");
        QTest::newRow("top row of three") << 2 << 3 << 2 << 2 << 2;
        QTest::newRow("middle row") << 2 << 3 << 3 << 2 << 2;
        QTest::newRow("bottom row of two") << 2 << 2 << 3 << 2 << 1;
        QTest::newRow("row above") << 3 << 2 << 0 << 2 << 2;
        QTest::newRow("row below") << 1 << 2 << 4 << 1 << 2;
    }

    void removeRows()
    {
        QFETCH(int, top);
        QFETCH(int, rows);
        QFETCH(int, removed);
        QFETCH(int, newTop);
        QFETCH(int, newRows);
        TestGrid g(6, 4);
        // Bold, alignment, a top code on the first row and a bottom code on the last row are set
        // before the merge, so they must survive whichever row goes.
        g.setCellBold(top, 1, true);
        g.setCellAlignment(top, 1, 3);
        g.Listbox::setCellBorderTop(top, 1, 4);
        g.Listbox::setCellBorderBottom(top + rows - 1, 1, 5);
        g.MergeCells(top, 1, rows, 2);
        auto b = g.block(top, 1);
        g.RemoveRow(removed);
        QCOMPARE(b->TopRow, newTop);
        QCOMPARE(b->Rows, newRows);
        QCOMPARE(g.ListCount(), 5);
        QVERIFY(g.block(newTop, 1) == b);
        // Even when the anchor's own row is removed, the new top still holds the original anchor
        // text "top,1".
        QCOMPARE(g.stored(newTop, 1), QStringLiteral("%1,1").arg(top));
        QVERIFY(g.CellBold(newTop, 1));
        QCOMPARE(g.CellAlignment(newTop, 2), 3);
        QCOMPARE(g.storedTop(newTop, 2), 4);
        QCOMPARE(g.storedBottom(b->LastRow(), 2), 5);
        QCOMPARE(brokenBlockRule(g), QString());
    }

    void removeRowWithOneRowBlocks()
    {
        TestGrid g(3, 6);
        g.MergeCells(1, 0, 1, 2);
        g.MergeCells(1, 3, 1, 2);
        // Row 1 holds two one-row blocks and the top of a two-row block in column 5, so selecting
        // it selects all three.
        g.MergeCells(1, 5, 2, 1); // a taller block starting at the row
        g.setListIndex(1);
        QCOMPARE(g.SelectedBlockList().size(), size_t(3));
        auto tall = g.block(1, 5);
        // Removing row 1 ends the one-row blocks. The tall block shrinks to one row, at the new
        // row 1 (formerly row 2), which now stores the anchor text "1,5".
        g.RemoveRow(1);
        // The selected row is gone, so no block counts as selected any more.
        QVERIFY(g.SelectedBlockList().empty());
        QVERIFY(!tall->isSelected);
        QVERIFY(g.block(1, 5) == tall);
        QCOMPARE(tall->TopRow, 1);
        QCOMPARE(tall->Rows, 1);
        QCOMPARE(g.stored(1, 5), QStringLiteral("1,5"));
        QVERIFY(!g.block(1, 0));
        QCOMPARE(brokenBlockRule(g), QString());
    }

    // The block covers rows 2-4. An insert at 3 lands inside it, so it grows to 4 rows. An insert
    // at its top row or above pushes it down to start at 3.
    void insertRows_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("newTop");
        QTest::addColumn<int>("newRows");
        // The block covers rows 2-4.
        QTest::newRow("inside") << 3 << 2 << 4;
        QTest::newRow("at its top row") << 2 << 3 << 3;
        QTest::newRow("at row 0") << 0 << 3 << 3;
        QTest::newRow("below") << 5 << 2 << 3;
        // A row before the first lands at row 0, one past the end at the end.
        QTest::newRow("before row 0") << -1 << 3 << 3;
        QTest::newRow("past the end") << 9 << 2 << 3;
    }

    void insertRows()
    {
        QFETCH(int, at);
        QFETCH(int, newTop);
        QFETCH(int, newRows);
        TestGrid g(7, 4);
        g.MergeCells(2, 1, 3, 2);
        auto b = g.block(2, 1);
        g.InsertRow(at, QStringLiteral("new"));
        QCOMPARE(b->TopRow, newTop);
        QCOMPARE(b->Rows, newRows);
        QCOMPARE(g.stored(newTop, 1), QStringLiteral("2,1"));
        QVERIFY(g.block(newTop, 1) == b);
        // A row inserted inside the block becomes a covered cell: type 1, with inner sides at code
        // 1.
        if (newRows == 4) {
            QVERIFY(g.block(at, 1) == b && g.block(at, 2) == b);
            QCOMPARE(g.storedType(at, 2), 1);
            QCOMPARE(g.storedTop(at, 1), 1);
            QCOMPARE(g.storedLeft(at, 2), 1);
            QCOMPARE(g.storedRight(at, 1), 1);
        }
        QCOMPARE(brokenBlockRule(g), QString());
        // A row added at the end is below the block and leaves it as it is.
        g.AddRow(QStringLiteral("end"));
        QCOMPARE(b->TopRow, newTop);
        QCOMPARE(b->Rows, newRows);
        // A folder row moves the block the same way.
        g.InsertFolder(at, QStringLiteral("folder"));
        // The folder lands at max(at, 0), so the block moves down only if that row is at or above
        // its top. For "past the end" 9 > 2 and the top stays 2; for "at its top row" 2 <= 3 moves
        // it to 4.
        QCOMPARE(b->TopRow, std::max(at, 0) <= newTop ? newTop + 1 : newTop);
        QCOMPARE(brokenBlockRule(g), QString());
    }

    void removingARowThatIsNotThereMovesNothing()
    {
        TestGrid g(4, 3);
        g.MergeCells(2, 0, 2, 2);
        // Both rows lie outside the 4-row list, so each call must throw OutOfBoundsException and
        // leave the block at rows 2-3.
        QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, g.RemoveRow(-3));
        QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, g.RemoveRow(4));
        QCOMPARE(g.block(2, 0)->TopRow, 2);
        QCOMPARE(g.block(2, 0)->Rows, 2);
    }

    void deleteAllRowsEmptiesSelection()
    {
        TestGrid g(2, 4);
        g.MergeCells(0, 0, 2, 2);
        // Selecting row 0 selects the block. Deleting every row must also empty the selected block
        // list.
        g.setListIndex(0);
        QCOMPARE(g.SelectedBlockList().size(), size_t(1));
        g.DeleteAllRows();
        QVERIFY(g.SelectedBlockList().empty());
        QCOMPARE(g.ListCount(), 0);
    }

    void selectionFollowsRows()
    {
        TestGrid g(10, 6);
        g.MergeCells(4, 2, 2, 3);
        auto b = g.block(4, 2);
        int changes = 0;
        g.handlers.Change = [&] { ++changes; };
        // Row 5 is the block's second row. Selecting it selects the block and its cells, such as
        // (4,3), and fires Change once.
        g.setListIndex(5);
        QVERIFY(b->isSelected);
        QVERIFY(g.SelectedCell(4, 3));
        QCOMPARE(changes, 1);
        // Moving to row 9, outside the block, clears its selection, and only plain cells of row 9
        // count as selected.
        g.setListIndex(9);
        QVERIFY(!b->isSelected);
        QVERIFY(g.SelectedBlockList().empty());
        QVERIFY(!g.SelectedCell(4, 3));
        QVERIFY(g.SelectedCell(9, 0));
    }

    // Directions 0-3 are right, left, up and down; the result is a column for left and right and a
    // row for up and down. From (5,3) in a block covering rows 4-5, columns 2-4, right gives
    // column 5, left 1, up row 3 and down row 6. A plain cell at (9,0) gets its plain neighbours,
    // including -1 and 10 outside the grid.
    void nextCell_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("expected");
        QTest::newRow("block right") << 5 << 3 << 0 << 5;
        QTest::newRow("block left") << 5 << 3 << 1 << 1;
        QTest::newRow("block up") << 5 << 3 << 2 << 3;
        QTest::newRow("block down") << 5 << 3 << 3 << 6;
        QTest::newRow("plain right") << 9 << 0 << 0 << 1;
        QTest::newRow("plain left") << 9 << 0 << 1 << -1;
        QTest::newRow("plain up") << 9 << 0 << 2 << 8;
        QTest::newRow("plain down") << 9 << 0 << 3 << 10;
    }

    void nextCell()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, direction);
        QFETCH(int, expected);
        TestGrid g(10, 6);
        g.MergeCells(4, 2, 2, 3);
        QCOMPARE(g.NextCell(row, column, direction, true), expected);
        // Direction 4 is outside 0-3, and with the last argument false the call must throw
        // OutOfBoundsException.
        QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, g.NextCell(row, column, 4, false));
    }

    void treeChecksRefuseBeforeChanging()
    {
        // Rows are: folder 0, "a" 1, a child at indent 1 as row 2, and "x" 3.
        TestGrid g(0, 3);
        g.setHierarchical(true);
        g.AddFolder(QStringLiteral("folder"));
        g.AddRow(QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        g.InsertRow(2, QStringLiteral("child"), 1);
        g.AddRow(QStringList{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
        const QStringList before = snapshot(g);
        try {
            // Rows 1-2 sit at indents 0 and 1, so the merge must throw TypeMismatchException and
            // leave the list and row 1 unchanged.
            g.MergeCells(1, 0, 2, 2); // rows at indent 0 and 1
            QFAIL("the merge was accepted");
        } catch (const TypeMismatchException &e) {
            QCOMPARE(e.message(), QStringLiteral("MergeCells: Can not merge cells with incompatable Indent levels"));
        }
        QCOMPARE(snapshot(g), before);
        QVERIFY(!g.block(1, 0));
    }

    // The folder is row 1 of four rows. A row gives the size of a block placed on the folder
    // before rows 0-2, columns 0-1 are merged. {1,2} and {1,3} reach only row 1 and are refused;
    // {2,1} reaches row 2 and is accepted.
    void internalFolderRefused_data()
    {
        QTest::addColumn<QList<int>>("folderBlock"); // rows, columns of a block on the folder row; empty: none
        QTest::addColumn<bool>("refused");
        QTest::newRow("folder without blocks") << QList<int>{} << false;
        QTest::newRow("folder block inside the new block") << QList<int>{1, 2} << true;
        QTest::newRow("folder block across the new block's columns") << QList<int>{1, 3} << true;
        QTest::newRow("folder block reaching the last row") << QList<int>{2, 1} << false;
    }

    // A folder row may join a block below its top only when its own blocks,
    // those the new block takes in included, reach the new block's last row.
    void internalFolderRefused()
    {
        QFETCH(QList<int>, folderBlock);
        QFETCH(bool, refused);
        TestGrid g(0, 3);
        g.setHierarchical(true);
        g.AddRow(QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        g.AddFolder(QStringLiteral("folder"));
        g.AddRow(QStringList{QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f")});
        g.AddRow(QStringList{QStringLiteral("g"), QStringLiteral("h"), QStringLiteral("i")});
        if (!folderBlock.isEmpty())
            g.MergeCells(1, 0, folderBlock[0], folderBlock[1]);
        const QStringList before = snapshot(g);
        QString raised;
        try {
            // The folder at row 1 lies below this block's top row 0.
            g.MergeCells(0, 0, 3, 2);
        } catch (const TypeMismatchException &e) {
            raised = e.message();
        }
        if (refused) {
            QCOMPARE(raised, QStringLiteral("MergeCells: Can Not Merge an Internal Folder"));
            QCOMPARE(snapshot(g), before);
        } else {
            QCOMPARE(raised, QString());
            // When accepted, one block covers from (0,0) to (2,1) and keeps its top at row 0.
            QVERIFY(g.block(0, 0) && g.block(0, 0) == g.block(2, 1));
            QCOMPARE(g.block(0, 0)->TopRow, 0);
        }
    }

    void compareRowsReportsBlocks()
    {
        TestGrid g(3, 4);
        g.MergeCells(0, 0, 1, 3);
        g.MergeCells(1, 1, 1, 2);
        QSet<QString> seen;
        // The handler reports every row as 0 or -1 with its column, the flags and the sort column,
        // and answers "equal".
        g.handlers.CompareRows = [&](int r1, int c1, int r2, int c2, int flags, int column, int &result) {
            // Identify the rows by their blocks: row 0 starts at column 0, row 1 at 1.
            seen << QStringLiteral("%1:%2/%3:%4 f%5 c%6").arg(r1 < 0 ? -1 : 0).arg(c1).arg(r2 < 0 ? -1 : 0).arg(c2).arg(flags).arg(column);
            result = 0;
            return true;
        };
        g.Sort(2);
        // When both rows are blocks, the flags are 3 and each column is the block's left column (0
        // and 1).
        const bool bothInBlocks = seen.contains(QStringLiteral("0:0/0:1 f3 c2")) || seen.contains(QStringLiteral("0:1/0:0 f3 c2"));
        QVERIFY2(bothInBlocks, qPrintable(QStringList(seen.values()).join(QLatin1String("; "))));
        // A plain row (column 2 here, the sort column) against a block row gives flags 2 when the
        // block is second and 1 when it is first, in either order.
        const bool plainAgainstBlock = seen.contains(QStringLiteral("0:2/0:0 f2 c2")) || seen.contains(QStringLiteral("0:0/0:2 f1 c2"))
            || seen.contains(QStringLiteral("0:2/0:1 f2 c2")) || seen.contains(QStringLiteral("0:1/0:2 f1 c2"));
        QVERIFY2(plainAgainstBlock, qPrintable(QStringList(seen.values()).join(QLatin1String("; "))));
    }

    void inhibitConnectorOnBlocks()
    {
        TestGrid g(3, 2);
        g.setHierarchical(true);
        // Rows 0-1 of column 0 form a block, so row 1 is covered.
        g.MergeCells(0, 0, 2, 1);
        // With node lines drawn, inhibiting the connector of a row in a block must throw
        // UnsupportedOperationException. With DrawNodeLines false the same call is expected to do
        // nothing.
        QVERIFY_THROWS_EXCEPTION(UnsupportedOperationException, g.InhibitConnector(1));
        g.DrawNodeLines = false;
        g.InhibitConnector(1); // does nothing with the lines off
    }
};

// QTEST_MAIN supplies main() to run the class's slots. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_ListboxMergable_Merge)
#include "tst_ListboxMergable_Merge.moc"
