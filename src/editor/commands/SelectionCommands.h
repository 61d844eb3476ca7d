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
    bool CellClick(const StripSide &side, int row, int column, int x, int y);

private:
    ContainerControl1 &m_editor;
};
