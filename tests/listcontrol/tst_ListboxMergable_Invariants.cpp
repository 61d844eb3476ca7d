#include "GridFixture.h"
#include "BlockInvariants.h"
#include "RecordingGraphics.h"

#include "core/Exceptions.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QLineEdit>
#include <QTest>

#include <array>
#include <limits>

using namespace ListboxModule;

// Random sequences of the operations that create, move and dissolve blocks;
// after every step the block model must still be whole. A failure names the
// seed, the step and the operation, so the sequence can be replayed.
namespace {

enum class Op {
    Merge, UnMergeOne, UnMergeAll, InsertRow, RemoveRow, AddRow, SetCell, SetTag, SetBorder, DeleteAll, Toggle,
    Edit, Commit
};

constexpr int Columns = 12;

// What each list draws from; a repeat weighs an operation more.
constexpr std::array FlatOps{Op::Merge,     Op::Merge,    Op::Merge,     Op::UnMergeOne, Op::UnMergeAll,
                             Op::InsertRow, Op::InsertRow, Op::RemoveRow, Op::RemoveRow,  Op::AddRow,
                             Op::SetCell,   Op::DeleteAll, Op::SetTag,    Op::SetBorder};
constexpr std::array TreeOps{Op::Merge,     Op::Merge,  Op::Merge,  Op::UnMergeOne, Op::UnMergeAll, Op::SetCell,
                             Op::RemoveRow, Op::Toggle, Op::Toggle, Op::SetTag,     Op::SetBorder,  Op::InsertRow};
// A flat list with an edit open now and then, left open over the other operations.
constexpr std::array EditOps{Op::Merge,   Op::Merge,     Op::UnMergeOne, Op::UnMergeAll, Op::InsertRow, Op::RemoveRow,
                             Op::AddRow,  Op::SetCell,   Op::Edit,       Op::Edit,       Op::Commit,    Op::Commit};

// A covered cell holds no text, but a row that lands inside a block keeps the
// text it was inserted or added with ("i7", "n3"; every other text of these
// grids has a dot or starts otherwise), just as the list would show it again
// once the block is dissolved.
bool insertedText(const QString &text)
{
    static const QRegularExpression inserted(QStringLiteral("^[in][0-9]+$"));
    return text.isEmpty() || inserted.match(text).hasMatch();
}

enum Kind { Flat, Tree, Editing };

// A grid, and for the tree two top-level folders whose two children are made
// when the folder expands, now and then merged there and then. The editing
// grid shows, with its edit field.
struct RandomGrid {
    TestGrid grid{0, Columns};
    bool tree = false;
    MergedLBEF *field = nullptr;
    int made = 0;
    QRandomGenerator rng;
    QString failure; // a broken rule met inside an expansion

    RandomGrid(Kind kind, quint32 seed) : tree(kind == Tree), rng(seed)
    {
        grid.setHierarchical(tree);
        if (kind == Editing) {
            field = new MergedLBEF(&grid);
            grid.resize(700, 400);
            grid.show();
        }
        grid.handlers.ExpandRow = [this](int) {
            for (int k = 0; k < 2; ++k)
                addRow();
            if (pick(0, 2) != 0)
                return;
            const QStringList before = snapshot(grid);
            const int r = grid.LastIndex() - 1, c = pick(0, Columns - 2), cs = pick(1, 2);
            try {
                grid.MergeCells(r, c, 2, cs);
            } catch (const RuntimeException &e) {
                if (snapshot(grid) != before)
                    failure = QStringLiteral("MergeCells%1 while expanding refused (%2) and changed the list")
                                  .arg(rect(r, c, 2, cs), e.message());
            }
        };
        fill();
    }

    int pick(int low, int high) { return low + int(rng.bounded(quint32(high - low + 1))); }

    void addRow()
    {
        grid.AddRow(QStringLiteral("n%1").arg(made));
        for (int c = 1; c < Columns; ++c)
            grid.setCell(grid.LastIndex(), c, QStringLiteral("n%1.%2").arg(made).arg(c));
        ++made;
    }

    void fill()
    {
        for (int k = 0; k < 4; ++k) {
            if (tree && k % 2 == 1)
                grid.AddFolder(QStringLiteral("F%1").arg(made++));
            else
                addRow();
        }
    }
};

} // namespace

class tst_ListboxMergable_Invariants : public QObject {
    Q_OBJECT
private slots:
    void randomOperationsKeepTheBlockModel_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {1u, 7u, 76u, 236u, 90210u, 31337u}) {
            QTest::addRow("flat %u", seed) << int(Flat) << seed;
            QTest::addRow("tree %u", seed) << int(Tree) << seed;
            QTest::addRow("editing %u", seed) << int(Editing) << seed;
        }
    }

    void randomOperationsKeepTheBlockModel()
    {
        QFETCH(int, kind);
        QFETCH(quint32, seed);
        RandomGrid t(Kind(kind), seed);
        const bool tree = t.tree;
        std::shared_ptr<MergedCells> edited; // the block the field edits
        QString typed;
        TestGrid &g = t.grid;
        auto pick = [&](int low, int high) { return t.pick(low, high); };
        constexpr int huge = std::numeric_limits<int>::max();

        for (int step = 0; step < 300; ++step) {
            auto at = [&](const QString &failure) {
                return QStringLiteral("seed %1 step %2 ").arg(seed).arg(step) + failure;
            };
            const Op op = tree              ? TreeOps[size_t(pick(0, int(TreeOps.size()) - 1))]
                          : kind == Editing ? EditOps[size_t(pick(0, int(EditOps.size()) - 1))]
                                            : FlatOps[size_t(pick(0, int(FlatOps.size()) - 1))];
            const int n = g.ListCount();
            const QStringList before = snapshot(g);
            QString what;
            bool refused = false;
            bool mustRefuse = false;
            try {
                switch (op) {
                case Op::Merge: {
                    int r = pick(-1, n), c = pick(-1, Columns), rs = pick(0, 3), cs = pick(0, 5);
                    if (pick(0, 9) == 0)
                        (pick(0, 1) ? rs : cs) = huge;
                    what = QStringLiteral("MergeCells") + rect(r, c, rs, cs);
                    mustRefuse = r < 0 || c < 0 || rs < 1 || cs < 1 || qint64(r) + rs > n || qint64(c) + cs > Columns;
                    const QString text = mustRefuse ? QString() : g.Cell(r, c);
                    // An open edit ends first and may write the named cell.
                    const bool editing = g.EditingState() != EditStatus::NotEditing;
                    g.MergeCells(r, c, rs, cs);
                    QVERIFY2(!mustRefuse, qPrintable(at(what + QStringLiteral(": accepted"))));
                    auto b = g.block(r, c);
                    QVERIFY2(b && b->LastRow() >= r + rs - 1 && b->LastColumn() >= c + cs - 1,
                             qPrintable(at(what + QStringLiteral(": the block does not cover the rectangle"))));
                    QVERIFY2(g.Cell(r, c) == text || (editing && g.Cell(r, c) == typed),
                             qPrintable(at(what + QStringLiteral(": the named cell's text moved"))));
                    break;
                }
                case Op::UnMergeOne: {
                    // One cell, one row (column -1) or one column (row -1);
                    // a row past the end holds no block.
                    const int r = pick(-1, n), c = r == -1 ? pick(0, Columns - 1) : pick(-1, Columns - 1);
                    what = QStringLiteral("UnMergeCells(%1,%2)").arg(r).arg(c);
                    g.UnMergeCells(r, c);
                    for (int i = std::max(r, 0); i < (r == -1 ? n : std::min(r + 1, n)); ++i)
                        for (int j = std::max(c, 0); j < (c == -1 ? Columns : c + 1); ++j)
                            QVERIFY2(!g.block(i, j),
                                     qPrintable(at(what + QStringLiteral(": a cell is still in a block"))));
                    break;
                }
                case Op::UnMergeAll:
                    what = QStringLiteral("UnMergeCells(-1,-1)");
                    g.UnMergeCells(-1, -1);
                    QVERIFY2(blocksOf(g).empty(), qPrintable(at(what + QStringLiteral(": a block is left"))));
                    break;
                case Op::InsertRow: {
                    // Past either end the row lands at that end. In the tree it
                    // joins the level of the row it lands on, as a sibling: a row
                    // of another level there would tear a folder's children apart.
                    const int r = pick(-1, n + 1);
                    const int indent = tree && r >= 0 && r < n ? g.RowDepth(r) : 0;
                    what = QStringLiteral("InsertRow(%1, indent %2)").arg(r).arg(indent);
                    g.InsertRow(r, QStringLiteral("i%1").arg(step), indent);
                    break;
                }
                case Op::RemoveRow: {
                    const int r = pick(-1, n);
                    mustRefuse = r < 0 || r >= n;
                    what = QStringLiteral("RemoveRow(%1)").arg(r);
                    g.RemoveRow(r);
                    break;
                }
                case Op::AddRow:
                    what = QStringLiteral("AddRow");
                    t.addRow();
                    break;
                case Op::SetCell: {
                    if (n == 0)
                        continue;
                    const int r = pick(0, n - 1), c = pick(0, Columns - 1);
                    const QString text = QStringLiteral("s%1").arg(step);
                    what = QStringLiteral("setCell(%1,%2)").arg(r).arg(c);
                    g.setCell(r, c, text);
                    const int top = g.CellTop(r, c), left = g.CellLeft(r, c);
                    QVERIFY2(g.stored(top, left) == text && g.Cell(r, c) == text,
                             qPrintable(at(what + QStringLiteral(": the text did not land on the anchor"))));
                    break;
                }
                case Op::SetTag: {
                    if (n == 0)
                        continue;
                    const int r = pick(0, n - 1), c = pick(0, Columns - 1);
                    what = QStringLiteral("setCellTag(%1,%2)").arg(r).arg(c);
                    g.setCellTag(r, c, QStringLiteral("t%1").arg(step));
                    QVERIFY2(g.CellTag(g.CellTop(r, c), g.CellLeft(r, c)) == ListTag(QStringLiteral("t%1").arg(step)),
                             qPrintable(at(what + QStringLiteral(": the block does not answer the tag"))));
                    break;
                }
                case Op::SetBorder: {
                    // One side, as one cell or as a range of cells (-1: every row or column).
                    // The range stays inside the list: past its end the setters
                    // stop at the first missing row, keeping what they wrote.
                    if (n == 0)
                        continue;
                    const int side = pick(0, 3), code = pick(2, 5);
                    const int r = pick(-1, n - 1), c = pick(-1, Columns - 1), cs = pick(-1, 4);
                    const int rs = pick(-1, std::min(3, n - std::max(r, 0)));
                    what = QStringLiteral("border %1 = %2 on ").arg(side).arg(code) + rect(r, c, rs, cs);
                    if (side == 0)
                        g.setCellBorderLeft(r, c, rs, cs, code);
                    else if (side == 1)
                        g.setCellBorderRight(r, c, rs, cs, code);
                    else if (side == 2)
                        g.setCellBorderTop(r, c, rs, cs, code);
                    else
                        g.setCellBorderBottom(r, c, rs, cs, code);
                    break;
                }
                case Op::Edit: {
                    // The field over a block, the list's own editor over a plain cell.
                    if (n == 0 || g.EditingState() != EditStatus::NotEditing)
                        continue;
                    const int r = pick(0, n - 1), c = pick(0, Columns - 1);
                    what = QStringLiteral("EditCell(%1,%2)").arg(r).arg(c);
                    edited = g.block(r, c);
                    typed = QStringLiteral("e%1").arg(step);
                    g.EditCell(r, c);
                    if (auto *f = qobject_cast<MergedLBEF *>(g.ActiveCell()->widget()))
                        f->setText(typed);
                    else if (auto *e = qobject_cast<QLineEdit *>(g.ActiveCell()->widget()))
                        e->setText(typed);
                    break;
                }
                case Op::Commit: {
                    what = QStringLiteral("CommitEdit");
                    const bool open = g.EditingState() == EditStatus::BlockEditor;
                    g.CommitEdit();
                    // A block still whole shows the text typed into it.
                    const auto live = blocksOf(g);
                    if (open && edited && std::find(live.begin(), live.end(), edited) != live.end())
                        QVERIFY2(g.Cell(edited->TopRow, edited->LeftColumn) == typed,
                                 qPrintable(at(what + QStringLiteral(": the edit did not land on its block"))));
                    edited.reset();
                    break;
                }
                case Op::DeleteAll:
                    what = QStringLiteral("DeleteAllRows");
                    g.DeleteAllRows();
                    t.fill();
                    break;
                case Op::Toggle: {
                    std::vector<int> folders;
                    for (int r = 0; r < n; ++r)
                        if (g.RowIsFolder(r))
                            folders.push_back(r);
                    if (folders.empty())
                        continue;
                    const int r = folders[size_t(pick(0, int(folders.size()) - 1))];
                    what = QStringLiteral("%1(%2)").arg(g.Expanded(r) ? "collapse" : "expand").arg(r);
                    g.setExpanded(r, !g.Expanded(r));
                    break;
                }
                }
            } catch (const RuntimeException &e) {
                refused = true;
                what += QStringLiteral(" refused: ") + e.message();
            }
            const QString where = at(what + QStringLiteral(": "));
            QVERIFY2(refused || !mustRefuse, qPrintable(where + QStringLiteral("accepted")));
            // A flat list refuses only rectangles outside it.
            QVERIFY2(!refused || mustRefuse || tree, qPrintable(where));
            if (refused)
                QVERIFY2(snapshot(g) == before, qPrintable(where + QStringLiteral("changed the list")));
            QVERIFY2(t.failure.isEmpty(), qPrintable(where + t.failure));
            // Every cell paints, a block's cells through its anchor.
            try {
                RecordingGraphics paper(700, 400);
                for (int r = 0; r < g.ListCount(); ++r)
                    for (int c = 0; c < Columns; ++c)
                        g.paintBackground(paper, r, c);
            } catch (const RuntimeException &e) {
                QFAIL(qPrintable(where + QStringLiteral("painting failed: ") + e.message()));
            }
            const QString broken = brokenBlockRule(g, insertedText);
            QVERIFY2(broken.isEmpty(), qPrintable(where + broken));
            // Keep some rows to work on.
            if (!tree && g.ListCount() < 2)
                t.addRow();
        }
    }
};

QTEST_MAIN(tst_ListboxMergable_Invariants)
#include "tst_ListboxMergable_Invariants.moc"
