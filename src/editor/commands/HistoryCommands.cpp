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
    step(&LabelDocument::undo);
}

void HistoryCommands::RedoRecallFromTempfile()
{
    step(&LabelDocument::redo);
}

void HistoryCommands::step(bool (LabelDocument::*move)())
{
    ContainerControl1 &e = m_editor;
    // Whatever road asked (a key, the menu, the toolbar), an open label edit
    // ends first, as for every command: a label it changed becomes a step
    // of its own, which Undo then takes back first, and no editor stays
    // open to write its text over the grid put back.
    e.commitOpenEdits();
    const bool moved = (e.document().*move)();
    showUndoRedoState();
    if (!moved)
        return;
    // The print offsets live beside the grid too: they follow its cells.
    e.followStoredPrintOffsets();
    e.RecallPatchbay();
}

void HistoryCommands::ResetUndoRedo()
{
    ContainerControl1 &e = m_editor;
    e.document().resetHistory();
    showUndoRedoState();
}
