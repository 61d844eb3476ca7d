#include "project/UndoHistory.h"

void UndoHistory::push(const ValueGrid &grid)
{
    m_openTyping.reset();
    // The oldest step falls out past ten: it can never be undone again.
    m_undo.prepend(grid);
    if (m_undo.size() > HeldSnapshots)
        m_undo.removeLast();
}

bool UndoHistory::undo(ValueGrid &grid)
{
    // Only a held step is undone: an undo with none left changes nothing,
    // and above all keeps the redo.
    if (m_undo.isEmpty())
        return false;
    m_openTyping.reset();
    m_typedSinceUndo.clear();
    m_redoLevel = 1;
    m_redo = grid;
    grid = m_undo.takeFirst();
    return true;
}

bool UndoHistory::redo(ValueGrid &grid)
{
    if (m_redoLevel == 0)
        return false;
    m_redoLevel = 0;
    push(grid);
    ValueGrid redone = m_redo;
    for (const CellPosition &typed : std::as_const(m_typedSinceUndo))
        redone.setCell(typed.row, typed.column, grid.Cell(typed.row, typed.column));
    m_typedSinceUndo.clear();
    grid = redone;
    return true;
}

bool UndoHistory::pushTyping(const ValueGrid &grid, int row, int column)
{
    const CellPosition typed{row, column};
    if (!m_typedSinceUndo.contains(typed))
        m_typedSinceUndo << typed;
    if (m_openTyping == typed)
        return false;
    push(grid);
    m_openTyping = typed;
    return true;
}

void UndoHistory::reset()
{
    // Snapshots older than a reset can never be reached again; drop them
    // rather than keep whole grids alive for nothing.
    m_redoLevel = 0;
    m_openTyping.reset();
    m_typedSinceUndo.clear();
    m_undo.clear();
    m_redo = ValueGrid();
}
