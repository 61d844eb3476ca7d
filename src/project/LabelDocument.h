#pragma once

#include "core/FileResult.h"
#include "project/UndoHistory.h"
#include "project/ValueGrid.h"

#include <QString>

// The label project: the value grid, its undo history and its dirty flag.
// Every change of the document goes through here, so nothing writes the grid
// behind the undo history's back:
//  - an editing command calls snapshot() once before it changes anything
//    (TempFileUndoMethod), then setCell() for each cell it writes;
//  - the commands that take no snapshot (fonts, spacing, commit and recall)
//    call setCell() alone;
//  - the project fields and the print offsets write their typed text with
//    typeCell(), which makes each visit to a field one undo step of its own;
//  - undo(), redo() and resetHistory() drive the history; the editor recalls
//    the shown patchbay afterwards;
//  - markDirty() / markClean() set the dirty flag (FileIsDirty); nothing here
//    sets it on its own, since the editor's title follows it.
// The editor (ContainerControl1) owns one LabelDocument and reads the grid
// through grid().
class LabelDocument {
public:
    const ValueGrid &grid() const { return m_grid; }
    QString Cell(int row, int column) const { return m_grid.Cell(row, column); }

    // Writes one cell, taking no snapshot; raises OutOfBoundsException outside
    // the grid.
    void setCell(int row, int column, const QString &text) { m_grid.setCell(row, column, text); }

    // Replaces the whole grid (a file read in); the history is left as it is.
    void replaceGrid(const ValueGrid &grid) { m_grid = grid; }

    // Starts a new, empty grid (New Project): the caption row only.
    void clearGrid() { m_grid = ValueGrid(); }

    // Undo history.
    void snapshot() { m_history.push(m_grid); }
    bool undo() { return m_history.undo(m_grid); }
    bool redo() { return m_history.redo(m_grid); }
    // Typed text of a project field into its cell, the first change of a
    // visit taking a snapshot first (see UndoHistory). Returns true when it
    // took one.
    bool typeCell(int row, int column, const QString &text)
    {
        const bool pushed = m_history.pushTyping(m_grid, row, column);
        m_grid.setCell(row, column, text);
        return pushed;
    }
    // The field was left: its next change is a new undo step.
    void endTyping() { m_history.endTyping(); }
    void resetHistory() { m_history.reset(); }
    const UndoHistory &history() const { return m_history; }

    // Dirty flag.
    bool isDirty() const { return m_dirty; }
    void markDirty() { m_dirty = true; }
    void markClean() { m_dirty = false; }

    // Saving: stampFormatVersion() writes the label file format marker into
    // the version cell of patchbay 1's settings row; writeFile() writes the
    // grid as the label project file, refusing the program's own file names
    // (see LabelFileWriter). Neither touches the dirty flag.
    void stampFormatVersion();
    [[nodiscard]] FileResult writeFile(const QString &path) const;

private:
    ValueGrid m_grid;
    UndoHistory m_history;
    bool m_dirty = false;
};
