#pragma once

class ContainerControl1;
class StripSide;

// Delete: empties the labels of the current cell or of the multi-selection,
// in the strip and in the value grid; with the Shift key held it also takes
// their merge, divider line, bold mark and colour away.
class DeleteCommand {
public:
    explicit DeleteCommand(ContainerControl1 &editor) : m_editor(editor) {}

    void Delete();

private:
    // Empties the label holding one cell of the strip; with the formatting
    // asked for and the Shift key held, strips the cell's formatting too.
    enum class Formatting { Kept, ClearedWithShift };
    void clearCell(const StripSide &side, int row, int column, Formatting formatting);

    ContainerControl1 &m_editor;
};
