#pragma once

#include <optional>

// What a label drag keeps beside the editor's drag properties: whether the
// press that started it carried a multi-selection, where on its label it
// was, whether it runs, and a drop that waits for the drag's own event loop
// to end before it runs. It belongs to the project the drag started in: a
// new or opened project starts with none.
struct LabelDragState {
    // A strip's drag started in this project and has not ended yet. A drop
    // heard inside a drag that is not (the project was replaced under it)
    // lands nowhere.
    bool running = false;

    // The press found a multi-selection in the strip pressed; a drop with
    // Shift held then moves that range, from the anchor row it had.
    bool rangePressed = false;
    int rangeRow = 0;

    // The label under the last press: its strip, row and first column, and
    // how many of its jacks lie before the pressed column. A drop of that
    // label puts the pressed jack where the drop aims, so that a drag
    // started anywhere on a label keeps that spot under the pointer.
    struct PressedLabel {
        int strip = 0; // 1 upper strip, 2 lower
        int row = -1;
        int column = -1;
        int jacksBefore = 0;
    };
    PressedLabel pressedLabel;

    // The column under the pointer at the last drag over, before a column
    // covered by a merged label is taken as the label's first.
    int pointedColumn = -1;

    // A drop as its event found the editor: the strip dropped on, the target
    // cell (and the column pointed at) and the key flags.
    struct Drop {
        int target = 0; // 1 upper strip, 2 lower
        int newRow = -1;
        int newColumn = -1;
        int pointedColumn = -1;
        int control = 0;  // the editor's Control: Ctrl held
        int dragging = 0; // the editor's Dragging: Shift held
    };
    std::optional<Drop> pendingDrop;
};
