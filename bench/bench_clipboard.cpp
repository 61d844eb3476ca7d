// The clipboard's hot paths, each against the bare work it stands on:
//  1. A two-row paste over 49 columns, with its undo snapshot and the recall
//     that shows it, against a bare recall of the same patchbay (expected
//     <= 1.5x): the paste's own share is the checks and 490 cell writes.
//  2. The patchbay pop-ups' rebuild, which runs after every typed label,
//     against filling three bare QComboBoxes with the same 59 texts
//     (expected <= 1.5x).

#include "editor/form/ContainerControl1.h"
#include "harness/Bench.h"
#include "harness/BenchEditor.h"
#include "platform/PopupMenu.h"

#include <QApplication>
#include <QComboBox>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BenchEditor opened("bench_clipboard");
    if (!opened.ok())
        return 1;
    ContainerControl1 &editor = opened.editor();
    for (int column = 0; column < 49; ++column) {
        editor.document().setCell(0, column, QStringLiteral("In %1").arg(column + 1));
        editor.document().setCell(1, column, QStringLiteral("Out %1").arg(column + 1));
    }
    editor.RecallPatchbay();

    // Both rows of the upper strip, all 49 columns, pasted onto the lower one.
    editor.GridSelected = 1;
    editor.setSelectionAnchor(0, 0);
    editor.setSelectionEnd(1, 48);
    editor.shift = 1;
    editor.RowsSelected = 2;
    editor.Copy();
    auto paste = [&] {
        editor.GridSelected = 2;
        editor.mRow = 0;
        editor.mColumn = 0;
        editor.Paste();
    };
    auto recall = [&] { editor.RecallPatchbay(); };
    paste();
    QList<double> pasteMs, recallMs;
    for (int i = 0; i < 31; ++i) {
        recallMs += Bench::timeRepeated(1, recall);
        pasteMs += Bench::timeRepeated(1, paste);
    }
    Bench::printComparison(QStringLiteral("A two-row paste over 49 columns"), QStringLiteral("paste and recall"),
                           pasteMs, QStringLiteral("bare recall"), recallMs);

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
    QList<double> rebuildMs, bareMs;
    for (int i = 0; i < 101; ++i) {
        bareMs += Bench::timeRepeated(1, fillBare);
        rebuildMs += Bench::timeRepeated(1, rebuild);
    }
    Bench::printComparison(QStringLiteral("The patchbay pop-ups' rebuild"), QStringLiteral("RebuildDropdown"),
                           rebuildMs, QStringLiteral("three bare QComboBoxes"), bareMs);
    std::fflush(stdout);
    return 0;
}
