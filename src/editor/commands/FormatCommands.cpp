#include "editor/commands/FormatCommands.h"

#include "core/TextNumber.h"
#include "editor/form/ContainerControl1.h"
#include "editor/strips/LabelColours.h"
#include "listcontrol/ListboxMergable.h"

#include <algorithm>

// Toggles the divider line at the current label's left edge. The grid
// decides: "1" is a line, anything else none; a removed line is stored as
// the empty text.
void FormatCommands::Draw()
{
    toggleCurrentLabel([](const StripSide &side, int row, int column) {
        const bool drawn = side.gridText(StripSide::Attribute::Line, row, column) == QLatin1String("1");
        side.writeLine(row, column, !drawn);
    });
}

// Toggles bold of the current label. The strip decides, whatever the grid
// holds; the grid then holds "1" or "0".
void FormatCommands::Bold()
{
    toggleCurrentLabel([](const StripSide &side, int row, int column) {
        side.writeBold(row, column, !side.strip().CellBold(row, column));
    });
}

// A covered column acts on its label's first column, the only one whose
// line and bold the strip shows and a recall reads back. Only a current
// cell the focused strip has is changed and marks the document dirty.
void FormatCommands::toggleCurrentLabel(const CellWrite &toggle)
{
    ContainerControl1 &e = m_editor;
    const std::optional<CellPosition> cell = e.beginCurrentCellCommand();
    const std::optional<StripSide> side = e.selectedSide();
    if (!cell || !side || !side->hasCell(cell->row, cell->column))
        return;
    toggle(*side, cell->row, side->labelStart(cell->row, cell->column));
    e.TitleUnsavedChanges();
}

// Gives the colour ColorClick to the selected columns, the current column
// and every column of the label starting there, in both colour rows of the
// focused strip; the painting shows it from the grid. The current cell then
// moves one column right, or right of the selection, which ends. With no
// selection and no current cell there is nothing to colour, and nothing
// moves.
void FormatCommands::ColorSelect()
{
    ContainerControl1 &e = m_editor;
    if (!e.beginCellCommand(ContainerControl1::CellAim::CurrentCellOrRange))
        return;

    const std::optional<StripSide> side = e.selectedSide();
    if (side && LabelColours::colour(e.ColorClick)) {
        const QString code = QString::number(e.ColorClick);
        const int lastColumn = side->lastColumn();
        if (e.shift == 1) {
            const Selection selection = e.selection();
            const int last = std::min(selection.endColumn, lastColumn);
            for (int c = selection.anchorColumn; c <= last; ++c)
                side->writeColour(c, code);
        }
        if (const std::optional<CellPosition> cell = e.currentCellIn(*side)) {
            side->writeColour(cell->column, code);
            // The span as a number: one that names no column ("", "abc",
            // "0", "-3") adds none, one past the strip stops at its end.
            const double span =
                TextNumber::toNumber(side->gridText(StripSide::Attribute::Span, cell->row, cell->column));
            for (int c = cell->column + 1; c <= lastColumn && c <= cell->column + span - 1; ++c)
                side->writeColour(c, code);
        }
        side->strip().InvalidateCell(-1, -1);
    }

    if (const std::optional<CellPosition> cell = e.currentCell())
        e.moveCurrentColumn(cell->column + 1);
    if (e.shift == 1)
        e.endMultiSelection();
    e.keepCurrentColumnInStrip();
    e.TitleUnsavedChanges();
}

void FormatCommands::BoldMultiple()
{
    writeSelection([](const StripSide &side, int row, int column) { side.writeBold(row, column, true); });
}

void FormatCommands::UnBoldMultiple()
{
    writeSelection([](const StripSide &side, int row, int column) { side.writeBold(row, column, false); });
}

void FormatCommands::DrawMultiple()
{
    writeSelection([](const StripSide &side, int row, int column) { side.writeLine(row, column, true); });
}

void FormatCommands::RemoveDrawMultiple()
{
    writeSelection([](const StripSide &side, int row, int column) { side.writeLine(row, column, false); });
}

// Every selected column, from the anchor's to the end's, in the anchor row
// and the end row; columns past the strip are passed over. The values are
// set, never toggled, and each cell of a merged label gets its own.
void FormatCommands::writeSelection(const CellWrite &write)
{
    ContainerControl1 &e = m_editor;
    e.commitOpenEdits();
    e.TempFileUndoMethod();
    const std::optional<StripSide> side = e.selectedSide();
    if (!side)
        return;

    const Selection selection = e.selection();
    const int last = std::min(selection.endColumn, side->lastColumn());
    for (int c = selection.anchorColumn; c <= last; ++c) {
        write(*side, selection.anchorRow, c);
        if (selection.crossesRows())
            write(*side, selection.endRow, c);
    }
    e.endMultiSelection();
    e.TitleUnsavedChanges();
}

