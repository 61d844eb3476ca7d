// Copy and Paste of label ranges. Copy fills the label clipboard from the
// shown patchbay's block and writes the five clipboard properties from its
// header; Paste checks the range against the strip, then writes the value
// grid alone and recalls the patchbay, so the strips show what the grid
// holds.

#include "editor/commands/ClipboardCommands.h"

#include "core/TextNumber.h"
#include "editor/form/ContainerControl1.h"
#include "editor/strips/StripSide.h"
#include "listcontrol/ListboxMergable.h"
#include "platform/MessageBoxService.h"
#include "project/LabelClipboard.h"
#include "project/PatchbayBlock.h"
#include "project/ValueGrid.h"

#include <algorithm>

namespace {

using Attribute = StripSide::Attribute;
using Box = MessageBoxService;
using TextNumber::toWholeNumber;

const QString PasteOutside = QStringLiteral(
    "You are thrying to paste outside the borders of the patchbay label. This paste event has been aborted.");

// The attributes a paste moves, in the order it writes them.
constexpr Attribute PastedAttributes[] = {Attribute::Text, Attribute::Span, Attribute::Line, Attribute::Bold,
                                          Attribute::Colour};

bool isStrip(int number) { return number == 1 || number == 2; }

// The clipboard row of an attribute of the copied strip's row: the clipboard
// keeps each label row under its number in the block, as if the block
// started at row 0. Anything but the lower strip reads as the upper one.
int clipboardRow(int copiedStrip, Attribute attribute, int stripRow)
{
    return StripSide::gridRow(0, attribute, copiedStrip == 2 ? 2 : 1, stripRow);
}

} // namespace

void ClipboardCommands::Copy()
{
    ContainerControl1 &e = m_editor;
    e.commitOpenEdits();
    // With no current cell (a paste filled the strip) and no range shown,
    // there is nothing to copy: the clipboard keeps what it holds.
    if (!e.hasCellsToActOn(ContainerControl1::CellAim::CurrentCellOrRange))
        return;
    // A range runs from the anchor rightwards: one Shift-clicked left of the
    // anchor holds no column, and there is nothing to copy either.
    const Selection selection = e.selection();
    if (e.shift == 1 && selection.columns() == 0)
        return;
    LabelClipboard &clip = e.clipboard();
    const int header = LabelClipboard::HeaderRow;

    // Before the first click the anchor is no cell, and the header says so.
    const auto anchorText = [&selection](int number) {
        return selection.hasAnchor ? QString::number(number) : QString();
    };
    clip.setCell(header, LabelClipboard::CopiedRowColumn, anchorText(selection.anchorRow));
    if (e.shift == 1) {
        clip.setCell(header, LabelClipboard::RowsColumn, QString::number(selection.rows));
        if (selection.rows == 2)
            clip.setCell(header, LabelClipboard::CopiedRowColumn, QStringLiteral("0"));
        clip.setCell(header, LabelClipboard::ColumnsColumn, QString::number(selection.columns()));
    } else {
        clip.setCell(header, LabelClipboard::RowsColumn, QStringLiteral("1"));
        clip.setCell(header, LabelClipboard::ColumnsColumn, QStringLiteral("1"));
    }
    clip.setCell(header, LabelClipboard::StartColumn, anchorText(selection.anchorColumn));
    clip.setCell(header, LabelClipboard::StripColumn, QString::number(e.GridSelected));

    e.GridCopied = toWholeNumber(clip.Cell(header, LabelClipboard::StripColumn));
    e.RowCopied = toWholeNumber(clip.Cell(header, LabelClipboard::CopiedRowColumn));
    e.RowstoPaste = toWholeNumber(clip.Cell(header, LabelClipboard::RowsColumn));
    e.ColumnstoPaste = toWholeNumber(clip.Cell(header, LabelClipboard::ColumnsColumn));
    e.StartingPoint = toWholeNumber(clip.Cell(header, LabelClipboard::StartColumn));

    clip.copyLabelRows(e.valueGrid(), e.CurrentValueRows, e.RowCopied);
    const std::optional<StripSide> selected = e.selectedSide();
    clip.setCopiedJacks((selected ? *selected : e.side(1)).jackColumns());
}

void ClipboardCommands::Paste()
{
    ContainerControl1 &e = m_editor;
    e.commitOpenEdits();

    const LabelClipboard &clip = e.clipboard();
    const double points =
        TextNumber::toNumber(e.valueGrid().Cell(PatchbayBlock::settingsRow(e.CurrentValueRows), PatchbayBlock::Points));
    const StripSpacing fields = e.spacing();
    const double fieldPoints = fields.pointsNumber();
    const bool groupSpace = fields.hasGroupSpace();

    // With no current cell (the last paste filled the strip) there is no
    // jack to start from.
    const std::optional<CellPosition> cell = e.currentCell();
    if (!cell) {
        Box::ask(PasteOutside, Box::Buttons::Ok, Box::Icon::Caution);
        return;
    }
    // The paste counts jacks, not columns; the strip as laid out now, before
    // the temporary layout below, is the one the user sees.
    const Run run = pasteRun(cell->column);
    const int lastTarget = run.targets.isEmpty() ? cell->column + e.ColumnstoPaste - 1 : run.targets.last();
    bool refused = run.targets.size() < run.sources.size() || points < lastTarget;
    if (!refused && e.ColumnstoPaste == 1) {
        // The copied cell as it stood at the Copy.
        const QString span = clip.Cell(clipboardRow(e.GridCopied, Attribute::Span, e.RowCopied), e.StartingPoint);
        const bool merged = TextNumber::toNumber(span) != 0;
        const double lastColumn = groupSpace ? fieldPoints : fieldPoints - 1;
        refused = merged && run.targets.value(0, cell->column) == lastColumn;
    }
    if (!refused)
        refused = e.RowstoPaste == 2 && cell->row > 0;
    if (!refused)
        refused = pasteOutsideStrip(run);
    if (refused) {
        Box::ask(PasteOutside, Box::Buttons::Ok, Box::Icon::Caution);
        return;
    }

    // The upper strip's columns, whichever strip is pasted into.
    const int shownColumns = e.side(1).strip().ColumnCount();
    e.TempFileUndoMethod();
    e.LabelSpacingTemporary();
    if (isStrip(e.GridSelected)) {
        if (isStrip(e.GridCopied)) {
            // A pasted label hides no other: what it covers is cleared.
            const StripSide target = e.side(e.GridSelected);
            pastePass(e.RowCopied, target, cell->row, run);
            target.settleCoveredColumns(cell->row, shownColumns, run.targets);
            if (e.RowstoPaste == 2) {
                pastePass(1, target, 1, run);
                target.settleCoveredColumns(1, shownColumns, run.targets);
            }
        }
    }
    e.RecallPatchbay();
    e.TitleUnsavedChanges();
    // Past the range, where a repeated paste goes on. A range that filled
    // the strip leaves no current cell, so the next paste is refused and no
    // key or command lands on a cell the user never chose. A range of no
    // columns leaves the current cell where it was.
    if (isStrip(e.GridSelected) && !run.targets.isEmpty()) {
        const int next = run.targets.last() + 1;
        if (next < e.side(e.GridSelected).strip().ColumnCount())
            e.chooseCurrentCell(cell->row, next);
        else
            e.leaveNoCurrentCell();
    }
}

ClipboardCommands::Run ClipboardCommands::pasteRun(int fromColumn) const
{
    ContainerControl1 &e = m_editor;
    Run run;
    const JackColumns &copied = e.clipboard().copiedJacks();
    if (e.ColumnstoPaste > 0)
        run.sources = copied.within(e.StartingPoint, e.StartingPoint + e.ColumnstoPaste - 1);
    // A lone cell is one label, wherever it was copied from.
    if (run.sources.isEmpty() && e.ColumnstoPaste == 1)
        run.sources = {e.StartingPoint};
    const std::optional<StripSide> selected = e.selectedSide();
    run.targetJacks = (selected ? *selected : e.side(1)).jackColumns();
    run.targets = run.targetJacks.from(fromColumn, run.sources.size());
    return run;
}

bool ClipboardCommands::pasteOutsideStrip(const Run &run) const
{
    ContainerControl1 &e = m_editor;
    if (!isStrip(e.GridSelected) || !isStrip(e.GridCopied) || run.sources.isEmpty())
        return false; // nothing will be written
    // A file may claim more points than a strip can show: the strip as laid
    // out now is the limit, and no strip goes past the grid's data columns.
    const int lastShown = std::min(e.side(e.GridSelected).strip().ColumnCount() - 1, ValueGrid::LastDataColumn);
    QList<int> spanRows = {clipboardRow(e.GridCopied, Attribute::Span, e.RowCopied)};
    if (e.RowstoPaste == 2)
        spanRows << clipboardRow(e.GridCopied, Attribute::Span, 1);
    for (qsizetype i = 0; i < run.targets.size(); ++i) {
        const int column = run.targets.at(i);
        if (column < 0 || column > lastShown)
            return true;
        for (const int spanRow : spanRows) {
            const int source = run.sources.at(i);
            const std::optional<QString> span = run.targetJacks.carriedSpan(
                e.clipboard().copiedJacks(), source, e.clipboard().Cell(spanRow, source), column);
            if (!span || (toWholeNumber(*span) >= 1 && column + toWholeNumber(*span) - 1 > lastShown))
                return true;
        }
    }
    return false;
}

void ClipboardCommands::pastePass(int copiedRow, const StripSide &target, int targetRow, const Run &run) const
{
    const LabelClipboard &clip = m_editor.clipboard();
    for (qsizetype i = 0; i < run.targets.size(); ++i) {
        const int source = run.sources.at(i);
        const int column = run.targets.at(i);
        for (const Attribute attribute : PastedAttributes) {
            QString text = clip.Cell(clipboardRow(m_editor.GridCopied, attribute, copiedRow), source);
            if (attribute == Attribute::Span)
                text = run.targetJacks.carriedSpan(clip.copiedJacks(), source, text, column).value_or(text);
            target.setGridText(attribute, targetRow, column, text);
        }
    }
}
