#pragma once

class ContainerControl1;
class LabelDocument;

// The editor's history commands: a snapshot before each change, undo and
// redo (each recalls the shown patchbay), the reset on a switch or New, and
// the undo and redo buttons that follow the history.
class HistoryCommands {
public:
    explicit HistoryCommands(ContainerControl1 &editor) : m_editor(editor) {}

    void TempFileUndoMethod();
    void UndoRecallFromTempfile();
    void RedoRecallFromTempfile();
    void ResetUndoRedo();

    // The undo and redo levels and both buttons follow the history.
    void showUndoRedoState();

private:
    // Undo and Redo: the open edit ends, the document takes the step, the
    // shown patchbay follows.
    void step(bool (LabelDocument::*move)());

    ContainerControl1 &m_editor;
};
