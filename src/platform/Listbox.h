#pragma once

#include "core/ListTag.h"
#include "platform/CellCodes.h"
#include "platform/FontAttributes.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QStringList>

#include <functional>
#include <vector>

class Graphics;
class Listbox;
class QAction;
class QLineEdit;
class QMenu;
class QMimeData;

// One column of a Listbox, reached through Listbox::Column(). A handle: it
// stays valid while the column exists.
class ListColumn {
public:
    int WidthActual() const;
    void setWidthActual(int width); // also makes the width expression that number
    int MinWidthActual() const;
    void setMinWidthActual(int width);
    int MaxWidthActual() const; // -1: no maximum
    void setMaxWidthActual(int width);
    bool UserResizable() const;
    void setUserResizable(bool on);
    // "40" pixels, "25%" of the list's width, "*" or "2*" a share of the rest;
    // empty counts as "*".
    QString WidthExpression() const;
    void setWidthExpression(const QString &expression);

private:
    friend class Listbox;
    ListColumn(Listbox *list, int index) : m_list(list), m_index(index) {}
    Listbox *m_list;
    int m_index;
};

// What a row drag carries: the rows' text and a picture shown under the
// pointer.
struct ListDragItem {
    QString text;
    QImage picture;
    QPoint hotSpot;
};

// The program's multi-column list: cells with their own text, tag, type,
// check state, alignment and offset, font style and four border codes; rows
// with tags, selection, an optional tree of folders; a paint loop that raises
// a background and a text hook for every visible cell (and the background
// hook for the empty area below the last row), so that subclasses paint
// cells themselves; an in-place cell editor; row drag.
//
// Rows and columns are indices from 0. Cells are kept per row as they are
// written, also past the column count; changing the column count keeps them.
// Cell, row and column access with a row outside 0 .. ListCount - 1 raises
// OutOfBoundsException, except Selected(), which answers False there.
//
// Codes of cell type, alignment, border and check state: CellCodes.h (the
// grid-line settings take the border codes).
//
// Events are protected virtual on...() hooks. Hooks answering bool answer
// True for "handled": the list then skips its own handling. The hooks that
// answer nothing also emit the signals below for a holder of a plain list.
// In a paint hook (g) is a Graphics covering exactly the cell.
//
// Geometry is in the list's own coordinates: (0, 0) is the list's top-left
// corner; a Border is one pixel wide; the heading, when shown, lies above
// the rows. Exceptions never leave the list's event handlers: they are
// reported through reportUnhandledException().
class Listbox : public QAbstractScrollArea, public FontAttributes {
    Q_OBJECT
public:
    explicit Listbox(QWidget *parent = nullptr);
    ~Listbox() override;

    // --- Settings -----------------------------------------------------------
    int ColumnCount() const { return int(m_columns.size()); }
    void setColumnCount(int count);
    // Width expressions of the columns, comma-separated: "40,*,2*".
    QString ColumnWidths() const;
    void setColumnWidths(const QString &widths);
    ListColumn Column(int index); // OutOfBoundsException for a bad index
    bool ColumnsResizable() const { return m_columnsResizable; }
    void setColumnsResizable(bool on) { m_columnsResizable = on; }
    int ColumnType(int column) const;
    void setColumnType(int column, int type);
    int ColumnAlignment(int column) const;
    void setColumnAlignment(int column, int alignment);
    int ColumnAlignmentOffset(int column) const;
    void setColumnAlignmentOffset(int column, int offset);

    bool HasHeading() const { return m_hasHeading; }
    void setHasHeading(bool on);
    int HeaderHeight() const { return m_hasHeading ? m_headerHeight : 0; }
    void setHeaderHeight(int height);
    QString Heading(int column) const;
    void setHeading(int column, const QString &text);
    int HeaderType(int column) const;
    void setHeaderType(int column, int type); // column -1: every column

    bool Border() const { return m_border; }
    void setBorder(bool on);
    int GridLinesHorizontal() const { return m_gridHorizontal; }
    void setGridLinesHorizontal(int code);
    int GridLinesVertical() const { return m_gridVertical; }
    void setGridLinesVertical(int code);
    // Pixels a border or grid-line code draws, inside the cell it belongs to.
    static int BorderThickness(int code);
    int RowHeight() const { return m_rowHeight; }
    void setRowHeight(int height);
    int SelectionType() const { return m_selectionType; } // 0 single, 1 multiple
    void setSelectionType(int type) { m_selectionType = type; }
    bool Hierarchical() const { return m_hierarchical; }
    void setHierarchical(bool on) { m_hierarchical = on; }
    bool EnableDrag() const { return m_enableDrag; }
    void setEnableDrag(bool on) { m_enableDrag = on; }

    // The list's font (TextFont, TextSize, Bold, Italic, Underline, from
    // FontAttributes); cells add their own bold, italic and underline.
    // The font a cell's text is drawn and edited in.
    LabelFont cellFont(int row, int column) const;

    // --- Rows ---------------------------------------------------------------
    int ListCount() const { return int(m_rows.size()); }
    int LastIndex() const { return m_lastIndex; }
    virtual void AddRow(const QStringList &texts);
    virtual void AddFolder(const QString &text);
    virtual void InsertRow(int row, const QString &text, int indent = 0);
    virtual void InsertFolder(int row, const QString &text, int indent = 0);
    virtual void RemoveRow(int row);
    virtual void DeleteAllRows();

    virtual ListTag RowTag(int row) const;
    virtual void setRowTag(int row, const ListTag &tag);
    virtual int RowDepth(int row) const;
    virtual bool RowIsFolder(int row) const;
    virtual void setRowIsFolder(int row, bool folder);
    bool Expanded(int row) const;
    // Expanding a collapsed folder raises onExpandRow before it returns; rows
    // added meanwhile become the folder's children. Collapsing raises
    // onCollapseRow, then removes the folder's children.
    void setExpanded(int row, bool expanded);
    QImage RowPicture(int row) const;
    void setRowPicture(int row, const QImage &picture);

    // Sorts the rows by the text of a column (or by onCompareRows).
    void Sort(int column, bool ascending = true);

    // --- Cells --------------------------------------------------------------
    // Cell(row, -1) is the row's cells joined by tabs, Cell(-1, -1) the rows
    // of the whole list joined by line ends.
    virtual QString Cell(int row, int column) const;
    virtual void setCell(int row, int column, const QString &text);
    virtual ListTag CellTag(int row, int column) const;
    virtual void setCellTag(int row, int column, const ListTag &tag);
    virtual int CellType(int row, int column) const;
    virtual void setCellType(int row, int column, int type);
    virtual int CellState(int row, int column) const;
    virtual void setCellState(int row, int column, int state);
    virtual bool CellCheck(int row, int column) const;
    virtual void setCellCheck(int row, int column, bool checked);
    virtual int CellAlignment(int row, int column) const;
    virtual void setCellAlignment(int row, int column, int alignment);
    virtual int CellAlignmentOffset(int row, int column) const;
    virtual void setCellAlignmentOffset(int row, int column, int offset);
    virtual bool CellBold(int row, int column) const;
    virtual void setCellBold(int row, int column, bool on);
    virtual bool CellItalic(int row, int column) const;
    virtual void setCellItalic(int row, int column, bool on);
    virtual bool CellUnderline(int row, int column) const;
    virtual void setCellUnderline(int row, int column, bool on);
    virtual int CellBorderLeft(int row, int column) const;
    virtual void setCellBorderLeft(int row, int column, int code);
    virtual int CellBorderRight(int row, int column) const;
    virtual void setCellBorderRight(int row, int column, int code);
    virtual int CellBorderTop(int row, int column) const;
    virtual void setCellBorderTop(int row, int column, int code);
    virtual int CellBorderBottom(int row, int column) const;
    virtual void setCellBorderBottom(int row, int column, int code);

    // --- Selection and scrolling ----------------------------------------------
    int ListIndex() const; // first selected row, -1 for none
    void setListIndex(int row); // selects that row alone and scrolls it into view
    int SelCount() const;
    bool Selected(int row) const;
    void setSelected(int row, bool on);
    int ScrollPosition() const { return m_scrollRow; } // first visible row
    void setScrollPosition(int row);
    int ScrollPositionX() const { return m_scrollX; } // pixels
    void setScrollPositionX(int x);

    // Row under a point of the list, -1 for none; ColumnFromXY likewise.
    int RowFromXY(int x, int y) const;
    int ColumnFromXY(int x, int y) const;
    // A cell's rectangle in the list's coordinates (it may lie out of view).
    QRect cellRect(int row, int column) const;

    // Schedules a repaint: row -1 is every row, column -1 every column.
    virtual void InvalidateCell(int row, int column);

    // --- In-place editing -----------------------------------------------------
    // Opens the list's own editor (a single-line field) over the cell. Return
    // or leaving the field ends the edit and stores the text; Esc restores it.
    virtual void EditCell(int row, int column);
    // The list's cell editor; always there, visible only while editing.
    QLineEdit *ActiveCell() const { return m_editor; }
    bool isEditing() const { return m_editRow >= 0; }
    // Ends an open edit, storing its text in the cell where it began.
    void CommitEdit();

    // Raises onOpen once; the first show calls it.
    void raiseOpen();
    // Raises onClose once; closing the list's window calls it.
    void raiseClose();

    // Drag start seam: when set, a row drag calls it instead of running a
    // QDrag (which does nothing without a window system).
    std::function<void(const ListDragItem &)> dragStarter;

signals:
    void changed();
    void doubleClicked();
    void gotFocus();
    void lostFocus();
    void cellAction(int row, int column);
    void cellTextChanged(int row, int column);
    void dropped(const QMimeData *data, int x, int y);

protected:
    // The alignment and offset a cell's text is drawn with: the cell's own
    // stored values, or its column's where the cell has none.
    int effectiveCellAlignment(int row, int column) const;
    int effectiveCellAlignmentOffset(int row, int column) const;

    virtual void onOpen() {}
    virtual void onClose() {}
    virtual bool onCellBackgroundPaint(Graphics &, int, int) { return false; }
    // (x, y): where the list would draw the text, baseline y.
    virtual bool onCellTextPaint(Graphics &, int, int, int, int) { return false; }
    // (x, y) relative to the cell.
    virtual bool onCellClick(int, int, int, int) { return false; }
    virtual bool onCellKeyDown(int, int, const QString &) { return false; }
    virtual void onCellGotFocus(int, int) {}
    virtual void onCellLostFocus(int, int) {}
    virtual void onCellAction(int row, int column) { emit cellAction(row, column); }
    virtual void onCellTextChange(int row, int column) { emit cellTextChanged(row, column); }
    virtual bool onKeyDown(const QString &) { return false; }
    virtual void onChange() { emit changed(); }
    virtual void onExpandRow(int) {}
    virtual void onCollapseRow(int) {}
    virtual bool onCompareRows(int, int, int, int &) { return false; }
    virtual bool onConstructContextualMenu(QMenu *, int, int) { return false; }
    virtual bool onContextualMenuAction(QAction *) { return false; }
    virtual void onDoubleClick() { emit doubleClicked(); }
    virtual void onGotFocus() { emit gotFocus(); }
    virtual void onLostFocus() { emit lostFocus(); }
    // The mouse: (x, y) in the list's coordinates. Drag and up follow only a
    // press that the down hook answered True.
    virtual bool onMouseDown(int, int) { return false; }
    virtual void onMouseDrag(int, int) {}
    virtual void onMouseUp(int, int) {}
    virtual bool onMouseWheel(int, int, int, int) { return false; }
    // A drag of a row begins; True lets it go with the item as filled in.
    virtual bool onDragRow(ListDragItem &, int) { return false; }
    // Something is dragged over the list; True refuses it.
    virtual bool onDragOver(const QMimeData *, int, int) { return true; }
    virtual void onDropObject(const QMimeData *data, int x, int y) { emit dropped(data, x, y); }
    virtual bool onHeaderPressed(int) { return false; }

    // Whether the space bar is held, as far as the list's key events tell.
    bool SpaceBarDown() const { return m_spaceDown; }

    // The list's own drawing, used when the hooks leave a cell to it.
    void paintDefaultBackground(Graphics &g, int row);
    void paintDefaultText(Graphics &g, int row, int column, int x, int y);

    // Qt
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    QSize sizeHint() const override;

private:
    friend class ListColumn;

    struct CellData {
        QString text;
        ListTag tag;
        int type = 0;
        int state = 0;
        int alignment = 0;
        int alignmentOffset = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        int borderLeft = 0;
        int borderRight = 0;
        int borderTop = 0;
        int borderBottom = 0;
    };
    static CellData textCell(const QString &text)
    {
        CellData cell;
        cell.text = text;
        return cell;
    }
    struct RowData {
        std::vector<CellData> cells;
        ListTag tag;
        QImage picture;
        int depth = 0;
        bool selected = false;
        bool folder = false;
        bool expanded = false;
    };
    struct ColumnData {
        QString widthExpression;
        int widthActual = 0;
        int minWidth = 0;
        int maxWidth = -1;
        bool userResizable = true;
        int type = 0;
        int alignment = 0;
        int alignmentOffset = 0;
        int headerType = 0;
        QString heading;
    };
    // Where rows added during an expansion go.
    struct ExpandContext {
        int insertAt;
        int depth;
    };

    const RowData &rowAt(int row) const;
    RowData &rowAt(int row);
    const CellData *cellAt(int row, int column) const;
    // Where the cell editor goes over a cell, in the viewport.
    QRect editorRect(int row, int column) const;
    CellData &cellFor(int row, int column);
    ColumnData &columnAt(int index);
    const ColumnData &columnAt(int index) const;
    int columnSetting(int column, int ColumnData::*field) const;
    void setColumnSetting(int column, int ColumnData::*field, int value);
    // A column's width setting; the columns are laid out again.
    template <class T>
    void setWidthSetting(int column, T ColumnData::*field, T value);
    // A display setting; one that moves the rows also resets the scroll bars.
    template <class T>
    void changeSetting(T &field, T value, bool movesRows = false);
    void fontAttributesChanged() override;
    void insertRowData(int index, RowData data);
    int addPosition(int &depth) const;
    void layoutColumns();
    void updateScrollBars();
    int visibleRowCount() const;
    int rowsTop() const; // in viewport coordinates
    QPoint toList(const QPoint &viewportPoint) const;
    QPoint toViewport(const QPoint &listPoint) const;
    int proposedTextX(int row, int column) const;
    void placeEditorText(int row, int column);
    bool isCheckBoxCell(int row, int column) const;
    void paintCell(QPainter &painter, Graphics &rows, int row, int column, const QRect &rect);
    void paintBorders(Graphics &g, int row, int column);
    void paintHeader(QPainter &painter);
    void selectFromClick(int row, Qt::KeyboardModifiers modifiers);
    void setSelectionState(int row, bool on, bool notify);
    void scrollToRow(int row);
    void endEdit(bool keepText);
    void startDrag(int row);
    void answerDragOver(QDragMoveEvent *event);
    void raiseOnce(bool &raised, void (Listbox::*hook)());

    std::vector<RowData> m_rows;
    std::vector<ColumnData> m_columns;
    std::vector<ExpandContext> m_expanding;
    int m_lastIndex = -1;
    int m_selectionAnchor = -1;

    bool m_columnsResizable = false;
    bool m_hasHeading = false;
    int m_headerHeight = 20;
    bool m_border = true;
    int m_gridHorizontal = 0;
    int m_gridVertical = 0;
    int m_rowHeight = 20;
    int m_selectionType = 0;
    bool m_hierarchical = false;
    bool m_enableDrag = false;

    int m_scrollRow = 0;
    int m_scrollX = 0;

    QLineEdit *m_editor = nullptr;
    int m_editRow = -1;
    int m_editColumn = -1;
    QString m_editOriginal;
    bool m_endingEdit = false;

    bool m_opened = false;
    bool m_closed = false;
    bool m_mouseCaptured = false; // the down hook took the press
    int m_resizingColumn = -1;    // the list's own column resize
    int m_resizeStartX = 0;
    int m_pressRow = -1;
    QPoint m_pressPos;
    bool m_dragStarted = false;
    bool m_spaceDown = false;
};
