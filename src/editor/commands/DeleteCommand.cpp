#include "editor/commands/DeleteCommand.h"

#include "editor/form/ContainerControl1.h"
#include "platform/KeyboardState.h"

#include <algorithm>

void DeleteCommand::Delete()
{
    ContainerControl1 &e = m_editor;
    // No range and no current cell: nothing to empty.
    if (!e.beginCellCommand(ContainerControl1::CellAim::CurrentCellOrRange))
        return;
    if (const std::optional<StripSide> side = e.selectedSide()) {
        const std::optional<CellPosition> current = e.currentCell();
        if (e.shift != 1) {
            // No range is shown: none was made, or a click or a key has
            // ended it since. The current cell alone, never cells the user
            // no longer sees.
            if (current)
                clearCell(*side, current->row, current->column, Formatting::ClearedWithShift);
        } else {
            // Columns past the strip's end are no cells of it.
            const Selection selection = e.selection();
            const int first = selection.anchorColumn;
            const int last = std::min(selection.endColumn, side->lastColumn());
            if (selection.rows == 1) {
                if (current)
                    clearCell(*side, current->row, current->column, Formatting::Kept);
                const int row = e.rangeRow();
                for (int c = first; c <= last; ++c)
                    clearCell(*side, row, c, Formatting::ClearedWithShift);
            } else if (selection.rows == 2) {
                for (int c = first; c <= last; ++c) {
                    clearCell(*side, 0, c, Formatting::ClearedWithShift);
                    clearCell(*side, 1, c, Formatting::ClearedWithShift);
                }
            }
        }
    }
    e.TitleUnsavedChanges();
}

void DeleteCommand::clearCell(const StripSide &side, int row, int column, Formatting formatting)
{
    if (!side.hasCell(row, column))
        return;
    // A cell of a merged label empties the whole label, whose text the grid
    // keeps at its first column.
    side.writeText(row, side.labelStart(row, column), QString());
    // The Shift key is read for each cell, as it is held now.
    if (formatting == Formatting::Kept || !KeyboardState::shiftKey())
        return;
    // The strip keeps its bold style until the next recall; only the cleared
    // row's colour row goes back to white.
    side.setGridText(StripSide::Attribute::Bold, row, column, QString());
    side.setGridText(StripSide::Attribute::Colour, row, column, QStringLiteral("0"));
    side.writeSpan(row, column, QString());
    side.writeLine(row, column, false);
}
