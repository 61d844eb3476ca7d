#pragma once

class ContainerControl1;

// Formatting of the labels: merge, divider lines, bold and colour, on the
// current cell and on a multi-selection.
class FormatCommands {
public:
    explicit FormatCommands(ContainerControl1 &editor) : m_editor(editor) {}

    void CenterMerge();
    void Draw();
    void Bold();
    void ColorSelect();
    void Erase();
    void BoldMultiple();
    void UnBoldMultiple();
    void DrawMultiple();
    void RemoveDrawMultiple();
    void CenterMergeMultiple();
    void UnCenterMergeMultiple();

private:
    [[maybe_unused]] ContainerControl1 &m_editor;
};
