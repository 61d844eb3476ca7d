// Label drag and drop. A drop runs once the drag's own event loop has ended
// (or at once, when no drag of this program is running), with the target
// cell and the key flags its event found; it writes the value grid alone and
// the recall at its end shows the result in both strips.

#include "editor/commands/DragDropCommands.h"

#include "core/TextNumber.h"
#include "editor/form/ContainerControl1.h"
#include "editor/strips/LabelColours.h"
#include "editor/strips/StripSide.h"
#include "listcontrol/ListboxMergable.h"
#include "platform/Listbox.h"
#include "platform/MessageBoxService.h"
#include "project/JackColumns.h"
#include "project/ValueGrid.h"

#include <QCoreApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace {

using Attribute = StripSide::Attribute;
using TextNumber::toWholeNumber;

const QString DropOutside = QStringLiteral(
    "You are thrying to drop outside the borders of the patchbay label. This drop event has been aborted.");

// What one strip row of one column carries in a drop. Colour codes belong
// to the column and travel apart; the italics rows never move.
struct CellValues {
    QString text;
    QString span;
    QString bold;
    QString line;
};

CellValues readCell(const StripSide &side, int row, int column, const QString &text)
{
    return {text, side.gridText(Attribute::Span, row, column), side.gridText(Attribute::Bold, row, column),
            side.gridText(Attribute::Line, row, column)};
}

void writeCell(const StripSide &side, int row, int column, const CellValues &values)
{
    side.setGridText(Attribute::Text, row, column, values.text);
    side.setGridText(Attribute::Span, row, column, values.span);
    side.setGridText(Attribute::Bold, row, column, values.bold);
    side.setGridText(Attribute::Line, row, column, values.line);
}

// A move empties what it took; the colour codes stay with the column.
void clearCell(const StripSide &side, int row, int column) { writeCell(side, row, column, CellValues()); }

using ColourPair = std::array<QString, 2>;

ColourPair readColours(const StripSide &side, int column)
{
    return {side.gridText(Attribute::Colour, 0, column), side.gridText(Attribute::Colour, 1, column)};
}

void writeColours(const StripSide &side, int column, const ColourPair &codes)
{
    side.setGridText(Attribute::Colour, 0, column, codes[0]);
    side.setGridText(Attribute::Colour, 1, column, codes[1]);
}

// The text a column of a range carries: what the strip shows there, but for
// a column covered by a merged label, whose own text the grid keeps (the
// strip shows the label's text over the whole label).
QString rangeText(const StripSide &side, int row, int column)
{
    if (side.labelStart(row, column) != column)
        return side.gridText(Attribute::Text, row, column);
    return side.stripText(row, column);
}

// Whether a label of that span placed at the column reaches past the strip.
bool spanOutside(const QString &span, int column, int lastShown)
{
    const int width = toWholeNumber(span);
    return width >= 1 && column + width - 1 > lastShown;
}

} // namespace

QString DragDropCommands::labelDragFormat() { return QStringLiteral("application/x-ombix-label-drag"); }

QByteArray DragDropCommands::labelDragIdentity()
{
    static const QByteArray identity = QByteArray::number(QCoreApplication::applicationPid()) + ':'
        + QByteArray::number(QRandomGenerator::global()->generate64());
    return identity;
}

bool DragDropCommands::isLabelDrag(const QMimeData *data)
{
    return data && data->hasFormat(labelDragFormat()) && data->data(labelDragFormat()) == labelDragIdentity();
}

void DragDropCommands::DragDropOutofBounds()
{
    MessageBoxService::ask(DropOutside, MessageBoxService::Buttons::Ok, MessageBoxService::Icon::Caution);
    m_editor.UndoRecallFromTempfile();
}

bool DragDropCommands::MouseDown(const StripSide &side, int x, int y)
{
    ContainerControl1 &e = m_editor;
    // The press comes before its click, which selects the label under it
    // from its first column: the spot pressed is kept here.
    const int pressedRow = side.strip().RowFromXY(x, y);
    const int pressedColumn = side.strip().ColumnFromXY(x, y);
    const int labelColumn = side.labelStart(pressedRow, pressedColumn);
    e.labelDrag.pressedLabel = {side.number(), pressedRow, labelColumn,
                                int(side.jackColumns().within(labelColumn, pressedColumn - 1).size())};
    // The range comes from the selection before this press: the press's own
    // click moves or ends it.
    if (e.shift == 1) {
        const Selection selection = e.selection();
        e.RowsSelectedDrag = selection.rowsToSelect();
        e.toColumnDragMultipleStart = selection.anchorColumn;
        // A range the debug panel typed outside the strip ends past it, so
        // that the drop refuses it whole.
        e.toColumnDragMultipleEnd = selection.inStrip ? selection.endColumn : ValueGrid::LastDataColumn + 1;
        e.labelDrag.rangePressed = e.GridSelected == side.number();
        e.labelDrag.rangeRow = e.rangeRow();
    } else if (e.shift == 0) {
        // One label: the one the press's click chooses.
        e.toColumnDragMultipleStart = labelColumn;
        e.toColumnDragMultipleEnd = labelColumn;
        e.labelDrag.rangePressed = false;
    }
    return false;
}

bool DragDropCommands::DragRow(const StripSide &side, ListDragItem &drag, int row)
{
    ContainerControl1 &e = m_editor;
    ListboxModule::ListboxMergable &strip = side.strip();
    const int width = e.mCurrentColumn >= 0 && e.mCurrentColumn < strip.ColumnCount()
        ? strip.Column(e.mCurrentColumn).WidthActual()
        : 0;
    const std::optional<CellPosition> cell = e.currentCell();
    const int span = cell ? toWholeNumber(side.gridText(Attribute::Span, cell->row, cell->column)) : 0;
    const int columns = e.toColumnDragMultipleEnd - e.toColumnDragMultipleStart + (span != 0 ? span : 1);

    // A bar over the dragged columns, one row high or, for both rows, two;
    // every column counts as wide as the pressed one.
    QImage picture(strip.width(), 2 * strip.RowHeight(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    const int height = e.RowsSelectedDrag < 2 ? picture.height() / 2 : e.RowsSelectedDrag == 2 ? picture.height() : 0;
    if (columns > 0 && width > 0 && height > 0) {
        QPainter painter(&picture);
        painter.fillRect(e.mCurrentColumn * width, 0, columns * width, height, LabelColours::selection());
    }
    drag.picture = picture;
    drag.text = strip.Cell(row, e.mCurrentColumn);
    drag.privateFormat = labelDragFormat();
    drag.privateData = labelDragIdentity();
    e.labelDrag.running = true;
    return true;
}

bool DragDropCommands::DragOver(const StripSide &side, int x, int y, const QMimeData *drag, int)
{
    if (!isLabelDrag(drag))
        return true;
    ContainerControl1 &e = m_editor;
    e.mNewRow = side.strip().RowFromXY(x, y);
    // Anywhere on a merged label is its first column, where its text lives:
    // a column it covers shows nothing of its own, and a label written there
    // would be lost. The column itself is kept for the dragged label, which
    // may move onto a column it covers.
    e.labelDrag.pointedColumn = side.strip().ColumnFromXY(x, y);
    e.mNewColumn = side.labelStart(e.mNewRow, e.labelDrag.pointedColumn);
    return false;
}

void DragDropCommands::DropObject(const StripSide &side, const QMimeData *drag, int, int, int)
{
    // A drop event can be made by hand and reach the strip without any drag
    // over it: the mark is checked again.
    if (!isLabelDrag(drag))
        return;
    ContainerControl1 &e = m_editor;
    const LabelDragState::Drop drop{side.number(), e.mNewRow, e.mNewColumn, e.labelDrag.pointedColumn, e.Control,
                                    e.Dragging};
    // Inside a running drag no message box may open: the drop waits for the
    // drag to end in its own strip. A drag the project was replaced under
    // drops nothing: what it carried was the last project's.
    if (!Listbox::dragRunning())
        runDrop(drop);
    else if (e.labelDrag.running)
        e.labelDrag.pendingDrop = drop;
}

void DragDropCommands::DragEnded()
{
    LabelDragState &drag = m_editor.labelDrag;
    drag.running = false;
    const std::optional<LabelDragState::Drop> pending = std::exchange(drag.pendingDrop, std::nullopt);
    if (pending)
        runDrop(*pending);
}

void DragDropCommands::runDrop(const LabelDragState::Drop &drop)
{
    ContainerControl1 &e = m_editor;
    e.commitOpenEdits();
    const StripSide target = e.side(drop.target);
    e.mNewRow = drop.newRow;
    e.mNewColumn = drop.newColumn;
    e.Control = drop.control;
    e.Dragging = drop.dragging;
    const bool carriesRange = e.labelDrag.rangePressed && e.Dragging == 1;
    const int points = toWholeNumber(e.spacing().points);
    // The strip as the user sees it bounds the drop: the layout below is
    // made from the fields, which need not hold the shown patchbay's values.
    const int lastShown = std::min(target.lastColumn(), ValueGrid::LastDataColumn);
    const JackColumns jacks = target.jackColumns();

    // A range lands from the drop's column on; a single label so that its
    // pressed jack lands there, or nowhere when its first jack would fall
    // before jack 1.
    // A single label is the current cell, which the press's click chose.
    const bool singleLabel = !carriesRange && e.shift == 0;
    const std::optional<CellPosition> dragged = e.currentCell();
    if (singleLabel && !dragged)
        return;
    const std::optional<int> aimed =
        singleLabel ? labelAim(target, *dragged, drop.pointedColumn, lastShown, jacks) : e.mNewColumn;
    if (aimed)
        e.mNewColumn = *aimed;

    // A cell dropped back on itself.
    if (aimed && dragged && e.GridSelected == target.number() && e.mNewRow == dragged->row
        && e.mNewColumn == dragged->column)
        return;

    e.TempFileUndoMethod();
    e.LabelSpacingTemporary();

    if (const std::optional<StripSide> source = e.selectedSide()) {
        if (carriesRange)
            rangeDrop(*source, target, points, lastShown, jacks);
        else if (singleLabel && !singleCellDrop(*source, target, *dragged, aimed.has_value(), points, lastShown, jacks))
            return;
    }

    e.RowsSelectedDrag = 0;
    e.Dragging = 0;
    e.Control = 0;
    e.shift = 0;
    e.labelDrag.rangePressed = false;
    e.RecallPatchbay();
    e.TitleUnsavedChanges();
}

std::optional<int> DragDropCommands::labelAim(const StripSide &target, CellPosition dragged, int pointedColumn,
                                              int lastShown, const JackColumns &jacks)
{
    ContainerControl1 &e = m_editor;
    // A copy onto its own label is a drop on itself. A merged label moved
    // onto a column its own span covers aims there; any other drop there
    // aims at the covering label's first column.
    int column = e.mNewColumn;
    const bool onItsOwnLabel =
        e.GridSelected == target.number() && e.mNewRow == dragged.row && column == dragged.column;
    if (onItsOwnLabel && e.Control != 0)
        return column;
    if (onItsOwnLabel && pointedColumn > dragged.column)
        column = pointedColumn;
    const LabelDragState::PressedLabel &pressed = e.labelDrag.pressedLabel;
    const bool pressedThisLabel =
        pressed.strip == e.GridSelected && pressed.row == dragged.row && pressed.column == dragged.column;
    if (!pressedThisLabel || e.mNewRow < 0 || column < 0 || column > lastShown)
        return column;
    // The pressed jack lands on the column aimed at: the label's first jack
    // as many jacks before it as lay before the pressed one.
    return jacks.before(column, pressed.jacksBefore);
}

bool DragDropCommands::singleCellDrop(const StripSide &source, const StripSide &target, CellPosition dragged,
                                      bool aimed, int points, int lastShown, const JackColumns &jacks)
{
    ContainerControl1 &e = m_editor;
    const int row = dragged.row;
    const int column = dragged.column;
    const QString span = source.gridText(Attribute::Span, row, column);
    if (!aimed || (e.mNewColumn == points && toWholeNumber(span) != 0)) {
        e.DragDropOutofBounds();
        return false;
    }
    if (e.mNewRow < 0 || e.mNewColumn < 0 || e.mNewColumn > lastShown)
        return true;
    // A merged label covers as many jacks where it lands as it did, as a
    // pasted one does: the group space counts for none.
    const std::optional<QString> carried = jacks.carriedSpan(jacks, column, span, e.mNewColumn);
    if (!carried || spanOutside(*carried, e.mNewColumn, lastShown)) {
        e.DragDropOutofBounds();
        return false;
    }

    CellValues cell = readCell(source, row, column, source.stripText(row, column));
    cell.span = *carried;
    writeCell(target, e.mNewRow, e.mNewColumn, cell);
    writeColours(target, e.mNewColumn, readColours(source, column));
    if (e.Control == 0)
        clearCell(source, row, column);
    // The label hides no other: what its span covers is cleared.
    target.settleCoveredColumns(e.mNewRow, lastShown + 1, {e.mNewColumn});
    return true;
}

void DragDropCommands::rangeDrop(const StripSide &source, const StripSide &target, int points, int lastShown,
                                 const JackColumns &jacks)
{
    ContainerControl1 &e = m_editor;
    const int start = e.toColumnDragMultipleStart;
    const int end = e.toColumnDragMultipleEnd;
    // The range comes from the selection fields, which the debug panel can
    // also set: only columns the source strip has are read or cleared.
    if (end < start || start < 0 || end > source.lastColumn())
        return;
    // The range counts jacks: the columns of it that have one go onto as
    // many jacks from the target column on, over the group space.
    QList<int> sources = jacks.within(start, end);
    if (sources.isEmpty() && start == end)
        sources = {start}; // a lone cell is one label, wherever it lies
    const int first = e.mNewColumn;
    const QList<int> targets = first >= 0 ? jacks.from(first, sources.size()) : QList<int>();
    if (first >= 0 && (targets.size() < sources.size() || (!targets.isEmpty() && targets.last() > points))) {
        e.DragDropOutofBounds();
        return;
    }
    if (e.mNewRow < 0 || first < 0 || first > lastShown || targets.isEmpty())
        return; // no column has a place

    // Both rows, or the anchor row into the row under the pointer.
    const bool bothRows = e.RowsSelectedDrag == 2;
    const std::vector<int> sourceRows = bothRows ? std::vector<int>{0, 1} : std::vector<int>{e.labelDrag.rangeRow};
    const std::vector<int> targetRows = bothRows ? std::vector<int>{0, 1} : std::vector<int>{e.mNewRow};

    // Every source column is read before anything is written, so that a range
    // moved over its own columns carries what it held. A merged label takes
    // the span that covers as many jacks where it lands; no column, and no
    // label, may end past the strip.
    struct Column {
        std::vector<CellValues> cells;
        ColourPair colours;
    };
    std::vector<Column> columns;
    for (qsizetype i = 0; i < sources.size(); ++i) {
        const int l = sources.at(i);
        const int to = targets.at(i);
        Column column{{}, readColours(source, l)};
        for (const int row : sourceRows) {
            CellValues cell = readCell(source, row, l, rangeText(source, row, l));
            const std::optional<QString> span = jacks.carriedSpan(jacks, l, cell.span, to);
            if (to > lastShown || !span || spanOutside(*span, to, lastShown)) {
                e.DragDropOutofBounds();
                return;
            }
            cell.span = *span;
            column.cells.push_back(cell);
        }
        columns.push_back(column);
    }

    if (e.Control == 0) {
        for (const int l : sources)
            for (const int row : sourceRows)
                clearCell(source, row, l);
    }
    for (size_t i = 0; i < columns.size(); ++i) {
        const int to = targets.at(qsizetype(i));
        for (size_t r = 0; r < targetRows.size(); ++r)
            writeCell(target, targetRows[r], to, columns[i].cells[r]);
        writeColours(target, to, columns[i].colours);
    }
    e.mNewColumn = targets.last() + 1;
    // The labels placed hide no other: what their spans cover is cleared.
    for (const int row : targetRows)
        target.settleCoveredColumns(row, lastShown + 1, targets);
}
