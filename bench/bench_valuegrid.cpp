// An edit with its undo snapshot: the whole value grid is copied, then one
// cell is written. The grid keeps its rows implicitly shared, so the copy
// copies no cell and the write copies one row.
//  1. Against the same copy and write on a bare QList<QStringList> of the
//     same shape: the grid's own cost over Qt's containers (expected <= 2x).
//  2. Against a deep copy of every cell, which is what a grid of unshared
//     cells would pay for each snapshot.
// Each sample of 1 and 2 times a batch; the per-edit time is the batch time
// divided by Batch.

#include "harness/Bench.h"
#include "harness/Checks.h"
#include "project/ValueGrid.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

constexpr int Batch = 1000;
constexpr int Repetitions = 101;

// A used project: every patchbay's label texts and settings filled.
void fill(ValueGrid &grid, QList<QStringList> &rows)
{
    rows.fill(QStringList(ValueGrid::ColumnTotal), ValueGrid::RowCount);
    for (int bay = 0; bay < 19; ++bay) {
        for (int offset = 0; offset < 26; ++offset) {
            for (int column = 0; column < 49; ++column) {
                const QString text = QStringLiteral("Ch %1").arg(bay * 100 + column);
                grid.setCell(bay * 50 + offset, column, text);
                rows[bay * 50 + offset][column] = text;
            }
        }
    }
}

// The grid and the bare rows hold the same texts, and some are edits.
bool sameCells(const ValueGrid &grid, const QList<QStringList> &rows)
{
    bool edited = false;
    for (int row = 0; row < ValueGrid::RowCount; ++row)
        for (int column = 0; column < 49; ++column) {
            const QString &cell = rows.at(row).at(column);
            if (grid.Cell(row, column) != cell)
                return false;
            edited |= cell == QLatin1String("Kick") || cell == QLatin1String("Snare");
        }
    return edited;
}

void printPerEdit(const char *name, const QList<double> &batchMs)
{
    std::printf("  %-28s %8.3f us per edit\n", name, Bench::median(batchMs) * 1000.0 / Batch);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);

    ValueGrid grid;
    QList<QStringList> rows;
    fill(grid, rows);
    // Every edit changes its cell: an equal text would not need a copy.
    const QString texts[2] = {QStringLiteral("Kick"), QStringLiteral("Snare")};

    int n = 0;
    auto gridEdit = [&] {
        for (int i = 0; i < Batch; ++i, ++n) {
            const ValueGrid snapshot = grid;
            const int row = n % 950, column = n % 49;
            grid.setCell(row, column, grid.Cell(row, column) == texts[0] ? texts[1] : texts[0]);
        }
    };
    int m = 0;
    auto bareEdit = [&] {
        for (int i = 0; i < Batch; ++i, ++m) {
            const QList<QStringList> snapshot = rows;
            const int row = m % 950, column = m % 49;
            rows[row][column] = rows.at(row).at(column) == texts[0] ? texts[1] : texts[0];
        }
    };
    int d = 0;
    qsizetype deepCopied = 0;
    auto deepEdit = [&] {
        QList<QStringList> snapshot;
        snapshot.reserve(rows.size());
        for (const QStringList &row : std::as_const(rows)) {
            QStringList copy;
            copy.reserve(row.size());
            for (const QString &cell : row)
                copy.append(QString(cell.constData(), cell.size()));
            deepCopied += copy.size();
            snapshot.append(copy);
        }
        const int row = d % 950, column = d % 49;
        rows[row][column] = rows.at(row).at(column) == texts[0] ? texts[1] : texts[0];
        ++d;
    };

    gridEdit();
    bareEdit();
    const QList<double> ours = Bench::timeRepeated(Repetitions, gridEdit);
    const QList<double> bare = Bench::timeRepeated(Repetitions, bareEdit);
    // Both made the same edits in the same order from the same cells.
    if (Bench::check(n == m && sameCells(grid, rows),
                     QStringLiteral("the grid edits and the bare edits did not leave the same edited cells"))) {
        Bench::printComparison(QStringLiteral("Whole-grid snapshot plus one cell write, %1 edits per run").arg(Batch),
                               QStringLiteral("value grid"), ours, QStringLiteral("bare QList<QStringList>"), bare);
        printPerEdit("value grid", ours);
        printPerEdit("bare QList<QStringList>", bare);
    }

    const int deepRuns = 21;
    const QList<double> deep = Bench::timeRepeated(deepRuns, deepEdit);
    if (Bench::check(d == deepRuns && deepCopied == qsizetype(deepRuns) * ValueGrid::RowCount * ValueGrid::ColumnTotal,
                     QStringLiteral("the deep copies copied %1 cells in %2 runs").arg(deepCopied).arg(d)))
        std::printf("  %-28s %8.3f us per edit (deep copy of every cell)\n", "unshared cells",
                    Bench::median(deep) * 1000.0);
    std::fflush(stdout);
    return Bench::exitCode();
}
