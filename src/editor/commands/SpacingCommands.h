#pragma once

#include "project/LabelGeometry.h"

class ContainerControl1;

// The label geometry commands: the checks on the spacing fields, the applied
// layout and the temporary layout of the strips.
class SpacingCommands {
public:
    explicit SpacingCommands(ContainerControl1 &editor) : m_editor(editor) {}

    void LabelLayoutTOValueWindow();
    void LabelSpacing();
    void LabelSpacingTemporary();

private:
    // A caution of the spacing checks, told once while the editor counts
    // the cautions a command has told (spacingCautionsTold).
    void tellCaution(const QString &text);
    // Gives the four strips the widths, column counts, heights, jack tops
    // and left edges of a computed layout.
    void applyStripLayout(const LabelGeometry::Layout &layout);

    ContainerControl1 &m_editor;
};
