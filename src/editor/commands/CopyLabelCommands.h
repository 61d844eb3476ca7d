#pragma once

class ContainerControl1;
class ValueGrid;

// Whole patchbay labels copied onto another patchbay of the project: from
// the project itself (the copy-label panel's Copy) or from the import grid
// (the Import Label dialog's Import). One undo step each.
class CopyLabelCommands {
public:
    explicit CopyLabelCommands(ContainerControl1 &editor) : m_editor(editor) {}

    // The copy-label panel's "From:" patchbay onto its "To:" patchbay.
    void CopyLabel();
    // Patchbay fromIndex + 1 of the import grid onto patchbay toIndex + 1;
    // a file saved before merge spans counted columns has its "1" spans
    // made "2" on the way.
    void ImportCopyLabel(int fromIndex, int toIndex);

private:
    void copyBlock(const ValueGrid &source, int fromIndex, int toIndex, bool upgradeSpans);

    ContainerControl1 &m_editor;
};
