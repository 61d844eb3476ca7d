#pragma once

#include <QKeySequence>
#include <QString>

class ContainerControl1;
class StripSide;

// Editing the labels in place, and the strips' keys: moving the current
// cell, typing into it, committing the edit.
class EditingCommands {
public:
    explicit EditingCommands(ContainerControl1 &editor) : m_editor(editor) {}

    // Opens the cell of the strip GridSelected names for in-place editing.
    void EditCurrentCell(int row, int column);
    // Stores the current cell's text from its strip into the value grid.
    void CommitCell();

    void DoubleClick(const StripSide &side);
    // A key in a strip without an open edit: moves, types, empties, deletes.
    bool KeyDown(const StripSide &side, const QString &key);
    // A key typed into a strip's open edit, before the editor takes it.
    bool CellKeyDown(const StripSide &side, int row, int column, const QString &key);
    // A clipboard key (QKeySequence::Copy, Cut or Paste) in a strip's open
    // edit: the editor's own command for it, which the Edit menu runs too.
    bool CellClipboardKey(const StripSide &side, QKeySequence::StandardKey command);
    // A strip's edit has closed, its text in the cell where it began.
    void CellLostFocus(const StripSide &side, int row, int column);
    // The open edit's text changed, typed or not (an input method, text set
    // by a command): it is held to the label cells' rule.
    void CellTextChange(const StripSide &side, int row, int column);
    // A key in a strip's in-place edit field.
    bool EditFieldKeyDown(const StripSide &side, const QString &key);

private:
    // Writes the label holding the strip's cell into the value grid, as one
    // undoable, unsaved change.
    void commitCell(const StripSide &side, int row, int column);
    // The receiving strip's new column for Tab and the Right arrow.
    int columnRightOf(const StripSide &side, int row, int column) const;
    // The first column of the merged label of the side's row that covers
    // column probe, by the spans of the value grid; column where none does.
    int blockStart(const StripSide &side, int row, int probe, int column) const;
    // Up and Down: the new row, and the strip hand-over; newColumn is the
    // column the key starts from, and the new column.
    int moveVertically(const StripSide &side, int fromRow, bool up, int &newColumn);

    ContainerControl1 &m_editor;
};
