/*
 * A scrolling grid of rows and columns painted by hand on the viewport, with selection,
 * hierarchical folders, in-place cell editing, drag and drop and sorting. Rows are a vector of
 * RowData, each holding CellData that grow on first write. Columns hold width expressions that
 * layoutColumns turns into pixel widths. Each Qt event runs inside guardEvent and reaches the
 * holder through a virtual on… hook, whose default calls the matching function in handlers.
 * m_rowsChanges counts structural row changes, and m_editRow follows the open edit as rows are
 * inserted or removed above it.
 */
#include "platform/Listbox.h"

#include "core/Exceptions.h"
#include "platform/Graphics.h"
#include "platform/KeyCode.h"
#include "platform/ListCellEditor.h"
#include "platform/TextPlacement.h"
#include "core/ScopedPush.h"
#include "core/UnhandledException.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QtMath>

#include <algorithm>
#include <numeric>

namespace {

// Grid lines are drawn grey; a cell's own border lines are drawn in BorderColor, and the heading
// is filled with HeaderColor.
const QColor GridColor(0xC8, 0xC8, 0xC8);
const QColor BorderColor(0, 0, 0);
const QColor HeaderColor(0xE8, 0xE8, 0xE8);

// A drag over a line edit, which takes the text it carries.
bool isDrag(const QEvent &event)
{
    const QEvent::Type type = event.type();
    return type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop;
}

} // namespace

// --- ListColumn ---------------------------------------------------------------

int ListColumn::WidthActual() const { return m_list->columnAt(m_index).widthActual; }
// ListColumn keeps only the list and an index, so each getter and setter rereads the column and
// throws OutOfBoundsException once the column count has dropped below that index.
int ListColumn::MinWidthActual() const { return m_list->columnAt(m_index).minWidth; }
int ListColumn::MaxWidthActual() const { return m_list->columnAt(m_index).maxWidth; }
bool ListColumn::UserResizable() const { return m_list->columnAt(m_index).userResizable; }
void ListColumn::setUserResizable(bool on) { m_list->columnAt(m_index).userResizable = on; }
QString ListColumn::WidthExpression() const { return m_list->columnAt(m_index).widthExpression; }

void ListColumn::setWidthActual(int width)
{
    // A width set directly is stored as a plain-number expression, so layoutColumns keeps it as a
    // fixed width; e.g. -5 is stored as "0".
    m_list->setWidthSetting(m_index, &Listbox::ColumnData::widthExpression, QString::number(qMax(0, width)));
}

void ListColumn::setMinWidthActual(int width)
{
    m_list->setWidthSetting(m_index, &Listbox::ColumnData::minWidth, qMax(0, width));
}

// Not clamped: a negative maximum means no maximum in layoutColumns.
void ListColumn::setMaxWidthActual(int width) { m_list->setWidthSetting(m_index, &Listbox::ColumnData::maxWidth, width); }

void ListColumn::setWidthExpression(const QString &expression)
{
    m_list->setWidthSetting(m_index, &Listbox::ColumnData::widthExpression, expression.trimmed());
}

// --- Listbox: construction and settings -------------------------------------

Listbox::Listbox(QWidget *parent) : Listbox(parent, std::make_unique<Handlers>()) {}

// handlers binds to the object m_handlerSet owns, which needs m_handlerSet declared before
// handlers so that it is initialised first.
Listbox::Listbox(QWidget *parent, std::unique_ptr<Handlers> handlerSet)
    : QAbstractScrollArea(parent), m_handlerSet(std::move(handlerSet)), handlers(*m_handlerSet)
{
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(false);
    // One column from the start; setColumnCount never goes below one either.
    m_columns.resize(1);

    // One editor is made here and reused for every cell. As a viewport child it is placed in
    // viewport coordinates (editorRect).
    m_editor = new ListCellEditor(viewport());
    m_editor->hide();
    // The filter lets eventFilter see the editor's keys, clicks, drags, menus and focus changes
    // before the line edit does.
    m_editor->installEventFilter(this);
    // textEdited fires only for the user's edits, not for setText, so opening an edit or resetting
    // it on Escape raises no text change.
    connect(m_editor, &QLineEdit::textEdited, this, [this] {
        guardEvent([this] {
            // A change arriving after endEdit has cleared m_editRow goes to no handler.
            if (m_editRow >= 0)
                onCellTextChange(m_editRow, m_editColumn);
        });
    });
}

Listbox::~Listbox()
{
    // Nothing of the holder runs from here on: the editor's last focus change
    // and the children's destruction call no handler.
    clearHandlers();
    // With m_editRow at -1, endEdit returns at once and the editor's filter and textEdited skip
    // their edit branches.
    m_editRow = -1;
}

TextEdit *Listbox::ActiveCell() const { return m_editor; }

void Listbox::setEnableDragReorder(bool on)
{
    m_enableDragReorder = on;
    // Drops stay enabled while either text drops or reordering is wanted, so turning reordering
    // off keeps them for text.
    viewport()->setAcceptDrops(m_acceptText || m_enableDragReorder);
}

void Listbox::AcceptTextDrop()
{
    m_acceptText = true;
    viewport()->setAcceptDrops(true);
}

void Listbox::AcceptComposedText()
{
    m_acceptComposed = true;
    // Without this attribute Qt sends the list no input method events, and inputMethodEvent would
    // never see composed text.
    setAttribute(Qt::WA_InputMethodEnabled);
}

void Listbox::KeepEditsOffSystemClipboard()
{
    m_editsOffSystemClipboard = true;
}

void Listbox::setColumnCount(int count)
{
    // Zero or a negative count gives one column.
    count = qMax(1, count);
    if (count == ColumnCount())
        return;
    // New columns get default ColumnData. Cells of removed columns stay in the rows, and
    // columnSetting answers defaults for them.
    m_columns.resize(count);
    layoutColumns();
}

QString Listbox::ColumnWidths() const
{
    QStringList parts;
    for (const ColumnData &c : m_columns)
        parts << c.widthExpression;
    return parts.join(QLatin1Char(','));
}

void Listbox::setColumnWidths(const QString &widths)
{
    // For example, "100, 2*" on three columns gives "100", "2*" and an empty third expression,
    // which layoutColumns treats as weight 1; surplus parts are dropped.
    const QStringList parts = widths.split(QLatin1Char(','));
    for (int i = 0; i < ColumnCount(); ++i)
        m_columns[i].widthExpression = i < parts.size() ? parts[i].trimmed() : QString();
    layoutColumns();
}

ListColumn Listbox::Column(int index)
{
    // Called only for its throw, so a bad index fails here rather than on the handle's first use.
    columnAt(index); // checks the index
    return ListColumn(this, index);
}

Listbox::ColumnData &Listbox::columnAt(int index)
{
    if (index < 0 || index >= ColumnCount())
        throw OutOfBoundsException(QStringLiteral("Column %1 is out of bounds").arg(index));
    return m_columns[size_t(index)];
}

const Listbox::ColumnData &Listbox::columnAt(int index) const
{
    if (index < 0 || index >= ColumnCount())
        throw OutOfBoundsException(QStringLiteral("Column %1 is out of bounds").arg(index));
    return m_columns[size_t(index)];
}

template <class T>
void Listbox::setWidthSetting(int column, T ColumnData::*field, T value)
{
    // Each width setting lays all columns out again, since weighted widths depend on what the
    // others take.
    columnAt(column).*field = std::move(value);
    layoutColumns();
}

// Cells past the column count keep their values; the columns they would lie
// in answer the defaults.
int Listbox::columnSetting(int column, int ColumnData::*field) const
{
    // A column past the count answers 0 rather than throwing; a negative column still throws in
    // columnAt.
    return column >= ColumnCount() ? 0 : columnAt(column).*field;
}

void Listbox::setColumnSetting(int column, int ColumnData::*field, int value)
{
    columnAt(column).*field = value;
    // Row -1 makes InvalidateCell repaint the whole viewport.
    InvalidateCell(-1, column);
}

int Listbox::ColumnType(int column) const { return columnSetting(column, &ColumnData::type); }
void Listbox::setColumnType(int column, int type) { setColumnSetting(column, &ColumnData::type, type); }
int Listbox::ColumnAlignment(int column) const { return columnSetting(column, &ColumnData::alignment); }
void Listbox::setColumnAlignment(int column, int alignment) { setColumnSetting(column, &ColumnData::alignment, alignment); }
int Listbox::ColumnAlignmentOffset(int column) const { return columnSetting(column, &ColumnData::alignmentOffset); }
void Listbox::setColumnAlignmentOffset(int column, int offset)
{
    setColumnSetting(column, &ColumnData::alignmentOffset, offset);
}

template <class T>
void Listbox::changeSetting(T &field, T value, bool movesRows)
{
    // movesRows is true for settings that change how many rows fit, which need the scroll range
    // recomputed before the repaint.
    field = std::move(value);
    if (movesRows)
        updateScrollBars();
    viewport()->update();
}

void Listbox::setHasHeading(bool on) { changeSetting(m_hasHeading, on, true); }

void Listbox::setHeaderHeight(int height) { changeSetting(m_headerHeight, qMax(0, height), true); }

QString Listbox::Heading(int column) const { return columnAt(column).heading; }
void Listbox::setHeading(int column, const QString &text) { changeSetting(columnAt(column).heading, text); }

int Listbox::HeaderType(int column) const { return columnAt(column).headerType; }
void Listbox::setHeaderType(int column, int type)
{
    // A negative column sets every column's header type; nothing is repainted here.
    if (column < 0) {
        for (ColumnData &c : m_columns)
            c.headerType = type;
    } else {
        columnAt(column).headerType = type;
    }
}

void Listbox::setBorder(bool on)
{
    m_border = on;
    // The frame changes the viewport's width, so the columns are laid out again.
    setFrameStyle(on ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    layoutColumns();
}

void Listbox::setGridLinesHorizontal(int code) { changeSetting(m_gridHorizontal, code); }
void Listbox::setGridLinesVertical(int code) { changeSetting(m_gridVertical, code); }
// At least 1 pixel, because visibleRowCount, RowFromXY and paintEvent divide by the row height.
void Listbox::setRowHeight(int height) { changeSetting(m_rowHeight, qMax(1, height), true); }
void Listbox::fontAttributesChanged() { viewport()->update(); }

LabelFont Listbox::cellFont(int row, int column) const
{
    // Styles combine by "or": a cell can add bold, italic or underline but never remove one the
    // list's font has. Rows past the list's end get the list's font.
    LabelFont f = labelFont();
    if (row >= 0 && row < ListCount()) {
        // Null for a cell never written to, which adds no style.
        const CellData *cell = cellAt(row, column);
        f.bold = f.bold || (cell && cell->bold);
        f.italic = f.italic || (cell && cell->italic);
        f.underline = f.underline || (cell && cell->underline);
    }
    return f;
}

// --- Rows -------------------------------------------------------------------

const Listbox::RowData &Listbox::rowAt(int row) const
{
    if (row < 0 || row >= ListCount())
        throw OutOfBoundsException(QStringLiteral("Row %1 is out of bounds").arg(row));
    return m_rows[size_t(row)];
}

Listbox::RowData &Listbox::rowAt(int row)
{
    if (row < 0 || row >= ListCount())
        throw OutOfBoundsException(QStringLiteral("Row %1 is out of bounds").arg(row));
    return m_rows[size_t(row)];
}

const Listbox::CellData *Listbox::cellAt(int row, int column) const
{
    const RowData &r = rowAt(row);
    if (column < 0)
        throw OutOfBoundsException(QStringLiteral("Column %1 is out of bounds").arg(column));
    // A row's cells may be fewer than the columns; a missing cell reads as null, and callers fall
    // back to CellData's defaults.
    if (size_t(column) >= r.cells.size())
        return nullptr;
    return &r.cells[size_t(column)];
}

Listbox::CellData &Listbox::cellFor(int row, int column)
{
    RowData &r = rowAt(row);
    if (column < 0)
        throw OutOfBoundsException(QStringLiteral("Column %1 is out of bounds").arg(column));
    if (size_t(column) >= r.cells.size())
        r.cells.resize(size_t(column) + 1);
    return r.cells[size_t(column)];
}

// Where AddRow and AddFolder put a row: below the rows already added under an
// expanding folder, or at the end.
int Listbox::addPosition(int &depth) const
{
    // While a folder's expand hook runs, m_expanding holds where its children go. Nested expands
    // push further contexts, and the innermost wins.
    if (!m_expanding.empty()) {
        depth = m_expanding.back().depth;
        // Capped at the row count in case the hook removed rows below the insertion point.
        return qMin(m_expanding.back().insertAt, ListCount());
    }
    depth = 0;
    return ListCount();
}

void Listbox::insertRowData(int index, RowData data)
{
    // index must lie in 0..ListCount(); callers clamp it or take it from addPosition.
    m_rows.insert(m_rows.begin() + index, std::move(data));
    ++m_rowsChanges;
    // An insert at or above the edited row moves the edit down with its row.
    if (m_editRow >= index)
        ++m_editRow;
    for (ExpandContext &context : m_expanding) {
        // Each pending insertion point at or past the new row moves down, so the next AddRow lands
        // after it. For example, a folder at row 2 expanding gives insertAt 3; one AddRow puts a
        // child at 3 and moves insertAt to 4.
        if (context.insertAt >= index)
            ++context.insertAt;
    }
    // m_lastIndex names the row most recently inserted.
    m_lastIndex = index;
    updateScrollBars();
    viewport()->update();
}

void Listbox::AddRow(const QStringList &texts)
{
    RowData data;
    int index = addPosition(data.depth);
    for (const QString &text : texts)
        data.cells.push_back(textCell(text));
    insertRowData(index, std::move(data));
}

void Listbox::AddFolder(const QString &text)
{
    RowData data;
    int index = addPosition(data.depth);
    data.cells.push_back(textCell(text));
    // In a flat list a folder is added as a plain row.
    data.folder = m_hierarchical;
    insertRowData(index, std::move(data));
}

void Listbox::InsertRow(int row, const QString &text, int indent)
{
    RowData data;
    data.depth = m_hierarchical ? qMax(0, indent) : 0;
    data.cells.push_back(textCell(text));
    // Any out-of-range row, negative included, is pulled into 0..ListCount().
    insertRowData(std::clamp(row, 0, ListCount()), std::move(data));
}

void Listbox::InsertFolder(int row, const QString &text, int indent)
{
    RowData data;
    data.depth = m_hierarchical ? qMax(0, indent) : 0;
    data.folder = m_hierarchical;
    data.cells.push_back(textCell(text));
    insertRowData(std::clamp(row, 0, ListCount()), std::move(data));
}

void Listbox::RemoveRow(int row)
{
    // Called only for its throw on a bad row.
    rowAt(row);
    // An edit on the removed row is ended with its original text before the row goes.
    if (m_editRow == row)
        endEdit(false);
    const bool wasSelected = m_rows[size_t(row)].selected;
    m_rows.erase(m_rows.begin() + row);
    ++m_rowsChanges;
    if (m_editRow > row)
        --m_editRow;
    for (ExpandContext &context : m_expanding) {
        // Strictly greater here: a context that pointed at the removed row keeps its index, which
        // now names the next row.
        if (context.insertAt > row)
            --context.insertAt;
    }
    // The last-added index is pulled back inside the list, and becomes -1 when the list is empty.
    if (m_lastIndex >= ListCount())
        m_lastIndex = ListCount() - 1;
    updateScrollBars();
    viewport()->update();
    // Change fires only when a selected row went, after every index has been adjusted.
    if (wasSelected)
        onChange();
}

void Listbox::DeleteAllRows()
{
    if (m_editRow >= 0)
        endEdit(false);
    // Counted before the rows are cleared, so Change fires only when a selection was lost.
    const bool hadSelection = SelCount() > 0;
    m_rows.clear();
    ++m_rowsChanges;
    m_lastIndex = -1;
    // No anchor is left for a Shift-click to range from.
    m_selectionAnchor = -1;
    m_scrollRow = 0;
    updateScrollBars();
    viewport()->update();
    if (hadSelection)
        onChange();
}

ListTag Listbox::RowTag(int row) const { return rowAt(row).tag; }
void Listbox::setRowTag(int row, const ListTag &tag) { rowAt(row).tag = tag; }
int Listbox::RowDepth(int row) const { return rowAt(row).depth; }
bool Listbox::RowIsFolder(int row) const { return rowAt(row).folder; }

void Listbox::setRowIsFolder(int row, bool folder)
{
    rowAt(row).folder = folder;
    InvalidateCell(row, 0);
}

bool Listbox::Expanded(int row) const { return rowAt(row).expanded; }

void Listbox::setExpanded(int row, bool expanded)
{
    RowData &data = rowAt(row);
    // Only folders of a hierarchical list change. Asking for the state a folder already has raises
    // no hook.
    if (!m_hierarchical || !data.folder || data.expanded == expanded)
        return;
    if (expanded) {
        data.expanded = true;
        // The folder is marked open before the hook runs. Rows the hook adds with AddRow or
        // AddFolder land directly below it, one level deeper, and the context is popped when the
        // hook returns.
        withPushed(m_expanding, ExpandContext{row + 1, data.depth + 1}, [&] { onExpandRow(row); });
    } else {
        // The collapse hook runs while the children are still there to read.
        onCollapseRow(row);
        RowData &folder = rowAt(row); // the hook may have changed the rows
        const int depth = folder.depth;
        folder.expanded = false;
        int end = row + 1;
        // The children are the run of rows below that are deeper than the folder. For example, a
        // folder at depth 0 on row 2, rows 3 and 4 at depth 1 and row 5 at depth 0 give end 5.
        while (end < ListCount() && m_rows[size_t(end)].depth > depth)
            ++end;
        bool selectionLost = false;
        // Erased from the bottom up, so the indices still to erase do not shift.
        for (int r = end - 1; r > row; --r) {
            selectionLost = selectionLost || m_rows[size_t(r)].selected;
            if (m_editRow == r)
                endEdit(false);
            m_rows.erase(m_rows.begin() + r);
            ++m_rowsChanges;
        }
        // An edit below the removed block moves up by their count, end - row - 1. For example,
        // folder 2 with end 5 moves an edit on row 7 to row 5.
        if (m_editRow >= end)
            m_editRow -= end - row - 1;
        if (m_lastIndex >= ListCount())
            m_lastIndex = ListCount() - 1;
        updateScrollBars();
        if (selectionLost)
            onChange();
    }
    viewport()->update();
}

QImage Listbox::RowPicture(int row) const { return rowAt(row).picture; }

void Listbox::setRowPicture(int row, const QImage &picture)
{
    rowAt(row).picture = picture;
    InvalidateCell(row, 0);
}

void Listbox::Sort(int column, bool ascending)
{
    // The edit belongs to the row it began on, wherever the sort puts it.
    CommitEdit();
    // Indices are sorted instead of rows, so the comparison can read rows through their current
    // indices, by onCompareRows and cellAt, while the sort runs.
    std::vector<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable: rows that compare equal keep their order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        int result = 0;
        // A hook returning true supplies result (negative, zero or positive). Otherwise the cell
        // texts compare case-insensitively, with a missing cell counting as empty text.
        if (!onCompareRows(a, b, column, result)) {
            const CellData *ca = cellAt(a, column);
            const CellData *cb = cellAt(b, column);
            result = QString::compare(ca ? ca->text : QString(), cb ? cb->text : QString(), Qt::CaseInsensitive);
        }
        // Descending flips the test and keeps equal rows in their order.
        return ascending ? result < 0 : result > 0;
    });
    std::vector<RowData> sorted;
    sorted.reserve(m_rows.size());
    // Each row moves into its sorted place, carrying its selection, folder state and cells.
    for (int index : order)
        sorted.push_back(std::move(m_rows[size_t(index)]));
    m_rows = std::move(sorted);
    ++m_rowsChanges;
    viewport()->update();
}

// --- Cells ------------------------------------------------------------------

QString Listbox::Cell(int row, int column) const
{
    // Both negative give the whole list: rows joined by newlines, each row's cells by tabs.
    if (row < 0 && column < 0) {
        QStringList lines;
        for (int r = 0; r < ListCount(); ++r)
            lines << Listbox::Cell(r, -1);
        return lines.join(QLatin1Char('\n'));
    }
    if (column < 0) {
        QStringList texts;
        const RowData &r = rowAt(row);
        // Each row gives exactly ColumnCount() fields, empty for missing cells, so the tab count
        // is the same on every line.
        for (int c = 0; c < ColumnCount(); ++c)
            texts << (size_t(c) < r.cells.size() ? r.cells[size_t(c)].text : QString());
        return texts.join(QLatin1Char('\t'));
    }
    const CellData *cell = cellAt(row, column);
    return cell ? cell->text : QString();
}

void Listbox::setCell(int row, int column, const QString &text)
{
    if (row < 0 && column < 0) {
        const QStringList lines = text.split(QLatin1Char('\n'));
        // Lines past the row count are ignored; with fewer lines than rows, the later rows keep
        // their cells.
        for (int r = 0; r < ListCount() && r < lines.size(); ++r)
            Listbox::setCell(r, -1, lines[r]);
        return;
    }
    if (column < 0) {
        const QStringList texts = text.split(QLatin1Char('\t'));
        // Each tab-separated field goes to its own column, and fields past ColumnCount() are still
        // stored in the row.
        for (int c = 0; c < texts.size(); ++c)
            cellFor(row, c).text = texts[c];
    } else {
        cellFor(row, column).text = text;
    }
    // With a negative column this repaints the whole row.
    InvalidateCell(row, column);
}

// Getters answer a default CellData's field for a cell never written; setters create the cell,
// growing the row, and repaint it.
#define LISTBOX_CELL_ATTRIBUTE(Type, Getter, Setter, field)         \
    Type Listbox::Getter(int row, int column) const                \
    {                                                              \
        const CellData *cell = cellAt(row, column);                \
        return cell ? cell->field : CellData{}.field;              \
    }                                                              \
    void Listbox::Setter(int row, int column, Type value)          \
    {                                                              \
        cellFor(row, column).field = value;                        \
        InvalidateCell(row, column);                               \
    }

LISTBOX_CELL_ATTRIBUTE(int, CellType, setCellType, type)
LISTBOX_CELL_ATTRIBUTE(int, CellState, setCellState, state)
LISTBOX_CELL_ATTRIBUTE(int, CellAlignment, setCellAlignment, alignment)
LISTBOX_CELL_ATTRIBUTE(int, CellAlignmentOffset, setCellAlignmentOffset, alignmentOffset)
LISTBOX_CELL_ATTRIBUTE(bool, CellBold, setCellBold, bold)
LISTBOX_CELL_ATTRIBUTE(bool, CellItalic, setCellItalic, italic)
LISTBOX_CELL_ATTRIBUTE(bool, CellUnderline, setCellUnderline, underline)
LISTBOX_CELL_ATTRIBUTE(int, CellBorderLeft, setCellBorderLeft, borderLeft)
LISTBOX_CELL_ATTRIBUTE(int, CellBorderRight, setCellBorderRight, borderRight)
LISTBOX_CELL_ATTRIBUTE(int, CellBorderTop, setCellBorderTop, borderTop)
LISTBOX_CELL_ATTRIBUTE(int, CellBorderBottom, setCellBorderBottom, borderBottom)

#undef LISTBOX_CELL_ATTRIBUTE

ListTag Listbox::CellTag(int row, int column) const
{
    const CellData *cell = cellAt(row, column);
    return cell ? cell->tag : ListTag();
}

void Listbox::setCellTag(int row, int column, const ListTag &tag) { cellFor(row, column).tag = tag; }

// Only Checked counts, so Indeterminate reads as false.
bool Listbox::CellCheck(int row, int column) const { return CellState(row, column) == CheckState::Checked; }
void Listbox::setCellCheck(int row, int column, bool checked) { setCellState(row, column, checked ? CheckState::Checked : CheckState::Unchecked); }

// --- Selection and scrolling --------------------------------------------------

int Listbox::ListIndex() const
{
    // The first selected row from the top, or -1 when none is.
    for (int r = 0; r < ListCount(); ++r) {
        if (m_rows[size_t(r)].selected)
            return r;
    }
    return -1;
}

void Listbox::setListIndex(int row)
{
    bool changedAny = false;
    for (int r = 0; r < ListCount(); ++r) {
        // A row outside the list, -1 included, clears every selection.
        const bool on = (r == row);
        if (m_rows[size_t(r)].selected != on) {
            m_rows[size_t(r)].selected = on;
            changedAny = true;
        }
    }
    // The Shift-click anchor is set even for -1, which selectFromClick then ignores.
    m_selectionAnchor = row;
    if (row >= 0 && row < ListCount())
        scrollToRow(row);
    viewport()->update();
    if (changedAny)
        onChange();
}

int Listbox::SelCount() const
{
    return int(std::count_if(m_rows.begin(), m_rows.end(), [](const RowData &r) { return r.selected; }));
}

bool Listbox::Selected(int row) const
{
    // Out of range answers false here instead of throwing.
    if (row < 0 || row >= ListCount())
        return false;
    return m_rows[size_t(row)].selected;
}

void Listbox::setSelected(int row, bool on) { setSelectionState(row, on, true); }

void Listbox::setSelectionState(int row, bool on, bool notify)
{
    RowData &data = rowAt(row);
    bool changedAny = data.selected != on;
    // Selection type 0 keeps one row: selecting a row clears all others, while deselecting leaves
    // them alone.
    if (on && m_selectionType == 0) {
        for (int r = 0; r < ListCount(); ++r) {
            if (r != row && m_rows[size_t(r)].selected) {
                m_rows[size_t(r)].selected = false;
                changedAny = true;
            }
        }
    }
    data.selected = on;
    if (changedAny) {
        viewport()->update();
        if (notify)
            onChange();
    }
}

void Listbox::setScrollPosition(int row)
{
    // The last top row that still fills the view. For example, 20 rows with 8 visible allow 0 to
    // 12.
    const int maxRow = qMax(0, ListCount() - visibleRowCount());
    row = std::clamp(row, 0, maxRow);
    if (row == m_scrollRow)
        return;
    m_scrollRow = row;
    // m_scrollRow is set first, so the scrollContentsBy that the bar's change leads to reads the
    // same row back.
    verticalScrollBar()->setValue(row);
    // The editor is placed in viewport pixels, so it must follow its row to the new position.
    if (m_editRow >= 0)
        m_editor->setGeometry(editorRect(m_editRow, m_editColumn));
    viewport()->update();
}

void Listbox::setScrollPositionX(int x)
{
    const int total = m_columns.empty() ? 0 : std::accumulate(m_columns.begin(), m_columns.end(), 0, [](int s, const ColumnData &c) { return s + c.widthActual; });
    // For example, columns 600 wide in a 400-pixel viewport allow 0 to 200.
    x = std::clamp(x, 0, qMax(0, total - viewport()->width()));
    if (x == m_scrollX)
        return;
    m_scrollX = x;
    horizontalScrollBar()->setValue(x);
    viewport()->update();
}

void Listbox::scrollToRow(int row)
{
    // At least one, so in a view too short for a row the row is brought to the top.
    const int visible = qMax(1, visibleRowCount());
    // Scrolls only as far as needed: up puts the row at the top, down puts it at the bottom.
    if (row < m_scrollRow)
        setScrollPosition(row);
    else if (row >= m_scrollRow + visible)
        setScrollPosition(row - visible + 1);
}

// The deltas are ignored. The vertical bar's value is a top row index and the horizontal one a
// pixel offset, and both are reread whole.
void Listbox::scrollContentsBy(int, int)
{
    m_scrollRow = verticalScrollBar()->value();
    m_scrollX = horizontalScrollBar()->value();
    viewport()->update();
}

int Listbox::rowsTop() const { return HeaderHeight(); }

int Listbox::visibleRowCount() const
{
    const int h = viewport()->height() - rowsTop();
    // A partly shown last row is not counted. For example, a 200-pixel viewport, a 20-pixel
    // heading and 16-pixel rows give 11.
    return h <= 0 ? 0 : h / m_rowHeight;
}

// Holders get x and y in list coordinates (the widget's own); the viewport's are offset by the
// frame.
QPoint Listbox::toList(const QPoint &viewportPoint) const { return viewportPoint + viewport()->geometry().topLeft(); }
QPoint Listbox::toViewport(const QPoint &listPoint) const { return listPoint - viewport()->geometry().topLeft(); }

int Listbox::heightForRows(int rows) const { return rows * m_rowHeight + HeaderHeight() + 2 * frameWidth(); }

int Listbox::RowFromXY(int x, int y) const
{
    const QPoint v = toViewport(QPoint(x, y));
    // Points over the heading or outside the viewport give -1.
    if (v.x() < 0 || v.x() >= viewport()->width() || v.y() < rowsTop() || v.y() >= viewport()->height())
        return -1;
    // For example, viewport y 60, rows from 20, 16-pixel rows and scroll row 5 give 5 + 40/16 = 7.
    const int row = m_scrollRow + (v.y() - rowsTop()) / m_rowHeight;
    // Below the last row gives -1.
    return row < ListCount() ? row : -1;
}

int Listbox::ColumnFromXY(int x, int y) const
{
    const QPoint v = toViewport(QPoint(x, y));
    if (v.x() < 0 || v.x() >= viewport()->width() || v.y() < 0 || v.y() >= viewport()->height())
        return -1;
    // Columns are laid left to right from the horizontal scroll offset. Unlike RowFromXY, the
    // heading area counts, and a point past the last column gives -1.
    int left = -m_scrollX;
    for (int c = 0; c < ColumnCount(); ++c) {
        const int w = m_columns[size_t(c)].widthActual;
        if (v.x() >= left && v.x() < left + w)
            return c;
        left += w;
    }
    return -1;
}

// In list coordinates, and possibly partly or wholly outside the viewport. A column out of range
// gives width 0, and a row above the scroll position a top above the rows.
QRect Listbox::cellRect(int row, int column) const
{
    int left = -m_scrollX;
    for (int c = 0; c < column && c < ColumnCount(); ++c)
        left += m_columns[size_t(c)].widthActual;
    const int width = column >= 0 && column < ColumnCount() ? m_columns[size_t(column)].widthActual : 0;
    const int top = rowsTop() + (row - m_scrollRow) * m_rowHeight;
    return QRect(toList(QPoint(left, top)), QSize(width, m_rowHeight));
}

void Listbox::InvalidateCell(int row, int column)
{
    if (!isVisible())
        return; // the first show paints everything
    // A row past the list, or a negative row or column, repaints more: the whole row strip when
    // the row exists, else the whole viewport.
    if (row < 0 || column < 0 || row >= ListCount()) {
        if (row >= 0 && row < ListCount()) {
            const QRect r = cellRect(row, 0);
            viewport()->update(QRect(0, toViewport(r.topLeft()).y(), viewport()->width(), m_rowHeight));
        } else {
            viewport()->update();
        }
        return;
    }
    // Exactly one cell's rectangle, converted back to viewport coordinates.
    viewport()->update(QRect(toViewport(cellRect(row, column).topLeft()), QSize(m_columns.size() > size_t(column) ? m_columns[size_t(column)].widthActual : 0, m_rowHeight)));
}

// --- Column layout ------------------------------------------------------------

void Listbox::layoutColumns()
{
    // An empty expression or one ending in '*' is a weight, one ending in '%' a share of the
    // viewport width, and anything else fixed pixels. Fixed and percent widths are taken first,
    // and the rest is shared by weight.
    const int available = qMax(0, viewport()->width());
    int fixedTotal = 0;
    double weights = 0;
    std::vector<double> weight(m_columns.size(), 0);
    for (size_t i = 0; i < m_columns.size(); ++i) {
        ColumnData &c = m_columns[i];
        const QString e = c.widthExpression.trimmed();
        if (e.isEmpty() || e.endsWith(QLatin1Char('*'))) {
            // The part before the '*': empty, or not a number, gives weight 1. For example, "2*"
            // gives 2, and "-1*" is held at 0.
            const QString factor = e.left(e.size() - 1).trimmed();
            bool ok = false;
            const double w = factor.toDouble(&ok);
            weight[i] = e.isEmpty() || factor.isEmpty() || !ok ? 1.0 : qMax(0.0, w);
            weights += weight[i];
        } else if (e.endsWith(QLatin1Char('%'))) {
            // For example, "25%" of a 400-pixel viewport gives 100; text that is not a number
            // gives 0.
            c.widthActual = int(available * e.chopped(1).trimmed().toDouble() / 100.0);
            fixedTotal += c.widthActual;
        } else {
            // A negative number or text that is not a number gives 0.
            c.widthActual = qMax(0, int(e.toDouble()));
            fixedTotal += c.widthActual;
        }
    }
    // Never negative: fixed widths wider than the viewport leave weighted columns at 0, and the
    // horizontal bar scrolls.
    const int rest = qMax(0, available - fixedTotal);
    int given = 0;
    double weightSoFar = 0;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        // Skips the fixed and percent columns; a weighted column of weight 0 still passes and gets
        // 0.
        if (weight[i] <= 0 && !(m_columns[i].widthExpression.trimmed().isEmpty() || m_columns[i].widthExpression.trimmed().endsWith(QLatin1Char('*'))))
            continue;
        weightSoFar += weight[i];
        // Each column gets its running share minus what was already given, so the weighted widths
        // add up to exactly rest. For example, rest 100 with weights 1, 1, 1 gives 33, 33, 34.
        const int upTo = weights > 0 ? int(rest * weightSoFar / weights) : 0;
        m_columns[i].widthActual = upTo - given;
        given = upTo;
    }
    for (ColumnData &c : m_columns) {
        // The minimum is applied before the maximum, so the maximum wins when they conflict, and a
        // negative maximum means none. Clamping can make the total differ from the viewport width.
        c.widthActual = qMax(c.widthActual, c.minWidth);
        if (c.maxWidth >= 0)
            c.widthActual = qMin(c.widthActual, c.maxWidth);
    }
    updateScrollBars();
    viewport()->update();
}

void Listbox::updateScrollBars()
{
    const int visible = visibleRowCount();
    // The range is in rows: from 0 to the last top row that still fills the view.
    verticalScrollBar()->setRange(0, qMax(0, ListCount() - visible));
    verticalScrollBar()->setPageStep(qMax(1, visible));
    // A shrink in rows or in view height pulls the scroll position back into range.
    m_scrollRow = std::clamp(m_scrollRow, 0, qMax(0, ListCount() - visible));
    int total = 0;
    for (const ColumnData &c : m_columns)
        total += c.widthActual;
    horizontalScrollBar()->setRange(0, qMax(0, total - viewport()->width()));
    horizontalScrollBar()->setPageStep(qMax(1, viewport()->width()));
    m_scrollX = std::clamp(m_scrollX, 0, qMax(0, total - viewport()->width()));
}

void Listbox::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Weighted and percent widths depend on the viewport's width.
    guardEvent([this] { layoutColumns(); });
}

QSize Listbox::sizeHint() const { return QSize(300, 200); }

// --- Painting -----------------------------------------------------------------

// The list's own drawing and check-box clicks read the cell as it is stored:
// a subclass that redirects its getters (a merged block answering for the
// cells it covers) does not make the list draw its boxes and text twice.
bool Listbox::isCheckBoxCell(int row, int column) const
{
    const int type = Listbox::CellType(row, column);
    // A cell of Default type takes its column's type.
    return type == CellTypeCode::CheckBox || (type == CellTypeCode::Default && ColumnType(column) == CellTypeCode::CheckBox);
}

int Listbox::proposedTextX(int row, int column) const
{
    // In column 0, a hierarchical row is indented 16 plus 12 per level, and a picture adds 20. A
    // check box adds 20 more, and 4 pixels of padding follow. For example, a depth-2 row with
    // picture and check box gives 16 + 24 + 20 + 20 + 4 = 84.
    int x = 0;
    if (column == 0) {
        if (m_hierarchical)
            x = 16 + 12 * rowAt(row).depth;
        if (!rowAt(row).picture.isNull())
            x += 20;
    }
    if (isCheckBoxCell(row, column))
        x += 20;
    return x + 4;
}

void Listbox::paintSelectionHighlight(Graphics &g, int row)
{
    if (!Selected(row))
        return;
    // Without focus the highlight uses the inactive palette colour.
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    g.setForeColor(palette().color(group, QPalette::Highlight));
    g.FillRect(0, 0, g.Width(), g.Height());
}

int Listbox::effectiveCellAlignment(int row, int column) const
{
    const int align = Listbox::CellAlignment(row, column);
    // A cell's Default alignment, or its zero offset below, falls back to the column's.
    return align != Align::Default ? align : ColumnAlignment(column);
}

int Listbox::effectiveCellAlignmentOffset(int row, int column) const
{
    const int offset = Listbox::CellAlignmentOffset(row, column);
    return offset != 0 ? offset : ColumnAlignmentOffset(column);
}

void Listbox::paintDefaultText(Graphics &g, int row, int column, int x, int y)
{
    const QString text = Listbox::Cell(row, column);
    if (text.isEmpty())
        return;
    const int align = effectiveCellAlignment(row, column);
    const int offset = effectiveCellAlignmentOffset(row, column);
    // Decimal text lines its point up with the right edge (less one pixel, plus the offset), but
    // never starts left of x.
    if (align == Align::Decimal) {
        // Digits after the point run on past the edge: never shortened.
        g.DrawString(text, qMax(TextPlacement::decimalLeft(g, text, g.Width() - 1 + offset), x), y);
        return;
    }
    // Measured in the cell's font, which the clip was given in paintCell.
    const double width = g.StringWidth(text);
    double left = x + offset;
    // Centre centres in the whole cell, Right keeps a 4-pixel margin, and any other alignment
    // starts at x; the offset shifts each of them.
    if (align == Align::Centre)
        left = (g.Width() - width) / 2 + offset;
    else if (align == Align::Right)
        left = g.Width() - width - 4 + offset;
    // Never left of x, so text never covers the indent, picture or check box.
    left = qMax<double>(left, x);
    // Limited to the room from left to 2 pixels before the cell's edge, and at least 1.
    g.DrawString(text, left, y, qMax(1.0, g.Width() - left - 2), true);
}

int Listbox::BorderThickness(int code)
{
    // Dotted and Thin are 1 pixel, Thick 2, and Double 3 (two lines with a gap). Anything else is
    // 0, which editorRect uses to keep the editor inside the lines.
    switch (code) {
    case BorderCode::Dotted:
    case BorderCode::Thin: return 1;
    case BorderCode::Thick: return 2;
    case BorderCode::Double: return 3;
    default: return 0;
    }
}

void Listbox::paintBorders(Graphics &g, int row, int column)
{
    const int w = g.Width();
    const int h = g.Height();
    // Draws one edge: grid lines grey, the cell's own borders black. atEnd picks the right or
    // bottom edge instead of the left or top.
    auto line = [&](int code, bool grid, bool horizontal, bool atEnd) {
        if (code == BorderCode::Default || code == BorderCode::None)
            return;
        g.setForeColor(grid ? GridColor : BorderColor);
        const int t = BorderThickness(code);
        if (code == BorderCode::Double) {
            // Two thin lines with a gap between them.
            for (int k : {0, 2}) {
                // Offsets 0 and 2 from the edge leave a one-pixel gap. For example, a
                // 16-pixel-high cell's double bottom fills rows 15 and 13.
                const int pos = atEnd ? (horizontal ? h : w) - 1 - k : k;
                if (horizontal)
                    g.FillRect(0, pos, w, 1);
                else
                    g.FillRect(pos, 0, 1, h);
            }
            return;
        }
        if (code == BorderCode::Dotted) {
            const int pos = atEnd ? (horizontal ? h : w) - 1 : 0;
            // Every other pixel along the edge.
            for (int k = 0; k < (horizontal ? w : h); k += 2) {
                if (horizontal)
                    g.FillRect(k, pos, 1, 1);
                else
                    g.FillRect(pos, k, 1, 1);
            }
            return;
        }
        // A solid line grows inward from its edge by its thickness.
        const int pos = atEnd ? (horizontal ? h : w) - t : 0;
        if (horizontal)
            g.FillRect(0, pos, w, t);
        else
            g.FillRect(pos, 0, t, h);
    };
    const CellData *cell = cellAt(row, column);
    const int bottom = cell ? cell->borderBottom : 0;
    const int right = cell ? cell->borderRight : 0;
    const int left = cell ? cell->borderLeft : 0;
    const int top = cell ? cell->borderTop : 0;
    // Right and bottom fall back to the list's grid settings when the cell's own code is Default.
    // Left and top draw only when set on the cell, so neighbouring cells do not double the grid
    // lines.
    line(bottom == BorderCode::Default ? m_gridHorizontal : bottom, bottom == BorderCode::Default, true, true);
    line(right == BorderCode::Default ? m_gridVertical : right, right == BorderCode::Default, false, true);
    line(left, false, false, false);
    line(top, false, true, false);
}

// Paints through three clips: the ground and the decorations, the text, and last the borders,
// which sit over text that runs into them. Rows past the list's end get only the ground.
void Listbox::paintCell(QPainter &, Graphics &rows, int row, int column, const QRect &rect)
{
    std::unique_ptr<Graphics> g = rows.Clip(rect.x(), rect.y(), rect.width(), rect.height());
    g->setLabelFont(cellFont(row, column));
    const bool exists = row < ListCount();
    // The plain ground goes first, so that a hook may paint over it and still
    // leave the selection's highlight to the list.
    g->setForeColor(Qt::white);
    g->FillRect(0, 0, g->Width(), g->Height());
    g->setForeColor(Qt::black);
    // A hook returning true has painted the background, and the selection highlight is left out.
    if (!onCellBackgroundPaint(*g, row, column))
        paintSelectionHighlight(*g, row);
    // Rows below the last real row stop after their ground.
    if (!exists)
        return;

    const RowData &data = m_rows[size_t(row)];
    if (column == 0 && m_hierarchical && data.folder) {
        // Disclosure triangle.
        const int cx = 12 * data.depth + 9;
        // A 7-pixel triangle centred in the disclosure area: pointing down when the folder is
        // open, right when it is closed.
        const int cy = rect.height() / 2;
        g->setForeColor(QColor(0x60, 0x60, 0x60));
        for (int k = 0; k < 4; ++k) {
            if (data.expanded)
                g->FillRect(cx - 3 + k, cy - 2 + k, 7 - 2 * k, 1);
            else
                g->FillRect(cx - 2 + k, cy - 3 + k, 1, 7 - 2 * k);
        }
    }
    if (column == 0 && !data.picture.isNull()) {
        // The picture follows the disclosure area, 16 plus 12 per level, and is centred
        // vertically.
        const int px = m_hierarchical ? 16 + 12 * data.depth + 2 : 2;
        g->DrawPicture(data.picture, px, (rect.height() - data.picture.height()) / 2);
    }
    if (isCheckBoxCell(row, column)) {
        // The 12-pixel box sits 20 pixels before the text's x, the room proposedTextX made for it.
        const int bx = proposedTextX(row, column) - 20;
        const int by = (rect.height() - 12) / 2;
        g->setForeColor(Qt::white);
        g->FillRect(bx, by, 12, 12);
        g->setForeColor(QColor(0x70, 0x70, 0x70));
        g->DrawRect(bx, by, 12, 12);
        const int state = Listbox::CellState(row, column);
        g->setForeColor(Qt::black);
        // Checked draws a tick, Indeterminate a bar, and any other state an empty box.
        if (state == CheckState::Checked) {
            g->setPenWidth(2);
            g->DrawLine(bx + 2, by + 6, bx + 4, by + 9);
            g->DrawLine(bx + 4, by + 9, bx + 9, by + 2);
            g->setPenWidth(1);
        } else if (state == CheckState::Indeterminate) {
            g->FillRect(bx + 3, by + 5, 6, 2);
        }
    }

    // The text gets a fresh clip with the font the first clip was given.
    std::unique_ptr<Graphics> text = rows.Clip(rect.x(), rect.y(), rect.width(), rect.height());
    text->setLabelFont(g->labelFont());
    // Selected rows use the palette's highlighted-text colour, active or inactive by focus, to
    // match the highlight.
    text->setForeColor(Selected(row) ? palette().color(hasFocus() ? QPalette::Active : QPalette::Inactive, QPalette::HighlightedText)
                                     : QColor(Qt::black));
    const int x = proposedTextX(row, column);
    // The baseline centres the font's line in the row's height.
    const int y = *TextPlacement::lineBaseline(VertAlign::Centre, rect.height(), text->TextHeight(), text->TextAscent());
    if (!onCellTextPaint(*text, row, column, x, y))
        paintDefaultText(*text, row, column, x, y);

    std::unique_ptr<Graphics> frame = rows.Clip(rect.x(), rect.y(), rect.width(), rect.height());
    paintBorders(*frame, row, column);
}

void Listbox::paintHeader(QPainter &painter)
{
    // Each heading is drawn in the list's font made bold on grey. Each column is clipped so its
    // heading stays inside it, with text inset 4 pixels on each side and a grid line at its right
    // and bottom.
    Graphics g(&painter, QRect(0, 0, viewport()->width(), HeaderHeight()));
    LabelFont heading = labelFont();
    heading.bold = true;
    g.setLabelFont(heading);
    g.setForeColor(HeaderColor);
    g.FillRect(0, 0, g.Width(), g.Height());
    int left = -m_scrollX;
    for (int c = 0; c < ColumnCount(); ++c) {
        const int w = m_columns[size_t(c)].widthActual;
        std::unique_ptr<Graphics> cell = g.Clip(left, 0, w, g.Height());
        cell->setForeColor(Qt::black);
        const int baseline = *TextPlacement::lineBaseline(VertAlign::Centre, g.Height(), cell->TextHeight(), cell->TextAscent());
        cell->DrawString(m_columns[size_t(c)].heading, 4, baseline, w - 8, true);
        cell->setForeColor(GridColor);
        cell->FillRect(w - 1, 0, 1, g.Height());
        cell->FillRect(0, g.Height() - 1, w, 1);
        left += w;
    }
}

void Listbox::paintEvent(QPaintEvent *)
{
    guardEvent([this] {
        QPainter painter(viewport());
        const int top = rowsTop();
        const QRect rowsArea(0, top, viewport()->width(), qMax(0, viewport()->height() - top));
        if (m_hasHeading)
            paintHeader(painter);
        Graphics rows(&painter, rowsArea);
        int totalWidth = 0;
        for (const ColumnData &c : m_columns)
            totalWidth += c.widthActual;
        // Rows down to the one partly shown at the bottom, including rows past the list's end,
        // which paintCell blanks. For example, 100 pixels of rows at 16 each gives 7 rows.
        const int lastVisible = m_scrollRow + (rowsArea.height() + m_rowHeight - 1) / m_rowHeight;
        for (int row = m_scrollRow; row < lastVisible; ++row) {
            const int y = (row - m_scrollRow) * m_rowHeight;
            int left = -m_scrollX;
            for (int c = 0; c < ColumnCount(); ++c) {
                const int w = m_columns[size_t(c)].widthActual;
                // Zero-width columns and those scrolled wholly out of sight are not painted.
                if (w > 0 && left + w > 0 && left < rowsArea.width())
                    paintCell(painter, rows, row, c, QRect(left, y, w, m_rowHeight));
                left += w;
            }
        }
        // The area right of the last column is filled white.
        if (totalWidth - m_scrollX < rowsArea.width()) {
            rows.setForeColor(Qt::white);
            rows.FillRect(totalWidth - m_scrollX, 0, rowsArea.width(), rowsArea.height());
        }
    });
}

// --- Mouse and keys -----------------------------------------------------------

void Listbox::selectFromClick(int row, Qt::KeyboardModifiers modifiers)
{
    // A Shift-click with multiple selection (type 1) selects exactly the rows between the anchor
    // and this row and clears the rest. The anchor stays put, so further Shift-clicks pivot on it.
    if (m_selectionType == 1 && modifiers.testFlag(Qt::ShiftModifier) && m_selectionAnchor >= 0 && m_selectionAnchor < ListCount()) {
        const int from = qMin(row, m_selectionAnchor);
        const int to = qMax(row, m_selectionAnchor);
        bool changedAny = false;
        for (int r = 0; r < ListCount(); ++r) {
            const bool on = r >= from && r <= to;
            changedAny = changedAny || m_rows[size_t(r)].selected != on;
            m_rows[size_t(r)].selected = on;
        }
        viewport()->update();
        if (changedAny)
            onChange();
        return;
    }
    // A Ctrl-click toggles one row and makes it the new anchor.
    if (m_selectionType == 1 && modifiers.testFlag(Qt::ControlModifier)) {
        m_selectionAnchor = row;
        setSelectionState(row, !m_rows[size_t(row)].selected, true);
        return;
    }
    // A plain click, or any click with single selection, selects this row alone and anchors there.
    setListIndex(row);
}

void Listbox::mousePressEvent(QMouseEvent *event)
{
    guardEvent([this, event] {
        const QPoint p = toList(event->position().toPoint());
        // Per-press state starts clear: no capture, no drag candidate.
        m_mouseCaptured = false;
        m_pressRow = -1;
        m_dragStarted = false;
        // A press anywhere ends an open edit, keeping its text, before any hook sees the press.
        if (m_editRow >= 0)
            endEdit(true);
        if (event->button() == Qt::LeftButton) {
            // The pressed cell is remembered for the input method's cursor rectangle.
            m_pressedCellRow = RowFromXY(p.x(), p.y());
            m_pressedCellColumn = ColumnFromXY(p.x(), p.y());
        }
        // A MouseDown handler returning true captures the mouse: moves go to MouseDrag and the
        // release to MouseUp, and the list does nothing more with the press.
        if (event->button() == Qt::LeftButton && onMouseDown(p.x(), p.y())) {
            m_mouseCaptured = true;
            return;
        }
        if (event->button() != Qt::LeftButton)
            return;
        // Viewport coordinates, to compare with the heading's height and the columns' edges.
        const QPoint v = event->position().toPoint();
        if (m_hasHeading && v.y() < rowsTop()) {
            // The heading: a press near a column's right edge resizes it.
            int left = -m_scrollX;
            for (int c = 0; c < ColumnCount(); ++c) {
                left += m_columns[size_t(c)].widthActual;
                // Within 3 pixels of a resizable column's right edge; e.g. an edge at 120 takes a
                // press from 117 to 123.
                if (m_columnsResizable && m_columns[size_t(c)].userResizable && qAbs(v.x() - left) <= 3) {
                    m_resizingColumn = c;
                    // The column's left edge; mouseMoveEvent measures the new width from here.
                    m_resizeStartX = left - m_columns[size_t(c)].widthActual;
                    return;
                }
            }
            // A press on a heading away from any edge goes to HeaderPressed.
            const int column = ColumnFromXY(p.x(), p.y());
            if (column >= 0)
                onHeaderPressed(column);
            return;
        }
        const int row = RowFromXY(p.x(), p.y());
        const int column = ColumnFromXY(p.x(), p.y());
        if (row < 0 || column < 0)
            return;
        const QRect rect = cellRect(row, column);
        // The hook gets the point relative to the cell's top left.
        const int cx = p.x() - rect.x();
        const int cy = p.y() - rect.y();
        // Taken before the hook so that any insert, removal, sort or reorder it makes shows as a
        // change in the count.
        const quint64 rowsChangesBefore = m_rowsChanges;
        m_pressPos = event->position().toPoint();
        const bool taken = onCellClick(row, column, cx, cy);
        // A holder that refilled or reordered the rows has taken the click:
        // the row it was on may be gone, or another row now.
        if (m_rowsChanges != rowsChangesBefore) {
            m_pressRow = -1;
            return;
        }
        if (taken)
            return;
        const RowData &data = m_rows[size_t(row)];
        // The disclosure area is 16 pixels wide, starting 12 per level in; a press there toggles
        // the folder instead of selecting.
        if (column == 0 && m_hierarchical && data.folder && cx < 16 + 12 * data.depth && cx >= 12 * data.depth) {
            setExpanded(row, !data.expanded);
            return;
        }
        if (isCheckBoxCell(row, column)) {
            const int bx = proposedTextX(row, column) - 20;
            // Two pixels wider than the drawn box, measured from its left.
            if (cx >= bx && cx < bx + 14) {
                // Checked becomes Unchecked and any other state becomes Checked, so Indeterminate
                // goes to Checked; then CellAction is raised.
                Listbox::setCellState(row, column, Listbox::CellState(row, column) == CheckState::Checked ? CheckState::Unchecked : CheckState::Checked);
                onCellAction(row, column);
                return;
            }
        }
        const bool wasSelected = data.selected;
        const int type = CellType(row, column) == CellTypeCode::Default ? ColumnType(column) : CellType(row, column);
        // A plain press on an already selected editable cell opens the edit. With Shift or Ctrl
        // the press changes the selection instead.
        if (wasSelected && type == CellTypeCode::Editable && !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
            EditCell(row, column);
            return;
        }
        selectFromClick(row, event->modifiers());
        // The row becomes a drag candidate until release.
        m_pressRow = row;
    });
}

void Listbox::mouseMoveEvent(QMouseEvent *event)
{
    guardEvent([this, event] {
        const QPoint p = toList(event->position().toPoint());
        if (m_mouseCaptured) {
            onMouseDrag(p.x(), p.y());
            return;
        }
        if (m_resizingColumn >= 0) {
            // The width is the pointer's x minus the column's left edge at the press, clamped as
            // layoutColumns does.
            int width = event->position().toPoint().x() - m_resizeStartX;
            ColumnData &c = m_columns[size_t(m_resizingColumn)];
            width = qMax(width, c.minWidth);
            if (c.maxWidth >= 0)
                width = qMin(width, c.maxWidth);
            // Stored as a fixed width, which lays out all columns again.
            Column(m_resizingColumn).setWidthActual(width);
            return;
        }
        // A drag starts once per press, when the left button is still down and the pointer has
        // moved the system's drag distance (Manhattan) from the press.
        if (m_enableDrag && !m_dragStarted && m_pressRow >= 0 && (event->buttons() & Qt::LeftButton)
            && (event->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
            m_dragStarted = true;
            startDrag(m_pressRow);
        }
    });
}

void Listbox::mouseReleaseEvent(QMouseEvent *event)
{
    guardEvent([this, event] {
        const QPoint p = toList(event->position().toPoint());
        // Any release ends a column resize and the drag candidacy.
        m_resizingColumn = -1;
        m_pressRow = -1;
        if (m_mouseCaptured) {
            m_mouseCaptured = false;
            onMouseUp(p.x(), p.y());
        }
    });
}

void Listbox::mouseDoubleClickEvent(QMouseEvent *event)
{
    guardEvent([this, event] {
        // A double click first acts as a press (selection, edit, hooks), then raises DoubleClick.
        mousePressEvent(event);
        onDoubleClick();
    });
}

void Listbox::wheelEvent(QWheelEvent *event)
{
    bool handled = false;
    guardEvent([&] {
        const QPoint p = toList(event->position().toPoint());
        // A handler returning true takes the wheel; otherwise the scroll area scrolls.
        handled = onMouseWheel(p.x(), p.y(), event->angleDelta().x(), event->angleDelta().y());
    });
    if (handled)
        event->accept();
    else
        QAbstractScrollArea::wheelEvent(event);
}

void Listbox::keyReleaseEvent(QKeyEvent *event)
{
    // Auto-repeat sends release and press pairs while the key is held, so only a real release
    // clears the flag.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
        m_spaceDown = false;
    QAbstractScrollArea::keyReleaseEvent(event);
}

void Listbox::keyPressEvent(QKeyEvent *event)
{
    // Set before any handler runs, so the handlers see the space bar held.
    if (event->key() == Qt::Key_Space)
        m_spaceDown = true;
    bool handled = false;
    guardEvent([&] {
        const QString key = KeyCode::keyText(*event);
        // Keys keyText cannot name, such as a modifier alone, go on to the scroll area.
        if (key.isEmpty())
            return;
        // The KeyDown handler sees every key first; true takes it.
        if (onKeyDown(key)) {
            handled = true;
            return;
        }
        const bool up = KeyCode::is(key, KeyCode::Up);
        const bool down = KeyCode::is(key, KeyCode::Down);
        if ((up || down) && ListCount() > 0) {
            const int current = ListIndex();
            // With no selection either arrow selects row 0. At either end the row stays where it
            // is, and it is still selected again.
            const int next = std::clamp(current < 0 ? 0 : current + (down ? 1 : -1), 0, ListCount() - 1);
            setListIndex(next);
            handled = true;
        }
    });
    if (handled)
        event->accept();
    else
        QAbstractScrollArea::keyPressEvent(event);
}

void Listbox::inputMethodEvent(QInputMethodEvent *event)
{
    if (!m_acceptComposed) {
        QAbstractScrollArea::inputMethodEvent(event);
        return;
    }
    // A composition under way (preedit) shows nothing: the list has no
    // text of its own to show it in. Only what is committed counts.
    event->accept();
    guardEvent([&] {
        const QString text = event->commitString();
        const QWidget *focusBefore = window()->focusWidget();
        // The committed text is handed to KeyDown one character at a time, as if typed.
        for (qsizetype at = 0; at < text.size();) {
            // A key has moved the focus (it opened an edit): the rest goes
            // where the next key would, as the composed text it is.
            QWidget *focus = window()->focusWidget();
            // Compared with the focus at the start, so a key that opened an edit sends the rest
            // there.
            if (focus && focus != focusBefore) {
                QInputMethodEvent rest;
                rest.setCommitString(text.mid(at));
                QCoreApplication::sendEvent(focus, &rest);
                return;
            }
            // A surrogate pair is one character. A lone high surrogate at the end goes alone, and
            // isTypedCharacter rejects it.
            const qsizetype length = text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
            const QString character = text.mid(at, length);
            at += length;
            // Only printable characters: a control character from an input
            // method is no Return, Tab or arrow key.
            if (KeyCode::isTypedCharacter(character))
                onKeyDown(character);
        }
    });
}

QVariant Listbox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (!m_acceptComposed)
        return QAbstractScrollArea::inputMethodQuery(query);
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        // The cell last pressed, else the rows' area.
        if (m_pressedCellRow >= 0 && m_pressedCellRow < ListCount() && m_pressedCellColumn >= 0
            && m_pressedCellColumn < ColumnCount())
            return cellRect(m_pressedCellRow, m_pressedCellColumn);
        // The viewport's rectangle in list coordinates.
        return viewport()->geometry();
    case Qt::ImFont:
        // The widget's font, not the cells' label font.
        return font();
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition:
        // The list has no text of its own, so positions are 0 and the surrounding text is empty.
        return 0;
    case Qt::ImSurroundingText:
    case Qt::ImCurrentSelection:
        return QString();
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

void Listbox::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    guardEvent([this] {
        viewport()->update();
        // Repainted so the selection highlight switches to the active colours.
        onGotFocus();
    });
}

void Listbox::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // Another window becoming active (or this one going away) takes no focus
    // from inside the window: the list keeps it, as its edit field does.
    if (event->reason() == Qt::ActiveWindowFocusReason) {
        viewport()->update();
        return;
    }
    guardEvent([this] {
        viewport()->update();
        // Focus moving into the list's own editor is no loss of focus for the holder.
        if (QApplication::focusWidget() != m_editor)
            onLostFocus();
    });
}

void Listbox::contextMenuEvent(QContextMenuEvent *event)
{
    // The event's point is mapped from the widget to the viewport, then to list coordinates.
    guardEvent([this, event] { runContextMenu(toList(viewport()->mapFrom(this, event->pos())), event->globalPos()); });
}

bool Listbox::runContextMenu(const QPoint &listPos, const QPoint &globalPos)
{
    QMenu menu(this);
    // No handler, or an empty menu, means no menu, and false tells the editor's filter to let the
    // editor show its own.
    if (!onConstructContextualMenu(&menu, listPos.x(), listPos.y()) || menu.isEmpty())
        return false;
    // ExecMenu, when set, replaces the blocking exec. A dismissed menu gives null, and no action
    // is raised.
    if (QAction *chosen = ExecMenu ? ExecMenu(&menu, globalPos) : menu.exec(globalPos))
        onContextualMenuAction(chosen);
    return true;
}

void Listbox::dragEnterEvent(QDragEnterEvent *event) { answerDragOver(event); }
void Listbox::dragMoveEvent(QDragMoveEvent *event) { answerDragOver(event); }

namespace {

// A row drag names its list and row, so that a drop back on the list knows it.
const QString &rowDragFormat()
{
    // A private format that carries a row between lists in this program.
    static const QString format = QStringLiteral("application/x-ombix-list-row");
    return format;
}

} // namespace

QMimeData *Listbox::dragMimeData(const ListDragItem &item) const
{
    auto *mime = new QMimeData;
    mime->setText(item.text);
    mime->setImageData(item.picture);
    if (item.row >= 0)
        mime->setData(rowDragFormat(), QByteArray::number(quintptr(this)) + ':' + QByteArray::number(item.row));
    if (!item.privateFormat.isEmpty())
        mime->setData(item.privateFormat, item.privateData);
    return mime;
}

int Listbox::ownDraggedRow(const QMimeData *data) const
{
    if (!data || !data->hasFormat(rowDragFormat()))
        return -1;
    const QList<QByteArray> parts = data->data(rowDragFormat()).split(':');
    // A drag from another list carries a different pointer and is refused. The row must still lie
    // in the list.
    if (parts.size() != 2 || parts[0].toULongLong() != quintptr(this))
        return -1;
    bool ok = false;
    const int row = parts[1].toInt(&ok);
    // Text that does not parse, or a row now out of range, gives -1.
    return ok && row >= 0 && row < ListCount() ? row : -1;
}

bool Listbox::acceptsDrag(const QMimeData *data) const
{
    if (!data)
        return false;
    // A drag of one of this list's rows is taken only when reordering is on; otherwise only text
    // counts, and only when text drops are accepted.
    if (m_enableDragReorder && ownDraggedRow(data) >= 0)
        return true;
    return m_acceptText && data->hasText();
}

void Listbox::answerDragOver(QDragMoveEvent *event)
{
    bool refuse = true;
    if (acceptsDrag(event->mimeData())) {
        guardEvent([&] {
            const QPoint p = toList(event->position().toPoint());
            // The DragOver handler answers whether to refuse, so without one every accepted drag
            // is allowed.
            refuse = onDragOver(event->mimeData(), p.x(), p.y(), int(event->proposedAction()));
        });
    }
    // Data the list does not accept is refused without asking the handler.
    if (refuse)
        event->ignore();
    else
        event->acceptProposedAction();
}

void Listbox::dropEvent(QDropEvent *event)
{
    // Drops of data the list does not accept are refused before any handler runs.
    if (!acceptsDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    guardEvent([this, event] {
        const QPoint p = toList(event->position().toPoint());
        onDropObject(event->mimeData(), p.x(), p.y(), int(event->proposedAction()));
    });
    event->acceptProposedAction();
}

void Listbox::startDrag(int row)
{
    ListDragItem item;
    item.row = row;
    // The drag carries the whole row's text, tab-separated.
    item.text = Cell(row, -1);
    const QRect rect = cellRect(row, 0);
    // The picture is a grab of the row's strip as painted.
    item.picture = viewport()->grab(QRect(0, toViewport(rect.topLeft()).y(), viewport()->width(), m_rowHeight)).toImage();
    // The hot spot is the press point relative to the row's top.
    item.hotSpot = m_pressPos - QPoint(0, toViewport(rect.topLeft()).y());
    // The DragRow handler may change the item and must return true for the drag to start; with no
    // handler no drag starts.
    if (!onDragRow(item, row))
        return;
    // Tells whether the list still exists after the drag's event loop, during which handlers may
    // destroy it.
    const QPointer<Listbox> self(this);
    {
        // Counts the drags under way while this block runs; the rollback restores the count on
        // leaving, exceptions included.
        const QScopedValueRollback running(s_runningDrags, s_runningDrags + 1);
        if (dragStarter) {
            dragStarter(item);
        } else {
            auto *drag = new QDrag(this);
            drag->setMimeData(dragMimeData(item));
            drag->setPixmap(QPixmap::fromImage(item.picture));
            drag->setHotSpot(item.hotSpot);
            // exec runs its own event loop until the drop or cancel.
            drag->exec(Qt::CopyAction | Qt::MoveAction);
        }
    }
    // The drag's loop has ended: what a drop left for later can run now.
    if (self)
        onDragEnded();
}

// --- Editing ------------------------------------------------------------------

void Listbox::EditCell(int row, int column)
{
    // Both indices are checked first, so a bad one throws before any state changes.
    rowAt(row);
    columnAt(column);
    // A previous edit is committed before the new one opens.
    if (m_editRow >= 0)
        endEdit(true);
    // Scrolled first, so editorRect sees the row's final position.
    scrollToRow(row);
    m_editRow = row;
    m_editColumn = column;
    // What Escape and endEdit(false) put back.
    m_editOriginal = Listbox::Cell(row, column);
    m_editor->setFont(cellFont(row, column).toQFont());
    m_editor->setText(m_editOriginal);
    m_editor->setGeometry(editorRect(row, column));
    // After the geometry, since placeEditorText reads editorRect.
    placeEditorText(row, column);
    m_editor->show();
    m_editor->setFocus();
    // All text selected, so typing replaces it.
    m_editor->selectAll();
    // CellGotFocus is raised once the editor is shown, focused and filled.
    onCellGotFocus(row, column);
}

QRect Listbox::editorRect(int row, int column) const
{
    // Inside the lines the cell draws, so that none of them vanishes under it.
    const CellData *cell = cellAt(row, column);
    // Right and bottom lines fall back to the grid settings, as in paintBorders, while left and
    // top are only the cell's own. For example, a Thick bottom and a Thin grid on the right shrink
    // the editor by 2 at the bottom and 1 at the right.
    auto drawn = [](int code, int grid) { return BorderThickness(code == BorderCode::Default ? grid : code); };
    const QRect rect = cellRect(row, column);
    return QRect(toViewport(rect.topLeft()), rect.size())
        .adjusted(BorderThickness(cell ? cell->borderLeft : 0), BorderThickness(cell ? cell->borderTop : 0),
                  -drawn(cell ? cell->borderRight : 0, m_gridVertical),
                  -drawn(cell ? cell->borderBottom : 0, m_gridHorizontal));
}

// The editor shows its text on the baseline the cell paints it on and, left
// aligned, from the same x, so that the text does not move when the edit
// opens. The editor lies inside the cell's lines (editorRect).
void Listbox::placeEditorText(int row, int column)
{
    // What a frameless line edit keeps free around its text line.
    constexpr int lineEditHorizontalMargin = 2;
    constexpr int lineEditVerticalMargin = 1;
    const QFont font = m_editor->font();
    const TextPlacement::LineMetrics line = TextPlacement::lineMetrics(font);
    const QRect cell = cellRect(row, column);
    const QRect editor = editorRect(row, column);
    // How far the editor sits inside the cell, from the left and top lines.
    const int insetLeft = editor.left() - toViewport(cell.topLeft()).x();
    const int insetTop = editor.top() - toViewport(cell.topLeft()).y();
    const int baseline = *TextPlacement::lineBaseline(VertAlign::Centre, cell.height(), line.height, line.ascent);
    // The top margin puts the editor's ascent on the cell's baseline. For example, baseline 13, no
    // top inset, margin 1 and ascent 10 give 2.
    const int top = baseline - insetTop - lineEditVerticalMargin - qRound(QFontMetricsF(font).ascent());
    const int align = effectiveCellAlignment(row, column);
    // Centre and Right ignore the offset, since the line edit aligns their text itself.
    const int offset = align == Align::Centre || align == Align::Right ? 0 : effectiveCellAlignmentOffset(row, column);
    const int left = proposedTextX(row, column) + offset - insetLeft - lineEditHorizontalMargin;
    // Decimal cells are edited right-aligned.
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (align == Align::Centre)
        horizontal = Qt::AlignHCenter;
    else if (align == Align::Right || align == Align::Decimal)
        horizontal = Qt::AlignRight;
    m_editor->setAlignment(horizontal | Qt::AlignTop);
    // Negative margins are held at 0.
    m_editor->setTextMargins(qMax(0, left), qMax(0, top), 0, 0);
}

void Listbox::CommitEdit() { endEdit(true); }

void Listbox::endEdit(bool keepText)
{
    // Guards against reentry: hiding the editor, setCell and the hooks below can lead back here.
    if (m_editRow < 0 || m_endingEdit)
        return;
    const QScopedValueRollback ending(m_endingEdit, true);
    const int row = m_editRow;
    const int column = m_editColumn;
    const QString text = keepText ? m_editor->text() : m_editOriginal;
    // Cleared before hiding, so the FocusOut the hide causes finds no edit to end.
    m_editRow = -1;
    m_editColumn = -1;
    // Focus returns to the list only if the editor had it, so an edit ended by a press elsewhere
    // does not pull focus back.
    const bool hadFocus = m_editor->hasFocus();
    m_editor->hide();
    if (hadFocus)
        setFocus();
    // The text goes back only to a row that is still in the list.
    if (row < ListCount()) {
        // The text is written even when unchanged, and CellAction then CellLostFocus follow.
        Listbox::setCell(row, column, text);
        onCellAction(row, column);
        onCellLostFocus(row, column);
    }
}

bool Listbox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_editor) {
        // The list also filters its window (installed in showEvent) so that the window's close
        // raises Close once; m_windowClose decides which events count as the close.
        if (watched == window() && m_windowClose.closedBy(*event))
            guardEvent([this] { raiseClose(); });
        return QAbstractScrollArea::eventFilter(watched, event);
    }
    bool consumed = false;
    guardEvent([&] {
        if (event->type() == QEvent::KeyPress && m_editRow >= 0) {
            auto *key = static_cast<QKeyEvent *>(event);
            // With edits kept off the system clipboard, copy, cut and paste shortcuts go to
            // CellClipboardKey and never reach the line edit.
            if (m_editsOffSystemClipboard) {
                const QKeySequence::StandardKey command = KeyCode::clipboardCommand(*key);
                if (command != QKeySequence::UnknownKey) {
                    consumed = true;
                    onCellClipboardKey(m_editRow, m_editColumn, command);
                    return;
                }
            }
            const QString text = KeyCode::keyText(*key);
            if (text.isEmpty())
                return;
            // The CellKeyDown handler sees each named key first; true takes it.
            if (onCellKeyDown(m_editRow, m_editColumn, text)) {
                consumed = true;
                return;
            }
            // Return, Enter and Tab commit the edit and close it.
            if (KeyCode::is(text, KeyCode::Return) || KeyCode::is(text, KeyCode::KeypadEnter)
                || KeyCode::is(text, KeyCode::Tab)) {
                endEdit(true);
                consumed = true;
            } else if (KeyCode::is(text, KeyCode::Escape)) {
                // Escape restores the original text and commits it, so CellAction and
                // CellLostFocus still run.
                m_editor->setText(m_editOriginal);
                endEdit(true);
                consumed = true;
            } else if (KeyCode::is(text, KeyCode::Up) || KeyCode::is(text, KeyCode::Down)
                       || KeyCode::is(text, KeyCode::PageUp) || KeyCode::is(text, KeyCode::PageDown)) {
                // A one-line editor has no use for them; passed on, they
                // would reach the list and move it under the open edit.
                consumed = true;
            }
        } else if (m_editsOffSystemClipboard && KeyCode::isSelectionPasteClick(*event)) {
            // Taken here: passed on, it would reach the list, whose click
            // ends the edit.
            event->accept();
            consumed = true;
        } else if (m_editsOffSystemClipboard && isDrag(*event)) {
            // Drags are refused, so no text enters the editor that way.
            event->ignore(); // refused
            consumed = true;
        } else if (event->type() == QEvent::ContextMenu && m_editRow >= 0) {
            // The list's menu serves its cells while one is edited too; the
            // editor's own menu (whose Paste would pass by the key handlers)
            // only where the holder builds none.
            auto *request = static_cast<QContextMenuEvent *>(event);
            // Not consumed when the holder builds no menu, so the editor's own menu shows.
            consumed = runContextMenu(toList(m_editor->mapToParent(request->pos())), request->globalPos());
        } else if (event->type() == QEvent::FocusOut && m_editRow >= 0) {
            // A pop-up menu or another window (a message box) taking the
            // focus is no end of the edit.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // Any other loss of focus commits the edit.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                endEdit(true);
        }
    });
    // True stops the event before it reaches the editor.
    return consumed;
}

// --- Open and close -----------------------------------------------------------

void Listbox::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    guardEvent([this] {
        // Laid out on each show, when the viewport's width is known.
        layoutColumns();
        if (QWidget *w = window(); w && w != this)
            w->installEventFilter(this);
        // Open is raised on the first show only.
        raiseOpen();
    });
}

void Listbox::raiseOpen() { raiseOnce(m_opened, &Listbox::onOpen); }
void Listbox::raiseClose() { raiseOnce(m_closed, &Listbox::onClose); }

void Listbox::raiseOnce(bool &raised, void (Listbox::*hook)())
{
    // The flag is set before the hook runs, so a hook that leads to the same event again does not
    // run twice.
    if (raised)
        return;
    raised = true;
    (this->*hook)();
}

// --- The hooks' defaults: the holder's handlers ----------------------------------

void Listbox::onOpen()
{
    // Each default hook calls its handler when one is set. The hooks that answer a bool give false
    // without one, so the list does its own handling.
    if (handlers.Open)
        handlers.Open();
}

void Listbox::onClose()
{
    if (handlers.Close)
        handlers.Close();
}

bool Listbox::onCellClick(int row, int column, int x, int y)
{
    return handlers.CellClick && handlers.CellClick(row, column, x, y);
}

bool Listbox::onCellKeyDown(int row, int column, const QString &key)
{
    return handlers.CellKeyDown && handlers.CellKeyDown(row, column, key);
}

bool Listbox::onCellClipboardKey(int row, int column, QKeySequence::StandardKey command)
{
    return handlers.CellClipboardKey && handlers.CellClipboardKey(row, column, command);
}

void Listbox::onCellGotFocus(int row, int column)
{
    if (handlers.CellGotFocus)
        handlers.CellGotFocus(row, column);
}

void Listbox::onCellLostFocus(int row, int column)
{
    if (handlers.CellLostFocus)
        handlers.CellLostFocus(row, column);
}

void Listbox::onCellAction(int row, int column)
{
    if (handlers.CellAction)
        handlers.CellAction(row, column);
}

void Listbox::onCellTextChange(int row, int column)
{
    if (handlers.CellTextChange)
        handlers.CellTextChange(row, column);
}

bool Listbox::onKeyDown(const QString &key) { return handlers.KeyDown && handlers.KeyDown(key); }

void Listbox::onChange()
{
    if (handlers.Change)
        handlers.Change();
}

void Listbox::onExpandRow(int row)
{
    if (handlers.ExpandRow)
        handlers.ExpandRow(row);
}

void Listbox::onCollapseRow(int row)
{
    if (handlers.CollapseRow)
        handlers.CollapseRow(row);
}

bool Listbox::onCompareRows(int row1, int row2, int column, int &result)
{
    // Without a handler, Sort compares the cells' text itself.
    return handlers.CompareRows && handlers.CompareRows(row1, column, row2, column, 0, column, result);
}

bool Listbox::onConstructContextualMenu(QMenu *base, int x, int y)
{
    return handlers.ConstructContextualMenu && handlers.ConstructContextualMenu(base, x, y);
}

bool Listbox::onContextualMenuAction(QAction *item)
{
    return handlers.ContextualMenuAction && handlers.ContextualMenuAction(item);
}

void Listbox::onDoubleClick()
{
    if (handlers.DoubleClick)
        handlers.DoubleClick();
}

void Listbox::onGotFocus()
{
    if (handlers.GotFocus)
        handlers.GotFocus();
}

void Listbox::onLostFocus()
{
    if (handlers.LostFocus)
        handlers.LostFocus();
}

bool Listbox::onMouseDown(int x, int y) { return handlers.MouseDown && handlers.MouseDown(x, y); }

void Listbox::onMouseDrag(int x, int y)
{
    if (handlers.MouseDrag)
        handlers.MouseDrag(x, y);
}

void Listbox::onMouseUp(int x, int y)
{
    if (handlers.MouseUp)
        handlers.MouseUp(x, y);
}

bool Listbox::onDragRow(ListDragItem &item, int row) { return handlers.DragRow && handlers.DragRow(item, row); }

bool Listbox::onDragOver(const QMimeData *data, int x, int y, int action)
{
    // The handler takes the position before the data.
    return handlers.DragOver && handlers.DragOver(x, y, data, action);
}

void Listbox::onDropObject(const QMimeData *data, int x, int y, int action)
{
    if (handlers.DropObject) {
        handlers.DropObject(data, x, y, action);
        return;
    }
    // Without a holder's drop a row of this list moves to the row dropped on.
    const int from = m_enableDragReorder ? ownDraggedRow(data) : -1;
    if (from < 0)
        return;
    int to = RowFromXY(x, y);
    // A drop below the last row moves the row to the end.
    if (to < 0)
        to = ListCount() - 1;
    if (to == from)
        return;
    // The row ends at the index it was dropped on. For example, B dragged from row 1 onto row 3 of
    // A, B, C, D, E gives A, C, D, B, E.
    RowData moved = std::move(m_rows[size_t(from)]);
    m_rows.erase(m_rows.begin() + from);
    m_rows.insert(m_rows.begin() + to, std::move(moved));
    ++m_rowsChanges;
    // No Change is raised for the move.
    viewport()->update();
}

void Listbox::onDragEnded()
{
    if (handlers.DragEnded)
        handlers.DragEnded();
}

bool Listbox::onHeaderPressed(int column) { return handlers.HeaderPressed && handlers.HeaderPressed(column); }
