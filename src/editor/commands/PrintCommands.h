#pragma once

class ContainerControl1;

// Printing the label sheet and its preview.
class PrintCommands {
public:
    explicit PrintCommands(ContainerControl1 &editor) : m_editor(editor) {}

    // Prints the shown patchbay's label sheet through the print dialog, then
    // lays the strips out again and recalls the patchbay into them.
    void PrintFiles();
    void PrintPreview();

private:
    ContainerControl1 &m_editor;
};
