/*
 * Checks ValueGrid, a fixed grid of 960 rows with columns 0 to 49, and the PatchbayBlock
 * arithmetic that places each patchbay's rows in it. A fresh grid is empty except for a row of
 * captions at row 8, and grids compare equal cell by cell. Reading outside the grid gives an empty
 * string, while writing there throws OutOfBoundsException and changes nothing. A copy is
 * independent of its source in both directions, so it can serve as a snapshot to restore later.
 */
#include "core/Exceptions.h"
#include "project/PatchbayBlock.h"
#include "project/ValueGrid.h"

#include <QTest>

class TestValueGrid : public QObject {
    Q_OBJECT
private slots:
    void bareGridHoldsOnlyTheCaptionRow()
    {
        const ValueGrid grid;
        QCOMPARE(grid.ListCount(), 960);
        QCOMPARE(grid.ColumnCount(), 49);

        const QStringList captions = {
            "Height", "Width", "Points", "Group Spacing", "Font", "Point", "Name", "PB#",
            "Notes", "Version", "AlignTop", "AllignBot", "", "CPY:", "R0/1", "Rows", "Col",
            "Strt", "Grid",
        };
        // captions.value gives an empty string past the nineteenth caption, so columns 19 to 49 of
        // row 8 must be empty.
        for (int column = 0; column < 50; ++column)
            QCOMPARE(grid.Cell(8, column), captions.value(column));
        for (int row = 0; row < 960; ++row) {
            if (row == 8)
                continue;
            for (int column = 0; column < 50; ++column) {
                if (!grid.Cell(row, column).isEmpty())
                    QFAIL(qPrintable(QStringLiteral("cell (%1, %2) is not empty").arg(row).arg(column)));
            }
        }
        // A fresh grid equals another fresh one, so equality compares the cells and not the
        // object.
        QCOMPARE(grid, ValueGrid());
    }

    void blockRows_data()
    {
        QTest::addColumn<int>("bay");
        QTest::addColumn<int>("attribute");
        QTest::addColumn<int>("strip");
        QTest::addColumn<int>("stripRow");
        QTest::addColumn<int>("row");

        using namespace PatchbayBlock;
        // The expected rows follow one layout: each bay spans 50 rows from firstRow, and each
        // attribute has four rows, the upper strip's top and bottom and then the lower strip's.
        // The attributes start at offsets 0, 4, 10, 14, 18 and 22, so bay 7 bold lower bottom is
        // 300 + 14 + 2 + 1 = 317.
        QTest::newRow("bay 1 text upper top") << 1 << LabelText << 1 << 0 << 0;
        QTest::newRow("bay 1 text lower bottom") << 1 << LabelText << 2 << 1 << 3;
        QTest::newRow("bay 1 merge upper bottom") << 1 << MergeSpan << 1 << 1 << 5;
        QTest::newRow("bay 2 merge lower top") << 2 << MergeSpan << 2 << 0 << 56;
        QTest::newRow("bay 3 line upper top") << 3 << DrawnLine << 1 << 0 << 110;
        QTest::newRow("bay 7 bold lower bottom") << 7 << Bold << 2 << 1 << 317;
        QTest::newRow("bay 10 italic upper bottom") << 10 << Italic << 1 << 1 << 469;
        QTest::newRow("bay 19 colour lower bottom") << 19 << ColourCode << 2 << 1 << 925;
        QTest::newRow("bay 19 colour upper top") << 19 << ColourCode << 1 << 0 << 922;
    }

    void blockRows()
    {
        QFETCH(int, bay);
        QFETCH(int, attribute);
        QFETCH(int, strip);
        QFETCH(int, stripRow);
        QFETCH(int, row);
        QCOMPARE(PatchbayBlock::row(PatchbayBlock::firstRow(bay), attribute, strip, stripRow), row);
    }

    void blockBoundaries()
    {
        QCOMPARE(PatchbayBlock::firstRow(1), 0);
        QCOMPARE(PatchbayBlock::firstRow(19), 900);
        // The settings row lies 9 rows past the first row of its bay.
        QCOMPARE(PatchbayBlock::settingsRow(PatchbayBlock::firstRow(1)), 9);
        QCOMPARE(PatchbayBlock::settingsRow(PatchbayBlock::firstRow(19)), 909);
        // The last patchbay ends below the ten rows that belong to none.
        QCOMPARE(PatchbayBlock::firstRow(PatchbayBlock::BayCount) + PatchbayBlock::RowsPerBay, 950);
    }

    void snapshotIsIndependentBothWays()
    {
        ValueGrid grid;
        grid.setCell(0, 0, QStringLiteral("Kick"));
        grid.setCell(959, 49, QStringLiteral("tail"));

        ValueGrid snapshot = grid;
        // The copy starts out equal to its source.
        QCOMPARE(snapshot, grid);

        grid.setCell(0, 0, QStringLiteral("Snare"));
        grid.setCell(0, 1, QStringLiteral("Tom"));
        // Changes made to the source after copying do not reach the copy.
        QCOMPARE(snapshot.Cell(0, 0), QStringLiteral("Kick"));
        QCOMPARE(snapshot.Cell(0, 1), QString());

        snapshot.setCell(959, 49, QString());
        snapshot.setCell(500, 3, QStringLiteral("new"));
        // Changes made to the copy do not reach the source either.
        QCOMPARE(grid.Cell(959, 49), QStringLiteral("tail"));
        QCOMPARE(grid.Cell(500, 3), QString());
        QCOMPARE(grid.Cell(0, 0), QStringLiteral("Snare"));
        QVERIFY(grid != snapshot);

        // Restoring a snapshot brings every cell back.
        const ValueGrid before = snapshot;
        // Assignment replaces every cell, including those set only in the target, such as "Tom" at
        // (0, 1).
        grid = snapshot;
        QCOMPARE(grid, before);
    }

    void outOfRange_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("row -1") << -1 << 0;
        QTest::newRow("row 960") << 960 << 0;
        QTest::newRow("column -1") << 0 << -1;
        // Column 50 is one past the last addressable column, tried on row 9.
        QTest::newRow("column 50") << 9 << 50;
        // Both indexes at -1 are refused like any other pair out of range.
        QTest::newRow("whole-grid index") << -1 << -1;
    }

    void outOfRange()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        ValueGrid grid;
        QCOMPARE(grid.Cell(row, column), QString());
        QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, grid.setCell(row, column, QStringLiteral("x")));
        // The throw leaves the grid as empty as a fresh one.
        QCOMPARE(grid, ValueGrid());
    }

    void edgesAreAddressable()
    {
        ValueGrid grid;
        grid.setCell(0, 0, QStringLiteral("a"));
        grid.setCell(959, 49, QStringLiteral("b"));
        QCOMPARE(grid.Cell(0, 0), QStringLiteral("a"));
        QCOMPARE(grid.Cell(959, 49), QStringLiteral("b"));
        // row gives 50 fields both for the last row and for row 960, past the end.
        QCOMPARE(grid.row(959).size(), 50);
        QCOMPARE(grid.row(960).size(), 50);
    }
};

QTEST_GUILESS_MAIN(TestValueGrid)
#include "tst_ValueGrid.moc"
