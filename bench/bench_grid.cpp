// The mergeable grid as a label strip: 2 rows of 49 columns at strip size.
//  1. Merging 48 label pairs across the strip and dissolving them again,
//     against writing the same cells through the plain list.
//  2. A full repaint of the strip with merged labels of 2, 3 and 4 columns,
//     against the same strip without merges.
// Both must stay far below a 60 Hz frame (16.7 ms).

#include "harness/Bench.h"
#include "harness/Checks.h"
#include "harness/StripList.h"
#include "listcontrol/ListboxMergable.h"

#include <QApplication>
#include <QImage>

#include <cstdio>

namespace {

constexpr int Rows = 2;
constexpr int Columns = 49;
constexpr int Repetitions = 200;
const QSize StripSize(1400, 40);

void fill(ListboxModule::ListboxClass &list)
{
    Bench::fillStrip(list, Rows, Columns, StripSize,
                     [](int r, int c) { return QStringLiteral("Ch %1").arg(r * Columns + c + 1); });
}

// Several merged labels per row, as an engineer lays out a strip.
void mergeLabels(ListboxModule::ListboxMergable &grid)
{
    for (int r = 0; r < Rows; ++r) {
        int c = r;
        for (int span = 2; c + span <= Columns; span = span % 4 + 2) {
            grid.MergeCells(r, c, 1, span);
            c += span + 3;
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);

    // --- Merge and unmerge ---------------------------------------------------
    ListboxModule::ListboxMergable grid;
    fill(grid);
    // The last pair of each run is read back once while merged: a run whose
    // merges did not happen is not counted.
    const int lastPair = (Columns - 2) / 2 * 2;
    int mergedRuns = 0;
    auto mergeAll = [&] {
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c + 1 < Columns; c += 2)
                grid.MergeCells(r, c, 1, 2);
        mergedRuns += grid.CellWidth(Rows - 1, lastPair) == 2 ? 1 : 0;
        grid.UnMergeCells(-1, -1);
    };
    ListboxModule::ListboxClass plain;
    fill(plain);
    auto writeAll = [&] {
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c + 1 < Columns; c += 2) {
                plain.setCell(r, c + 1, QString());
                plain.setCellType(r, c + 1, 1);
                plain.setCellBorderRight(r, c, 1, 1, 1);
                plain.setCellBorderLeft(r, c + 1, 1, 1, 1);
            }
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Columns; ++c)
                plain.setCellType(r, c, 0);
    };
    mergeAll();
    writeAll();
    const QList<double> mergeMs = Bench::timeRepeated(Repetitions, mergeAll);
    const QList<double> writeMs = Bench::timeRepeated(Repetitions, writeAll);
    const int runs = Repetitions + 1;
    bool mergesHeld = Bench::check(mergedRuns == runs, QStringLiteral("%1 of %2 runs merged no last pair")
                                                           .arg(runs - mergedRuns)
                                                           .arg(runs));
    mergesHeld &=
        Bench::check(grid.CellWidth(Rows - 1, lastPair) == 1, QStringLiteral("the unmerge left a merged pair"));
    mergesHeld &= Bench::check(plain.Cell(Rows - 1, lastPair + 1).isEmpty()
                                   && plain.CellBorderRight(Rows - 1, lastPair) == 1,
                               QStringLiteral("the plain cell writes did not write the last pair"));
    if (mergesHeld)
        Bench::printComparison(QStringLiteral("Merge 48 label pairs on a 2 x 49 strip, then unmerge all"),
                               QStringLiteral("mergeable grid"), mergeMs, QStringLiteral("plain cell writes"), writeMs);

    // --- Repaint ---------------------------------------------------------------
    ListboxModule::ListboxMergable merged;
    fill(merged);
    mergeLabels(merged);
    ListboxModule::ListboxMergable unmerged;
    fill(unmerged);
    QImage target(StripSize, QImage::Format_ARGB32_Premultiplied);
    auto paintMerged = [&] { merged.render(&target); };
    auto paintUnmerged = [&] { unmerged.render(&target); };
    paintMerged();
    paintUnmerged();
    // Each series draws over a transparent fill; the merged strip lacks
    // some of the dividers the unmerged one draws.
    target.fill(Qt::transparent);
    const QList<double> mergedMs = Bench::timeRepeated(Repetitions, paintMerged);
    const QImage mergedPicture = target.copy();
    target.fill(Qt::transparent);
    const QList<double> unmergedMs = Bench::timeRepeated(Repetitions, paintUnmerged);
    bool painted = Bench::check(Bench::inkPixels(mergedPicture) > 0, QStringLiteral("the merged strip drew nothing"));
    painted &= Bench::check(Bench::inkPixels(target) > 0, QStringLiteral("the unmerged strip drew nothing"));
    painted &= Bench::check(mergedPicture != target, QStringLiteral("the merged strip looked like the unmerged one"));
    if (painted) {
        Bench::printComparison(QStringLiteral("Strip repaint, 2 x 49 cells at 1400 x 40 with merged labels"),
                               QStringLiteral("merged labels"), mergedMs, QStringLiteral("no merges"), unmergedMs);
        std::printf("  frame budget       16.67 ms at 60 Hz, target under 2 ms\n");
    }
    return Bench::exitCode();
}
