#include "editor/strips/LabelCellPainter.h"

#include "core/TextNumber.h"
#include "editor/form/ContainerControl1.h"
#include "editor/strips/LabelColours.h"
#include "editor/strips/StripSide.h"
#include "listcontrol/ListboxMergable.h"
#include "platform/CellCodes.h"
#include "platform/Graphics.h"
#include "project/LabelGeometry.h"

LabelCellPainter::LabelCellPainter(ContainerControl1 &editor, const StripSide &side)
    : m_editor(editor),
      m_side(side),
      m_strip(&side.strip()),
      m_colourRow(side.gridRow(StripSide::Attribute::Colour, 0))
{
}

bool LabelCellPainter::paint(Graphics &g, int row, int column)
{
    ContainerControl1 &e = m_editor;
    // The Points field as it stands, applied or not.
    const double points = e.spacing().pointsNumber();
    const std::optional<CellPosition> current = e.currentCell();
    if (current && points < current->column) {
        // The current cell has fallen off a shortened strip.
        e.moveCurrentColumn(0);
        return false;
    }
    showCellState();

    fill(g, LabelColours::base());
    if (row >= 0 && row <= 2 && column >= 0 && column <= points + 1) {
        // Both text rows show the strip's first colour row; a column past the
        // value grid reads "" and stays white.
        if (const auto code = LabelColours::codeOf(e.valueGrid().Cell(m_colourRow, column)))
            fill(g, *LabelColours::colour(*code));
    }

    if (e.GridSelected != m_side.number())
        return true;
    if (e.shift == 0) {
        if (current && row == current->row && column == current->column) {
            fill(g, LabelColours::selection());
            e.showPressedColour(LabelColours::codeOf(e.valueGrid().Cell(m_colourRow, column)));
        }
    } else if (e.shift == 1 && inMultiSelection(row, column)) {
        fill(g, LabelColours::selection());
    }
    // The band under the two text rows is white in the strip that holds the
    // current cell.
    if (row == 2)
        fill(g, LabelColours::base());
    return true;
}

void LabelCellPainter::showCellState()
{
    ContainerControl1 &e = m_editor;
    // A current cell the strip does not have, or none, reads as a plain cell.
    std::optional<CellPosition> cell = e.currentCell();
    if (cell && (cell->row < 0 || cell->row >= m_strip->ListCount() || cell->column < 0))
        cell.reset();
    const bool bold = cell && m_strip->CellBold(cell->row, cell->column);
    e.showBoldPressed(bold);

    // A line of any other code leaves Draw Line as it is.
    const int line = cell ? m_strip->CellBorderLeft(cell->row, cell->column) : BorderCode::Default;
    if (line == BorderCode::Thick || line == BorderCode::Default)
        e.showLinePressed(line == BorderCode::Thick);

    // "1" is the span of a pair in files written before spans counted their
    // columns; the "2" of today's pairs leaves the button up.
    const bool oldSpan = cell
        && e.valueGrid().Cell(m_side.gridRow(StripSide::Attribute::Span, cell->row), cell->column)
            == QLatin1String("1");
    e.showMergePressed(oldSpan);
}

bool LabelCellPainter::inMultiSelection(int row, int column) const
{
    const ContainerControl1 &e = m_editor;
    // The range runs from the anchor's column to the Shift-click's; one that
    // runs leftwards is empty.
    const Selection selection = e.selection();
    if (column < selection.anchorColumn || column > selection.endColumn)
        return false;
    if (selection.rows == 1)
        return row == e.rangeRow();
    return selection.rows == 2;
}

void LabelCellPainter::fill(Graphics &g, const QColor &colour)
{
    g.setForeColor(colour);
    g.FillRect(0, 0, g.Width(), g.Height());
}
