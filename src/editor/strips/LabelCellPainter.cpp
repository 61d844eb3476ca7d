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
    if (e.hasCurrentCell() && points < e.mColumn) {
        // The current cell has fallen off a shortened strip.
        e.mColumn = 0;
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
        if (e.hasCurrentCell() && row == e.mRow && column == e.mColumn) {
            fill(g, LabelColours::selection());
            e.showPressedColour(LabelColours::codeOf(e.valueGrid().Cell(m_colourRow, e.mColumn)));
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
    const bool exists = e.hasCurrentCell() && e.mRow >= 0 && e.mRow < m_strip->ListCount() && e.mColumn >= 0;
    const bool bold = exists && m_strip->CellBold(e.mRow, e.mColumn);
    e.showBoldPressed(bold);

    // A line of any other code leaves Draw Line as it is.
    const int line = exists ? m_strip->CellBorderLeft(e.mRow, e.mColumn) : BorderCode::Default;
    if (line == BorderCode::Thick || line == BorderCode::Default)
        e.showLinePressed(line == BorderCode::Thick);

    // "1" is the span of a pair in files written before spans counted their
    // columns; the "2" of today's pairs leaves the button up.
    const int spanRow = m_side.gridRow(StripSide::Attribute::Span, e.mRow);
    const bool oldSpan = exists && e.valueGrid().Cell(spanRow, e.mColumn) == QLatin1String("1");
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
        return row == e.mRow;
    return selection.rows == 2;
}

void LabelCellPainter::fill(Graphics &g, const QColor &colour)
{
    g.setForeColor(colour);
    g.FillRect(0, 0, g.Width(), g.Height());
}
