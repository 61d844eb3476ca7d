#pragma once

class ContainerControl1;

// The editor's recall commands: showing the shown patchbay from the value
// grid, storing it back, switching patchbays, and the patchbay pop-ups'
// entries that follow the grid's texts.
class RecallCommands {
public:
    explicit RecallCommands(ContainerControl1 &editor) : m_editor(editor) {}

    void RebuildDropdown();
    void RecallPatchbay();
    void CommitPatchbay();
    void RecallPatchbay1();
    void RecallButton();

private:
    // Fills the strips' rows, spans, lines and bold from the shown block.
    void recallStrips();

    ContainerControl1 &m_editor;
};
