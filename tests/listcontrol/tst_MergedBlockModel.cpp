/*
 * Tests MergedCells and MergableRowInfo. A MergedCells block is a rectangle given by top row, left
 * column, row count and column count. A MergableRowInfo keeps the blocks attached to one row
 * record. The tests cover block defaults, how MergeWithMerged reports overlap and containment and
 * grows both blocks to their bounding rectangle, its refusal of non-block tags and of itself,
 * spans that must not overflow, the DeleteOnUnmerge callback, and how a row record deduplicates,
 * removes and shifts blocks. No widget is involved, so the tests run with a GUI-less main.
 */
#include "listcontrol/CellInfo.h"
#include "listcontrol/MergableRowInfo.h"
#include "listcontrol/MergedCells.h"

#include <QTest>

using namespace ListboxModule;

namespace {

// The fields are in the order of the MergedCells constructor, so each data row reads as top, left,
// rows, columns.
struct Rect {
    int top, left, rows, columns;
};

std::shared_ptr<MergedCells> block(Rect r)
{
    return std::make_shared<MergedCells>(r.top, r.left, r.rows, r.columns);
}

// Wraps a block in the ListTag form that MergeWithMerged receives.
ListTag tagOf(const std::shared_ptr<MergedCells> &b)
{
    return ListTag(b);
}

} // namespace

Q_DECLARE_METATYPE(Rect)

class tst_MergedBlockModel : public QObject {
    Q_OBJECT
private slots:
    void newBlockDefaults()
    {
        MergedCells b;
        QCOMPARE(b.TopRow, -1);
        QCOMPARE(b.LeftColumn, -1);
        QCOMPARE(b.Rows, 0);
        QCOMPARE(b.Columns, 0);
        // The last row and column are top plus count minus 1, so an empty block at -1 gives -2.
        QCOMPARE(b.LastRow(), -2);
        QCOMPARE(b.LastColumn(), -2);
        QCOMPARE(b.FolderRowOffset, -1);
        QVERIFY(!b.BeingEdited);
        QVERIFY(!b.isSelected);
    }

    // Overlap needs a shared cell. Blocks whose edges only touch, such as columns 0–1 and 2–3, do
    // not overlap. "contained" means other lies inside self, and "grown" is self afterwards. In
    // the overlapping case, rows 2–3 by columns 1–2 and rows 3–5 by columns 2–4 give the bounding
    // rectangle rows 2–5 by columns 1–4, that is {2,1,4,4}.
    void mergeWithMerged_data()
    {
        QTest::addColumn<Rect>("self");
        QTest::addColumn<Rect>("other");
        QTest::addColumn<bool>("overlaps");
        QTest::addColumn<bool>("contained");
        QTest::addColumn<Rect>("grown");

        QTest::newRow("touching columns") << Rect{2, 0, 2, 2} << Rect{2, 2, 2, 2} << false << false << Rect{2, 0, 2, 2};
        QTest::newRow("touching rows") << Rect{2, 0, 2, 2} << Rect{4, 0, 1, 2} << false << false << Rect{2, 0, 2, 2};
        QTest::newRow("equal") << Rect{2, 1, 2, 3} << Rect{2, 1, 2, 3} << true << true << Rect{2, 1, 2, 3};
        QTest::newRow("inside") << Rect{0, 0, 5, 5} << Rect{1, 1, 2, 2} << true << true << Rect{0, 0, 5, 5};
        QTest::newRow("containing") << Rect{1, 1, 2, 2} << Rect{0, 0, 5, 5} << true << false << Rect{0, 0, 5, 5};
        QTest::newRow("overlapping") << Rect{2, 1, 2, 2} << Rect{3, 2, 3, 3} << true << false << Rect{2, 1, 4, 4};
        QTest::newRow("overlapping up-left") << Rect{3, 2, 3, 3} << Rect{2, 1, 2, 2} << true << false << Rect{2, 1, 4, 4};
    }

    void mergeWithMerged()
    {
        QFETCH(Rect, self);
        QFETCH(Rect, other);
        QFETCH(bool, overlaps);
        QFETCH(bool, contained);
        QFETCH(Rect, grown);

        auto s = block(self);
        auto o = block(other);
        // The flag starts true, so the touching rows expecting false show it is written even when
        // there is no overlap.
        bool flag = true;
        QCOMPARE(s->MergeWithMerged(tagOf(o), flag), overlaps);
        QCOMPARE(flag, contained);
        QCOMPARE(s->TopRow, grown.top);
        QCOMPARE(s->LeftColumn, grown.left);
        QCOMPARE(s->Rows, grown.rows);
        QCOMPARE(s->Columns, grown.columns);
        if (overlaps && !contained) {
            // The absorbed block takes the grown rectangle, so a later meeting finds it inside.
            QCOMPARE(o->TopRow, grown.top);
            QCOMPARE(o->LeftColumn, grown.left);
            QCOMPARE(o->Rows, grown.rows);
            QCOMPARE(o->Columns, grown.columns);
            bool again = false;
            QVERIFY(s->MergeWithMerged(tagOf(o), again));
            QVERIFY(again);
        }
    }

    // An empty tag, an int, a string and the block itself all return false and leave the flag as
    // it was.
    void mergeWithNonBlocks()
    {
        auto s = block({0, 0, 2, 2});
        bool flag = true;
        QVERIFY(!s->MergeWithMerged(ListTag(), flag));
        QVERIFY(!s->MergeWithMerged(ListTag(7), flag));
        QVERIFY(!s->MergeWithMerged(ListTag(QStringLiteral("x")), flag));
        QVERIFY(!s->MergeWithMerged(tagOf(s), flag));
        QVERIFY(flag);
    }

    void hugeBlocksDoNotWrap()
    {
        // A damaged span must not make a far block look like a neighbour.
        auto s = block({0, 1, 1, 2147483647});
        auto o = block({0, 0, 1, 1});
        bool flag = false;
        QVERIFY(!s->MergeWithMerged(tagOf(o), flag));
    }

    void deleteOnUnmerge()
    {
        MergedCells b;
        // The name is spelled as shown. It returns true when no callback is set, and a callback
        // can clear the bool it gets to make it return false.
        QVERIFY(b.DeletOnUnmerge());
        b.DeleteOnUnmerge = [](bool &deleteTags) { deleteTags = false; };
        QVERIFY(!b.DeletOnUnmerge());
    }

    void containesRow()
    {
        // Top row 3 with 3 rows covers rows 3 to 5.
        MergedCells b(3, 0, 3, 1);
        QVERIFY(!b.ContainesRow(2));
        QVERIFY(b.ContainesRow(3));
        QVERIFY(b.ContainesRow(5));
        QVERIFY(!b.ContainesRow(6));
    }

    void rowRecord()
    {
        MergableRowInfo info;
        QCOMPARE(info.TopRow(), -1);
        QCOMPARE(info.LastRow(), -1);
        QCOMPARE(info.Rows(), 0);
        QVERIFY(!info.NodeMergedAcrossRows(0));

        // Block a covers rows 3–4 and b covers rows 4–8. Appending a again keeps two blocks.
        // TopRow is 3 and LastRow is 8, and Rows reports 5 here.
        auto a = block({3, 0, 2, 1});
        auto b = block({4, 2, 5, 1});
        info.AppendBlock(a);
        info.AppendBlock(b);
        info.AppendBlock(a);
        QCOMPARE(info.MergedBlocks.size(), size_t(2));
        QCOMPARE(info.TopRow(), 3);
        QCOMPARE(info.LastRow(), 8);
        QCOMPARE(info.Rows(), 5);

        // Removing a block that was never appended leaves the list as it was.
        info.RemoveBlock(block({0, 0, 1, 1}));
        QCOMPARE(info.MergedBlocks.size(), size_t(2));
        info.RemoveBlock(a);
        QCOMPARE(info.MergedBlocks.size(), size_t(1));
        QVERIFY(info.MergedBlocks.front() == b);
    }

    void nodeMergedAcrossRows()
    {
        // The block covers rows 5–7. The result is true for rows 5 and 6, which the block
        // continues below, and false for row 7, its last. A one-row block gives false.
        auto b = block({5, 0, 3, 2});
        MergableRowInfo r5, r7;
        r5.AppendBlock(b);
        r7.AppendBlock(b);
        QVERIFY(r5.NodeMergedAcrossRows(5));
        QVERIFY(r5.NodeMergedAcrossRows(6));
        QVERIFY(!r7.NodeMergedAcrossRows(7));
        MergableRowInfo single;
        single.AppendBlock(block({5, 0, 1, 3}));
        QVERIFY(!single.NodeMergedAcrossRows(5));
    }

    void updateForCollapsed()
    {
        auto at10 = block({10, 0, 2, 1});
        auto at8 = block({8, 1, 3, 1});
        MergableRowInfo info;
        info.AppendBlock(at10);
        info.AppendBlock(at8);
        // Collapsing 3 rows at row 10 moves the block starting at row 10 up to 7, with its row
        // count unchanged. The block starting at 8, above that point, stays put.
        info.UpdateForCollapsed(10, 3);
        QCOMPARE(at10->TopRow, 7);
        QCOMPARE(at10->Rows, 2);
        QCOMPARE(at8->TopRow, 8);
    }
};

QTEST_GUILESS_MAIN(tst_MergedBlockModel)
#include "tst_MergedBlockModel.moc"
