#include "editor/commands/MergeCommands.h"

#include "core/TextNumber.h"
#include "editor/form/ContainerControl1.h"
#include "listcontrol/ListboxMergable.h"
#include "platform/CellCodes.h"
#include "platform/MessageBoxService.h"

#include <algorithm>

namespace {

// A span counts as a pair only when it reads exactly "2".
bool spanIs(const StripSide &side, int stripRow, int column, QLatin1String span)
{
    return side.gridText(StripSide::Attribute::Span, stripRow, column).compare(span, Qt::CaseInsensitive) == 0;
}

} // namespace

bool MergeCommands::hasGroupSpace() const { return m_editor.spacing().hasGroupSpace(); }

bool MergeCommands::refusedBesideGroupSpace(int column) const
{
    if (hasGroupSpace() && column + 1 == m_editor.GroupSpacingLocation) {
        refuse(QStringLiteral("You cannot merge a patchpoint with a group space."));
        return true;
    }
    return false;
}

bool MergeCommands::onLastPatchPoint(int column) const
{
    // With a group space the patch points take columns 0 to Points, the gap
    // among them; without one, 0 to Points - 1.
    const double points = m_editor.spacing().pointsNumber();
    return hasGroupSpace() ? column == points : column == points - 1;
}

bool MergeCommands::settledOnGroupSpace(const std::optional<StripSide> &side, int stripRow, int column,
                                        QLatin1String span) const
{
    if (!hasGroupSpace() || column != m_editor.GroupSpacingLocation)
        return false;
    if (side && spanIs(*side, stripRow, column, span)) {
        unmergeCell(*side, stripRow, column);
        m_editor.TitleUnsavedChanges();
    } else {
        refuse(QStringLiteral("Groups cannot be merged together"));
    }
    return true;
}

bool MergeCommands::labelAcrossGroupSpace(const std::optional<StripSide> &side, int stripRow, int column) const
{
    if (!side || !hasGroupSpace() || !side->hasCell(stripRow, column))
        return false;
    const int first = side->labelStart(stripRow, column);
    const int width = side->labelWidth(stripRow, first);
    const int gap = m_editor.GroupSpacingLocation;
    return width >= 2 && first <= gap && gap < first + width;
}

void MergeCommands::unmergeCell(const StripSide &side, int stripRow, int column)
{
    if (side.writeSpan(stripRow, column, QString()))
        side.strip().setCellAlignment(stripRow, column, Align::Centre);
}

void MergeCommands::refuse(const QString &message)
{
    MessageBoxService::ask(message, MessageBoxService::Buttons::Ok, MessageBoxService::Icon::Caution);
}

// Merges the current cell with its right-hand neighbour into one centred
// pair, span "2", or dissolves the pair the cell starts. The snapshot comes
// before every test but the current column's, so a refused merge still
// takes an undo level; only a merge or an unmerge marks the document dirty.
// A covered column of a label counts as the label's first column, so that
// no pair overlaps another. A label across the group space is dissolved
// whatever its span, as the group space may hold no merge.
void MergeCommands::CenterMerge()
{
    ContainerControl1 &e = m_editor;
    const std::optional<CellPosition> cell = e.beginCurrentCellCommand();
    if (!cell)
        return;

    const std::optional<StripSide> side = e.selectedSide();
    const int r = cell->row;
    const int c = side ? side->labelStart(r, cell->column) : cell->column;
    const bool acrossGroupSpace = labelAcrossGroupSpace(side, r, c);
    if (!acrossGroupSpace
        && (settledOnGroupSpace(side, r, c, QLatin1String("2")) || refusedBesideGroupSpace(c) || onLastPatchPoint(c)))
        return;
    if (!side)
        return;
    // A pair that would reach past the strip (its last column when the
    // gaps field is empty but the strip keeps its extra column) is never
    // asked for.
    if (c < 0 || c + 1 > side->lastColumn())
        return;

    if (acrossGroupSpace || spanIs(*side, r, c, QLatin1String("2"))) {
        unmergeCell(*side, r, c);
    } else {
        Erase(); // a snapshot and a dirty mark of its own
        side->writeSpan(r, c + 1, QString());
        side->writeSpan(r, c, QStringLiteral("2"));
        side->strip().setCellAlignment(r, c, Align::Centre);
        side->copyColour(c, c + 1);
        // The pair shows its first column alone: nothing stays hidden under
        // the second.
        side->settleCoveredColumns(r, side->strip().ColumnCount(), {c});
    }
    e.TitleUnsavedChanges();
}

// Removes the divider line of the current label: the merge runs it first.
void MergeCommands::Erase()
{
    ContainerControl1 &e = m_editor;
    const std::optional<CellPosition> cell = e.beginCurrentCellCommand();
    if (!cell)
        return;
    if (const std::optional<StripSide> side = e.selectedSide())
        side->writeLine(cell->row, side->labelStart(cell->row, cell->column), false, QStringLiteral("0"));
    e.TitleUnsavedChanges();
}

// Joins the selected columns of the anchor row into one centred label whose
// span is its column count, coloured as its first column. The selection's
// own anchor is read, not the current cell, which arrow keys may have moved
// since the anchor was clicked. The selection stays for the next command.
MergeCommands::SelectedRun MergeCommands::beginOnSelection()
{
    ContainerControl1 &e = m_editor;
    e.commitOpenEdits();
    e.TempFileUndoMethod();
    const Selection selection = e.selection();
    return {e.selectedSide(), selection.anchorRow, selection.anchorColumn, selection.endColumn};
}

void MergeCommands::CenterMergeMultiple()
{
    ContainerControl1 &e = m_editor;
    const auto [side, r, first, last] = beginOnSelection();
    const int gap = e.GroupSpacingLocation;

    if (hasGroupSpace() && first == gap && side && spanIs(*side, r, first, QLatin1String("2"))) {
        unmergeCell(*side, r, first);
        e.TitleUnsavedChanges();
        return;
    }
    if (hasGroupSpace() && first <= gap && gap <= last) {
        refuse(QStringLiteral("You cannot merge between groups"));
        return;
    }
    if (refusedBesideGroupSpace(first) || onLastPatchPoint(first) || !side)
        return;
    // A selection that runs leftwards, or reaches past the strip, makes no
    // label.
    const int columns = last - first + 1;
    if (columns < 1 || last > side->lastColumn())
        return;

    e.ColumnsToMerge = columns;
    for (int c = first; c <= last; ++c)
        unmergeCell(*side, r, c);
    side->writeSpan(r, first, QString::number(columns));
    side->strip().setCellAlignment(r, first, Align::Centre);
    for (int c = first + 1; c <= last; ++c)
        side->copyColour(first, c);
    // A label the selection began inside ends before the new one, on the
    // screen as in the grid.
    for (const int shortened : side->settleCoveredColumns(r, side->strip().ColumnCount(), {first}))
        side->writeSpan(r, shortened, side->gridText(StripSide::Attribute::Span, r, shortened));
    e.TitleUnsavedChanges();
}

// Dissolves every label met in the selected columns of the anchor row and
// centres those cells; columns past the strip are passed over. A selection
// that runs leftwards changes no cell but still marks the document dirty.
// An anchor in a label across the group space passes the group-space
// refusals, which are for making a merge.
void MergeCommands::UnCenterMergeMultiple()
{
    ContainerControl1 &e = m_editor;
    const auto [side, r, first, end] = beginOnSelection();

    // Here a label on the group space is one column wide.
    if (!labelAcrossGroupSpace(side, r, first)
        && (settledOnGroupSpace(side, r, first, QLatin1String("1")) || refusedBesideGroupSpace(first)
            || onLastPatchPoint(first)))
        return;
    if (!side)
        return;

    const int last = std::min(end, side->lastColumn());
    for (int c = first; c <= last; ++c)
        unmergeCell(*side, r, c);
    e.TitleUnsavedChanges();
}
