#include "GridFixture.h"

#include "core/Exceptions.h"

#include <QTest>

using namespace ListboxModule;

namespace {

// A tree: folder "F" whose children are "a" and "b" (and, when asked, "c"),
// followed by a top-level row "after" that carries a block of its own.
struct Tree {
    TestGrid grid{0, 2};
    bool withThirdChild = false;
    std::function<void(int)> duringExpand;

    Tree()
    {
        grid.setHierarchical(true);
        grid.handlers.ExpandRow = [this](int row) {
            if (row != 0)
                return;
            // Children that the folder's block took along are back already.
            if (grid.ListCount() < 4)
                for (const char *name : {"a", "b"})
                    grid.AddRow(QStringList{QString::fromLatin1(name), QStringLiteral("x")});
            if (withThirdChild)
                grid.AddRow(QStringList{QStringLiteral("c"), QStringLiteral("y")});
            if (duringExpand)
                duringExpand(row);
        };
        grid.AddFolder(QStringLiteral("F"));
        grid.AddRow(QStringList{QStringLiteral("after"), QStringLiteral("z")});
    }
};

} // namespace

class tst_ListboxMergable_Tree : public QObject {
    Q_OBJECT
private slots:
    void blockOnAFolderSurvivesCollapseAndExpand()
    {
        Tree t;
        t.grid.setExpanded(0, true);
        QCOMPARE(t.grid.ListCount(), 4);
        t.grid.MergeCells(3, 0, 1, 2); // the "after" row
        t.grid.MergeCells(0, 0, 3, 1); // the folder and its two children
        auto block = t.grid.block(0, 0);
        auto after = t.grid.block(3, 0);
        QCOMPARE(t.grid.record(1)->NodeType, 2);

        t.grid.setExpanded(0, false);
        // The block's rows stay below the folder, at its level.
        QCOMPARE(t.grid.ListCount(), 4);
        QVERIFY(t.grid.block(1, 0) == block && t.grid.block(2, 0) == block);
        QCOMPARE(block->TopRow, 0);
        QCOMPARE(block->Rows, 3);
        QCOMPARE(t.grid.RowDepth(1), 0);
        QCOMPARE(t.grid.Cell(2, 0), QStringLiteral("F"));
        QCOMPARE(t.grid.Cell(3, 0), QStringLiteral("after"));
        QVERIFY(t.grid.block(3, 1) == after);
        QCOMPARE(after->TopRow, 3);

        t.grid.setExpanded(0, true);
        QCOMPARE(t.grid.ListCount(), 4);
        QCOMPARE(t.grid.RowDepth(1), 1);
        QCOMPARE(t.grid.record(1)->Indent, 1);
        QCOMPARE(t.grid.record(2)->NodeType, 2);
        QVERIFY(t.grid.block(2, 0) == block);
        QCOMPARE(t.grid.Cell(3, 1), QStringLiteral("after"));
        QCOMPARE(after->TopRow, 3);
    }

    void collapsingMovesTheBlocksBelow()
    {
        Tree t;
        t.withThirdChild = true;
        t.grid.setExpanded(0, true);
        QCOMPARE(t.grid.ListCount(), 5);
        t.grid.MergeCells(4, 0, 1, 2);
        auto after = t.grid.block(4, 0);
        t.grid.setExpanded(0, false);
        QCOMPARE(t.grid.ListCount(), 2);
        QCOMPARE(after->TopRow, 1);
        QVERIFY(t.grid.block(1, 1) == after);
        QCOMPARE(t.grid.Cell(1, 1), QStringLiteral("after"));
    }

    void chainedBlocksStayWholeThroughExpandAndCollapse()
    {
        // A block from the collapsed folder F over "x", and one from "x" over "y".
        TestGrid g(0, 2);
        g.setHierarchical(true);
        g.handlers.ExpandRow = [&](int) {
            g.AddRow(QStringLiteral("a"));
            g.AddRow(QStringLiteral("b"));
        };
        g.AddFolder(QStringLiteral("F"));
        g.AddRow(QStringLiteral("x"));
        g.AddRow(QStringLiteral("y"));
        g.MergeCells(0, 1, 2, 1);
        g.MergeCells(1, 0, 2, 1);
        auto chained = g.block(1, 0);

        g.setExpanded(0, true);
        // Both rows of the second block come under F, before its own children.
        QCOMPARE(g.ListCount(), 5);
        QCOMPARE(chained->TopRow, 1);
        QCOMPARE(chained->Rows, 2);
        QCOMPARE(g.RowDepth(2), 1);
        QCOMPARE(g.Cell(3, 0), QStringLiteral("a"));

        g.setExpanded(0, false);
        QCOMPARE(g.ListCount(), 3);
        QVERIFY(g.block(1, 0) == chained && g.block(2, 0) == chained);
        QCOMPARE(chained->TopRow, 1);
        QCOMPARE(chained->Rows, 2);
        QCOMPARE(g.Cell(2, 0), QStringLiteral("x"));
    }

    void collapsingHidesChildrenThatRunToTheEnd()
    {
        Tree t;
        t.withThirdChild = true;
        t.grid.RemoveRow(1); // no row after the folder's children
        t.grid.setExpanded(0, true);
        QCOMPARE(t.grid.ListCount(), 4);
        t.grid.MergeCells(0, 0, 2, 1); // the folder and its first child
        auto block = t.grid.block(0, 0);
        t.grid.setExpanded(0, false);
        // Only the block's row stays below the folder; the other children hide.
        QCOMPARE(t.grid.ListCount(), 2);
        QVERIFY(t.grid.block(1, 0) == block);
        QCOMPARE(t.grid.RowDepth(1), 0);
    }

    void mergingChildrenSetsTheirConnectors_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("rows");
        // Per merged row: last child, its connection at level 0, cut from its parent.
        QTest::addColumn<QList<QList<int>>>("rowData");
        // Rows 1 to 3 are the children a, b and c of folder F; c is its last child.
        QTest::newRow("down to the last child") << 1 << 3
                                                << QList<QList<int>>{{1, 0, 1}, {1, 1, 0}, {1, 2, 1}};
        QTest::newRow("above the last child") << 1 << 2 << QList<QList<int>>{{0, 0, 0}, {0, 0, 1}};
        QTest::newRow("one row") << 2 << 1 << QList<QList<int>>{{0, 0, 0}};
    }

    void mergingChildrenSetsTheirConnectors()
    {
        QFETCH(int, top);
        QFETCH(int, rows);
        QFETCH(QList<QList<int>>, rowData);
        Tree t;
        t.withThirdChild = true;
        t.grid.setExpanded(0, true);
        QCOMPARE(t.grid.ListCount(), 5);
        for (int r = 1; r <= 3; ++r)
            t.grid.record(r)->InhibitParentConnection = true;
        t.grid.MergeCells(top, 0, rows, 1);
        for (int i = 0; i < rows; ++i) {
            auto info = t.grid.record(top + i);
            const int level0 = info->ConnectionList.empty() ? -1 : int(info->ConnectionList[0]);
            const QList<int> got{int(info->IsLastChild), level0, int(info->InhibitParentConnection)};
            QCOMPARE(got, rowData[i]);
        }
    }

    void inhibitConnectorMarksTheWholeBlock()
    {
        Tree t;
        t.duringExpand = [&](int) {
            // Children merged while their folder expands, then cut from its line.
            t.grid.MergeCells(1, 0, 2, 1);
            t.grid.InhibitConnector(2);
        };
        t.grid.setExpanded(0, true);
        QVERIFY(t.grid.block(1, 0));
        QVERIFY(t.grid.record(1)->InhibitParentConnection);
        QVERIFY(t.grid.record(2)->InhibitParentConnection);
        try {
            t.grid.InhibitConnector(1);
            QFAIL("accepted outside an expansion");
        } catch (const UnsupportedOperationException &e) {
            QCOMPARE(e.message(), QStringLiteral("InhibitConnector May only be called from the ExpandRow Event"));
        }
    }
};

QTEST_MAIN(tst_ListboxMergable_Tree)
#include "tst_ListboxMergable_Tree.moc"
