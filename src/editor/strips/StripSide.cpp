/*
 * Binds one of the editor's two label strips to its controls and to its rows of the value grid,
 * and carries the writes that keep strip and grid agreeing. Every grid access goes through
 * gridRow, which turns an attribute, strip number and strip row into a row of the shown patchbay's
 * block through PatchbayBlock. Paired writes first check hasCell against the strip, then change
 * the strip control, then the grid through setGridText, which trims label text.
 * settleCoveredColumns works on the grid alone, reading spans as numbers.
 */
#include "editor/strips/StripSide.h"

#include "core/TextNumber.h"
#include "editor/form/ContainerControl1.h"
#include "editor/widgets/PlainList.h"
#include "listcontrol/ListboxMergable.h"
#include "listcontrol/MergedLBEF.h"
#include "platform/CellCodes.h"
#include "platform/FieldTextRule.h"
#include "project/CellText.h"
#include "project/PatchbayBlock.h"
#include "project/ValueGrid.h"

#include <algorithm>

using ListboxModule::ListboxMergable;

namespace {

// Each attribute's base row inside a patchbay block; a value outside the enum falls through to the
// text row.
int attributeBase(StripSide::Attribute attribute)
{
    switch (attribute) {
    case StripSide::Attribute::Text:
        return PatchbayBlock::LabelText;
    case StripSide::Attribute::Span:
        return PatchbayBlock::MergeSpan;
    case StripSide::Attribute::Line:
        return PatchbayBlock::DrawnLine;
    case StripSide::Attribute::Bold:
        return PatchbayBlock::Bold;
    case StripSide::Attribute::Colour:
        return PatchbayBlock::ColourCode;
    }
    return PatchbayBlock::LabelText;
}

} // namespace

// Any number other than 2 makes the upper strip, so m_number is always 1 or 2.
StripSide::StripSide(ContainerControl1 &editor, int number)
    : m_editor(editor), m_number(number == 2 ? 2 : 1)
{
}

std::array<StripSide, 2> StripSide::both(ContainerControl1 &editor)
{
    return {{StripSide(editor, 1), StripSide(editor, 2)}};
}

// Strip 1 uses the editor's first set of controls and strip 2 the second; editField and jackStrip
// make the same choice.
ListboxMergable &StripSide::strip() const { return *(m_number == 1 ? m_editor.GridList : m_editor.GridList2); }

ListboxModule::MergedLBEF &StripSide::editField() const
{
    return *(m_number == 1 ? m_editor.MergedLBEF1 : m_editor.MergedLBEF2);
}

PlainList &StripSide::jackStrip() const
{
    return *(m_number == 1 ? m_editor.GridListPatchPoints : m_editor.GridListPatchPoints2);
}

int StripSide::gridRow(int firstRow, Attribute attribute, int number, int stripRow)
{
    return PatchbayBlock::row(firstRow, attributeBase(attribute), number, stripRow);
}

int StripSide::gridRow(Attribute attribute, int stripRow) const
{
    return gridRow(m_editor.CurrentValueRows, attribute, m_number, stripRow);
}

QString StripSide::gridText(Attribute attribute, int stripRow, int column) const
{
    return m_editor.valueGrid().Cell(gridRow(attribute, stripRow), column);
}

void StripSide::setGridText(Attribute attribute, int stripRow, int column, const QString &text) const
{
    // A label's text enters the grid as the file's reader would give it back.
    m_editor.document().setCell(gridRow(attribute, stripRow), column,
                                attribute == Attribute::Text ? CellText::trimmed(text) : text);
}

QString StripSide::stripText(int stripRow, int column) const
{
    return FieldTextRule::linesToCell(strip().Cell(stripRow, column));
}

bool StripSide::storeStripText(int stripRow, int column) const
{
    // Checked on the grid rather than the strip, so a cell the strip shows but the grid lacks is
    // not stored.
    if (!ValueGrid::contains(gridRow(Attribute::Text, stripRow), column))
        return false;
    setGridText(Attribute::Text, stripRow, column, stripText(stripRow, column));
    return true;
}

void StripSide::showGridText(int stripRow, int column) const
{
    strip().setCell(stripRow, column, FieldTextRule::cellToLines(gridText(Attribute::Text, stripRow, column)));
}

JackColumns StripSide::jackColumns() const
{
    // The layout applied to the strip, which the settings row keeps: a value
    // typed into a spacing field does not move the group space until it is
    // applied.
    const int settings = PatchbayBlock::settingsRow(m_editor.CurrentValueRows);
    const ValueGrid &grid = m_editor.valueGrid();
    const double points = TextNumber::toNumber(grid.Cell(settings, PatchbayBlock::Points));
    const bool groupSpace = grid.Cell(settings, PatchbayBlock::GroupSpacing) != QLatin1String("0");
    const JackColumns jacks = JackColumns::ofStrip(points, groupSpace, strip().ColumnCount());
    // A settings row that names no jack (no points) leaves every column one.
    return jacks.columns().isEmpty() ? JackColumns::ofStrip(strip().ColumnCount(), false, strip().ColumnCount())
                                     : jacks;
}

QList<int> StripSide::settleCoveredColumns(int stripRow, int columnCount, const QList<int> &placed) const
{
    QList<int> shortened;
    // Column 49, past the grid's data columns, is never written.
    const int count = std::min(columnCount, ValueGrid::LastDataColumn + 1);
    int column = 0;
    while (column < count) {
        // As the recall reads a span: a run that reaches past the strip is
        // not merged.
        const double span = TextNumber::toNumber(gridText(Attribute::Span, stripRow, column));
        // Example with count 10: a span "3" at column 8 would reach column 11, so it is left alone
        // and column 9 is read next; a span under 2, or text that is no number, also moves on by
        // one.
        if (span < 2 || column + span > count) {
            ++column;
            continue;
        }
        const int end = column + int(span) - 1;
        // A label just placed clears everything under it; an older one stops at the first placed
        // column inside it.
        const bool newLabel = placed.contains(column);
        int covered = column + 1;
        for (; covered <= end; ++covered) {
            if (!newLabel && placed.contains(covered))
                break;
            for (const Attribute attribute : {Attribute::Text, Attribute::Span, Attribute::Line, Attribute::Bold})
                setGridText(attribute, stripRow, covered, QString());
        }
        // Example: span "3" at column 2 with column 4 placed clears column 3, stops at 4 and keeps
        // 2, so the span becomes "2"; with column 3 placed it keeps 1 and the span is emptied.
        if (covered <= end) {
            const int kept = covered - column;
            setGridText(Attribute::Span, stripRow, column, kept >= 2 ? QString::number(kept) : QString());
            shortened << column;
        }
        // The next read starts at the first column not cleared, which is the placed label's own
        // column when the run was cut.
        column = covered;
    }
    return shortened;
}

int StripSide::lastColumn() const { return strip().ColumnCount() - 1; }

bool StripSide::hasCell(int stripRow, int column) const
{
    const ListboxMergable &s = strip();
    return stripRow >= 0 && stripRow < s.ListCount() && column >= 0 && column < s.ColumnCount();
}

// A cell outside the strip stands alone: it starts at its own column, and labelWidth gives 1.
int StripSide::labelStart(int stripRow, int column) const
{
    return hasCell(stripRow, column) ? strip().CellLeft(stripRow, column) : column;
}

int StripSide::labelWidth(int stripRow, int column) const
{
    return hasCell(stripRow, column) ? strip().CellWidth(stripRow, column) : 1;
}

bool StripSide::writeText(int stripRow, int column, const QString &text) const
{
    if (!hasCell(stripRow, column))
        return false;
    // The strip shows what a recall of the grid's text would.
    const QString cell = CellText::trimmed(FieldTextRule::linesToCell(text));
    // Trimmed once in the grid's form, so strip and grid hold the same text, the strip's with line
    // feeds.
    strip().setCell(stripRow, column, FieldTextRule::cellToLines(cell));
    setGridText(Attribute::Text, stripRow, column, cell);
    return true;
}

bool StripSide::writeSpan(int stripRow, int column, const QString &span) const
{
    if (!hasCell(stripRow, column))
        return false;
    ListboxMergable &s = strip();
    const double width = TextNumber::toNumber(span);
    // With 10 columns, "2" at column 8 merges columns 8 and 9 (8 + 2 = 10), while at column 9 it
    // does not fit and the cell is unmerged; the grid gets the span text as given either way.
    if (width >= 1 && column + width <= s.ColumnCount())
        s.MergeCells(stripRow, column, 1, int(width));
    else
        s.UnMergeCells(stripRow, column);
    setGridText(Attribute::Span, stripRow, column, span);
    return true;
}

bool StripSide::writeLine(int stripRow, int column, bool drawn, const QString &offText) const
{
    if (!hasCell(stripRow, column))
        return false;
    strip().setCellBorderLeft(stripRow, column, 1, 1, drawn ? BorderCode::Thick : BorderCode::Default);
    // Without the line the grid gets offText, which is empty unless the caller gives one.
    setGridText(Attribute::Line, stripRow, column, drawn ? QStringLiteral("1") : offText);
    return true;
}

bool StripSide::writeBold(int stripRow, int column, bool bold) const
{
    if (!hasCell(stripRow, column))
        return false;
    strip().setCellBold(stripRow, column, bold);
    setGridText(Attribute::Bold, stripRow, column, bold ? QStringLiteral("1") : QStringLiteral("0"));
    return true;
}

bool StripSide::writeColour(int column, const QString &code) const
{
    if (!ValueGrid::contains(gridRow(Attribute::Colour, 1), column))
        return false;
    setGridText(Attribute::Colour, 0, column, code);
    setGridText(Attribute::Colour, 1, column, code);
    return true;
}

bool StripSide::copyColour(int fromColumn, int toColumn) const
{
    if (!ValueGrid::contains(gridRow(Attribute::Colour, 1), fromColumn)
        || !ValueGrid::contains(gridRow(Attribute::Colour, 1), toColumn))
        return false;
    // Row 0 copies to row 0 and row 1 to row 1, so the two rows keep their own codes.
    for (int row = 0; row < 2; ++row)
        setGridText(Attribute::Colour, row, toColumn, gridText(Attribute::Colour, row, fromColumn));
    return true;
}
