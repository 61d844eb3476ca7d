#pragma once

class ContainerControl1;

// The label clipboard: copy and paste of label ranges, label copy between
// patchbays and Import Label from another project file.
class ClipboardCommands {
public:
    explicit ClipboardCommands(ContainerControl1 &editor) : m_editor(editor) {}

    void Copy();
    void Paste();
    void CopyLabel();
    void ImportLabel();
    void ImportCopyLabel();

private:
    [[maybe_unused]] ContainerControl1 &m_editor;
};
