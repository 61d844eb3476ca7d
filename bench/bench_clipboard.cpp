// The clipboard's hot paths, each against the bare work it stands on:
//  1. A two-row paste over 49 columns, with its undo snapshot and the recall
//     that shows it, against a bare recall of the same patchbay (expected
//     <= 1.5x): the paste's own share is the checks and 490 cell writes.
//     The paste fills the lower strip to its end, which leaves no current
//     cell, so the cell is chosen before each paste as a click would.
//  2. The patchbay pop-ups' rebuild, which runs after every typed label,
//     against filling three bare QComboBoxes with the same 59 texts
//     (expected <= 1.5x).

#include "editor/form/ContainerControl1.h"
#include "harness/Bench.h"
#include "harness/BenchEditor.h"
#include "harness/CarriedLabels.h"
#include "harness/Checks.h"
#include "platform/PopupMenu.h"
#include "project/PatchbayBlock.h"
#include "project/PatchbayEntry.h"

#include <QApplication>
#include <QComboBox>

#include <cstdio>

constexpr int Columns = 49;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BenchEditor opened("bench_clipboard");
    if (!opened.ok())
        return 1;
    ContainerControl1 &editor = opened.editor();
    const CarriedLabels labels(editor, Columns);
    labels.writeSource();
    editor.RecallPatchbay();

    // Both rows of the upper strip, all 49 columns, pasted onto the lower one.
    editor.GridSelected = 1;
    editor.setSelectionAnchor(0, 0);
    editor.setSelectionEnd(1, 48);
    editor.shift = 1;
    editor.RowsSelected = 2;
    editor.Copy();
    auto chooseTarget = [&] {
        editor.GridSelected = 2;
        editor.chooseCurrentCell(0, 0);
    };
    auto paste = [&] { editor.Paste(); };
    // Each paste must put back what was blanked before it, and take its own
    // undo snapshot.
    labels.compareWithRecall(QStringLiteral("A two-row paste over 49 columns"), QStringLiteral("paste and recall"),
                             QStringLiteral("pastes"), opened.messages(), chooseTarget, paste);

    QStringList texts;
    for (int row = 0; row < editor.PatchbayInventoryCombo->ListCount(); ++row)
        texts << editor.PatchbayInventoryCombo->List(row);
    QComboBox bare[3];
    auto fillBare = [&] {
        for (int i = 0; i < 3; ++i) {
            const int selected = bare[i].currentIndex();
            bare[i].clear();
            bare[i].addItems(i == 0 ? texts : texts.mid(0, 19));
            bare[i].setCurrentIndex(selected);
        }
    };
    auto rebuild = [&] { editor.RebuildDropdown(); };
    // Before each rebuild the last patchbay turns from empty to used or
    // back, as a typed label can turn it, so each rebuild has an entry to
    // change: the pop-up shows the new one only if the rebuild ran.
    const int lastBaySettings = PatchbayBlock::settingsRow(PatchbayBlock::firstRow(PatchbayBlock::BayCount));
    const auto toggleLastBay = [&] {
        const bool empty = editor.document().Cell(lastBaySettings, PatchbayBlock::Font).isEmpty();
        editor.document().setCell(lastBaySettings, PatchbayBlock::Font, empty ? QStringLiteral("Arial") : QString());
    };
    QList<double> rebuildMs, bareMs;
    int stale = 0;
    for (int i = 0; i < 101; ++i) {
        bareMs += Bench::timeRepeated(1, fillBare);
        rebuildMs += Bench::timeRepeated(1, rebuild, toggleLastBay);
        const int lastRow = PatchbayBlock::BayCount - 1;
        if (editor.PatchbayInventoryCombo->List(lastRow) != patchbayEntry(editor.valueGrid(), PatchbayBlock::BayCount)
            || editor.PatchbayInventoryCombo->ListCount() != texts.size())
            ++stale;
    }
    bool rebuildsHeld = Bench::check(stale == 0, QStringLiteral("%1 of 101 rebuilds left the patchbay pop-up "
                                                                "without the changed entry")
                                                     .arg(stale));
    for (const QComboBox &box : bare)
        rebuildsHeld &= Bench::check(box.count() > 0, QStringLiteral("a bare QComboBox was left empty"));
    if (rebuildsHeld)
        Bench::printComparison(QStringLiteral("The patchbay pop-ups' rebuild"), QStringLiteral("RebuildDropdown"),
                               rebuildMs, QStringLiteral("three bare QComboBoxes"), bareMs);
    std::fflush(stdout);
    return Bench::exitCode();
}
