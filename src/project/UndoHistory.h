#pragma once

#include "project/ValueGrid.h"

#include <QList>

#include <optional>

// Undo and redo over whole value-grid snapshots: up to ten undo snapshots,
// newest first, and one redo snapshot, the grid as it stood right before the
// most recent undo. The snapshots are ValueGrid copies, which share their
// cells with the grid, so a push copies no cell.
//
// The undo level counts the steps held: every push not yet undone since the
// last reset, but at most ten. A push past ten drops the oldest step, and
// an undo with no step left does nothing, so the redo stays.
//
// Text typed into a project field (the client name, the notes, a print
// offset) is an undo step of its own: the first change of a visit to the
// field pushes, and the visit's later changes join that step until the
// field is left or anything else happens in the history. So an undo takes
// typed text back before the label step under it, and never throws away
// text typed after that step. A redo keeps what was typed since the last
// undo.
//
// Use it through LabelDocument, which owns the grid it restores.
class UndoHistory {
public:
    static constexpr int HeldSnapshots = 10;

    // The steps held for undo (UndoCurrentLevel): pushes not yet undone
    // since the last reset, at most HeldSnapshots.
    int UndoCurrentLevel() const { return int(m_undo.size()); }
    // 1 while a redo snapshot is available (RedoCurrentLevel), else 0.
    int RedoCurrentLevel() const { return m_redoLevel; }

    bool canUndo() const { return !m_undo.isEmpty(); }
    bool canRedo() const { return m_redoLevel == 1; }

    // Takes a snapshot of grid. Leaves the redo level and snapshot as they
    // are: a redo after a new edit still returns to the grid before the last
    // undo.
    void push(const ValueGrid &grid);

    // Puts the newest snapshot into grid and keeps grid's former content as
    // the redo snapshot. Returns false, changing nothing, with no step held.
    bool undo(ValueGrid &grid);

    // Pushes grid, then puts the redo snapshot into it, except the cells
    // typed into since the last undo, which keep their text. Returns false,
    // changing nothing, when no redo is available.
    bool redo(ValueGrid &grid);

    // Called before typed text goes into cell (row, column) of grid: pushes
    // grid unless the typing step of that cell is still open. Returns true
    // when it pushed.
    bool pushTyping(const ValueGrid &grid, int row, int column);
    // The field was left: its next change starts a new step.
    void endTyping() { m_openTyping.reset(); }

    // Forgets every undo and redo step.
    void reset();

    // For a view of the history: the snapshots the next undos put back,
    // newest first, and the redo snapshot, null while no redo is available.
    QList<ValueGrid> undoSnapshots() const { return m_undo; }
    const ValueGrid *redoSnapshot() const { return canRedo() ? &m_redo : nullptr; }

private:
    struct CellPosition {
        int row = 0;
        int column = 0;
        bool operator==(const CellPosition &) const = default;
    };

    QList<ValueGrid> m_undo; // newest first, at most HeldSnapshots
    ValueGrid m_redo;
    int m_redoLevel = 0;
    std::optional<CellPosition> m_openTyping; // the cell whose typing step is open
    QList<CellPosition> m_typedSinceUndo;     // kept by a redo
};
