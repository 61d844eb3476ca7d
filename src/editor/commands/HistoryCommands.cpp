// The editor's history commands: a snapshot before each change, undo and
// redo (each recalls the shown patchbay), the reset on a switch or New, and
// the undo and redo buttons that follow the history.

#include "editor/commands/HistoryCommands.h"

#include "editor/form/ContainerControl1.h"

void HistoryCommands::showUndoRedoState()
{
    ContainerControl1 &e = m_editor;
    const UndoHistory &history = e.document().history();
    e.showUndoRedo(history.UndoCurrentLevel() > 0, history.RedoCurrentLevel() == 1);
}

void HistoryCommands::TempFileUndoMethod()
{
    ContainerControl1 &e = m_editor;
    e.document().snapshot();
    showUndoRedoState();
}

void HistoryCommands::UndoRecallFromTempfile()
{
    ContainerControl1 &e = m_editor;
    if (!e.document().undo()) {
        showUndoRedoState();
        return;
    }
    showUndoRedoState();
    // The print offsets live beside the grid too: they follow its cells.
    e.followStoredPrintOffsets();
    e.RecallPatchbay();
}

void HistoryCommands::RedoRecallFromTempfile()
{
    ContainerControl1 &e = m_editor;
    if (!e.document().redo())
        return;
    showUndoRedoState();
    e.followStoredPrintOffsets();
    e.RecallPatchbay();
}

void HistoryCommands::ResetUndoRedo()
{
    ContainerControl1 &e = m_editor;
    e.document().resetHistory();
    showUndoRedoState();
}
