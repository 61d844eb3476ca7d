#pragma once

#include "editor/form/CurrentCell.h"
#include "editor/form/LabelDragState.h"

#include <QByteArray>
#include <QString>

#include <optional>

class ContainerControl1;
class JackColumns;
class QMimeData;
class StripSide;
struct ListDragItem;

// Drag and drop of labels within and between the strips. The press records
// the range a drag carries and which jack of a label was pressed, the drag
// start gives the drag its picture and this editor's mark, the drag over
// records the target cell, and the drop moves or copies the labels in the
// value grid alone, then recalls the patchbay. A label lands with the jack
// pressed where the drop aims, as its picture showed it. Ctrl (Control)
// makes a drop a copy; Shift held at the drop (Dragging) carries a
// multi-selection the press found.
class DragDropCommands {
public:
    explicit DragDropCommands(ContainerControl1 &editor) : m_editor(editor) {}

    // The type by which a label drag is known, and what it holds: this
    // program's process id and a number chosen once per run, so that a drag
    // from another program or another copy of this one is never taken.
    static QString labelDragFormat();
    static QByteArray labelDragIdentity();
    static bool isLabelDrag(const QMimeData *data);

    void DragDropOutofBounds();

    bool MouseDown(const StripSide &side, int x, int y);
    bool DragRow(const StripSide &side, ListDragItem &drag, int row);
    bool DragOver(const StripSide &side, int x, int y, const QMimeData *drag, int action);
    void DropObject(const StripSide &side, const QMimeData *drag, int x, int y, int action);
    // The drag that a strip started has ended: a drop heard inside it runs.
    void DragEnded();

private:
    void runDrop(const LabelDragState::Drop &drop);
    // The column where a dropped label's first jack lands, so that the jack
    // pressed to drag it lands where the drop aims; nothing when too few
    // jacks lie before that.
    std::optional<int> labelAim(const StripSide &target, CellPosition dragged, int pointedColumn, int lastShown,
                                const JackColumns &jacks);
    // The drops count the jacks of the strips as the user sees them. False
    // when the single-cell drop was refused (or was not aimed at any
    // column), which ends it at once.
    bool singleCellDrop(const StripSide &source, const StripSide &target, CellPosition dragged, bool aimed,
                        int points, int lastShown, const JackColumns &jacks);
    void rangeDrop(const StripSide &source, const StripSide &target, int points, int lastShown,
                   const JackColumns &jacks);

    ContainerControl1 &m_editor;
};
