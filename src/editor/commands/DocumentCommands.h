#pragma once

class ContainerControl1;

// The editor's document commands: the dirty mark and the window title,
// showing and storing the shown patchbay, switching patchbays, undo and redo,
// the recent-files list, start-up, saving, and New and Exit with the
// unsaved-changes question.
class DocumentCommands {
public:
    explicit DocumentCommands(ContainerControl1 &editor) : m_editor(editor) {}

    void TitleUnsavedChanges();
    void RebuildDropdown();
    void RecallPatchbay();
    void CommitPatchbay();
    void RecallPatchbay1();
    void RecallButton();
    void TempFileUndoMethod();
    void UndoRecallFromTempfile();
    void RedoRecallFromTempfile();
    void ResetUndoRedo();
    void OpenRecent();
    void OpeningTasks();
    void SavingFiles();
    void SavingAsFiles();
    void BeforeClosing();
    void NewFile();
    void ExitProgram();

    // Saves to TheFile, or to a file the save dialog gives when there is
    // none; true once the file is written, false when the dialog was
    // cancelled (nothing changed then) or the write failed (the message has
    // been shown then, and the project keeps its file).
    bool saveProject();
    // The same, always asking for the file.
    bool saveProjectAs();

    // The undo and redo levels and both buttons follow the history.
    void showUndoRedoState();

private:
    bool save(bool askForFile);
    // Fills the strips' rows, spans, lines and bold from the shown block.
    void recallStrips();

    ContainerControl1 &m_editor;
};
