#pragma once

class ContainerControl1;

// Printing the label sheet and its preview.
class PrintCommands {
public:
    explicit PrintCommands(ContainerControl1 &editor) : m_editor(editor) {}

    void PrintFiles();
    void PrintPreview();

private:
    [[maybe_unused]] ContainerControl1 &m_editor;
};
