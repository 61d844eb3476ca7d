#pragma once

#include "editor/strips/StripSide.h"

#include <functional>

class ContainerControl1;

// Formatting of the labels: divider lines, bold and colour, on the current
// cell and on a multi-selection. Merging is MergeCommands'.
class FormatCommands {
public:
    explicit FormatCommands(ContainerControl1 &editor) : m_editor(editor) {}

    void Draw();
    void Bold();
    void ColorSelect();
    void BoldMultiple();
    void UnBoldMultiple();
    void DrawMultiple();
    void RemoveDrawMultiple();

private:
    // Writes one cell of the selection, on the strip and in the grid.
    using CellWrite = std::function<void(const StripSide &side, int stripRow, int column)>;
    // Runs the toggle on the current label of the focused strip.
    void toggleCurrentLabel(const CellWrite &toggle);
    // Runs the write over every selected cell of the anchor and end rows,
    // then ends the selection: the shared body of the four selection
    // commands.
    void writeSelection(const CellWrite &write);

    ContainerControl1 &m_editor;
};
