#pragma once

class ContainerControl1;
class StripSide;

// The current cell and the multi-selection of the label strips, and the
// toolbar's state that follows them.
class SelectionCommands {
public:
    explicit SelectionCommands(ContainerControl1 &editor) : m_editor(editor) {}

    void EnableDisableMenuItems();

    // A click in a strip: the current cell, or the end of a multi-selection.
    // Always False, so that the strip's own click handling follows.
    bool CellClick(const StripSide &side, int row, int column, int x, int y);

    // Ends the multi-selection once a command has worked on it: the current
    // column goes right of the selection's end.
    void endMultiSelection();

private:
    ContainerControl1 &m_editor;
};
