#pragma once

#include <QString>

class ContainerControl1;
class StripSide;

// Editing the labels in place, and the strips' keys: moving the current
// cell, typing into it, committing the edit.
class EditingCommands {
public:
    explicit EditingCommands(ContainerControl1 &editor) : m_editor(editor) {}

    void EditCurrentCell(int row, int column);
    void CommitCell();

    void DoubleClick(const StripSide &side);
    bool KeyDown(const StripSide &side, const QString &key);
    bool CellKeyDown(const StripSide &side, int row, int column, const QString &key);
    void CellLostFocus(const StripSide &side, int row, int column);
    // A key in a strip's in-place edit field.
    bool EditFieldKeyDown(const StripSide &side, const QString &key);

private:
    [[maybe_unused]] ContainerControl1 &m_editor;
};
