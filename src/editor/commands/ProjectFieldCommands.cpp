// The project fields' text into the value grid, one undo step per visit.

#include "editor/commands/ProjectFieldCommands.h"

#include "editor/form/ContainerControl1.h"
#include "project/PatchbayBlock.h"

// Both fields store at every change: a Paste, a drop or an Import Label shows
// the patchbay again from the value grid without storing the fields first,
// and must find the typed text there. The form gives a field's text as its
// cell keeps it, without blanks at its ends.
void ProjectFieldCommands::ClientNameChanged()
{
    ContainerControl1 &e = m_editor;
    // The client name belongs to the whole project: patchbay 1's settings row.
    storeTyped(PatchbayBlock::ProjectRow, PatchbayBlock::ClientName, e.clientName());
}

void ProjectFieldCommands::NotesChanged()
{
    ContainerControl1 &e = m_editor;
    // The notes belong to the shown patchbay, in the cell as the commit
    // stores them.
    storeTyped(PatchbayBlock::settingsRow(e.CurrentValueRows), PatchbayBlock::Notes, e.notesCell());
}

void ProjectFieldCommands::ClientNameLeft()
{
    ContainerControl1 &e = m_editor;
    e.document().endTyping();
    e.document().setCell(PatchbayBlock::ProjectRow, PatchbayBlock::ClientName, e.clientName());
    // The field drops the blanks at its ends, as an opened file shows it.
    e.showClientName(e.clientName());
}

void ProjectFieldCommands::NotesLeft()
{
    ContainerControl1 &e = m_editor;
    e.document().endTyping();
    e.showNotesCell(e.notesCell());
}

void ProjectFieldCommands::storeTyped(int row, int column, const QString &text)
{
    ContainerControl1 &e = m_editor;
    // Blanks typed at an end change no cell: no undo step, no mark.
    if (e.document().Cell(row, column) == text)
        return;
    if (e.document().typeCell(row, column, text))
        e.showUndoRedoState();
    e.TitleUnsavedChanges();
}
