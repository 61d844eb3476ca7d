#pragma once

class ContainerControl1;

// The editor's document commands: the dirty mark and the window title, the
// recent-files list, start-up, saving, and New and Exit with the
// unsaved-changes question.
class DocumentCommands {
public:
    explicit DocumentCommands(ContainerControl1 &editor) : m_editor(editor) {}

    void TitleUnsavedChanges();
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

private:
    bool save(bool askForFile);

    ContainerControl1 &m_editor;
};
