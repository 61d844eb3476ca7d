// The document's two hot paths, each against the bare Qt work it stands on:
//  1. Saving a full project (every patchbay's label rows filled) through the
//     label file writer, against a plain QSaveFile write of the same bytes
//     (expected <= 1.5x). The writer's share is building the lines from the
//     grid and making each cell safe.
//  2. An edit with its undo snapshot (LabelDocument::snapshot, then one cell
//     written), against a bare grid copy and the same write (expected <= 2x).
//     The history's share is keeping ten snapshots and dropping the oldest.

#include "harness/Bench.h"
#include "harness/Checks.h"
#include "project/LabelDocument.h"
#include "project/LabelFileWriter.h"
#include "project/PatchbayBlock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

constexpr int Batch = 1000;

void fill(LabelDocument &document)
{
    for (int bay = 1; bay <= PatchbayBlock::BayCount; ++bay) {
        const int first = PatchbayBlock::firstRow(bay);
        for (int offset = 0; offset < 26; ++offset) {
            if (offset == PatchbayBlock::CaptionRow)
                continue;
            for (int column = 0; column < 49; ++column)
                document.setCell(first + offset, column, QStringLiteral("Ch %1").arg(bay * 100 + column));
        }
    }
    document.stampFormatVersion();
}

// Alternates the two so that a load that comes and goes on the machine
// falls on both alike. A before step, when given, runs untimed ahead of
// each run of its own side.
void interleave(int repetitions, const std::function<void()> &ours, QList<double> &oursMs,
                const std::function<void()> &baseline, QList<double> &baselineMs,
                const std::function<void()> &oursBefore = {}, const std::function<void()> &baselineBefore = {})
{
    for (int i = 0; i < repetitions; ++i) {
        baselineMs += Bench::timeRepeated(1, baseline, baselineBefore);
        oursMs += Bench::timeRepeated(1, ours, oursBefore);
    }
}

// Overwrites the file with a few bytes of no project, so that only a save
// can make it hold the project again; a save still replaces a file.
void spoil(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write("stale\n");
}

// The file holds exactly these bytes.
bool holds(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
}

// The cell the edit numbered k writes: the edits walk the grid's rows and
// columns together.
struct EditedCell {
    int row;
    int column;
};
EditedCell editedCell(int k) { return {k % 950, k % 49}; }

// Whether the snapshots the history holds are the grids before the newest of
// the edits made so far, newest first, each taking back exactly its edit.
bool tookItsSnapshots(const LabelDocument &document, int edits)
{
    const QList<ValueGrid> held = document.history().undoSnapshots();
    if (held.size() != UndoHistory::HeldSnapshots)
        return false;
    ValueGrid after = document.grid();
    for (int k = 0; k < held.size(); ++k) {
        const auto [row, column] = editedCell(edits - 1 - k);
        ValueGrid undone = after;
        undone.setCell(row, column, held.at(k).Cell(row, column));
        if (held.at(k).Cell(row, column) == after.Cell(row, column) || !(undone == held.at(k)))
            return false;
        after = held.at(k);
    }
    return true;
}

void printPerItem(const char *name, const QList<double> &ms, double items, const char *unit)
{
    std::printf("  %-28s %10.3f us per %s\n", name, Bench::median(ms) * 1000.0 / items, unit);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);

    LabelDocument document;
    fill(document);

    // 1. Saving.
    QTemporaryDir dir;
    const QString ourPath = QDir(dir.path()).filePath(QStringLiteral("ours.lbl"));
    const QString barePath = QDir(dir.path()).filePath(QStringLiteral("bare.lbl"));
    const QByteArray bytes = LabelFileWriter::bytes(document.grid());

    bool failed = false;
    auto save = [&] {
        if (!document.writeFile(ourPath).ok())
            failed = true;
    };
    auto bareSave = [&] {
        QSaveFile file(barePath);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            failed = true;
    };
    save();
    bareSave();
    QList<double> ours, bare;
    interleave(41, save, ours, bareSave, bare, [&] { spoil(ourPath); }, [&] { spoil(barePath); });
    bool saved = Bench::check(!failed, QStringLiteral("a write reported a failure"));
    saved &= Bench::check(holds(ourPath, bytes), QStringLiteral("the label file writer's file does not hold the "
                                                                "project's %1 bytes").arg(bytes.size()));
    saved &= Bench::check(holds(barePath, bytes), QStringLiteral("the plain QSaveFile's file does not hold the "
                                                                 "project's %1 bytes").arg(bytes.size()));
    if (saved)
        Bench::printComparison(QStringLiteral("Saving a full project (%1 bytes)").arg(bytes.size()),
                               QStringLiteral("label file writer"), ours, QStringLiteral("plain QSaveFile"), bare);

    // 2. An edit with its undo snapshot.
    const QString texts[2] = {QStringLiteral("Kick"), QStringLiteral("Snare")};
    ValueGrid grid = document.grid();
    int n = 0;
    auto edit = [&] {
        for (int i = 0; i < Batch; ++i, ++n) {
            const auto [row, column] = editedCell(n);
            document.snapshot();
            document.setCell(row, column, document.Cell(row, column) == texts[0] ? texts[1] : texts[0]);
        }
    };
    int m = 0;
    auto bareEdit = [&] {
        for (int i = 0; i < Batch; ++i, ++m) {
            const ValueGrid copy = grid;
            const auto [row, column] = editedCell(m);
            grid.setCell(row, column, grid.Cell(row, column) == texts[0] ? texts[1] : texts[0]);
        }
    };
    edit();
    bareEdit();
    QList<double> editMs, bareEditMs;
    const int runs = 101;
    interleave(runs, edit, editMs, bareEdit, bareEditMs);
    // Both made the same edits in the same order from the same grid, and
    // each document edit took its snapshot: the ten the history holds are
    // the grids before the ten newest edits, each one cell apart.
    bool edited = Bench::check(tookItsSnapshots(document, n), QStringLiteral("the ten newest document edits did "
                                                                              "not each take their undo snapshot"));
    edited &= Bench::check(n == m && document.grid() == grid,
                           QStringLiteral("the document edits and the bare edits left different grids"));
    const EditedCell last = editedCell(n - 1);
    const QString lastEdited = document.Cell(last.row, last.column);
    edited &= Bench::check(lastEdited == texts[0] || lastEdited == texts[1],
                           QStringLiteral("the last edited cell holds no edit"));
    if (edited) {
        Bench::printComparison(QStringLiteral("An edit with its undo snapshot, %1 edits per run").arg(Batch),
                               QStringLiteral("document edit"), editMs, QStringLiteral("bare grid copy"), bareEditMs);
        printPerItem("document edit", editMs, Batch, "edit");
        printPerItem("bare grid copy", bareEditMs, Batch, "edit");
    }
    std::fflush(stdout);
    return Bench::exitCode();
}
