/*
 * Adds merged cells to the styled list: a block is one MergedCells object stored as the tag of
 * every cell it covers, and its anchor (top-left) cell holds the text, style, type and state. Cell
 * accessors redirect to the anchor, and the border setters act on whole block edges. MergeCells
 * and UnMergeCells build and dissolve blocks and keep each covered row's MergableRowInfo listing
 * them. Row insertion, removal, collapse and expansion shift TopRow and Rows so blocks keep moving
 * with their rows. Each covered cell paints the whole block through a clip whose origin is the
 * block's top-left, and block selection is kept in isSelected and SelectedBlocks. In-place editing
 * places a registered MergedLBEF field over the block, and EFEvent answers that field's events.
 */
#include "listcontrol/ListboxMergable.h"

#include "listcontrol/ResizeCursors.h"
#include "listcontrol/MLB_DragTimer.h"
#include "listcontrol/MergedLBEF.h"
#include "core/Exceptions.h"
#include "platform/Graphics.h"
#include "platform/KeyCode.h"
#include "platform/KeyboardState.h"
#include "platform/TextPlacement.h"
#include "core/LineEndings.h"
#include "core/UnhandledException.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ListboxModule {

namespace {

using LineEndings::EndOfLine;
using LineEndings::ReplaceLineEndings;

// A colour counts as unset when it is invalid or its red, green and blue bits are all zero; alpha
// is ignored. So QColor(0, 0, 0) gives 0 and is unset, while QColor(0, 0, 1) is set.
bool isUnset(const QColor &color) { return !color.isValid() || (color.rgb() & 0xFFFFFF) == 0; }

// Compares shared pointers, so this is block identity, not equal contents. Only the first
// occurrence goes, and a block that is absent changes nothing.
void removeFirst(std::vector<std::shared_ptr<MergedCells>> &list, const std::shared_ptr<MergedCells> &block)
{
    auto it = std::find(list.begin(), list.end(), block);
    if (it != list.end())
        list.erase(it);
}

// Identity test on the shared pointer, used to keep SelectedBlocks and ResizeInvalidBlocks free of
// duplicates.
bool contains(const std::vector<std::shared_ptr<MergedCells>> &list, const std::shared_ptr<MergedCells> &block)
{
    return std::find(list.begin(), list.end(), block) != list.end();
}

// Carried as a plain int through setBorder, writeEdge and writeBorder and cast back with
// Side(side), so the order of these four values is what those ints mean.
enum class Side { Left, Right, Top, Bottom };

} // namespace

// The base is given a handler set of this class's own Handlers type, and the handlers reference is
// bound to that same object cast back. The list and its base therefore share one set, and the cast
// is valid only because of the make_unique here.
ListboxMergable::ListboxMergable(QWidget *parent)
    : ListboxClass(parent, std::make_unique<Handlers>()), handlers(static_cast<Handlers &>(Listbox::handlers))
{
}

ListboxMergable::~ListboxMergable()
{
    // Emptied first so that nothing torn down below can call back into the holder.
    handlers.clear();
    // The edit fields are children; detach them while this list is still whole,
    // so that their last focus change calls nothing of it.
    for (MergedLBEF *f : findChildren<MergedLBEF *>(Qt::FindDirectChildrenOnly)) {
        // The field's back pointer is cleared before it is deleted, as the comment above requires.
        f->LB = nullptr;
        delete f;
    }
    // The timer may still exist after this list is gone, so its pointer back to the list is
    // cleared.
    if (theTimer)
        theTimer->LBM = nullptr;
}

// --- Lookups ------------------------------------------------------------------------------

std::shared_ptr<MergedCells> ListboxMergable::blockAt(int row, int column) const
{
    // Null for a cell outside any block, and also for a cell whose stored tag is some other kind
    // of object.
    return RealCellTag(row, column).as<MergedCells>();
}

std::shared_ptr<MergableRowInfo> ListboxMergable::rowRecord(int row) const
{
    // Only reads: it never creates a record. It answers null for a row out of range or for a row
    // tag that is not a MergableRowInfo.
    if (row < 0 || row >= ListCount())
        return nullptr;
    return RealRowTag(row).as<MergableRowInfo>();
}

std::shared_ptr<MergableRowInfo> ListboxMergable::assignRowRecord(int row)
{
    // Creates the row's record when it has none. A MakeRowTag handler that answers a RowInfo of
    // another kind makes this throw, because every block operation needs the MergedBlocks list.
    auto info = std::dynamic_pointer_cast<MergableRowInfo>(GetAssignRowTagSubclass(row));
    if (!info)
        throw TypeMismatchException(QStringLiteral("MakeRowTag must answer a MergableRowInfo"));
    return info;
}

ListboxModule::CellInfo ListboxMergable::CellInfo(int row, int column) const
{
    // A block cell reports its block's rectangle and the block's own selection flag. Any other
    // cell is reported as a 1x1 block at itself with its row's selection.
    ListboxModule::CellInfo info;
    if (auto b = blockAt(row, column)) {
        info.TopRow = b->TopRow;
        info.LeftColumn = b->LeftColumn;
        info.Rows = b->Rows;
        info.Columns = b->Columns;
        info.Selected = b->isSelected;
    } else {
        info.TopRow = row;
        info.LeftColumn = column;
        info.Rows = 1;
        info.Columns = 1;
        info.Selected = Selected(row);
    }
    return info;
}

// Gives the x of a column's left edge, counted from column 0, by summing WidthActual. Outside
// painting it is summed on every call. During painting a prefix table is built once and then
// reused. With widths 50, 80 and 30 the table is 0, 50, 130, 160, so columnLeft(2) is 130 and
// columnLeft(3) is 160.
int ListboxMergable::columnLeft(int column)
{
    const int count = ColumnCount();
    if (!m_inPaint) {
        int left = 0;
        // A column at or past ColumnCount sums every column, so it answers the total width, the
        // same as the clamped table lookup below.
        for (int c = 0; c < std::min(column, count); ++c)
            left += Column(c).WidthActual();
        return left;
    }
    // paintEvent clears this flag, so a width change between paints never reads a stale table.
    if (!m_columnLeftsValid) {
        // The table has count + 1 entries, so columnLeft(LastColumn() + 1) gives the right edge of
        // a block that ends at the last column.
        m_columnLefts.assign(size_t(count) + 1, 0);
        for (int c = 0; c < count; ++c)
            m_columnLefts[size_t(c) + 1] = m_columnLefts[size_t(c)] + Column(c).WidthActual();
        m_columnLeftsValid = true;
    }
    // Cells kept past the column count have no width.
    return m_columnLefts[size_t(std::clamp(column, 0, count))];
}

// --- Attribute redirection ------------------------------------------------------------------

void ListboxMergable::toAnchor(int &row, int &column) const
{
    // Moves the address to the block's anchor. A cell outside any block is left as it is.
    if (auto b = blockAt(row, column)) {
        row = b->TopRow;
        column = b->LeftColumn;
    }
}

// A negative row or column is a range address for ListboxClass's setters, meaning every row or
// column. It passes through untouched instead of being looked up as a cell.
void ListboxMergable::oneCellToAnchor(int &row, int &column) const
{
    if (row >= 0 && column >= 0)
        toAnchor(row, column);
}

// The redirecting accessors: Redirect moves (row, column) to its block's
// anchor, then the inherited implementation named is called directly, not
// through the table of virtual operations, so that a call is redirected once.
#define REDIRECTED_GETTER(Type, Name, Redirect)                                                      \
    Type ListboxMergable::Name(int row, int column) const                                            \
    {                                                                                                \
        Redirect(row, column);                                                                       \
        return Listbox::Name(row, column);                                                           \
    }
// Base picks the implementation a setter writes through: Listbox for one stored value, or
// ListboxClass where a negative index still means a range.
#define REDIRECTED_SETTER(Type, Name, Redirect, Base)                                                \
    void ListboxMergable::Name(int row, int column, Type value)                                      \
    {                                                                                                \
        Redirect(row, column);                                                                       \
        Base::Name(row, column, value);                                                              \
    }

// In every accessor below, a covered cell reads and writes its block's anchor. Setting the bold of
// any cell in a block therefore sets the bold of the whole block.
REDIRECTED_GETTER(QString, Cell, oneCellToAnchor)
REDIRECTED_SETTER(const QString &, setCell, oneCellToAnchor, Listbox)
REDIRECTED_GETTER(int, CellAlignment, toAnchor)
REDIRECTED_SETTER(int, setCellAlignment, oneCellToAnchor, ListboxClass)
REDIRECTED_GETTER(int, CellAlignmentOffset, toAnchor)
REDIRECTED_SETTER(int, setCellAlignmentOffset, oneCellToAnchor, ListboxClass)
REDIRECTED_GETTER(bool, CellBold, oneCellToAnchor)
REDIRECTED_SETTER(bool, setCellBold, oneCellToAnchor, ListboxClass)
REDIRECTED_GETTER(bool, CellItalic, toAnchor)
REDIRECTED_SETTER(bool, setCellItalic, oneCellToAnchor, ListboxClass)
REDIRECTED_GETTER(bool, CellUnderline, toAnchor)
REDIRECTED_SETTER(bool, setCellUnderline, oneCellToAnchor, ListboxClass)
REDIRECTED_GETTER(int, CellType, toAnchor)
REDIRECTED_SETTER(int, setCellType, toAnchor, Listbox)
REDIRECTED_GETTER(bool, CellCheck, toAnchor)
REDIRECTED_SETTER(bool, setCellCheck, toAnchor, Listbox)
REDIRECTED_GETTER(int, CellState, toAnchor)
REDIRECTED_SETTER(int, setCellState, toAnchor, Listbox)

// Left and top edges answer at the anchor, the right edge in the block's top
// row, the bottom edge in the addressed column.
REDIRECTED_GETTER(int, CellBorderLeft, toAnchor)
REDIRECTED_GETTER(int, CellBorderTop, toAnchor)

#undef REDIRECTED_GETTER
#undef REDIRECTED_SETTER

int ListboxMergable::CellBorderRight(int row, int column) const
{
    // The right edge is stored at the block's top row and last column. For a block over rows 2..4
    // and columns 1..3, CellBorderRight(4, 2) reads cell (2, 3).
    if (auto b = blockAt(row, column))
        return Listbox::CellBorderRight(b->TopRow, b->LastColumn());
    return Listbox::CellBorderRight(row, column);
}

int ListboxMergable::CellBorderBottom(int row, int column) const
{
    // The bottom edge is stored on the block's last row, in the column asked for. For the same
    // block, CellBorderBottom(2, 2) reads cell (4, 2).
    if (auto b = blockAt(row, column))
        return Listbox::CellBorderBottom(b->LastRow(), column);
    return Listbox::CellBorderBottom(row, column);
}

// Writes one cell through ListboxClass's rectangle setter with a 1x1 count. That setter is the
// base one, so the write is not redirected to any block again.
void ListboxMergable::writeBorder(int side, int row, int column, int code)
{
    switch (Side(side)) {
    case Side::Left:
        ListboxClass::setCellBorderLeft(row, column, 1, 1, code);
        break;
    case Side::Right:
        ListboxClass::setCellBorderRight(row, column, 1, 1, code);
        break;
    case Side::Top:
        ListboxClass::setCellBorderTop(row, column, 1, 1, code);
        break;
    case Side::Bottom:
        ListboxClass::setCellBorderBottom(row, column, 1, 1, code);
        break;
    }
}

// Writes code along the whole of one side of a block. For a block over rows 2..4 and columns 1..3,
// the right side is written at column 3 on rows 2, 3 and 4, and the top side on row 2 at columns
// 1..3.
void ListboxMergable::writeEdge(int side, const MergedCells &b, int code)
{
    switch (Side(side)) {
    case Side::Left:
    case Side::Right: {
        const int c = Side(side) == Side::Left ? b.LeftColumn : b.LastColumn();
        for (int r = b.TopRow; r <= b.LastRow(); ++r)
            writeBorder(side, r, c, code);
        break;
    }
    case Side::Top:
    case Side::Bottom: {
        const int r = Side(side) == Side::Top ? b.TopRow : b.LastRow();
        for (int c = b.LeftColumn; c <= b.LastColumn(); ++c)
            writeBorder(side, r, c, code);
        break;
    }
    }
}

// The common body of the four border setters. It keeps every block edge uniform, so a block never
// shows half a border.
void ListboxMergable::setBorder(int side, int row, int column, int rows, int columns, int code)
{
    const Side s = Side(side);
    const bool vertical = s == Side::Left || s == Side::Right;
    // One cell. A cell outside any block is written directly. A block cell acts only if it lies on
    // the named side, and then the whole edge is written. The anchor also acts for the right and
    // bottom sides. On a block over columns 1..3, setting Left at column 2 does nothing, while at
    // column 1 it writes column 1 on every row of the block.
    if (row >= 0 && column >= 0 && rows == 1 && columns == 1) {
        auto b = blockAt(row, column);
        if (!b) {
            writeBorder(side, row, column, code);
            return;
        }
        const bool anchor = row == b->TopRow && column == b->LeftColumn;
        bool acts = false;
        switch (s) {
        case Side::Left:
            acts = column == b->LeftColumn;
            break;
        case Side::Right:
            acts = anchor || column == b->LastColumn();
            break;
        case Side::Top:
            acts = row == b->TopRow;
            break;
        case Side::Bottom:
            acts = anchor || row == b->LastRow();
            break;
        }
        if (acts)
            writeEdge(side, *b, code);
        return;
    }

    // 64-bit ends, so that a huge count cannot wrap around.
    int64_t c0, c1, r0, r1;
    // A negative column takes every column. A negative count runs to the last column. A count of 0
    // gives c1 = c0 - 1, so the loop does nothing. Column 2 with a count of 3 covers columns 2..4.
    if (column < 0) {
        c0 = 0;
        c1 = ColumnCount() - 1;
    } else {
        c0 = column;
        c1 = columns < 0 ? ColumnCount() - 1 : int64_t(column) + columns - 1;
    }
    if (row < 0) {
        r0 = 0;
        r1 = ListCount() - 1;
    } else {
        r0 = row;
        r1 = rows < 0 ? ListCount() - 1 : int64_t(row) + rows - 1;
    }
    // When the range covers the whole length of the edges being set (every row for left and right,
    // every column for top and bottom), the loop reaches each edge cell of every block in it on
    // its own.
    const bool wholeAxis = vertical ? row < 0 : column < 0;
    for (int64_t r = r0; r <= r1; ++r) {
        for (int64_t c = c0; c <= c1; ++c) {
            auto b = blockAt(int(r), int(c));
            if (!b) {
                writeBorder(side, int(r), int(c), code);
                continue;
            }
            // Only cells on the block's matching side act. A block that lies wholly within the
            // range along that side has each of its edge cells visited, so each is written once. A
            // block that sticks out of the range has its whole edge written, which may reach past
            // the rectangle.
            bool onEdge = false;
            bool inside = false;
            switch (s) {
            case Side::Left:
            case Side::Right:
                onEdge = c == (s == Side::Left ? b->LeftColumn : b->LastColumn());
                inside = b->TopRow >= r0 && b->LastRow() <= r1;
                break;
            case Side::Top:
            case Side::Bottom:
                onEdge = r == (s == Side::Top ? b->TopRow : b->LastRow());
                inside = b->LeftColumn >= c0 && b->LastColumn() <= c1;
                break;
            }
            if (!onEdge)
                continue;
            if (wholeAxis || inside)
                writeBorder(side, int(r), int(c), code);
            else
                writeEdge(side, *b, code);
        }
    }
}

void ListboxMergable::setCellBorderLeft(int row, int column, int rows, int columns, int code)
{
    setBorder(int(Side::Left), row, column, rows, columns, code);
}

void ListboxMergable::setCellBorderRight(int row, int column, int rows, int columns, int code)
{
    setBorder(int(Side::Right), row, column, rows, columns, code);
}

void ListboxMergable::setCellBorderTop(int row, int column, int rows, int columns, int code)
{
    setBorder(int(Side::Top), row, column, rows, columns, code);
}

void ListboxMergable::setCellBorderBottom(int row, int column, int rows, int columns, int code)
{
    setBorder(int(Side::Bottom), row, column, rows, columns, code);
}

// Counts cells, not pixels: the block's Columns, or 1 for a cell outside any block.
int ListboxMergable::CellWidth(int row, int column) const
{
    auto b = blockAt(row, column);
    return b ? b->Columns : 1;
}

// The block's Rows, or 1 for a cell outside any block.
int ListboxMergable::CellHeight(int row, int column) const
{
    auto b = blockAt(row, column);
    return b ? b->Rows : 1;
}

// The anchor's row for a block cell, otherwise the row itself.
int ListboxMergable::CellTop(int row, int column) const
{
    auto b = blockAt(row, column);
    return b ? b->TopRow : row;
}

int ListboxMergable::CellLeft(int row, int column) const
{
    auto b = blockAt(row, column);
    return b ? b->LeftColumn : column;
}

// --- Merging ----------------------------------------------------------------------------

void ListboxMergable::checkMerge(int64_t row, int64_t column, int64_t rows, int64_t columns, int &top, int &left,
                                 int &bottom, int &right)
{
    const QString tooBig = QStringLiteral("MergeCells: Merged Area too big");
    if (row < 0 || ListCount() < row + rows || rows < 1 || column < 0 || ColumnCount() < column + columns
        || columns < 1)
        throw Error<OutOfBoundsException>(tooBig);
    top = int(row);
    left = int(column);
    bottom = int(row + rows - 1);
    right = int(column + columns - 1);

    // The rectangle grows over every block it overlaps until none sticks out.
    for (bool grown = true; grown;) {
        grown = false;
        // The !grown test in the row loop, together with the break below, leaves both loops at
        // once, so each growth restarts the scan from the new top.
        for (int i = top; i <= bottom && !grown; ++i) {
            for (int j = left; j <= right; ++j) {
                auto b = blockAt(i, j);
                if (!b)
                    continue;
                if (b->TopRow < top || b->LeftColumn < left || b->LastRow() > bottom || b->LastColumn() > right) {
                    top = std::min(top, b->TopRow);
                    left = std::min(left, b->LeftColumn);
                    bottom = std::max(bottom, b->LastRow());
                    right = std::max(right, b->LastColumn());
                    grown = true;
                    break;
                }
            }
        }
    }
    // The rectangle is checked again after growth, against the list's current row count.
    if (top < 0 || left < 0 || bottom >= ListCount())
        throw Error<OutOfBoundsException>(tooBig);

    // The tree rules apply only to multi-row merges in a hierarchical list, judged by the rows
    // asked for, not by the grown rectangle.
    if (!Hierarchical() || rows <= 1)
        return;
    // The tree checks, before anything changes.
    int expected = 0;
    if (!ParentStack.empty()) {
        expected = ParentStack.back()->Indent + 1;
    } else if (auto info = rowInfo(top)) {
        expected = info->Indent + ((info->NodeType == 1 && Expanded(top)) ? 1 : 0);
    }
    for (int i = top + 1; i <= bottom; ++i) {
        auto info = rowInfo(i);
        if ((info ? info->Indent : 0) != expected)
            throw Error<TypeMismatchException>(
                QStringLiteral("MergeCells: Can not merge cells with incompatable Indent levels"));
        // Only folder rows that have their own blocks are checked further. A folder with no blocks
        // has lastRow -1 and is allowed.
        if (!info || info->NodeType != 1)
            continue;
        // A folder inside the block may only join when its own blocks, those
        // the merge takes in as well, reach the block's last row.
        int lastRow = -1;
        if (auto record = std::dynamic_pointer_cast<MergableRowInfo>(info))
            for (const auto &b : record->MergedBlocks)
                if (b)
                    lastRow = std::max(lastRow, b->LastRow());
        // Example: merging rows 4..8 where the folder at row 5 has blocks ending at row 6 is
        // refused. If those blocks reached row 8 or beyond, it would not be.
        if (lastRow >= 0 && lastRow < bottom)
            throw Error<TypeMismatchException>(QStringLiteral("MergeCells: Can Not Merge an Internal Folder"));
    }
}

void ListboxMergable::MergeCells(int row, int column, int rows, int columns)
{
    // A merge refused as asked changes nothing, not even an open edit.
    int finalTop = 0, finalLeft = 0, finalBottom = 0, finalRight = 0;
    // The first check throws before the open edit is touched.
    checkMerge(row, column, rows, columns, finalTop, finalLeft, finalBottom, finalRight);
    // An open edit ends first, in its cell: once merged over it may be a
    // covered cell. Its commit runs the holder's handlers, which may change
    // rows and blocks, so the merge is checked again on what they left.
    CommitEdit();
    checkMerge(row, column, rows, columns, finalTop, finalLeft, finalBottom, finalRight);

    // The block comes from the tag factory, so a MakeCellTag handler can supply a subclass, but it
    // has to be a MergedCells. Constructor sets the rectangle asked for, and absorbing other
    // blocks enlarges it from there.
    auto block = std::dynamic_pointer_cast<MergedCells>(NewCellTagSubclass());
    if (!block)
        throw TypeMismatchException(QStringLiteral("MakeCellTag must answer a MergedCells"));
    block->Constructor(row, column, rows, columns);

    // The named cell, before anything changes. A covered cell answers for its
    // block, its style as well as its text.
    const QString text = Cell(row, column);
    const ListTag userTag = CellTag(row, column);
    const int type = CellType(row, column);
    const int state = CellState(row, column);
    const int alignment = CellAlignment(row, column);
    const int offset = CellAlignmentOffset(row, column);

    const bool treeCheck = Hierarchical() && rows > 1;
    // Each covered cell is cleared and given the new block as its tag. When MergeWithMerged
    // reports that the cell's old tag was a block it absorbed, that block leaves the row's record
    // and SelectedBlocks. When it also reports that block as not contained, the scan starts again
    // with the block's new bounds.
    for (bool restart = true; restart;) {
        restart = false;
        const int top = block->TopRow, left = block->LeftColumn;
        const int lastRow = block->LastRow(), lastColumn = block->LastColumn();
        for (int i = top; i <= lastRow && !restart; ++i) {
            auto info = assignRowRecord(i);
            // Non-folder rows under the top of a multi-row column-0 block in a tree are marked
            // NodeType 2. UnMergeBlock sets that mark back to 0.
            if (treeCheck && i > top && info->NodeType != 1 && left == 0)
                info->NodeType = 2;
            info->AppendBlock(block);
            for (int j = left; j <= lastColumn; ++j) {
                const ListTag other = RealCellTag(i, j);
                bool contained = false;
                if (block->MergeWithMerged(other, contained)) {
                    auto absorbed = other.as<MergedCells>();
                    info->RemoveBlock(absorbed);
                    removeFirst(SelectedBlocks, absorbed);
                    if (!contained) {
                        restart = true;
                        break;
                    }
                }
                // A covered cell keeps no text and a Normal type. Its inner borders are set to
                // None, so that no line runs through the block and only the outer edges draw.
                Listbox::setCell(i, j, QString());
                Listbox::setCellType(i, j, CellTypeCode::Normal);
                setRealCellTag(i, j, block);
                if (i != lastRow)
                    ListboxClass::setCellBorderBottom(i, j, 1, 1, BorderCode::None);
                if (i != top)
                    ListboxClass::setCellBorderTop(i, j, 1, 1, BorderCode::None);
                if (j != lastColumn)
                    ListboxClass::setCellBorderRight(i, j, 1, 1, BorderCode::None);
                if (j != left)
                    ListboxClass::setCellBorderLeft(i, j, 1, 1, BorderCode::None);
            }
        }
    }
    // After all the restarts, the block must match the rectangle checkMerge predicted, or the tree
    // checks were made on the wrong rows.
    Q_ASSERT(block->TopRow == finalTop && block->LeftColumn == finalLeft && block->LastRow() == finalBottom
             && block->LastColumn() == finalRight);

    // The anchor gets the named cell's content, also when absorption moved it.
    const int top = block->TopRow, left = block->LeftColumn;
    // The user's tag of the named cell is kept in the block. UnMergeBlock gives it back to the
    // anchor cell.
    block->Tag = userTag;
    Listbox::setCell(top, left, text);
    Listbox::setCellType(top, left, type);
    Listbox::setCellState(top, left, state);
    ListboxClass::setCellAlignment(top, left, alignment);
    ListboxClass::setCellAlignmentOffset(top, left, offset);

    // Uniform edges: left and top from the anchor, right from the top-right
    // cell, bottom from the bottom-left cell.
    const int leftCode = Listbox::CellBorderLeft(top, left);
    const int rightCode = Listbox::CellBorderRight(top, block->LastColumn());
    for (int r = top + 1; r <= block->LastRow(); ++r) {
        ListboxClass::setCellBorderLeft(r, left, 1, 1, leftCode);
        ListboxClass::setCellBorderRight(r, block->LastColumn(), 1, 1, rightCode);
    }
    const int topCode = Listbox::CellBorderTop(top, left);
    const int bottomCode = Listbox::CellBorderBottom(block->LastRow(), left);
    for (int c = left + 1; c <= block->LastColumn(); ++c) {
        ListboxClass::setCellBorderTop(top, c, 1, 1, topCode);
        ListboxClass::setCellBorderBottom(block->LastRow(), c, 1, 1, bottomCode);
    }

    // Connector lines concern only tree lists, and only blocks that start in column 0, where the
    // tree is drawn.
    if (!Hierarchical() || block->LeftColumn > 0)
        return;
    // Connector lines: one row of the block carries the line to the parent.
    auto record = [this](int r) { return assignRowRecord(r); };
    // A one-row block connects to its parent like any row.
    if (block->Rows < 2) {
        record(top)->InhibitParentConnection = false;
        return;
    }
    // The row that carries the connector is the middle row for an odd requested row count, or the
    // top row otherwise. Any folder row in the block takes its place (the lowest one wins).
    // Example: 3 rows asked for at top 4 give row 5.
    int middle = (rows % 2 != 0) ? top + rows / 2 : top;
    bool anyLast = false;
    for (int r = top; r <= block->LastRow(); ++r) {
        auto info = record(r);
        anyLast = anyLast || info->IsLastChild;
        if (info->NodeType == 1)
            middle = r;
    }
    for (int r = top; r <= block->LastRow(); ++r) {
        auto info = record(r);
        // Slot level of ConnectionList belongs to the parent's level. It is padded with zeros so
        // the writes below stay in range. Rows at indent 0 have level -1 and no slot.
        const int level = info->Indent - 1;
        if (level >= 0 && info->ConnectionList.size() <= size_t(level))
            info->ConnectionList.resize(size_t(level) + 1, 0);
        // If any row of the block was the last child, the whole block counts as the last child.
        // Rows above the middle get 0 and no parent link, the middle row gets 1 and the link, and
        // rows below it get 2 and no link.
        if (anyLast) {
            info->IsLastChild = true;
            if (info->Indent < 1) {
                info->InhibitParentConnection = r != middle;
            } else if (r > middle) {
                info->InhibitParentConnection = true;
                info->ConnectionList[size_t(level)] = 2;
            } else if (r == middle) {
                info->InhibitParentConnection = false;
                info->ConnectionList[size_t(level)] = 1;
            } else {
                info->InhibitParentConnection = true;
                info->ConnectionList[size_t(level)] = 0;
            }
        } else {
            // Otherwise no row is the last child, the parent-level slot is 0, and only the middle
            // row links to the parent.
            info->IsLastChild = false;
            if (info->Indent > 0)
                info->ConnectionList[size_t(level)] = 0;
            info->InhibitParentConnection = r != middle;
        }
    }
}

// Only -1 means every row or column here. Any other value names one row or column.
void ListboxMergable::UnMergeCells(int row, int column)
{
    int firstRow = row, lastRow = row;
    if (row == -1) {
        firstRow = 0;
        lastRow = ListCount() - 1;
    }
    int firstColumn = column, lastColumn = column;
    if (column == -1) {
        firstColumn = 0;
        lastColumn = ColumnCount() - 1;
    }
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstColumn; c <= lastColumn;) {
            if (auto b = blockAt(r, c)) {
                UnMergeBlock(b);
                // The column skips past the block just dissolved, so a block wider than one column
                // is unmerged once per row pass, not once for each of its cells.
                c = std::max(c + 1, b->LastColumn() + 1);
            } else {
                ++c;
            }
        }
    }
}

void ListboxMergable::UnMergeBlock(const std::shared_ptr<MergedCells> &block)
{
    const int top = block->TopRow, last = block->LastRow();
    const int left = block->LeftColumn, lastColumn = block->LastColumn();
    // The anchor's type and state are read before the loop resets every type to Default, and they
    // are put back at the end.
    const int type = Listbox::CellType(top, left);
    const int state = Listbox::CellState(top, left);
    // DeletOnUnmerge decides whether each covered cell's stored tag is replaced by what CellTag
    // answers for it.
    const bool giveTagsBack = block->DeletOnUnmerge();
    for (int i = top; i <= last; ++i) {
        auto info = assignRowRecord(i);
        // Clears the NodeType 2 mark that MergeCells set. Folder rows (1) keep their type.
        if (info->NodeType == 2)
            info->NodeType = 0;
        info->RemoveBlock(block);
        for (int j = left; j <= lastColumn; ++j) {
            if (giveTagsBack)
                setRealCellTag(i, j, CellTag(i, j));
            // The inner left and top borders are reset to Default. The outer edges and the
            // anchor's own left and top borders keep their codes.
            if (j > left)
                ListboxClass::setCellBorderLeft(i, j, 1, 1, BorderCode::Default);
            if (i > top)
                ListboxClass::setCellBorderTop(i, j, 1, 1, BorderCode::Default);
            Listbox::setCellType(i, j, CellTypeCode::Default);
        }
    }
    // Given through ListboxClass::setCellTag, so the user's value is wrapped again as the anchor's
    // tag.
    ListboxClass::setCellTag(top, left, block->Tag);
    Listbox::setCellType(top, left, type);
    Listbox::setCellState(top, left, state);
}

// --- Rows -------------------------------------------------------------------------------

void ListboxMergable::AddRow(const QString &text)
{
    // The field's edit is ended first, because the new row may land above the field's row.
    if (!ParentStack.empty())
        endFieldEdits(); // a row added under an expanding folder may land above the field's
    ListboxClass::AddRow(QStringList{text});
    // A row added during an expansion lands under the expanding folder, not at the end. When it is
    // not the last row, blocks that span the new position must take it in.
    if (!ParentStack.empty() && ListCount() - 1 != LastIndex())
        Insertlogic(LastIndex());
}

void ListboxMergable::AddFolder(const QString &text)
{
    if (!ParentStack.empty())
        endFieldEdits();
    ListboxClass::AddFolder(text);
    // Insertlogic itself returns when the folder landed on the last row.
    if (!ParentStack.empty())
        Insertlogic(LastIndex());
}

void ListboxMergable::InsertRow(int row, const QString &text, int indent)
{
    // The field knows its cell by row number, which the insertion may move.
    endFieldEdits();
    ListboxClass::InsertRow(row, text, indent);
    // Also at row 0: the blocks below must move down with their rows. A row
    // past either end lands at that end.
    Insertlogic(std::clamp(row, 0, ListCount() - 1));
}

void ListboxMergable::InsertFolder(int row, const QString &text, int indent)
{
    endFieldEdits();
    ListboxClass::InsertFolder(row, text, indent);
    Insertlogic(std::clamp(row, 0, ListCount() - 1));
}

// Fixes blocks after a row has been inserted at a. Rows from a + 1 on are the old rows a and
// below, and block TopRow values have not moved yet.
void ListboxMergable::Insertlogic(int a)
{
    if (a + 1 >= ListCount())
        return;
    // Blocks that started above the new row grow over it.
    if (auto below = rowRecord(a + 1)) {
        std::shared_ptr<MergableRowInfo> added;
        const auto blocks = below->MergedBlocks;
        for (const auto &B : blocks) {
            if (!B || B->TopRow == a)
                continue;
            if (!added)
                added = assignRowRecord(a);
            added->AppendBlock(B);
            B->Rows += 1;
            const int left = B->LeftColumn, lastColumn = B->LastColumn();
            for (int c = left; c <= lastColumn; ++c) {
                setRealCellTag(a, c, B);
                Listbox::setCellType(a, c, CellTypeCode::Normal);
                ListboxClass::setCellBorderTop(a, c, 1, 1, BorderCode::None);
                // No inner lines on the new row, and the edges stay uniform.
                ListboxClass::setCellBorderBottom(a, c, 1, 1, BorderCode::None);
                if (c > left)
                    ListboxClass::setCellBorderLeft(a, c, 1, 1, BorderCode::None);
                else
                    ListboxClass::setCellBorderLeft(a, c, 1, 1, Listbox::CellBorderLeft(a + 1, c));
                if (c < lastColumn)
                    ListboxClass::setCellBorderRight(a, c, 1, 1, BorderCode::None);
                else
                    ListboxClass::setCellBorderRight(a, c, 1, 1, Listbox::CellBorderRight(a + 1, c));
            }
        }
    }
    // Blocks below move down with their rows; bottom up, so each moves once.
    for (int i = ListCount() - 1; i >= a + 1; --i) {
        // A block that has moved down one row still has TopRow equal to i - 1. Going bottom up,
        // once TopRow is set to i no smaller i can match it again. Example: a block at 5..6 now
        // sits at 6..7; at i = 7, 5 + 1 ≠ 7; at i = 6 it matches and becomes 6.
        auto info = rowRecord(i);
        if (!info)
            continue;
        for (const auto &b : info->MergedBlocks)
            if (b && b->TopRow + 1 == i)
                b->TopRow = i;
    }
}

void ListboxMergable::RemoveRow(int index)
{
    // An out-of-range index goes straight to the base, which raises its own error before any block
    // changes.
    if (index < 0 || index >= ListCount()) {
        ListboxClass::RemoveRow(index); // the list's own bounds error, no block touched
        return;
    }
    // An open edit is dropped without writing, since its row may be the one going away.
    discardEdit();
    if (auto info = rowRecord(index)) {
        const auto blocks = info->MergedBlocks;
        for (const auto &b : blocks) {
            if (!b)
                continue;
            // A one-row block on this row disappears with the row. If the row was selected, the
            // block leaves SelectedBlocks.
            if (b->Rows == 1) {
                info->RemoveBlock(b);
                if (Selected(index))
                    removeFirst(SelectedBlocks, b);
                continue;
            }
            // After the removal, row index + 1 becomes row index. The loop below then moves the
            // block's TopRow back to index, where the copied anchor now lies. The top borders of
            // the whole first row are moved down with it.
            if (b->TopRow == index) {
                // The anchor moves down one row, with its content and style.
                const int k = b->LeftColumn;
                b->TopRow = index + 1;
                Listbox::setCell(index + 1, k, Listbox::Cell(index, k));
                Listbox::setCellType(index + 1, k, Listbox::CellType(index, k));
                Listbox::setCellState(index + 1, k, Listbox::CellState(index, k));
                ListboxClass::setCellAlignment(index + 1, k, Listbox::CellAlignment(index, k));
                ListboxClass::setCellAlignmentOffset(index + 1, k, Listbox::CellAlignmentOffset(index, k));
                Listbox::setCellBold(index + 1, k, Listbox::CellBold(index, k));
                Listbox::setCellItalic(index + 1, k, Listbox::CellItalic(index, k));
                Listbox::setCellUnderline(index + 1, k, Listbox::CellUnderline(index, k));
                ListboxClass::setCellBorderTop(index + 1, k, 1, 1, Listbox::CellBorderTop(index, k));
                setRealCellTag(index + 1, k, b);
                for (int c = k + 1; c <= b->LastColumn(); ++c)
                    ListboxClass::setCellBorderTop(index + 1, c, 1, 1, Listbox::CellBorderTop(index, c));
            } else if (b->LastRow() == index) {
                for (int c = b->LeftColumn; c <= b->LastColumn(); ++c)
                    ListboxClass::setCellBorderBottom(index - 1, c, 1, 1, Listbox::CellBorderBottom(index, c));
            }
            b->Rows -= 1;
        }
    }
    const int count = ListCount();
    // Blocks that start below the removed row move up one row. Each is moved once, since after the
    // change its TopRow is i - 1 and a later i cannot match.
    for (int i = index + 1; i < count; ++i) {
        auto info = rowRecord(i);
        if (!info)
            continue;
        for (const auto &b : info->MergedBlocks)
            if (b && b->TopRow == i)
                b->TopRow = i - 1;
    }
    ListboxClass::RemoveRow(index);
}

// Drops the open edit and empties the list of selected blocks before the rows and their blocks go.
void ListboxMergable::DeleteAllRows()
{
    discardEdit();
    SelectedBlocks.clear();
    ListboxClass::DeleteAllRows();
}

// --- Selection and repainting -------------------------------------------------------------

bool ListboxMergable::SelectedCell(int row, int column) const
{
    // A block cell answers its block's flag, which painting and onChange keep up to date.
    if (auto b = blockAt(row, column))
        return b->isSelected;
    return Selected(row);
}

// Answers the next row (for Up and Down) or the next column (for Left and Right) from a cell,
// stepping over a whole block. For a block over columns 1..3, Right from column 2 gives 4, and
// Left gives 0. Any other direction throws OutOfBounds.
int ListboxMergable::NextCell(int row, int column, int direction, bool repaint)
{
    auto b = blockAt(row, column);
    if (repaint) {
        if (b)
            invalidateBlockCells(*b);
        else
            Listbox::InvalidateCell(row, column);
    }
    switch (direction) {
    case Direction::Right:
        return b ? b->LastColumn() + 1 : column + 1;
    case Direction::Left:
        return b ? b->LeftColumn - 1 : column - 1;
    case Direction::Up:
        return b ? b->TopRow - 1 : row - 1;
    case Direction::Down:
        return b ? b->LastRow() + 1 : row + 1;
    default:
        throw OutOfBoundsException();
    }
}

void ListboxMergable::InvalidateCell(int row, int column)
{
    // A negative row or column is passed on as -1. Below -1 the base never sees it.
    if (row < 0 || column < 0) {
        Listbox::InvalidateCell(std::max(row, -1), std::max(column, -1));
        return;
    }
    // A block cell repaints every cell of its block, since each one paints part of the block's
    // background and text.
    if (auto b = blockAt(row, column))
        invalidateBlockCells(*b);
    else
        Listbox::InvalidateCell(row, column);
}

void ListboxMergable::InvalidateRow(int row)
{
    // -1 repaints nothing. Otherwise the row is repainted, together with every row of each block
    // on it.
    if (row == -1)
        return;
    Listbox::InvalidateCell(row, -1);
    if (auto info = rowRecord(row))
        InvalidateBlocks(info->MergedBlocks);
}

void ListboxMergable::InvalidateSelectedRows(int column)
{
    const int count = SelCount();
    if (count == 0)
        return;
    int met = 0;
    // Scans from ListIndex, or from 0 when nothing is the list index, and stops once SelCount
    // selected rows have been met.
    for (int r = std::max(ListIndex(), 0); r < ListCount() && met < count; ++r) {
        if (!Selected(r))
            continue;
        ++met;
        Listbox::InvalidateCell(r, column);
        if (auto info = rowRecord(r))
            InvalidateBlocks(info->MergedBlocks);
    }
}

void ListboxMergable::invalidateBlockCells(const MergedCells &b)
{
    for (int r = b.TopRow; r <= b.LastRow(); ++r)
        for (int c = b.LeftColumn; c <= b.LastColumn(); ++c)
            Listbox::InvalidateCell(r, c);
}

void ListboxMergable::InvalidateBlock(const std::shared_ptr<MergedCells> &block)
{
    // Repaints whole rows, the block's top row to its last.
    for (int r = block->TopRow; r <= block->TopRow + block->Rows - 1; ++r)
        Listbox::InvalidateCell(r, -1);
}

void ListboxMergable::InvalidateBlocks(const std::vector<std::shared_ptr<MergedCells>> &blocks)
{
    for (const auto &b : blocks)
        if (b)
            InvalidateBlock(b);
}

void ListboxMergable::InvalidateBlocks(const std::vector<std::shared_ptr<MergedCells>> &blocks, bool selected)
{
    for (const auto &b : blocks)
        if (b) {
            // Sets the selection flag before repainting, so the paint shows the new state.
            b->isSelected = selected;
            InvalidateBlock(b);
        }
}

void ListboxMergable::onChange()
{
    // While SupressChange is set, no Change reaches the holder and no block state is recomputed.
    if (SupressChange)
        return;
    // If the list index and the selection count are both unchanged, the blocks are taken as
    // unchanged and only Change is raised.
    if (ListIndex() == LastListIndex && SelCount() == LastSelectCount) {
        raiseChange();
        return;
    }
    LastScrollposition = ScrollPosition();
    LastSelectCount = SelCount();
    LastListIndex = ListIndex();

    // Blocks none of whose rows is selected any more leave the list.
    for (int i = int(SelectedBlocks.size()) - 1; i >= 0; --i) {
        auto b = SelectedBlocks[size_t(i)];
        bool sel = false;
        for (int r = b->LastRow(); r >= b->TopRow && !sel; --r)
            sel = Selected(r);
        if (!sel)
            SelectedBlocks.erase(SelectedBlocks.begin() + i);
        if (sel != b->isSelected) {
            b->isSelected = sel;
            InvalidateBlock(b);
        }
    }
    // Blocks on selected rows join it.
    const int count = SelCount();
    int met = 0;
    // Starts at ListIndex. When the list index is -1 the loop does not run and no block is added.
    for (int r = ListIndex(); r >= 0 && r < ListCount() && met < count; ++r) {
        if (!Selected(r))
            continue;
        ++met;
        auto info = rowRecord(r);
        if (!info)
            continue;
        for (const auto &b : info->MergedBlocks) {
            if (!b)
                continue;
            if (!contains(SelectedBlocks, b)) {
                SelectedBlocks.push_back(b);
                b->isSelected = true;
                InvalidateBlock(b);
            } else if (!b->isSelected) {
                b->isSelected = true;
                InvalidateBlock(b);
            }
        }
    }
    raiseChange();
}

void ListboxMergable::raiseChange()
{
    if (handlers.Change)
        handlers.Change();
}

bool ListboxMergable::Event_CellClick(int row, int column, int x, int y)
{
    // Blocks on the rows this click deselects are repainted whole.
    if (SelCount() > 0 && !Selected(row)) {
        int met = 0;
        for (int r = std::max(ListIndex(), 0); met < SelCount() && r < ListCount(); ++r) {
            if (!Selected(r))
                continue;
            if (auto info = rowRecord(r))
                InvalidateBlocks(info->MergedBlocks);
            ++met;
        }
    }
    auto b = blockAt(row, column);
    // A cell outside any block: blocks on its row are repainted, the holder's handler may take the
    // click, and otherwise a selected row whose cell is editable opens the list's editor. A cell
    // of type Default uses its column's type.
    if (!b) {
        if (auto info = rowRecord(row))
            for (const auto &block : info->MergedBlocks)
                if (block)
                    invalidateBlockCells(*block);
        if (handlers.CellClick && handlers.CellClick(row, column, x, y))
            return true;
        // A Shift-click extends a selection, as on a block: it never edits.
        if (KeyboardState::shiftKey())
            return false;
        const int type = CellType(row, column);
        if (Selected(row) && (type >= CellTypeCode::Editable || (type == CellTypeCode::Default && ColumnType(column) >= CellTypeCode::Editable))) {
            EditCell(row, column);
            return true;
        }
        return false;
    }

    // The click is moved into the block's own frame. For a block starting at column 1 (left 50), a
    // click in column 2 (left 130) at x 10, on a row one below the block's top with a row height
    // of 20 and y 5, gives bx = 90 and by = 25.
    const int bx = x + columnLeft(column) - columnLeft(b->LeftColumn);
    const int by = y + (row - b->TopRow) * RowHeight();
    // The anchor's stored type is used, and when it is Default, the type of the anchor's column.
    int type = Listbox::CellType(b->TopRow, b->LeftColumn);
    if (type == CellTypeCode::Default)
        type = ColumnType(b->LeftColumn);
    if (handlers.CellClick && handlers.CellClick(b->TopRow, b->LeftColumn, bx, by))
        return true;
    if (KeyboardState::shiftKey()) {
        // A Shift-click on an unselected row repaints the whole block and leaves the selection
        // change to the list.
        if (!Selected(row))
            for (int r = b->LastRow(); r >= b->TopRow; --r)
                InvalidateCell(r, -1);
        return false;
    }
    if (KeyboardState::commandKey()) {
        for (int r = b->LastRow(); r >= b->TopRow; --r)
            InvalidateCell(r, -1);
        return false;
    }
    // Clicks more than 4 pixels left of where the text starts are left to the list.
    if (bx < TextXOffset(b->TopRow, b->LeftColumn) - 4)
        return false;
    if (!b->isSelected) {
        // The first click selects the block; the Change that follows marks it.
        // Held and moved, the press drags the block's row as it would a cell's.
        {
            // Every row of the block is toggled twice, so each ends as it was, with Change held
            // back meanwhile. setListIndex then raises a single Change, and onChange marks the
            // block selected.
            const QScopedValueRollback quiet(SupressChange, true);
            for (int r = b->LastRow(); r >= b->TopRow; --r) {
                setSelected(r, !Selected(r));
                setSelected(r, !Selected(r));
            }
        }
        setListIndex(row);
        letPressStartDrag(row);
        return true;
    }
    // A click on a block that is already selected opens the editor at the anchor if the anchor's
    // type allows editing.
    if (type >= CellTypeCode::Editable) {
        EditCell(b->TopRow, b->LeftColumn);
        return true;
    }
    return false;
}

bool ListboxMergable::Event_KeyDown(const QString &key)
{
    if (handlers.KeyDown && handlers.KeyDown(key))
        return true;
    // With one non-folder row selected in a tree, a column-0 block that starts on a folder row
    // lets a key act for that folder, for example to expand or collapse it from any row of the
    // block.
    if (SelCount() == 1 && Hierarchical() && !RowIsFolder(ListIndex())) {
        auto b = blockAt(ListIndex(), 0);
        if (b && RowIsFolder(b->TopRow) && HierarchicalKeyDownHandler(key, b->TopRow)) {
            InvalidateBlock(b);
            return true;
        }
    }
    return false;
}

// --- Painting -------------------------------------------------------------------------------

void ListboxMergable::paintEvent(QPaintEvent *event)
{
    // Column positions are summed once per paint, not once per block cell.
    m_columnLeftsValid = false;
    // Restored when the paint ends, so columnLeft sums afresh outside painting.
    const QScopedValueRollback painting(m_inPaint, true);
    ListboxClass::paintEvent(event);
}

void ListboxMergable::resizeEvent(QResizeEvent *event)
{
    ListboxClass::resizeEvent(event);
    guardEvent([this] {
        // Only a real change of size goes on, and it is recorded as the new baseline.
        if (height() == LastHt && width() == LastWidth)
            return;
        LastHt = height();
        LastWidth = width();
        // A new size ends an open edit: its field would no longer lie over its cell.
        if (editorShown())
            takeFocus();
    });
}

bool ListboxMergable::Event_CellTextPaint(Graphics &g, int row, int column, int x, int y, int &VertAlign,
                                         int &VertOffset, int &LineSpacing)
{
    // The cell being painted is recorded before the holder is asked to paint its text.
    CurrentRow = row;
    CurrentColumn = column;
    if (!handlers.CellTextPaint)
        return false;
    return handlers.CellTextPaint(g, row, column, x, y, Selected(row), VertAlign, VertOffset, LineSpacing);
}

bool ListboxMergable::Event_CellBackgroundPaint(Graphics &g, int row, int column)
{
    CurrentRow = row;
    CurrentColumn = column;
    // Rows past the end of the list are painted as unselected and never as block cells.
    if (row >= ListCount())
        return handlers.CellBackgroundPaint && handlers.CellBackgroundPaint(g, row, column, false);
    auto b = blockAt(row, column);
    if (!b)
        return handlers.CellBackgroundPaint && handlers.CellBackgroundPaint(g, row, column, Selected(row));
    // A block cell paints the whole block clipped to itself, so each cell of a block draws its own
    // share of one picture.
    return paintBlock(g, row, column, b);
}

bool ListboxMergable::paintBlock(Graphics &g, int row, int column, const std::shared_ptr<MergedCells> &b)
{
    // The list's own text paint for this cell is told to draw nothing, since the block text is
    // drawn here.
    SupressTextPaint = true;
    const bool sel = Selected(row);
    b->isSelected = false;
    // A block counts as selected when any of its rows is. A one-row block follows its row.
    if (b->Rows < 2) {
        b->isSelected = sel;
    } else {
        for (int r = b->TopRow; r <= b->LastRow(); ++r)
            if (Selected(r)) {
                b->isSelected = true;
                break;
            }
    }
    const int top = b->TopRow, left = b->LeftColumn;
    const int blockLeft = columnLeft(left);
    // The block's rectangle seen from this cell. With columns 1..2 of widths 80 and 30 from x 50,
    // painting column 2 on the block's second row at a row height of 20 gives xoff 80, W 110, yoff
    // 20, and H 40 for 2 rows.
    const int xoff = columnLeft(column) - blockLeft;
    const int W = columnLeft(b->LastColumn() + 1) - blockLeft;
    const int yoff = (row - top) * RowHeight();
    const int H = b->Rows * RowHeight();

    // The ForeColor is preset to the block's background. gb, whose origin is the block's top-left,
    // starts with it, and a handler may change it before answering false.
    g.setForeColor(BackgroundColor(top, b->isSelected, IsActive()));
    std::unique_ptr<Graphics> gb = g.Clip(-xoff, -yoff, W, H);
    const bool painted = handlers.CellBackgroundPaint && handlers.CellBackgroundPaint(*gb, top, left, b->isSelected);
    if (!painted) {
        g.setForeColor(gb->ForeColor());
        g.FillRect(0, 0, g.Width(), g.Height());
    }
    // A block row past the list's end gets background only.
    if (row >= ListCount())
        return true;

    const QColor bg = gb->ForeColor();
    // The text colour is black or near-white, whichever reads on the background left in gb.
    g.setForeColor(ContrastingColor(bg));
    g.setLabelFont(cellFont(top, left));
    const int xo = TextXOffset(top, left);
    // The text area runs from the text offset to 2 pixels before the block's right edge.
    const int TW = W - xo - 2;
    const int th = g.TextHeight();
    int VertAlign = 0;
    int VertOffset = 0;
    // LineSpacing -1 means no wrapping by default: wrapping is off, or the block is at most two
    // text lines tall. y0 is a baseline centred in the block, offered to the holder.
    int LineSpacing = (!WrapByDefault || H <= 2 * th) ? -1 : 0;
    const int y0 = *TextPlacement::lineBaseline(VertAlign::Centre, H, th, g.TextAscent());
    std::unique_ptr<Graphics> gt = g.Clip(xo - xoff, -yoff, TW, H);
    // The holder paints through gt, whose origin is the text area's top-left. An answer of true
    // means the holder drew the text, so nothing more is drawn here.
    if (handlers.CellTextPaint
        && handlers.CellTextPaint(*gt, top, left, 0, y0, b->isSelected, VertAlign, VertOffset, LineSpacing))
        return true;

    const QString text = Listbox::Cell(top, left);
    if (text.isEmpty())
        return true;
    const int align = effectiveCellAlignment(top, left);
    const int offset = effectiveCellAlignmentOffset(top, left);

    const QString where = QStringLiteral("ListboxModule.ListboxMergable.CellBackgroundPaint: ");
    auto badVertAlign = [&] {
        return Error<OutOfBoundsException>(where + QStringLiteral("undefined value for VertAlign: ")
                                           + QString::number(VertAlign));
    };

    // Decimal alignment lines the text up on its decimal point at TW - 1 + offset, then covers a
    // 7-pixel band from TW - 2 with the background colour.
    if (align == Align::Decimal) {
        const std::optional<int> baseline = TextPlacement::lineBaseline(VertAlign, H, th, gt->TextAscent(), VertOffset);
        if (!baseline)
            throw badVertAlign();
        gt->DrawString(text, TextPlacement::decimalLeft(g, text, TW - 1 + offset), *baseline, 0, false);
        gt->setForeColor(bg);
        gt->FillRect(TW - 2, 0, 7, H);
        return true;
    }

    // eol is the position just past the first line ending, 1-based, and 0 when there is none. Text
    // with a line ending always goes through PaintText.
    const int eol = int(text.indexOf(EndOfLine())) + 1;
    if (eol > 0) {
        PaintText(*gt, text, TW, H, VertAlign, align, LineSpacing, offset, VertOffset, eol);
        return true;
    }
    // PaintText lays out the text when spacing is set, or when two lines with that spacing fit.
    // With th 14, LineSpacing -1 and H 20, 2 x 14 - 1 = 27 > 20, so the text is drawn as one line
    // below.
    if (LineSpacing >= 0 || 2 * th + LineSpacing <= H) {
        PaintText(*gt, text, TW, H, VertAlign, align, LineSpacing, offset, VertOffset, 0);
        return true;
    }
    int leftX = 0;
    switch (align) {
    case Align::Default:
    case Align::Left:
        leftX = offset;
        break;
    case Align::Centre:
        leftX = (TW - int(std::ceil(g.StringWidth(text)))) / 2 + offset;
        break;
    case Align::Right:
        leftX = TW - int(std::ceil(g.StringWidth(text))) + offset;
        break;
    default:
        throw Error<OutOfBoundsException>(where + QStringLiteral("undefined value for HorizAlign: ")
                                          + QString::number(align));
    }
    // A line wider than the area is started at the left edge, not before it.
    if (leftX < 0)
        leftX = 0;
    // The line is placed in the band from VertOffset down to the block's bottom.
    const std::optional<int> baseline =
        TextPlacement::lineBaseline(VertAlign, H - VertOffset, th, gt->TextAscent(), VertOffset);
    if (!baseline)
        throw badVertAlign();
    gt->DrawString(text, leftX, *baseline, TW - leftX, true);
    return true;
}

bool ListboxMergable::Event_SupressTextPaint(int row, int column)
{
    // True for every block cell in an existing row, so a subclass can read which cells the block
    // paint covers.
    return row < ListCount() && blockAt(row, column) != nullptr;
}

// --- Mouse and column resizing ----------------------------------------------------------------

bool ListboxMergable::onMouseDown(int x, int y)
{
    if (handlers.MouseDown && handlers.MouseDown(x, y))
        return true;
    // A press outside the rows while an edit is open ends the edit.
    if (EditingStatus != EditStatus::NotEditing && RowFromXY(x, y) == -1)
        takeFocus();
    if (ResizeMergableColumn(x, y))
        return true;
    ResizingColumn = -1;
    if (!editorShown()) {
        const int row = RowFromXY(x, y);
        // A press on a row, with no field showing, starts the drag timer on that row.
        if (row >= 0 && theTimer)
            theTimer->Start(this, row);
    }
    return false;
}

bool ListboxMergable::ResizeMergableColumn(int x, int y)
{
    // Only a press within the header of a list with resizable columns can start a resize here.
    // Anything else returns false and the press goes on.
    if (!ColumnsResizable() || !HasHeading() || y >= HeaderHeight()) {
        ResizingColumn = -1;
        return false;
    }
    const int last = ColumnCount() - 1;
    ResizeStart = Border() ? 1 - ScrollPositionX() : -ScrollPositionX();
    bool found = false;
    for (int c = 0; c <= last; ++c) {
        const int edge = ResizeStart + Column(c).WidthActual();
        // Edges are scanned left to right, each within 3 pixels of the press. Zero-width columns
        // just after the edge are skipped, so that dragging there widens the last hidden one.
        if (std::abs(edge - x) <= 3) {
            if (!Column(c).UserResizable()) {
                ResizingColumn = -1;
                return false;
            }
            ResizingColumn = c;
            while (ResizingColumn < last && Column(ResizingColumn + 1).WidthActual() == 0)
                ++ResizingColumn;
            found = true;
            break;
        }
        // The press lies before this edge and is not near it, so it is near no column edge.
        if (x < edge)
            return false;
        ResizeStart = edge;
    }
    if (!found)
        return false;

    bool proportional = false;
    for (int c = 0; c <= last; ++c) {
        const QString expression = Column(c).WidthExpression();
        // An empty or starred width expression makes the columns proportional. Then the last
        // column cannot be dragged, and a column without a maximum may grow only into its
        // neighbour's width.
        if (expression.contains(QLatin1Char('*')) || expression.trimmed().isEmpty())
            proportional = true;
    }
    if (proportional && ResizingColumn == last) {
        ResizingColumn = -1;
        return false;
    }
    ResizeMax = Column(ResizingColumn).MaxWidthActual();
    if (ResizeMax < 0) {
        ResizeMax = proportional ? Column(ResizingColumn).WidthActual() + Column(ResizingColumn + 1).WidthActual()
                                 : std::numeric_limits<int>::max();
    }
    // The column's own minimum holds whether or not it has a maximum.
    ResizeMin = std::max(Column(ResizingColumn).MinWidthActual(), 0);

    // Finds the rows on screen. Blocks on them that touch the dragged column or its neighbours are
    // the ones repainted while the width changes.
    const double rowsHeight = Border() ? height() - HeaderHeight() - 2 : height() - HeaderHeight();
    const int lastVisible = int(std::ceil(rowsHeight / RowHeight())) + ScrollPosition();
    const int end = std::min(lastVisible, ListCount() - 1);
    for (int i = ScrollPosition(); i <= end; ++i) {
        for (int c = ResizingColumn - 1; c <= ResizingColumn + 1; ++c) {
            if (c < 0 || c > last)
                continue;
            auto b = blockAt(i, c);
            if (b && !contains(ResizeInvalidBlocks, b))
                ResizeInvalidBlocks.push_back(b);
        }
    }
    // With no such block, this resize returns false and the press goes on.
    if (ResizeInvalidBlocks.empty()) {
        ResizingColumn = -1;
        return false;
    }
    return true;
}

void ListboxMergable::onMouseDrag(int x, int y)
{
    if (handlers.MouseDrag && handlers.MouseDrag(x, y))
        return;
    if (!HasHeading() || ResizingColumn == -1)
        return;
    // The width is clamped to ResizeMin and ResizeMax. At either limit the cursor shows which way
    // the column can still move.
    int width = x - ResizeStart;
    std::optional<QCursor> cursor;
    if (width <= ResizeMin) {
        width = ResizeMin;
        cursor = Pictures::RightResizeCursor();
    } else if (width >= ResizeMax) {
        width = ResizeMax;
        cursor = Pictures::LeftResizeCursor();
    } else {
        cursor = QCursor(Qt::SplitHCursor);
    }
    if (cursor)
        viewport()->setCursor(*cursor);
    else
        viewport()->unsetCursor();
    // The affected blocks are repainted before the width changes. Each later paint then draws them
    // at the new width.
    if (width != Column(ResizingColumn).WidthActual()) {
        InvalidateBlocks(ResizeInvalidBlocks);
        Column(ResizingColumn).setWidthActual(width);
    }
}

void ListboxMergable::onMouseUp(int x, int y)
{
    // Ends a resize: the cursor is reset and the blocks are repainted once more before the list of
    // blocks is cleared.
    if (ResizingColumn >= 0) {
        viewport()->unsetCursor();
        InvalidateBlocks(ResizeInvalidBlocks);
        ResizingColumn = -1;
        ResizeInvalidBlocks.clear();
    }
    if (handlers.MouseUp)
        handlers.MouseUp(x, y);
}

bool ListboxMergable::onMouseWheel(int, int, int, int)
{
    // While a field is shown the wheel is taken, so the rows cannot scroll out from under the
    // field.
    return editorShown();
}

bool ListboxMergable::editorShown() const
{
    // A field counts as shown only if it would be visible with this list.
    const TextEdit *editor = ActiveCell();
    return editor && editor->widget()->isVisibleTo(this);
}

MLB_DragTimer *ListboxMergable::DragTimer() const { return theTimer.data(); }

// --- In-place editing --------------------------------------------------------------------------

MergedLBEF *ListboxMergable::EF() const
{
    // The scrolling field when one is wanted, otherwise the plain one. Each falls back to the
    // other when only one is registered.
    if (EditScrollBar)
        return EFScroll ? EFScroll.data() : EFNoScroll.data();
    return EFNoScroll ? EFNoScroll.data() : EFScroll.data();
}

TextEdit *ListboxMergable::ActiveCell() const
{
    // A block edit always uses a registered field, while a plain cell may use a field or the
    // list's own editor.
    if (EditingStatus == EditStatus::BlockEditor)
        return EF();
    if (EditScrollBar)
        return EFScroll ? static_cast<TextEdit *>(EFScroll.data()) : Listbox::ActiveCell();
    if (EditingStatus == EditStatus::CellEditor) {
        if (EFNoScroll)
            return EFNoScroll.data();
        if (EFScroll)
            return EFScroll.data();
    }
    return Listbox::ActiveCell();
}

void ListboxMergable::RegisterEF(MergedLBEF *field)
{
    // A null field throws. A field with a vertical scroll bar fills the scrolling slot and any
    // other fills the plain one, each replacing an earlier field in that slot.
    if (!field)
        throw NilObjectException();
    if (field->ScrollBarVertical())
        EFScroll = field;
    else
        EFNoScroll = field;
    field->setVisible(false);
}

void ListboxMergable::endFieldEdits()
{
    // Each visible field gets its LostFocus event, which ends its edit.
    for (MergedLBEF *f : {EFNoScroll.data(), EFScroll.data()})
        if (f && f->isVisibleTo(this))
            f->Event_LostFocus();
}

void ListboxMergable::takeFocus()
{
    setFocus(Qt::OtherFocusReason);
    endFieldEdits();
}

// Fields are ended first and the list's own editor after.
void ListboxMergable::CommitEdit()
{
    endFieldEdits();
    Listbox::CommitEdit();
}

void ListboxMergable::discardEdit()
{
    // Does nothing unless a field edit is open. m_discardEdit, set while the fields end, keeps
    // their text from being written back, and the rollback clears it again.
    if (EditingStatus != EditStatus::BlockEditor && EditingStatus != EditStatus::CellEditor)
        return;
    const QScopedValueRollback discarding(m_discardEdit, true);
    endFieldEdits();
}

void ListboxMergable::EditCell(int row, int column)
{
    takeFocus();
    // The handler picks the editing mode. A scrolling field is used only when one is registered;
    // otherwise the mode falls back to a field for cells.
    int mode = handlers.EditingMode ? handlers.EditingMode(row, column) : 0;
    auto tag = blockAt(row, column);
    if (mode == EditingModeScrollField) {
        EditScrollBar = EFScroll != nullptr;
        if (!EFScroll)
            mode = EditingModeFieldForCells;
    } else {
        EditScrollBar = false;
    }
    MergedLBEF *f = EF();
    std::shared_ptr<MergedCells> B;
    if (tag) {
        // A block cell with no field only becomes the list index. Blocks are never edited in the
        // list's own editor.
        if (!f) {
            setListIndex(row);
            EditingStatus = EditStatus::NotEditing;
            return;
        }
        B = tag;
        B->BeingEdited = true;
        EditingStatus = EditStatus::BlockEditor;
    } else {
        // A plain cell uses a field only in field-for-cells mode or with the scrolling field.
        // Otherwise it goes to the list's editor.
        if (!f || (mode != EditingModeFieldForCells && !EditScrollBar)) {
            EditingStatus = EditStatus::ListEditor;
            Listbox::EditCell(row, column);
            return;
        }
        // A plain cell gets a temporary 1x1 block, so placement and the end of the edit work as
        // for a real block.
        B = std::make_shared<MergedCells>(row, column, 1, 1);
        B->BeingEdited = true;
        B->isSelected = Selected(row);
        EditingStatus = EditStatus::CellEditor;
    }

    // Bring the block into view and select its first row.
    {
        // The block is scrolled into view and the selection is moved with Change held back.
        // setListIndex(-1) and then the outer setListIndex(top) raise one Change with the top row
        // as the list index.
        const QScopedValueRollback quiet(SupressChange, true);
        if (B->TopRow < ScrollPosition()) {
            setScrollPosition(B->TopRow);
            setListIndex(B->TopRow);
        } else if (!B->isSelected) {
            setListIndex(B->LastRow());
            setListIndex(B->TopRow);
        } else {
            int s = B->TopRow;
            for (int r = ListIndex(); r <= B->LastRow(); ++r)
                if (Selected(r)) {
                    s = r;
                    break;
                }
            setListIndex(B->LastRow());
            setListIndex(s);
            if (B->TopRow < ScrollPosition())
                setScrollPosition(B->TopRow);
        }
        setListIndex(-1);
    }
    setListIndex(B->TopRow);
    B->BeingEdited = true;

    // placeField answers false when no row shows, and then no edit starts.
    if (!placeField(f, *B)) {
        // No row shows: there is nowhere to put the field.
        B->BeingEdited = false;
        EditingStatus = EditStatus::NotEditing;
        return;
    }
    m_editBlock = B;
    m_discardEdit = false;

    const int top = B->TopRow, left = B->LeftColumn;
    f->Row = top;
    f->column = left;
    f->setAlignmentCode(effectiveCellAlignment(top, left));
    // Even rows use BackColor or the list background. Odd rows use AltBackColor, then BackColor,
    // then the list background. With only AltBackColor set, row 3 gets it and row 2 gets the list
    // background.
    QColor back;
    if (top % 2 == 0)
        back = isUnset(BackColor) ? ListBackgroundColor() : BackColor;
    else
        back = !isUnset(AltBackColor) ? AltBackColor : !isUnset(BackColor) ? BackColor : ListBackgroundColor();
    QPalette palette = f->palette();
    palette.setColor(QPalette::Base, back);
    palette.setColor(QPalette::Text, QApplication::palette().color(QPalette::Text));
    f->setPalette(palette);
    f->OriginalText = Cell(top, left);
    {
        // Setting the starting text raises no TextChange to the holder.
        const QSignalBlocker quiet(f);
        f->setText(f->OriginalText);
    }
    f->setFont(cellFont(top, left).toQFont());
    if (handlers.CellGotFocus)
        handlers.CellGotFocus(top, left);
    f->setEnabled(true);
    f->setVisible(true);
    f->raise();
    f->SelectAll();
    f->setFocus(Qt::OtherFocusReason);
}

// Places the field over the block inside its border lines, scrolling sideways to show it. It
// answers false when no row is visible.
bool ListboxMergable::placeField(MergedLBEF *f, const MergedCells &B)
{
    const int top = B.TopRow, left = B.LeftColumn, lastRow = B.LastRow(), lastColumn = B.LastColumn();
    const int b = Border() ? 1 : 0;
    int x = columnLeft(left);
    // A block starting left of the scroll position scrolls the list to it. The block then starts
    // at x 0.
    if (x < ScrollPositionX()) {
        setScrollPositionX(x);
        x = 0;
    } else {
        x -= ScrollPositionX();
    }
    const int t = TextXOffset(top, left) - 4;
    x += t + b;
    int w = columnLeft(lastColumn + 1) - columnLeft(left) - t;
    const int h0 = b + HeaderHeight();

    // The visible width: the rightmost point over the rows.
    int v = width();
    while (v >= 0 && RowFromXY(v, h0) == -1)
        --v;
    if (v < 0)
        return false;
    v += 1;
    // A block wider than the rows shown gets a field spanning the visible width. One that only
    // runs past the right edge scrolls it into view instead.
    if (v - b <= w) { // wider than the rows shown: the field spans them
        w = v - b;
        x = b;
    } else if (v < x + w) {
        const int d = x + w - v;
        setScrollPositionX(ScrollPositionX() + d);
        x -= d;
    }
    int y = h0 + RowHeight() * (top - ScrollPosition());

    // The lowest visible row.
    int hb = height();
    int last = RowFromXY(1, hb);
    while (last == -1 && hb >= 0) {
        --hb;
        last = RowFromXY(1, hb);
    }
    if (last == -1)
        return false;

    // The list draws a cell's top and left border codes on its first pixels
    // and its bottom and right ones, or the grid lines, on its last: the field
    // covers the block inside those lines, so that none of them vanishes.
    auto orGrid = [](int code, int grid) { return code == BorderCode::Default ? grid : code; };
    const int topLine = BorderThickness(Listbox::CellBorderTop(top, left));
    const int leftLine = BorderThickness(Listbox::CellBorderLeft(top, left));
    const int rightLine = BorderThickness(orGrid(Listbox::CellBorderRight(top, lastColumn), GridLinesVertical()));
    const int bottomLine = BorderThickness(orGrid(Listbox::CellBorderBottom(lastRow, left), GridLinesHorizontal()));
    int h = B.Rows * RowHeight() - bottomLine;
    // A block that runs past the visible rows gets a field cut off at the last visible pixel.
    if (last <= lastRow) // the block runs past the visible rows
        h = std::min(h, hb - y + 1);
    y += topLine;
    h -= topLine;
    x += leftLine;
    w -= leftLine + rightLine;
    // The field is a child of the list, so these are the list's coordinates.
    f->setGeometry(x, y, std::max(w, 0), std::max(h, 0));
    // The painted text runs from 4 px into the block to 6 px before its end
    // (the text area, less what the text layout keeps free on its right).
    f->setTextInsets(std::max(0, 4 - leftLine), std::max(0, 6 - rightLine));
    f->setTextBand(-topLine, B.Rows * RowHeight());
    return true;
}

// Handles the events of a registered field. The field's Row and column name the cell its edit
// began in.
bool ListboxMergable::EFEvent(EventType type, MergedLBEF *field)
{
    // With no field, only LostFocus answers true.
    if (!field)
        return type == EventType::LostFocus;
    const int r = field->Row;
    const int c = field->column;
    const bool cellExists = r >= 0 && r < ListCount() && c >= 0;
    switch (type) {
    case EventType::KeyDown: {
        if (handlers.CellKeyDown && handlers.CellKeyDown(r, c, field->LastKey))
            return true;
        const QString key = field->LastKey;
        // Return writes the text, with line endings replaced, unless the edit is being discarded
        // or the row is gone, and then ends the edit.
        if (KeyCode::is(key, KeyCode::Return)) {
            if (cellExists && !m_discardEdit)
                Listbox::setCell(r, c, ReplaceLineEndings(field->Text()));
            takeFocus();
            return true;
        }
        // Tab and Escape end the edit through takeFocus. Tab answers true, and Escape passes on
        // with false.
        if (KeyCode::is(key, KeyCode::Tab)) {
            takeFocus();
            return true;
        }
        if (KeyCode::is(key, KeyCode::Escape))
            takeFocus();
        return false;
    }
    case EventType::LostFocus: {
        // The edit ends; its text goes back only to the cell where it began.
        auto tag = cellExists ? blockAt(r, c) : nullptr;
        EditingStatus = EditStatus::NotEditing;
        CustomEdit = false;
        if (tag)
            tag->BeingEdited = false;
        if (m_editBlock)
            m_editBlock->BeingEdited = false;
        m_editBlock.reset();
        const bool write = cellExists && !m_discardEdit;
        if (write) {
            Listbox::setCell(r, c, ReplaceLineEndings(field->Text()));
            if (handlers.CellAction)
                handlers.CellAction(r, c);
            if (handlers.CellLostFocus)
                handlers.CellLostFocus(r, c);
        }
        {
            const QSignalBlocker quiet(field);
            field->setText(QString());
        }
        field->OriginalText.clear();
        // The whole list is repainted, so no trace of the field's outline remains.
        Listbox::InvalidateCell(-1, -1);
        return false;
    }
    case EventType::ClipboardKey:
        return handlers.CellClipboardKey && handlers.CellClipboardKey(r, c, field->ClipboardCommand);
    case EventType::TextChange:
        if (handlers.CellTextChange)
            handlers.CellTextChange(r, c);
        return false;
    case EventType::ConstructContextualMenu:
        return handlers.ConstructContextualMenu
               && handlers.ConstructContextualMenu(field->aMenuItem.data(), field->XPos, field->YPos);
    case EventType::ContextualMenuAction:
        return handlers.ContextualMenuAction && handlers.ContextualMenuAction(field->aMenuAction.data());
    }
    return false;
}

// --- Events passed on -----------------------------------------------------------------------------

void ListboxMergable::Event_Open()
{
    // Calls the holder's Open, then records the baselines that onChange and resizeEvent compare
    // against. The drag timer is created only once.
    setHeaderType(-1, 1);
    if (handlers.Open)
        handlers.Open();
    LastHt = height();
    LastWidth = width();
    LastListIndex = ListIndex();
    LastScrollposition = ScrollPosition();
    LastSelectCount = SelCount();
    if (!theTimer)
        theTimer = new MLB_DragTimer(this);
}

void ListboxMergable::onClose()
{
    // The fields are forgotten, and the timer is stopped, cut off from this list and released
    // later.
    EFNoScroll = nullptr;
    EFScroll = nullptr;
    if (theTimer) {
        theTimer->LBM = nullptr;
        theTimer->stop();
        theTimer->deleteLater();
        theTimer = nullptr;
    }
    if (handlers.Close)
        handlers.Close();
}

void ListboxMergable::onGotFocus()
{
    // Marks the list as active for painting, as IsActive reads.
    CustomEdit = true;
    if (handlers.GotFocus)
        handlers.GotFocus();
}

void ListboxMergable::onCellGotFocus(int row, int column)
{
    // Focus on a cell that is not a field means the list's own editor.
    EditingStatus = EditStatus::ListEditor;
    if (handlers.CellGotFocus)
        handlers.CellGotFocus(row, column);
}

void ListboxMergable::Event_CellLostFocus(int row, int column)
{
    EditingStatus = EditStatus::NotEditing;
    if (handlers.CellLostFocus)
        handlers.CellLostFocus(row, column);
}

void ListboxMergable::onCellTextChange(int row, int column)
{
    if (handlers.CellTextChange)
        handlers.CellTextChange(row, column);
}

void ListboxMergable::onCellAction(int row, int column)
{
    if (handlers.CellAction)
        handlers.CellAction(row, column);
}

bool ListboxMergable::onConstructContextualMenu(QMenu *base, int x, int y)
{
    return handlers.ConstructContextualMenu && handlers.ConstructContextualMenu(base, x, y);
}

bool ListboxMergable::onContextualMenuAction(QAction *item)
{
    return handlers.ContextualMenuAction && handlers.ContextualMenuAction(item);
}

bool ListboxMergable::Event_CellKeyDown(int row, int column, const QString &key)
{
    return handlers.CellKeyDown && handlers.CellKeyDown(row, column, key);
}

std::shared_ptr<ItemInfo> ListboxMergable::Event_MakeCellTag(int row, int column)
{
    // A handler's tag is used when it answers one. MergeCells still insists on a MergedCells.
    if (handlers.MakeCellTag)
        if (auto tag = handlers.MakeCellTag(row, column))
            return tag;
    return std::make_shared<MergedCells>();
}

std::shared_ptr<RowInfo> ListboxMergable::Event_MakeRowTag(int row)
{
    // A handler's tag is used when it answers one. assignRowRecord still insists on a
    // MergableRowInfo.
    if (handlers.MakeRowTag)
        if (auto tag = handlers.MakeRowTag(row))
            return tag;
    return std::make_shared<MergableRowInfo>();
}

// --- Tree with blocks -------------------------------------------------------------------------------

struct ListboxMergable::SavedRow {
    bool selected = false;
    std::shared_ptr<MergableRowInfo> record;
    std::vector<ListboxModule::CellDefinition> cells;
};

ListboxMergable::SavedRow ListboxMergable::saveRow(int row) const
{
    SavedRow s;
    // Throws NilObject for a row without a MergableRowInfo.
    s.selected = Selected(row);
    s.record = rowRecord(row);
    if (!s.record)
        throw NilObjectException();
    for (int c = 0; c < ColumnCount(); ++c)
        s.cells.push_back(CellFullDefinition(row, c));
    return s;
}

void ListboxMergable::restoreRow(int row, const SavedRow &s)
{
    // The tag is restored first, then each cell. Selection is restored only when it was on.
    setRealRowTag(row, s.record);
    for (int c = 0; c < int(s.cells.size()); ++c)
        setCellFullDefinition(row, c, s.cells[size_t(c)]);
    if (s.selected)
        setSelected(row, true);
}

// The last row reached by the records of the rows after row, up to last, with last growing as it
// goes. If row 3's own reach is row 5 and row 4's record reaches row 7, the scan goes on to row 7
// and answers 7.
int ListboxMergable::blockReach(int row, int last) const
{
    for (int r = row + 1; r <= last && r < ListCount(); ++r)
        if (auto ri = rowRecord(r))
            last = std::max(last, ri->LastRow());
    return last;
}

void ListboxMergable::onCollapseRow(int row)
{
    // The holder is told first.
    if (handlers.CollapseRow)
        handlers.CollapseRow(row);
    auto info = rowRecord(row);
    const int y = info ? info->Indent : RowDepth(row);
    const int n = ListCount();
    // Without a block running below the folder, the rows after its hidden subtree move up, and
    // their records are told. Example: a folder at row 2 with indent 0, children at rows 3..5 and
    // the next indent-0 row at 6 gives j = 6 and k = 3.
    if (!info || !info->NodeMergedAcrossRows(row)) {
        // The rows below the hidden subtree move up; so do their blocks.
        int j = -1;
        for (int r = row + 1; r < n; ++r)
            if (RowDepth(r) <= y) {
                j = r;
                break;
            }
        if (j < 0)
            return;
        const int k = j - row - 1;
        for (int r = j; r < n; ++r)
            if (auto ri = rowRecord(r))
                ri->UpdateForCollapsed(r, k);
        return;
    }

    // A block of the folder row goes on below it: keep its rows at the folder's level.
    if (row == n - 1)
        return;
    // The rows down to l are covered by the folder's block. They are saved one level up, at the
    // folder's indent, with their last connection slot dropped.
    const int l = blockReach(row, info->LastRow());
    std::vector<SavedRow> saved;
    for (int r = row + 1; r <= l; ++r) {
        SavedRow s = saveRow(r);
        // One level up, to the folder's.
        s.record->Indent = y;
        if (!s.record->ConnectionList.empty())
            s.record->ConnectionList.pop_back();
        saved.push_back(std::move(s));
    }
    int i = -1;
    bool ended = false;
    for (int r = l + 1; r < n; ++r) {
        const ListTag tag = RealRowTag(r);
        auto ri = tag.as<RowInfo>();
        if (tag.isNil() || (ri && ri->Indent <= y)) {
            // i is the last hidden child after l. It is -1 when the subtree ends right after l.
            i = r - 1 < l + 1 ? -1 : r - 1;
            ended = true;
            break;
        }
    }
    // Further children that run to the end of the list are hidden too.
    if (!ended && n - 1 >= l + 1)
        i = n - 1;

    auto reinsert = [&](int after) {
        for (size_t m = 0; m < saved.size(); ++m) {
            const int at = after + 1 + int(m);
            RealInsertRow(at, QString(), y);
            restoreRow(at, saved[m]);
        }
    };
    if (i == -1) {
        if (row < l)
            reinsert(l);
        return;
    }
    // Selected blocks on the hidden children leave the selection list.
    for (int r = l + 1; r <= i; ++r)
        if (Selected(r))
            if (auto ri = rowRecord(r))
                for (const auto &b : ri->MergedBlocks)
                    removeFirst(SelectedBlocks, b);
    const int d = i - l;
    // Blocks below the hidden children move up by their count, d = i - l.
    for (int r = i + 1; r < n; ++r)
        if (auto ri = rowRecord(r))
            for (const auto &b : ri->MergedBlocks)
                if (b && b->TopRow == r)
                    b->TopRow = r - d;
    // The block's rows are inserted again after the hidden children, at the folder's level.
    if (row < l) {
        InvalidateCell(row, -1);
        reinsert(i);
    }
}

void ListboxMergable::Event_ExpandRow(int row)
{
    auto info = rowRecord(row);
    // The folder's block reach, or -1 without a record. With no block running below the folder,
    // this is a plain expansion.
    const int e = info ? blockReach(row, info->LastRow()) : -1;
    if (e <= row) {
        if (handlers.ExpandRow)
            handlers.ExpandRow(row);
        return;
    }
    std::vector<SavedRow> saved;
    for (int r = row + 1; r <= e; ++r)
        saved.push_back(saveRow(r));
    // Rows are removed from the bottom up, so the indices still to be removed do not move.
    for (int r = e; r >= row + 1; --r)
        Listbox::RemoveRow(r);
    for (int k = 0; k < e - row; ++k)
        ListboxClass::AddRow(QStringList{QString()});
    InvalidateCell(row, -1);
    for (size_t m = 0; m < saved.size(); ++m) {
        // One level down again, the folder's first children.
        saved[m].record->Indent = info->Indent + 1;
        saved[m].record->NodeType = 2;
        saved[m].record->ConnectionList.push_back(0);
        restoreRow(row + 1 + int(m), saved[m]);
    }
    if (handlers.ExpandRow)
        handlers.ExpandRow(row);
}

bool ListboxMergable::onCompareRows(int row1, int row2, int column, int &result)
{
    // Block cells compare by their anchor column. flags has bit 1 set when row1's cell is in a
    // block and bit 2 when row2's is, so it is 0, 1, 2 or 3.
    int column1 = column, column2 = column, flags = 0;
    if (auto b = blockAt(row1, column)) {
        column1 = b->LeftColumn;
        flags = 1;
    }
    if (auto b = blockAt(row2, column)) {
        column2 = b->LeftColumn;
        flags = flags == 1 ? 3 : 2;
    }
    return handlers.CompareRows && handlers.CompareRows(row1, column1, row2, column2, flags, column, result);
}

void ListboxMergable::InhibitConnector(int row)
{
    // Nothing happens unless the list is a tree that draws node lines.
    if (!Hierarchical() || !DrawNodeLines)
        return;
    auto b = blockAt(row, 0);
    if (!b) {
        ListboxClass::InhibitConnector(row);
        return;
    }
    // A column-0 block cuts every one of its rows off from the parent. This is allowed only during
    // an expansion, and only for rows indented below the top level.
    if (ParentStack.empty())
        throw UnsupportedOperationException(QStringLiteral("InhibitConnector May only be called from the ExpandRow Event"));
    if (RowDepth(row) == 0)
        throw OutOfBoundsException(QStringLiteral("InhibitConnector is valid only for rows with an ident Level > 0"));
    for (int r = b->TopRow; r <= b->LastRow(); ++r) {
        auto info = rowRecord(r);
        if (!info)
            throw NilObjectException();
        info->InhibitParentConnection = true;
    }
}

} // namespace ListboxModule
