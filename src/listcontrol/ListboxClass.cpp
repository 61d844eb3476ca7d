/*
 * Extends the platform Listbox into a styled, tree-aware list. User tags live inside RowInfo and
 * ItemInfo wrappers, which also carry per-row tree state and colour. Range setters spread one
 * style value over rows and columns, and record getters and setters copy a cell's style, text and
 * tag in one call. During the holder's ExpandRow callback, onExpandRow keeps the expanding row's
 * record on ParentStack, so AddRow and AddFolder can give each new row its indent and connection
 * codes; afterwards the direct children's codes at the parent's level are settled. Painting is
 * split: onCellBackgroundPaint fills the cell, draws the node lines and saves the colour in
 * TmpBkgColor, and onCellTextPaint then picks a contrasting text colour and lays out aligned,
 * multi-line or wrapped text through PaintText.
 */
#include "listcontrol/ListboxClass.h"

#include "core/Exceptions.h"
#include "platform/Graphics.h"
#include "platform/KeyCode.h"
#include "platform/KeyboardState.h"
#include "platform/TextPlacement.h"
#include "core/LineEndings.h"
#include "core/ScopedPush.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>

#include <cmath>

namespace ListboxModule {

using LineEndings::EndOfLine;
using LineEndings::ReplaceLineEndings;

namespace {

// Returns one shared string holding the single ellipsis character U+2026, which PaintText appends
// to shortened text.
const QString &Ellipsis()
{
    static const QString ellipsis = QString(QChar(0x2026));
    return ellipsis;
}

// A colour counts as unset when it is invalid or its RGB part is zero, so pure black means "no
// colour" to BackgroundColor; alpha is ignored.
bool isUnset(const QColor &color) { return !color.isValid() || (color.rgb() & 0xFFFFFF) == 0; }

// Removes whitespace from the front only; an all-space string gives an empty one.
QString leftTrimmed(const QString &s)
{
    int i = 0;
    while (i < s.size() && s.at(i).isSpace())
        ++i;
    return s.mid(i);
}

// The mirror of leftTrimmed: removes trailing whitespace only, for right-aligned wrapped lines.
QString rightTrimmed(const QString &s)
{
    int n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

} // namespace

// Delegates with an empty Handlers set.
ListboxClass::ListboxClass(QWidget *parent) : ListboxClass(parent, std::make_unique<Handlers>()) {}

// handlers views the base's handler object as this class's Handlers; the cast holds because both
// constructors hand the base a Handlers instance.
ListboxClass::ListboxClass(QWidget *parent, std::unique_ptr<Handlers> handlerSet)
    : Listbox(parent, std::move(handlerSet)), handlers(static_cast<Handlers &>(Listbox::handlers))
{
}

// The folder path of AddFolder, except that the connection codes are made
// only while the node lines are drawn.
ListboxClass::ListboxClass(const QString &text, QWidget *parent) : ListboxClass(parent)
{
    addFolderRow(text, DrawNodeLines);
}

// The body runs before the Listbox destructor, so the handler set is cleared while this object is
// still whole.
ListboxClass::~ListboxClass() { handlers.clear(); }

// True only when the window is active and the list is enabled, and either the list itself holds
// focus or CustomEdit is set.
bool ListboxClass::IsActive() const
{
    if (!isActiveWindow() || !isEnabled())
        return false;
    const QWidget *w = window();
    return (w && w->focusWidget() == this) || CustomEdit;
}

// --- Events: the holder's callbacks ---------------------------------------------------

bool ListboxClass::Event_CellBackgroundPaint(Graphics &g, int row, int column)
{
    // Without a callback the result is false, which makes onCellBackgroundPaint fill the cell
    // itself; the row's selection is passed along.
    return handlers.CellBackgroundPaint && handlers.CellBackgroundPaint(g, row, column, Selected(row));
}

bool ListboxClass::Event_CellTextPaint(Graphics &g, int row, int column, int x, int y, int &VertAlign, int &VertOffset,
                                       int &LineSpacing)
{
    // False when no callback is set. The callback may change VertAlign, VertOffset and LineSpacing
    // through the references, which steers the drawing that follows in onCellTextPaint.
    return handlers.CellTextPaint
           && handlers.CellTextPaint(g, row, column, x, y, Selected(row), VertAlign, VertOffset, LineSpacing);
}

// A null result makes GetAssignRowTagSubclass and NewRowTagSubclass fall back to a plain RowInfo.
std::shared_ptr<RowInfo> ListboxClass::Event_MakeRowTag(int row)
{
    return handlers.MakeRowTag ? handlers.MakeRowTag(row) : nullptr;
}

std::shared_ptr<ItemInfo> ListboxClass::Event_MakeCellTag(int row, int column)
{
    return handlers.MakeCellTag ? handlers.MakeCellTag(row, column) : nullptr;
}

// These Event_ methods call the Listbox's own hooks by qualified name, so the onX overrides below
// can reach the base behaviour without calling themselves again.
void ListboxClass::Event_ExpandRow(int row) { Listbox::onExpandRow(row); }

void ListboxClass::Event_Open() { Listbox::onOpen(); }

bool ListboxClass::Event_KeyDown(const QString &key) { return Listbox::onKeyDown(key); }

// Never suppresses here; onCellTextPaint reads the SupressTextPaint field instead.
bool ListboxClass::Event_SupressTextPaint(int, int) { return false; }

bool ListboxClass::Event_CellClick(int row, int column, int x, int y)
{
    return Listbox::onCellClick(row, column, x, y);
}

void ListboxClass::Event_CellLostFocus(int row, int column) { Listbox::onCellLostFocus(row, column); }

bool ListboxClass::Event_CellKeyDown(int row, int column, const QString &key)
{
    return Listbox::onCellKeyDown(row, column, key);
}

// --- Handlers of the Listbox's hooks ------------------------------------------------------

void ListboxClass::onOpen() { Event_Open(); }

// A key press ends any pending full expansion. Tree keys apply only when the event leaves the key
// unhandled, exactly one row is selected and the active cell's editor is not shown, so typing in
// an editor does not toggle folders.
bool ListboxClass::onKeyDown(const QString &key)
{
    ExpandAll = false;
    if (Event_KeyDown(key))
        return true;
    if (Hierarchical() && SelCount() == 1 && !ActiveCell()->Visible())
        return HierarchicalKeyDownHandler(key, ListIndex());
    return false;
}

// ExpandAll stays set only for an option-click in column 0 of a tree, so an expansion that follows
// in onExpandRow opens every descendant too.
bool ListboxClass::onCellClick(int row, int column, int x, int y)
{
    ExpandAll = false;
    if (Event_CellClick(row, column, x, y))
        return true;
    ExpandAll = Hierarchical() && column == 0 && KeyboardState::optionKey();
    return false;
}

void ListboxClass::onCellLostFocus(int row, int column)
{
    // The edited text's line endings are normalised before the holder hears of the lost focus.
    setCell(row, column, ReplaceLineEndings(Cell(row, column)));
    Event_CellLostFocus(row, column);
}

bool ListboxClass::onCellKeyDown(int row, int column, const QString &key)
{
    ExpandAll = false;
    // Return in a single-line text area would insert a line end here; the
    // list's own editor is a text field, where Return ends the edit, so the
    // key goes on to the event.
    return Event_CellKeyDown(row, column, key);
}

// --- Tags ---------------------------------------------------------------------------------

ListTag ListboxClass::RowTag(int row) const
{
    // Hides the wrapper: callers see their own tag whether or not a RowInfo has been placed on the
    // row.
    const ListTag v = Listbox::RowTag(row);
    if (auto info = v.as<RowInfo>())
        return info->Tag;
    return v;
}

// Writing into an existing wrapper keeps its tree state and colour; only a row without one gets
// the value stored directly.
void ListboxClass::setRowTag(int row, const ListTag &value)
{
    const ListTag v = Listbox::RowTag(row);
    if (auto info = v.as<RowInfo>())
        info->Tag = value;
    else
        Listbox::setRowTag(row, value);
}

ListTag ListboxClass::CellTag(int row, int column) const
{
    const ListTag v = Listbox::CellTag(row, column);
    if (auto info = v.as<ItemInfo>())
        return info->Tag;
    return v;
}

void ListboxClass::setCellTag(int row, int column, const ListTag &value)
{
    // An ItemInfo value, such as a merged block, replaces the stored tag outright instead of being
    // nested inside the current wrapper.
    if (value.is<ItemInfo>()) {
        Listbox::setCellTag(row, column, value);
        return;
    }
    const ListTag v = Listbox::CellTag(row, column);
    if (auto info = v.as<ItemInfo>())
        info->Tag = value;
    else
        Listbox::setCellTag(row, column, value);
}

// The Real accessors bypass the wrapper logic and read or write the stored tag itself.
ListTag ListboxClass::RealRowTag(int row) const { return Listbox::RowTag(row); }
void ListboxClass::setRealRowTag(int row, const ListTag &value) { Listbox::setRowTag(row, value); }

ListTag ListboxClass::RealCellTag(int row, int column) const
{
    // Rows past the end answer an empty tag without reaching the platform.
    if (row >= ListCount())
        return {};
    return Listbox::CellTag(row, column);
}

void ListboxClass::setRealCellTag(int row, int column, const ListTag &value) { Listbox::setCellTag(row, column, value); }

// Returns the row's wrapper and creates it on first need. The holder's MakeRowTag callback may
// supply a subclass, otherwise a plain RowInfo is used; the tag stored so far moves into its Tag,
// so RowTag still answers it.
std::shared_ptr<RowInfo> ListboxClass::GetAssignRowTagSubclass(int row)
{
    const ListTag v = Listbox::RowTag(row);
    if (auto info = v.as<RowInfo>())
        return info;
    std::shared_ptr<RowInfo> info = Event_MakeRowTag(row);
    if (!info)
        info = std::make_shared<RowInfo>();
    info->Tag = v;
    Listbox::setRowTag(row, info);
    return info;
}

// The cell counterpart of GetAssignRowTagSubclass, with MakeCellTag and ItemInfo.
std::shared_ptr<ItemInfo> ListboxClass::GetAssignCellTagSubclass(int row, int column)
{
    const ListTag v = Listbox::CellTag(row, column);
    if (auto info = v.as<ItemInfo>())
        return info;
    std::shared_ptr<ItemInfo> info = Event_MakeCellTag(row, column);
    if (!info)
        info = std::make_shared<ItemInfo>();
    info->Tag = v;
    Listbox::setCellTag(row, column, info);
    return info;
}

std::shared_ptr<RowInfo> ListboxClass::NewRowTagSubclass()
{
    // -1 tells the callback the record is not yet tied to a row.
    std::shared_ptr<RowInfo> info = Event_MakeRowTag(-1);
    return info ? info : std::make_shared<RowInfo>();
}

std::shared_ptr<ItemInfo> ListboxClass::NewCellTagSubclass()
{
    // Both indices are -1: the record belongs to no cell yet.
    std::shared_ptr<ItemInfo> info = Event_MakeCellTag(-1, -1);
    return info ? info : std::make_shared<ItemInfo>();
}

QColor ListboxClass::RowColor(int row) const
{
    // Reading does not create a wrapper; a row without one reports black.
    if (auto info = Listbox::RowTag(row).as<RowInfo>())
        return info->RowColor;
    return QColor(0, 0, 0);
}

// Writing creates the wrapper if the row has none.
void ListboxClass::setRowColor(int row, const QColor &value) { GetAssignRowTagSubclass(row)->RowColor = value; }

std::shared_ptr<RowInfo> ListboxClass::rowInfo(int row) const { return Listbox::RowTag(row).as<RowInfo>(); }

// --- Range setters ----------------------------------------------------------------------

ListboxClass::Span ListboxClass::span(int index, int count, int total)
{
    // Turns an index and a count into an inclusive range over total items. A negative index means
    // all items, and a negative count means from index to the end. With total 10: (-1, 1) gives
    // 0..9, (3, -1) gives 3..9, (3, 2) gives 3..4, and a count of 0 gives last < first, an empty
    // range.
    if (index < 0)
        return {0, total - 1};
    if (count < 0)
        return {index, total - 1};
    return {index, index + count - 1};
}

// Only -1 means every row or column to the record setters; other indices go
// to the platform as they are.
ListboxClass::Span ListboxClass::recordSpan(int index, int total)
{
    // With total 5, -1 gives 0..4 and 2 gives 2..2, while -2 gives -2..-2.
    return index == -1 ? Span{0, total - 1} : Span{index, index};
}

template <class Write>
void ListboxClass::forEachCell(Span rows, Span columns, Write write)
{
    // Rows form the outer loop and columns the inner one; an empty span on either side means no
    // write at all.
    for (int r = rows.first; r <= rows.last; ++r) {
        for (int c = columns.first; c <= columns.last; ++c)
            write(r, c);
    }
}

template <class Write>
void ListboxClass::forRange(int row, int column, Write write)
{
    // A count of 1 makes each index a single row or column, while a negative index still spreads
    // over all of them; (-1, 2) sets column 2 on every row.
    forEachCell(span(row, 1, ListCount()), span(column, 1, ColumnCount()), write);
}

template <class Write>
void ListboxClass::forRectangle(int row, int column, int rows, int columns, Write write)
{
    // Negative counts run to the last row or column; (2, 0, 3, -1) covers rows 2..4 in every
    // column.
    forEachCell(span(row, rows, ListCount()), span(column, columns, ColumnCount()), write);
}

void ListboxClass::setCellAlignment(int row, int column, int alignment)
{
    // Each cell is written through the Listbox setter, so this override is not re-entered per
    // cell.
    forRange(row, column, [&](int r, int c) { Listbox::setCellAlignment(r, c, alignment); });
}

void ListboxClass::setCellAlignmentOffset(int row, int column, int offset)
{
    forRange(row, column, [&](int r, int c) { Listbox::setCellAlignmentOffset(r, c, offset); });
}

void ListboxClass::setCellBold(int row, int column, bool on)
{
    forRange(row, column, [&](int r, int c) { Listbox::setCellBold(r, c, on); });
}

void ListboxClass::setCellItalic(int row, int column, bool on)
{
    forRange(row, column, [&](int r, int c) { Listbox::setCellItalic(r, c, on); });
}

void ListboxClass::setCellUnderline(int row, int column, bool on)
{
    forRange(row, column, [&](int r, int c) { Listbox::setCellUnderline(r, c, on); });
}

void ListboxClass::setCellBorderBottom(int row, int column, int rows, int columns, int code)
{
    forRectangle(row, column, rows, columns, [&](int r, int c) { Listbox::setCellBorderBottom(r, c, code); });
}

void ListboxClass::setCellBorderLeft(int row, int column, int rows, int columns, int code)
{
    forRectangle(row, column, rows, columns, [&](int r, int c) { Listbox::setCellBorderLeft(r, c, code); });
}

void ListboxClass::setCellBorderRight(int row, int column, int rows, int columns, int code)
{
    forRectangle(row, column, rows, columns, [&](int r, int c) { Listbox::setCellBorderRight(r, c, code); });
}

void ListboxClass::setCellBorderTop(int row, int column, int rows, int columns, int code)
{
    forRectangle(row, column, rows, columns, [&](int r, int c) { Listbox::setCellBorderTop(r, c, code); });
}

// --- Records ----------------------------------------------------------------------------------

void ListboxClass::readStyle(ListboxModule::CellStyle &s, int row, int column, int *state) const
{
    // Reads through this object's getters, unlike readStoredStyle. The check-box state is read
    // only when a pointer is given.
    s.Alignment = CellAlignment(row, column);
    s.AlignmentOffset = CellAlignmentOffset(row, column);
    s.Bold = CellBold(row, column);
    s.Italic = CellItalic(row, column);
    s.Underline = CellUnderline(row, column);
    s.BorderBottom = CellBorderBottom(row, column);
    s.Borderleft = CellBorderLeft(row, column);
    s.BorderRight = CellBorderRight(row, column);
    s.BorderTop = CellBorderTop(row, column);
    if (state)
        *state = CellState(row, column);
    s.Type = CellType(row, column);
}

void ListboxClass::readStoredStyle(ListboxModule::CellStyle &s, int row, int column, int *state) const
{
    // Reads the stored attributes straight from the Listbox.
    s.Alignment = Listbox::CellAlignment(row, column);
    s.AlignmentOffset = Listbox::CellAlignmentOffset(row, column);
    s.Bold = Listbox::CellBold(row, column);
    s.Italic = Listbox::CellItalic(row, column);
    s.Underline = Listbox::CellUnderline(row, column);
    s.BorderBottom = Listbox::CellBorderBottom(row, column);
    s.Borderleft = Listbox::CellBorderLeft(row, column);
    s.BorderRight = Listbox::CellBorderRight(row, column);
    s.BorderTop = Listbox::CellBorderTop(row, column);
    if (state)
        *state = Listbox::CellState(row, column);
    s.Type = Listbox::CellType(row, column);
}

void ListboxClass::writeStoredStyle(int row, int column, const ListboxModule::CellStyle &s, const int *state)
{
    // Writes straight to storage; a null state leaves the check-box state as it is.
    Listbox::setCellAlignment(row, column, s.Alignment);
    Listbox::setCellAlignmentOffset(row, column, s.AlignmentOffset);
    Listbox::setCellBold(row, column, s.Bold);
    Listbox::setCellItalic(row, column, s.Italic);
    Listbox::setCellUnderline(row, column, s.Underline);
    Listbox::setCellBorderBottom(row, column, s.BorderBottom);
    Listbox::setCellBorderLeft(row, column, s.Borderleft);
    Listbox::setCellBorderRight(row, column, s.BorderRight);
    Listbox::setCellBorderTop(row, column, s.BorderTop);
    if (state)
        Listbox::setCellState(row, column, *state);
    Listbox::setCellType(row, column, s.Type);
}

ListboxModule::CellStyle ListboxClass::CellStyle(int row, int column) const
{
    ListboxModule::CellStyle s;
    // No state pointer, because a CellStyle record has no State field.
    readStyle(s, row, column);
    return s;
}

void ListboxClass::setCellStyle(int row, int column, const ListboxModule::CellStyle &style)
{
    // The style goes straight to storage and leaves the check-box state untouched; only -1 spreads
    // over all rows or columns.
    forEachCell(recordSpan(row, ListCount()), recordSpan(column, ColumnCount()),
                [&](int r, int c) { writeStoredStyle(r, c, style); });
}

ListboxModule::CellDefinition ListboxClass::CellDefinition(int row, int column) const
{
    ListboxModule::CellDefinition d;
    readStyle(d, row, column, &d.State);
    d.Text = Cell(row, column);
    // The unwrapped user tag, so the record can be given back to setCellTag.
    d.Tag = CellTag(row, column);
    return d;
}

void ListboxClass::setCellDefinition(int row, int column, const ListboxModule::CellDefinition &value)
{
    // Through the list's own setters, so that a subclass redirects each write;
    // the borders through the rectangle setters, one cell each.
    forEachCell(recordSpan(row, ListCount()), recordSpan(column, ColumnCount()), [&](int r, int c) {
        // The borders go through the rectangle setters with a 1 by 1 size, so each write touches
        // only this cell.
        setCellAlignment(r, c, value.Alignment);
        setCellAlignmentOffset(r, c, value.AlignmentOffset);
        setCellBold(r, c, value.Bold);
        setCellItalic(r, c, value.Italic);
        setCellUnderline(r, c, value.Underline);
        setCellBorderBottom(r, c, 1, 1, value.BorderBottom);
        setCellBorderLeft(r, c, 1, 1, value.Borderleft);
        setCellBorderRight(r, c, 1, 1, value.BorderRight);
        setCellBorderTop(r, c, 1, 1, value.BorderTop);
        setCellState(r, c, value.State);
        setCellType(r, c, value.Type);
        setCell(r, c, value.Text);
        // A user tag lands inside the cell's existing wrapper, if it has one, so the wrapper
        // survives the copy.
        setCellTag(r, c, value.Tag);
    });
}

ListboxModule::CellDefinition ListboxClass::CellFullDefinition(int row, int column) const
{
    ListboxModule::CellDefinition d;
    // Everything comes straight from storage, the tag with its wrapper, so setCellFullDefinition
    // can rebuild the cell exactly.
    readStoredStyle(d, row, column, &d.State);
    d.Text = Listbox::Cell(row, column);
    d.Tag = Listbox::CellTag(row, column);
    return d;
}

void ListboxClass::setCellFullDefinition(int row, int column, const ListboxModule::CellDefinition &value)
{
    // Writes one cell only; the indices go to the platform unchanged.
    writeStoredStyle(row, column, value, &value.State);
    Listbox::setCell(row, column, value.Text);
    Listbox::setCellTag(row, column, value.Tag);
}

// --- Rows and tree ----------------------------------------------------------------------------

void ListboxClass::setChildConnections(RowInfo &info, const RowInfo &parent)
{
    // Gives a new child one code per indent level: 0 draws a full vertical line at that level, 1 a
    // line from the top to the middle, and 2 none (see DrawHierLines). A child at indent 1 gets a
    // single 0, which onExpandRow settles later.
    if (info.Indent == 1) {
        info.ConnectionList.assign(1, 0);
        return;
    }
    const size_t n = parent.ConnectionList.size();
    if (n == 0) {
        // A folder placed by InsertFolder has no codes of its own to hand on.
        throw Error<OutOfBoundsException>(
            QStringLiteral("The parent row at indent level %1 has no connection codes").arg(parent.Indent));
    }
    // Copies the parent's codes, sets the parent's own level to 2 when the parent is a last child
    // and to 0 otherwise, and appends a 0 for the child's level. A parent at indent 2 with codes
    // [0, 1] that is a last child gives [0, 2, 0].
    std::vector<std::uint8_t> codes(parent.ConnectionList);
    codes[n - 1] = parent.IsLastChild ? 2 : 0;
    codes.push_back(0);
    info.ConnectionList = std::move(codes);
}

void ListboxClass::AddRow(const QStringList &texts)
{
    Listbox::AddRow(texts);
    if (!Hierarchical() || ParentStack.empty())
        return;
    // The top of ParentStack is the row whose ExpandRow callback is running; the new row becomes a
    // leaf one level below it.
    const std::shared_ptr<RowInfo> parent = ParentStack.back();
    std::shared_ptr<RowInfo> info = GetAssignRowTagSubclass(LastIndex());
    info->NodeType = 0;
    info->Indent = parent->Indent + 1;
    setChildConnections(*info, *parent);
}

void ListboxClass::AddFolder(const QString &text) { addFolderRow(text, true); }

void ListboxClass::addFolderRow(const QString &text, bool connect)
{
    // Without a tree, a folder is added as a plain one-column row.
    if (!Hierarchical()) {
        Listbox::AddRow(QStringList{text});
        return;
    }
    Listbox::AddFolder(text);
    std::shared_ptr<RowInfo> info = GetAssignRowTagSubclass(LastIndex());
    info->NodeType = 1;
    // A top-level folder keeps the record's default indent and gets no codes.
    if (ParentStack.empty())
        return;
    const std::shared_ptr<RowInfo> parent = ParentStack.back();
    info->Indent = parent->Indent + 1;
    // The text constructor passes DrawNodeLines here, so codes are made only when lines are drawn.
    if (connect)
        setChildConnections(*info, *parent);
}

void ListboxClass::InsertRow(int row, const QString &text, int indent)
{
    Listbox::InsertRow(row, text, indent);
    // An indent of 0 leaves the row without a record. No codes are made here; onExpandRow pads
    // them with zeros.
    if (Hierarchical() && indent != 0)
        GetAssignRowTagSubclass(LastIndex())->Indent = indent;
}

void ListboxClass::InsertFolder(int row, const QString &text, int indent)
{
    Listbox::InsertFolder(row, text, indent);
    if (Hierarchical()) {
        std::shared_ptr<RowInfo> info = GetAssignRowTagSubclass(LastIndex());
        info->NodeType = 1;
        info->Indent = indent;
    }
}

void ListboxClass::RealAddRow(const QString &text) { Listbox::AddRow(QStringList{text}); }
void ListboxClass::RealInsertRow(int row, const QString &text, int indent) { Listbox::InsertRow(row, text, indent); }
void ListboxClass::RealInsertFolder(int row, const QString &text, int indent) { Listbox::InsertFolder(row, text, indent); }

int ListboxClass::RowDepth(int row) const { return Listbox::RowDepth(row); }
bool ListboxClass::RowIsFolder(int row) const { return Listbox::RowIsFolder(row); }

void ListboxClass::setRowIsFolder(int row, bool folder)
{
    // Nothing happens outside a tree or when the folder flag is unchanged. Otherwise the record is
    // updated first, then the platform, then the row is invalidated with column -1.
    if (!Hierarchical() || folder == Listbox::RowIsFolder(row))
        return;
    GetAssignRowTagSubclass(row)->NodeType = folder ? 1 : 0;
    Listbox::setRowIsFolder(row, folder);
    InvalidateCell(row, -1);
}

void ListboxClass::onExpandRow(int row)
{
    const std::shared_ptr<RowInfo> info = rowInfo(row);
    // Expanding requires the row's record; folders added by this class in a tree get one through
    // GetAssignRowTagSubclass.
    if (!info)
        throw Error<NilObjectException>(QStringLiteral("ExpandRow: the folder row %1 has no row record").arg(row));
    // The record stays on ParentStack while the callback runs, so AddRow, AddFolder and
    // InhibitConnector can find the parent.
    withPushed(ParentStack, info, [&] { Event_ExpandRow(row); });

    const int J = info->Indent;
    const int last = ListCount() - 1;
    int lastChild = -1;
    // Finds the last direct child. Rows at indent J + 1 count, deeper rows are passed over, and
    // the first row at J or above ends the block; a row without a record counts as indent 0.
    for (int k = row + 1; k <= last; ++k) {
        const std::shared_ptr<RowInfo> child = rowInfo(k);
        const int indent = child ? child->Indent : 0;
        if (indent == J + 1)
            lastChild = k;
        else if (indent < J + 1)
            break;
    }
    // With no direct child, no line is drawn below the folder's disclosure.
    if (lastChild < 0) {
        info->HasChildren = false;
        return;
    }
    bool connected = false;
    // Walks the children bottom-up. The lowest child that is not inhibited gets code 1 at level J.
    // Inhibited children below it get 2, and those children and the connected one are marked as
    // last children. Children above it get 0 so the line runs through them. With children at rows
    // 5 to 7 and row 7 inhibited: row 7 gets 2, row 6 gets 1, row 5 gets 0.
    for (int k = lastChild; k >= row + 1; --k) {
        const std::shared_ptr<RowInfo> child = rowInfo(k);
        if (!child)
            continue;
        if (child->Indent <= J)
            break;
        if (child->Indent > J + 1)
            continue;
        // A child inserted with its indent has no codes yet: it gets zeros.
        if (child->ConnectionList.size() <= size_t(J))
            child->ConnectionList.resize(size_t(J) + 1, 0);
        if (connected) {
            child->IsLastChild = false;
            child->ConnectionList[size_t(J)] = 0;
        } else {
            child->IsLastChild = true;
            if (child->InhibitParentConnection) {
                child->ConnectionList[size_t(J)] = 2;
            } else {
                child->ConnectionList[size_t(J)] = 1;
                connected = true;
            }
        }
    }
    // A folder whose children are all inhibited draws no line down from its disclosure.
    info->HasChildren = connected;

    // Opens every descendant. ListCount is re-read on each pass because an expansion inserts rows
    // below, and ExpandAll stays set through those nested expansions.
    if (ExpandAll) {
        for (int k = row + 1; k <= ListCount() - 1; ++k) {
            const std::shared_ptr<RowInfo> child = rowInfo(k);
            if (!child)
                continue;
            if (child->Indent <= J)
                break;
            setExpanded(k, true);
        }
    }
}

void ListboxClass::InhibitConnector(int row)
{
    // Does nothing when no tree is shown or no lines are drawn.
    if (!Hierarchical() || !DrawNodeLines)
        return;
    // The check on ParentStack limits the call to an ExpandRow callback; the flag is read when
    // onExpandRow settles the codes after the callback and by DrawHierLines.
    if (ParentStack.empty())
        throw Error<UnsupportedOperationException>(QStringLiteral("InhibitConnector May only be called from the ExpandRow Event"));
    if (RowDepth(row) == 0)
        throw Error<OutOfBoundsException>(QStringLiteral("InhibitConnector is valid only for rows with an ident Level > 0"));
    const std::shared_ptr<RowInfo> info = rowInfo(row);
    if (!info)
        throw Error<RuntimeException>(QStringLiteral("Unkown Error: InhibitConnector called on Row with undefined indent leve' "));
    info->InhibitParentConnection = true;
}

void ListboxClass::ExpandFully(int row)
{
    if (!Hierarchical())
        return;
    // Inside an ExpandRow callback the flag alone is enough: onExpandRow sees it after the
    // callback returns and opens the whole subtree.
    ExpandAll = true;
    if (!ParentStack.empty())
        return;
    if (row >= 0) {
        setExpanded(row, true);
    } else {
        // Goes from the last row upward, so rows inserted by an expansion land below the index and
        // never shift rows still to visit.
        for (int r = ListCount() - 1; r >= 0; --r)
            setExpanded(r, true);
    }
    // Cleared again so later single expansions stay single.
    ExpandAll = false;
}

void ListboxClass::CollapseAll()
{
    if (!Hierarchical())
        return;
    // Bottom-up for the same reason; only top-level rows that have a record are collapsed.
    for (int r = ListCount() - 1; r >= 0; --r) {
        const std::shared_ptr<RowInfo> info = rowInfo(r);
        if (info && info->Indent == 0)
            setExpanded(r, false);
    }
}

bool ListboxClass::HierarchicalKeyDownHandler(const QString &key, int row)
{
    // Only folder rows react to tree keys.
    const std::shared_ptr<RowInfo> info = rowInfo(row);
    if (!info || info->NodeType != 1)
        return false;
    // With the option key held, every key counts as handled. Up collapses the folder. Down expands
    // it if closed, or expands the whole subtree when Shift is also held. The space bar closes an
    // open folder or opens the whole subtree.
    if (KeyboardState::optionKey()) {
        if (KeyCode::is(key, KeyCode::Up)) {
            setExpanded(row, false);
        } else if (KeyCode::is(key, KeyCode::Down)) {
            if (!Expanded(row)) {
                if (KeyboardState::shiftKey())
                    ExpandFully(row);
                else
                    setExpanded(row, true);
            }
        } else if (SpaceBarDown()) {
            if (Expanded(row))
                setExpanded(row, false);
            else
                ExpandFully(row);
        }
        return true;
    }
    // Space alone toggles the folder.
    if (KeyCode::is(key, KeyCode::Space)) {
        setExpanded(row, !Expanded(row));
        return true;
    }
    return false;
}

// X of the vertical line under a level's disclosure: 9 + 12 × level, so 9 at level 0 and 21 at
// level 1.
int ListboxClass::HierDisclosureMidX(int level) { return 20 + 12 * level - 11; }

void ListboxClass::DrawHierLines(Graphics &g, int row)
{
    const std::shared_ptr<RowInfo> info = rowInfo(row);
    if (!info)
        return;
    const int mid = RowHeight() / 2;
    const int bottom = g.Height() - 1;
    g.setForeColor(NodeLineColor);
    int x = 0;
    // An open folder with connected children gets a line from just below its middle to the cell
    // bottom, at its own level.
    if (info->NodeType == 1 && info->HasChildren && Expanded(row)) {
        x = HierDisclosureMidX(info->Indent);
        g.DrawLine(x, mid + 2, x, bottom);
    }
    // Top-level rows have no codes to draw.
    if (info->Indent == 0)
        return;
    // x ends at the last level that drew a line, where the horizontal stub starts. Codes [0, 1] at
    // indent 2 give a full line at x 9, a top-to-middle line at x 21, and a leaf stub from 21 to
    // 33.
    for (size_t level = 0; level < info->ConnectionList.size(); ++level) {
        const int code = info->ConnectionList[level];
        switch (code) {
        case 0:
            x = HierDisclosureMidX(int(level));
            g.DrawLine(x, 0, x, bottom);
            break;
        case 1:
            x = HierDisclosureMidX(int(level));
            g.DrawLine(x, 0, x, mid);
            break;
        case 2: break;
        default:
            throw Error<OutOfBoundsException>(QStringLiteral("DrawHierLines: Unknown Connection Type: %1").arg(code));
        }
    }
    if (info->InhibitParentConnection)
        return;
    // Folders get an 8-pixel stub and other rows a 12-pixel stub; an inhibited row gets none.
    switch (info->NodeType) {
    case 1: g.DrawLine(x, mid, x + 8, mid); break;
    case 0:
    case 2: g.DrawLine(x, mid, x + 12, mid); break;
    default:
        throw Error<OutOfBoundsException>(QStringLiteral("DrawHierLines: Unknown Node Type: %1").arg(info->NodeType));
    }
}

// --- Colours ----------------------------------------------------------------------------------

QColor ListboxClass::ListBackgroundColor() { return QColor(0xFF, 0xFF, 0xFF); }

// A selected row uses the application palette's highlight for the active or inactive state;
// rebuilding the colour from its RGB drops any transparency.
QColor ListboxClass::BackgroundColor(bool selected, bool active)
{
    if (!selected)
        return ListBackgroundColor();
    const QColor c = QApplication::palette().color(active ? QPalette::Active : QPalette::Inactive, QPalette::Highlight);
    return QColor(c.red(), c.green(), c.blue());
}

QColor ListboxClass::BackgroundColor(int row, bool selected, bool active) const
{
    if (selected)
        return BackgroundColor(true, active);
    // Odd rows prefer AltBackColor, then BackColor, then white; even rows use BackColor, then the
    // unselected colour, which is white. Black counts as unset, so it is never chosen.
    if (row % 2 != 0) {
        if (!isUnset(AltBackColor))
            return AltBackColor;
        if (!isUnset(BackColor))
            return BackColor;
        return ListBackgroundColor();
    }
    if (!isUnset(BackColor))
        return BackColor;
    return BackgroundColor(false, active);
}

// Weights the channels 0.299, 0.587 and 0.114, and gives black text above 128, near-white
// otherwise. Yellow (255, 255, 0) gives about 226, so its text is black; mid grey 128 gives
// near-white text.
QColor ListboxClass::ContrastingColor(const QColor &color)
{
    const double r = color.red();
    const double g = color.green();
    const double b = color.blue();
    const double luminance = (r * 0.299 + g * 0.587) + b * 0.114;
    return luminance > 128 ? QColor(0, 0, 0) : QColor(0xFF, 0xFF, 0xFE);
}

// --- Painting ---------------------------------------------------------------------------------

bool ListboxClass::onCellBackgroundPaint(Graphics &g, int row, int column)
{
    // A list whose focus has moved to its visible cell editor still paints the selection as
    // active.
    const bool selected = Selected(row);
    bool active = IsActive();
    if (!active)
        active = ActiveCell()->Visible();
    g.setForeColor(BackgroundColor(row, selected, active));
    // The fill is skipped when the callback has drawn the background itself.
    if (!Event_CellBackgroundPaint(g, row, column))
        g.FillRect(0, 0, g.Width(), g.Height());
    // Whatever fore colour is left, the computed one or the callback's, becomes the base for the
    // text colour and the decimal strip in onCellTextPaint, so background painting must come
    // first.
    TmpBkgColor = g.ForeColor();
    // Node lines are drawn over the background, only in column 0 and only for existing rows.
    if (row < ListCount() && column == 0 && Hierarchical() && DrawNodeLines)
        DrawHierLines(g, row);
    return true;
}

int ListboxClass::TextXOffset(int row, int column) const
{
    // Text start within the cell: 16 + 12 × depth for the tree, 20 more for a row picture, and 20
    // for a check box (the cell's own type, or the column's when the cell uses Default), plus a
    // 4-pixel margin. Depth 1 with a picture and no check box gives 16 + 12 + 20 + 4 = 52.
    int x = 0;
    if (column == 0) {
        if (Hierarchical())
            x = 16 + 12 * RowDepth(row);
        if (!RowPicture(row).isNull())
            x += 20;
    }
    const int type = CellType(row, column);
    if (type == CellTypeCode::CheckBox || (type == CellTypeCode::Default && ColumnType(column) == CellTypeCode::CheckBox))
        x += 20;
    return x + 4;
}

bool ListboxClass::onCellTextPaint(Graphics &g, int row, int column, int x, int y)
{
    // The flag skips text painting once and is then reset.
    if (SupressTextPaint) {
        SupressTextPaint = false;
        return true;
    }
    g.setForeColor(ContrastingColor(TmpBkgColor));
    int VertAlign = 0;
    int VertOffset = 0;
    int th = g.TextHeight();
    // -1 means a single line; wrapping is tried only when WrapByDefault is set and the cell is
    // taller than two text lines.
    int LineSpacing = (!WrapByDefault || g.Height() <= 2 * th) ? -1 : 0;
    if (Event_CellTextPaint(g, row, column, x, y, VertAlign, VertOffset, LineSpacing))
        return true;
    // Re-read after the callback, which may have changed the font; a spacing that no longer fits
    // two lines falls back to a single line.
    th = g.TextHeight();
    if (LineSpacing >= 0 && g.Height() <= 2 * th + LineSpacing)
        LineSpacing = -1;
    const QString text = Listbox::Cell(row, column);
    // An empty cell draws nothing but still counts as painted.
    if (text.isEmpty())
        return true;
    // plain marks vertically centred text with no offset; a single plain line is left to the
    // caller by returning false.
    const bool plain = VertOffset == 0 && (VertAlign == VertAlign::Centre || VertAlign == VertAlign::Middle);
    // eol is the position of the first line end plus one, or 0 when there is none; PaintText takes
    // it in the same form.
    const int eol = int(text.indexOf(EndOfLine())) + 1;
    if (eol == 0 && LineSpacing == -1 && plain)
        return false;
    int align = CellAlignment(row, column);
    // A cell alignment of Default defers to the column's.
    if (align == Align::Default)
        align = ColumnAlignment(column);
    const int ascent = g.TextAscent();
    auto badVertAlign = [&] {
        return Error<OutOfBoundsException>(
            QStringLiteral("ListboxModule.ListboxClass.CellTextPaint: undefined value for VertAlign: %1").arg(VertAlign));
    };

    // Decimal text is placed by TextPlacement::decimalLeft against the right edge less 1, plus the
    // offset. A 2-pixel strip at the right edge is then repainted in the background colour.
    if (align == Align::Decimal) {
        if (plain)
            return false;
        int offset = CellAlignmentOffset(row, column);
        if (offset == 0)
            offset = ColumnAlignmentOffset(column);
        const std::optional<int> baseline = TextPlacement::lineBaseline(VertAlign, g.Height(), th, ascent, VertOffset);
        if (!baseline)
            throw badVertAlign();
        g.DrawString(text, TextPlacement::decimalLeft(g, text, g.Width() - 1 + offset), *baseline, 0, false);
        g.setForeColor(TmpBkgColor);
        g.FillRect(g.Width() - 2, 0, 2, RowHeight());
        return true;
    }

    int offset = CellAlignmentOffset(row, column);
    if (offset == 0)
        offset = ColumnAlignmentOffset(column);
    // Text with a line end, or with wrapping on, goes through PaintText; with a line end the
    // height given is RowHeight(), otherwise the surface height.
    if (eol > 0 || LineSpacing > -1) {
        // Laid-out text starts at the cell's left edge; where a tree indent, a
        // row picture or a check box comes first, it starts after them.
        const int shift = TextXOffset(row, column) - 4;
        std::unique_ptr<Graphics> shifted;
        // The clipped surface gives PaintText its own origin after the shift.
        if (shift > 0)
            shifted = g.Clip(shift, 0, g.Width() - shift, g.Height());
        Graphics &surface = shifted ? *shifted : g;
        if (eol > 0)
            PaintText(surface, text, surface.Width(), RowHeight(), VertAlign, align, LineSpacing, offset, VertOffset, eol);
        else
            PaintText(surface, text, surface.Width(), surface.Height(), VertAlign, align, LineSpacing, offset, VertOffset, 0);
        return true;
    }
    if (plain)
        return false;
    // A single line that is not plain is placed here by alignment and offset.
    const std::optional<int> baseline = TextPlacement::lineBaseline(VertAlign, g.Height(), th, ascent, VertOffset);
    if (!baseline)
        throw badVertAlign();
    int left = 0;
    switch (align) {
    case Align::Default:
    case Align::Left: left = x; break;
    // For a 100-wide cell, 40-wide text and offset 0: Centre gives (100 − 40 − 4) / 2 = 28 and
    // Right gives 56; negative results become 0. Default and Left use the x handed in.
    case Align::Centre: left = qMax(0, int(g.Width() - g.StringWidth(text) - 4) / 2 + offset); break;
    case Align::Right: left = qMax(0, int(g.Width() - g.StringWidth(text) - 4 + offset)); break;
    default:
        throw Error<OutOfBoundsException>(
            QStringLiteral("ListboxModule.ListboxClass.CellTextPaint: undefined value for HorizAlign: %1").arg(align));
    }
    // The width limit is the cell less the 4-pixel margin.
    g.DrawString(text, left, *baseline, g.Width() - 4, true);
    return true;
}

// Lays out a cell's text and draws it. One line: the text (or its first
// paragraph and "…") placed by the alignment codes and shortened with an
// ellipsis when too wide. Wrapped: each paragraph broken after the last space
// or hyphen that fits (a word too long for a line is cut), as many lines as
// the height holds, "…" ending the last line when text is left over.
void ListboxClass::PaintText(Graphics &g, QString Text, int Width, int Height, int VertAlign, int HorizAlign,
                             int LineSpacing, int HorizOffset, int VertOffset, int EOLPosition)
{
    const int th = g.TextHeight();
    const int ascent = g.TextAscent();
    // W is the width less a 4-pixel margin and is used for all fitting below.
    const int W = Width - 4;
    auto width = [&g](const QString &s) { return int(std::ceil(g.StringWidth(s))); };
    auto badVertAlign = [&] {
        return Error<OutOfBoundsException>(
            QStringLiteral("ListboxModule.ListboxClass.PaintText: undefined value for VertAlign: %1").arg(VertAlign));
    };
    auto badHorizAlign = [&] {
        return Error<OutOfBoundsException>(
            QStringLiteral("ListboxModule.ListboxClass.PaintText: undefined value for HorizAlign: %1").arg(HorizAlign));
    };

    // Too short for two lines plus spacing, so a single line is drawn.
    if (Height < 2 * th + LineSpacing)
        LineSpacing = -1;
    int tw = 0;
    // Text without a line end that already fits needs no wrapping.
    if (EOLPosition == 0 && LineSpacing >= 0) {
        tw = width(Text);
        if (tw <= W)
            LineSpacing = -1;
    }
    // On a single line with several paragraphs, only the first is kept, ended by the ellipsis.
    if (EOLPosition > 0 && LineSpacing < 0) {
        Text = Text.left(EOLPosition - 1) + Ellipsis();
        tw = width(Text);
    }

    if (LineSpacing <= -1) {
        if (tw == 0)
            tw = width(Text);
        int x = 0;
        int y = 0;
        if (Height <= th) {
            // No room to align in: the line starts at the top.
            y = TextPlacement::baseline(VertOffset, ascent);
        } else {
            const std::optional<int> baseline = TextPlacement::lineBaseline(VertAlign, Height, th, ascent, VertOffset);
            if (!baseline)
                throw badVertAlign();
            y = *baseline;
            switch (HorizAlign) {
            case Align::Default:
            case Align::Left: x = HorizOffset; break;
            case Align::Centre: x = (W - tw) / 2 + HorizOffset; break;
            case Align::Right: x = W - tw + HorizOffset; break;
            default: throw badHorizAlign();
            }
            if (x < 0)
                x = 0;
        }
        // The room right of x is the drawing limit.
        g.DrawString(Text, x, y, W - x, true);
        return;
    }

    // Wrapped: form the lines first.
    const int availH = VertOffset < 0 ? g.Height() : Height - VertOffset;
    int availW = HorizOffset < 0 ? W : W - HorizOffset;
    const QStringList paragraphs = EOLPosition == 0 ? QStringList{Text} : Text.split(EndOfLine());
    const int last = int(paragraphs.size()) - 1;
    int maxIdx = 0;
    // maxIdx is the index of the last line that fits. With availH 50, th 14 and LineSpacing 2: (50
    // + 2) / 16 = 3 lines, so maxIdx is 2 and the lines take 3 × 14 + 2 × 2 = 46 pixels. Without
    // room for one full line, maxIdx stays 0 and one line is still drawn.
    if (th < availH) {
        const int divisor = th + LineSpacing;
        maxIdx = (divisor == 0 ? 0 : (availH + LineSpacing) / divisor) - 1;
    }
    // Wrapped lines lose whitespace on the side their alignment faces: the front for Default and
    // Left, both ends for Centre, the end for Right.
    auto trim = [&](const QString &line) {
        switch (HorizAlign) {
        case Align::Default:
        case Align::Left: return leftTrimmed(line);
        case Align::Centre: return line.trimmed();
        case Align::Right: return rightTrimmed(line);
        default: throw badHorizAlign();
        }
    };

    QStringList lines;
    int count = 0;
    int ellW = 0;
    bool full = false;
    for (int p = 0; p <= last && !full; ++p) {
        QString s = paragraphs[p];
        bool first = true;
        do {
            const int w = width(s);
            // On the last line that fits, when text will remain (more paragraphs, or this rest is
            // too wide), the ellipsis width is reserved once before fitting.
            if (count == maxIdx && ellW == 0 && (p < last || availW < w)) {
                ellW = width(Ellipsis());
                availW -= ellW;
            }
            // The first line of a paragraph keeps its leading spaces for alignment codes below 2;
            // other lines are trimmed.
            if (w <= availW || s.isEmpty()) {
                // The rest fits; an empty rest is an empty line even where no
                // width is left.
                lines << ((first && HorizAlign < 2) ? s : trim(s));
                ++count;
                full = count > maxIdx;
                break;
            }
            // Binary search for the longest prefix that fits: lo ends at the first length that is
            // too wide, so n = lo − 1. If 6 characters fit and 7 do not, lo ends at 7 and n is 6.
            int lo = 1;
            int hi = int(s.size());
            while (lo < hi) {
                const int mid = (lo + hi) / 2;
                if (width(s.left(mid)) <= availW)
                    lo = mid + 1;
                else
                    hi = mid;
            }
            const int n = lo - 1;
            // When at most one character fits, one character is placed anyway, so the loop always
            // advances.
            if (n <= 1) {
                lines << s.left(1);
                ++count;
                first = false;
                s = s.mid(1);
                if (count > maxIdx) {
                    full = true;
                    break;
                }
                continue;
            }
            // Breaks after the last space or hyphen within the fitting prefix, so the space stays
            // at this line's end; without one, the word is cut at n.
            int cut = n;
            for (int k = n; k >= 1; --k) {
                const QChar c = s.at(k - 1);
                if (c == QLatin1Char(' ') || c == QLatin1Char('-')) {
                    cut = k;
                    break;
                }
            }
            const QString piece = s.left(cut);
            if (first && HorizAlign < 2) {
                lines << piece;
                first = false;
            } else {
                lines << trim(piece);
            }
            ++count;
            s = s.mid(cut);
            // Once maxIdx lines are done, the remaining paragraphs are dropped too.
            if (count > maxIdx) {
                full = true;
                break;
            }
        } while (!s.isEmpty());
    }
    // The ellipsis marks left-over text on the last line.
    if (ellW > 0 && !lines.isEmpty())
        lines.last() += Ellipsis();

    // Then place and draw them.
    const int n = int(lines.size());
    // Block height for vertical placement: n lines and n − 1 gaps, so 3 lines of 14 with spacing 2
    // take 46.
    const int blockH = n * th + (n - 1) * LineSpacing;
    const std::optional<int> top = TextPlacement::top(VertAlign, Height, blockH, VertOffset);
    if (!top)
        throw badVertAlign();
    // Checked here as well, since trim may never have run for this alignment.
    if (HorizAlign < Align::Default || HorizAlign > Align::Right)
        throw badHorizAlign();
    int y = TextPlacement::baseline(*top, ascent);
    for (const QString &line : lines) {
        int x = 0;
        switch (HorizAlign) {
        case Align::Default:
        case Align::Left: x = HorizOffset < 0 ? 0 : HorizOffset; break;
        case Align::Centre: x = qMax(0, (W - width(line)) / 2 + HorizOffset); break;
        // Right is the only alignment left after the check; the line ends flush at W.
        default: x = qMax(0, W - width(line)); break;
        }
        g.DrawString(line, x, y, 0, false);
        // Each line moves down one text height plus the spacing.
        y += th + LineSpacing;
    }
}

} // namespace ListboxModule
