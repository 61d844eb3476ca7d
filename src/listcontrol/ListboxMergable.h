#pragma once

#include "listcontrol/CellInfo.h"
#include "listcontrol/EditStatus.h"
#include "listcontrol/ListboxClass.h"
#include "listcontrol/MergableRowInfo.h"
#include "listcontrol/MergeableLB.h"
#include "listcontrol/MergedCells.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace ListboxModule {

// The directions of NextCell.
namespace Direction {
enum : int {
    Right = 0,
    Left = 1,
    Up = 2,
    Down = 3,
};
}

class MergedLBEF;
class MLB_DragTimer;

// The list whose cells can be merged into blocks that paint, select, click
// and edit as one cell; both label strips are one.
//
// A block is one MergedCells object stored as the real tag of every cell it
// covers and listed once in the MergableRowInfo of each covered row. Its
// content lives at its anchor (top-left cell); covered cells hold empty text
// and cell type 1, and every attribute accessor of a covered cell reads and
// writes the anchor (borders: the block's edge).
//
// Events go to the holder through `handlers`, the one set that the styled
// list and the platform list reach too (the contract is in
// platform/Listbox.h). An event without a handler counts as not handled.
class ListboxMergable : public ListboxClass, public MergeableLB {
    Q_OBJECT
public:
    explicit ListboxMergable(QWidget *parent = nullptr);
    ~ListboxMergable() override;

    // Answers of EditingMode.
    static constexpr int32_t EditingModeScrollField = 1;
    static constexpr int32_t EditingModeFieldForCells = 2;

    // The holder's handlers: those of the styled list and the platform list
    // (the grid raises them with block anchors), and EditingMode.
    struct Handlers : ListboxClass::Handlers {
        void clear() override { *this = Handlers(); }
        // Which editor EditCell opens: EditingModeScrollField,
        // EditingModeFieldForCells, or 0 for the usual choice.
        std::function<int(int row, int column)> EditingMode;
    };
    Handlers &handlers; // the platform list's set, as this class's

    // --- Merging ------------------------------------------------------------
    virtual void MergeCells(int row, int column, int rows, int columns);
    // -1 means every row or every column.
    virtual void UnMergeCells(int row, int column);
    virtual ListboxModule::CellInfo CellInfo(int row, int column) const;

    // --- Selection and repainting ---------------------------------------------
    virtual bool SelectedCell(int row, int column) const;
    // The column (Direction::Right, Left) or row (Up, Down) next to
    // the cell or its block; no bounds test.
    virtual int NextCell(int row, int column, int direction, bool repaint);
    void InvalidateCell(int row, int column) override;
    virtual void InvalidateRow(int row);
    virtual void InvalidateSelectedRows(int column);

    // --- Extent of the block holding a cell, in cells -------------------------------
    virtual int CellWidth(int row, int column) const;
    virtual int CellHeight(int row, int column) const;
    virtual int CellTop(int row, int column) const;
    virtual int CellLeft(int row, int column) const;

    // --- Rows ---------------------------------------------------------------------
    using ListboxClass::AddRow;
    virtual void AddRow(const QString &text);
    void AddFolder(const QString &text) override;
    void InsertRow(int row, const QString &text, int indent = 0) override;
    void InsertFolder(int row, const QString &text, int indent = 0) override;
    void RemoveRow(int row) override;
    void DeleteAllRows() override;
    void InhibitConnector(int row) override;

    // --- Attribute redirection ---------------------------------------------------
    QString Cell(int row, int column) const override;
    void setCell(int row, int column, const QString &text) override;
    int CellAlignment(int row, int column) const override;
    void setCellAlignment(int row, int column, int alignment) override;
    int CellAlignmentOffset(int row, int column) const override;
    void setCellAlignmentOffset(int row, int column, int offset) override;
    bool CellBold(int row, int column) const override;
    void setCellBold(int row, int column, bool on) override;
    bool CellItalic(int row, int column) const override;
    void setCellItalic(int row, int column, bool on) override;
    bool CellUnderline(int row, int column) const override;
    void setCellUnderline(int row, int column, bool on) override;
    int CellType(int row, int column) const override;
    void setCellType(int row, int column, int type) override;
    bool CellCheck(int row, int column) const override;
    void setCellCheck(int row, int column, bool checked) override;
    int CellState(int row, int column) const override;
    void setCellState(int row, int column, int state) override;
    int CellBorderLeft(int row, int column) const override;
    int CellBorderRight(int row, int column) const override;
    int CellBorderTop(int row, int column) const override;
    int CellBorderBottom(int row, int column) const override;
    using ListboxClass::setCellBorderBottom;
    using ListboxClass::setCellBorderLeft;
    using ListboxClass::setCellBorderRight;
    using ListboxClass::setCellBorderTop;
    void setCellBorderBottom(int row, int column, int rows, int columns, int code) override;
    void setCellBorderLeft(int row, int column, int rows, int columns, int code) override;
    void setCellBorderRight(int row, int column, int rows, int columns, int code) override;
    void setCellBorderTop(int row, int column, int rows, int columns, int code) override;

    // --- In-place editing -----------------------------------------------------------
    // Opens the edit field over the block holding the cell, or the list's own
    // editor over a plain cell (the field when EditingMode asks for it).
    void EditCell(int row, int column) override;
    // The text control that edits now: an edit field, or the list's own editor.
    TextEdit *ActiveCell() const;
    // Ends any open edit, field or list editor, storing its text in the cell
    // where it began.
    void CommitEdit() override;

    // Row and column of the cell whose background or text was painted last.
    int CurrentRow = -1;
    int CurrentColumn = -1;

    // The drag timer, null until the list opens and after it closes.
    MLB_DragTimer *DragTimer() const;
    const std::vector<std::shared_ptr<MergedCells>> &SelectedBlockList() const { return SelectedBlocks; }
    ListboxModule::EditStatus EditingState() const { return EditingStatus; }

protected:
    // --- MergeableLB -----------------------------------------------------------------
    bool EFEvent(EventType type, MergedLBEF *field) override;
    void RegisterEF(MergedLBEF *field) override;

    // --- Events of the styled list -----------------------------------------------------
    bool Event_CellBackgroundPaint(Graphics &g, int row, int column) override;
    bool Event_CellTextPaint(Graphics &g, int row, int column, int x, int y, int &VertAlign, int &VertOffset,
                             int &LineSpacing) override;
    std::shared_ptr<RowInfo> Event_MakeRowTag(int row) override;
    std::shared_ptr<ItemInfo> Event_MakeCellTag(int row, int column) override;
    void Event_ExpandRow(int row) override;
    void Event_Open() override;
    bool Event_KeyDown(const QString &key) override;
    bool Event_SupressTextPaint(int row, int column) override;
    bool Event_CellClick(int row, int column, int x, int y) override;
    void Event_CellLostFocus(int row, int column) override;
    bool Event_CellKeyDown(int row, int column, const QString &key) override;

    // --- Events of the platform list ------------------------------------------------------
    void onCellAction(int row, int column) override;
    void onCellGotFocus(int row, int column) override;
    void onCellTextChange(int row, int column) override;
    void onChange() override;
    void onClose() override;
    void onCollapseRow(int row) override;
    bool onCompareRows(int row1, int row2, int column, int &result) override;
    bool onConstructContextualMenu(QMenu *base, int x, int y) override;
    bool onContextualMenuAction(QAction *item) override;
    void onGotFocus() override;
    bool onMouseDown(int x, int y) override;
    void onMouseDrag(int x, int y) override;
    void onMouseUp(int x, int y) override;
    bool onMouseWheel(int x, int y, int deltaX, int deltaY) override;

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class MLB_DragTimer;

    void UnMergeBlock(const std::shared_ptr<MergedCells> &block);
    void InvalidateBlocks(const std::vector<std::shared_ptr<MergedCells>> &blocks, bool selected);
    bool ResizeMergableColumn(int x, int y);
    void InvalidateBlock(const std::shared_ptr<MergedCells> &block);
    void Insertlogic(int row);
    // A row's selection, record and cells, kept while a collapse or an
    // expansion moves the row.
    struct SavedRow;
    SavedRow saveRow(int row) const;
    void restoreRow(int row, const SavedRow &s);
    // The last row that the blocks of the rows below `row` down to `last`
    // reach, following every block that starts there on down: those rows move
    // with the folder's block, or a block of theirs would be torn apart.
    int blockReach(int row, int last) const;
    void InvalidateBlocks(const std::vector<std::shared_ptr<MergedCells>> &blocks);

    MergedLBEF *EF() const;
    std::shared_ptr<MergedCells> blockAt(int row, int column) const;
    // Moves a cell of a block onto the block's anchor; a plain cell stays.
    void toAnchor(int &row, int &column) const;
    // The same for one cell; a negative index (every row or column) stays.
    void oneCellToAnchor(int &row, int &column) const;
    std::shared_ptr<MergableRowInfo> rowRecord(int row) const;
    std::shared_ptr<MergableRowInfo> assignRowRecord(int row);
    // Gives the list the focus; an edit field still showing ends its edit, also
    // where no focus event comes (a window that is not active).
    void takeFocus();
    // Ends the edit of a field that still shows (its loss of focus).
    void endFieldEdits();
    // Whether an editor, field or list editor, shows over the list.
    bool editorShown() const;
    // Repaints every cell of a block, one by one.
    void invalidateBlockCells(const MergedCells &b);
    // Ends an open edit without writing its text back.
    void discardEdit();
    // Lays the field over the block; False when no row shows.
    bool placeField(MergedLBEF *f, const MergedCells &B);
    void raiseChange();
    // Border writing: side 0 left, 1 right, 2 top, 3 bottom.
    void writeBorder(int side, int row, int column, int code);
    void writeEdge(int side, const MergedCells &block, int code);
    void setBorder(int side, int row, int column, int rows, int columns, int code);
    bool paintBlock(Graphics &g, int row, int column, const std::shared_ptr<MergedCells> &b);
    int columnLeft(int column); // sum of the widths of the columns before it
    // Validates and computes the rectangle a merge ends up with; throws before
    // anything changes.
    void checkMerge(int64_t row, int64_t column, int64_t rows, int64_t columns, int &top, int &left, int &bottom,
                    int &right);

    std::vector<std::shared_ptr<MergedCells>> SelectedBlocks;
    QPointer<MergedLBEF> EFNoScroll;
    ListboxModule::EditStatus EditingStatus = ListboxModule::EditStatus::NotEditing;
    bool SupressChange = false;
    int ResizingColumn = -1;
    int ResizeMin = 0;
    int ResizeMax = 0;
    int ResizeStart = 0;
    std::vector<std::shared_ptr<MergedCells>> ResizeInvalidBlocks;
    int LastWidth = 0;
    int LastHt = 0;
    int LastScrollposition = 0;
    int LastListIndex = 0;
    int LastSelectCount = 0;
    QPointer<MLB_DragTimer> theTimer;
    QPointer<MergedLBEF> EFScroll;
    bool EditScrollBar = false;

    // The edit under way with a field: the block edited, and whether ending it
    // must leave the cells alone.
    std::shared_ptr<MergedCells> m_editBlock;
    bool m_discardEdit = false;

    // Paint-pass cache: the left x of every column (plus the total), rebuilt
    // once per paint instead of summed again for every cell of every block.
    std::vector<int> m_columnLefts;
    bool m_columnLeftsValid = false;
    bool m_inPaint = false;
};

} // namespace ListboxModule
