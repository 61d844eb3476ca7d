// A two-row range drop over 24 columns, with its undo snapshot and the recall
// that shows it, against a bare recall of the same patchbay (expected
// <= 1.5x): the drop's own share is its checks and some 250 cell reads and
// writes.

#include "editor/commands/DragDropCommands.h"
#include "editor/form/ContainerControl1.h"
#include "harness/Bench.h"
#include "harness/BenchEditor.h"
#include "harness/CarriedLabels.h"
#include "harness/Checks.h"
#include "listcontrol/ListboxMergable.h"
#include "platform/Listbox.h"
#include "project/PatchbayBlock.h"

#include <QApplication>
#include <QMimeData>

#include <memory>

constexpr int Columns = 24;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BenchEditor opened("bench_dragdrop");
    if (!opened.ok())
        return 1;
    ContainerControl1 &editor = opened.editor();
    const int settings = PatchbayBlock::settingsRow(editor.CurrentValueRows);
    editor.document().setCell(settings, PatchbayBlock::Points, QStringLiteral("24"));
    editor.document().setCell(settings, PatchbayBlock::GroupSpacing, QStringLiteral("8"));
    const CarriedLabels labels(editor, Columns);
    labels.writeSource();
    editor.RecallPatchbay();

    // Both rows of the upper strip, columns 0 to 23, pressed with Shift and
    // dropped with Shift and Ctrl held on the lower strip: a copy, so that
    // every run does the same work.
    ListDragItem item;
    item.text = QStringLiteral("In 1");
    item.privateFormat = DragDropCommands::labelDragFormat();
    item.privateData = DragDropCommands::labelDragIdentity();
    const std::unique_ptr<QMimeData> mime(editor.GridList->dragMimeData(item));
    auto drop = [&] {
        editor.GridSelected = 1;
        editor.chooseCurrentCell(0, 0);
        editor.setSelectionAnchor(0, 0);
        editor.setSelectionEnd(1, 23);
        editor.shift = 1;
        editor.RowsSelected = 2;
        editor.GridList_MouseDown(0, 0);
        editor.mNewRow = 0;
        editor.mNewColumn = 0;
        editor.Dragging = 1;
        editor.Control = 1;
        editor.GridList2_DropObject(mime.get(), 0, 0, int(Qt::CopyAction));
    };
    // Each drop must put back what was blanked before it, and take its own
    // undo snapshot.
    labels.compareWithRecall(QStringLiteral("A two-row range drop over 24 columns"),
                             QStringLiteral("drop and recall"), QStringLiteral("drops"), opened.messages(), [] {},
                             drop);
    return Bench::exitCode();
}
