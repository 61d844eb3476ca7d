#pragma once

#include "core/ListTag.h"
#include "platform/CellCodes.h"
#include "platform/FontAttributes.h"
#include "platform/TextEdit.h"
#include "platform/WindowCloseWatch.h"

#include <QAbstractScrollArea>
#include <QByteArray>
#include <QImage>
#include <QKeySequence>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class Graphics;
class Listbox;
class QAction;
class ListCellEditor;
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
// pointer, and optionally one private type of the holder's own, by which it
// tells its drags from any other.
struct ListDragItem {
    int row = -1; // the row dragged
    QString text;
    QImage picture;
    QPoint hotSpot;
    QString privateFormat; // a MIME type; empty: none
    QByteArray privateData;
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
// Events. One contract serves every list, edit field and pop-up of the
// program (Listbox, ListboxClass, ListboxMergable, MergedLBEF, PopupMenu)
// and the editor's surfaces and picture buttons (Canvas, PictureButton):
//  - The holder (the window or object that owns the control) hears it through
//    one handler set, `handlers`: a struct of std::function members, one per
//    event, named after the event. Each class that raises more events extends
//    its base's set (ListboxMergable::Handlers derives from
//    ListboxClass::Handlers, which derives from Listbox::Handlers). A control
//    keeps exactly one set, of its own class, and each class's `handlers` is
//    a reference to that set: no set hides another, and a handler set through
//    a Listbox& or a ListboxClass& on a grid is the one the grid calls. Each event is declared once along the chain; a class
//    that handles an event of its base does its own work and raises the same
//    member to the holder (with block anchors, in a grid).
//  - A missing handler counts as not handled: False, 0 or a null object, and
//    the control does its own work. True from a Boolean event means handled:
//    the control skips its own handling (DragOver: True refuses the drop).
//  - Subclasses hear the events through protected virtual hooks, on...() in
//    this platform list and Event_...() in the classes built on it and in the
//    edit field. The default hook raises the holder's handler; an override
//    takes the event over and raises the handler itself where the holder
//    should hear it. There are no Qt signals for events.
//  - No handler runs while a control, its edit field or its holder is being
//    destroyed: each destructor empties its handler set first thing; the
//    window losing activation (as it does when it goes away) ends no edit and
//    raises no LostFocus; and a holder whose handlers reach into itself calls
//    clearHandlers() on its controls first thing in its own destructor.
//  - No exception leaves a Qt event handler, signal or timer: each runs its
//    body through guardEvent(), which hands what escapes to the one reporter
//    (reportUnhandledException()), queued, once.
// In a paint hook (g) is a Graphics covering exactly the cell. A cell's
// background is the list's white ground, then the background hook, then,
// unless the hook answered True, the list's highlight of a selected row.
//
// Geometry is in the list's own coordinates: (0, 0) is the list's top-left
// corner; a Border is one pixel wide; the heading, when shown, lies above
// the rows.
class Listbox : public QAbstractScrollArea, public FontAttributes {
    Q_OBJECT
public:
    struct Handlers;

private:
    // The one handler set, of the list's own class; `handlers` names it.
    std::unique_ptr<Handlers> m_handlerSet;

public:
    explicit Listbox(QWidget *parent = nullptr);
    ~Listbox() override;

    // The holder's handlers of the platform list's events.
    struct Handlers {
        Handlers() = default;
        Handlers(const Handlers &) = default;
        Handlers &operator=(const Handlers &) = default;
        virtual ~Handlers() = default;
        // Empties the whole set, whatever class it is.
        virtual void clear() { *this = Handlers(); }

        std::function<void()> Open;
        std::function<void()> Close;
        std::function<void()> Change;
        std::function<void()> DoubleClick;
        std::function<void()> GotFocus;
        std::function<void()> LostFocus;
        // (x, y) relative to the cell. False lets the list select the row,
        // unless the handler changed the rows: then the click ends there.
        std::function<bool(int row, int column, int x, int y)> CellClick;
        std::function<bool(const QString &key)> KeyDown;
        std::function<bool(int row, int column, const QString &key)> CellKeyDown;
        // A clipboard key (KeyCode::clipboardCommand: QKeySequence::Copy, Cut
        // or Paste) in a grid's edit field, or in the list's own cell editor
        // after KeepEditsOffSystemClipboard(). True means handled; the editor
        // does nothing with the key either way.
        std::function<bool(int row, int column, QKeySequence::StandardKey command)> CellClipboardKey;
        std::function<void(int row, int column)> CellGotFocus;
        std::function<void(int row, int column)> CellLostFocus;
        std::function<void(int row, int column)> CellAction;
        std::function<void(int row, int column)> CellTextChange;
        std::function<void(int row)> ExpandRow;
        std::function<void(int row)> CollapseRow;
        // Compares the rows of a sort by column: result < 0 puts row1 first.
        // A plain list passes its sort column as both cell columns and flags
        // 0; a grid passes block anchors and flags (1 the cell of row1 lies in
        // a block, 2 that of row2).
        std::function<bool(int row1, int column1, int row2, int column2, int flags, int column, int &result)>
            CompareRows;
        // A context-menu request at (x, y): fill the empty menu, True shows
        // it; also raised for a request inside the list's open cell editor,
        // whose own menu shows only when the holder builds none.
        std::function<bool(QMenu *base, int x, int y)> ConstructContextualMenu;
        std::function<bool(QAction *item)> ContextualMenuAction;
        // The mouse: (x, y) in the list's coordinates. Drag and up follow only
        // a press that MouseDown answered True; MouseDrag True means handled.
        std::function<bool(int x, int y)> MouseDown;
        std::function<bool(int x, int y)> MouseDrag;
        std::function<void(int x, int y)> MouseUp;
        std::function<bool(int column)> HeaderPressed;
        // A row drag begins: True lets it go with the item as filled in.
        std::function<bool(ListDragItem &item, int row)> DragRow;
        // A drag the list accepts moves over it: True refuses the drop.
        std::function<bool(int x, int y, const QMimeData *item, int action)> DragOver;
        std::function<void(const QMimeData *item, int x, int y, int action)> DropObject;
        // A row drag this list started has ended: its drop, if any, has been
        // delivered (raised on the list the drag came from).
        std::function<void()> DragEnded;
    };
    // The holder's handlers. A subclass's `handlers` names this same object as
    // its own larger set.
    Handlers &handlers;
    // Empties the handler set: a holder calls it first thing in its destructor.
    void clearHandlers() { handlers.clear(); }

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
    // Rows dragged from this list may be dropped back on it: the holder's
    // DropObject hears the drop, and without one the list moves the row.
    bool EnableDragReorder() const { return m_enableDragReorder; }
    void setEnableDragReorder(bool on);
    // From now on the list accepts any drag that carries text: DragOver hears
    // it move and DropObject its drop.
    void AcceptTextDrop();
    // From now on the list takes text the keyboard composes (dead keys,
    // compose sequences, input methods), which Qt gives only to a widget that
    // asks for it: each character goes to KeyDown as its own key would, and
    // once a key has opened an edit, the rest goes on into the edit.
    void AcceptComposedText();
    // From now on the list's cell editor takes no text from the system
    // clipboard: its clipboard keys go to CellClipboardKey alone, so its Copy
    // and Cut put none there either, and a middle click or a drop on it
    // brings nothing in.
    void KeepEditsOffSystemClipboard();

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

    // Sorts the rows by the text of a column (or by onCompareRows). An open
    // edit is committed first, to the row where it began.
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

    // The height at which the list shows exactly that many whole rows: the
    // heading and the frame take their share (no horizontal scroll bar).
    int heightForRows(int rows) const;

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
    TextEdit *ActiveCell() const;
    bool isEditing() const { return m_editRow >= 0; }
    // Ends an open edit, storing its text in the cell where it began; a grid
    // also ends the edit of its edit field.
    virtual void CommitEdit();

    // Raises onOpen once; the first show calls it.
    void raiseOpen();
    // Raises onClose once; called when the list's window has closed (a close
    // it accepted, never one it may still refuse).
    void raiseClose();

    // Drag start seam: when set, a row drag calls it instead of running a
    // QDrag (which does nothing without a window system).
    std::function<void(const ListDragItem &)> dragStarter;
    // What a drag of the item carries (a new object, for the drag to own):
    // its text, its picture, which row of this list it is and the holder's
    // private type.
    QMimeData *dragMimeData(const ListDragItem &item) const;
    // Whether a row drag of any list of the program is running: from its
    // start until the drag (or the seam) has returned. A drop heard
    // meanwhile is heard inside the drag's own event loop.
    static bool dragRunning() { return s_runningDrags > 0; }

    // Shows the context menu built for a request and answers the chosen
    // item; tests replace it, since a real pop-up would block. Empty shows
    // the menu.
    std::function<QAction *(QMenu *menu, const QPoint &globalPos)> ExecMenu;

protected:
    // The alignment and offset a cell's text is drawn with: the cell's own
    // stored values, or its column's where the cell has none.
    int effectiveCellAlignment(int row, int column) const;
    int effectiveCellAlignmentOffset(int row, int column) const;

    // A subclass that keeps a larger handler set hands it over here; the list
    // keeps that one set all its life.
    Listbox(QWidget *parent, std::unique_ptr<Handlers> handlerSet);

    // The hooks: each default raises the holder's handler of that name.
    virtual void onOpen();
    virtual void onClose();
    // The background of a cell: the list has filled it with its plain white
    // ground first. True: the hook painted the whole background and the list
    // adds nothing. False: the list adds its own, the highlight of a selected
    // row, over whatever the hook painted.
    virtual bool onCellBackgroundPaint(Graphics &, int, int) { return false; }
    // (x, y): where the list would draw the text, baseline y.
    virtual bool onCellTextPaint(Graphics &, int, int, int, int) { return false; }
    // (x, y) relative to the cell. False lets the list select the row, unless
    // the hook changed the rows: then the click ends there.
    virtual bool onCellClick(int row, int column, int x, int y);
    // From a click hook that answers True: the press may still start a drag
    // of the row when the pointer moves with the button down, as a press the
    // list selects with itself does.
    void letPressStartDrag(int row) { m_pressRow = row; }
    virtual bool onCellKeyDown(int row, int column, const QString &key);
    virtual bool onCellClipboardKey(int row, int column, QKeySequence::StandardKey command);
    virtual void onCellGotFocus(int row, int column);
    virtual void onCellLostFocus(int row, int column);
    virtual void onCellAction(int row, int column);
    virtual void onCellTextChange(int row, int column);
    virtual bool onKeyDown(const QString &key);
    virtual void onChange();
    virtual void onExpandRow(int row);
    virtual void onCollapseRow(int row);
    virtual bool onCompareRows(int row1, int row2, int column, int &result);
    virtual bool onConstructContextualMenu(QMenu *base, int x, int y);
    virtual bool onContextualMenuAction(QAction *item);
    virtual void onDoubleClick();
    virtual void onGotFocus();
    virtual void onLostFocus();
    // The mouse: (x, y) in the list's coordinates. Drag and up follow only a
    // press that the down hook answered True.
    virtual bool onMouseDown(int x, int y);
    virtual void onMouseDrag(int x, int y);
    virtual void onMouseUp(int x, int y);
    virtual bool onMouseWheel(int, int, int, int) { return false; }
    // A drag of a row begins; True lets it go with the item as filled in.
    virtual bool onDragRow(ListDragItem &item, int row);
    // A drag the list accepts is over it; True refuses it.
    virtual bool onDragOver(const QMimeData *data, int x, int y, int action);
    virtual void onDropObject(const QMimeData *data, int x, int y, int action);
    virtual void onDragEnded();
    virtual bool onHeaderPressed(int column);

    // Whether the space bar is held, as far as the list's key events tell.
    bool SpaceBarDown() const { return m_spaceDown; }

    // The list's own drawing, used when the hooks leave a cell to it.
    void paintSelectionHighlight(Graphics &g, int row);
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
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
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
    // Builds the context menu for a request at a point of the list, shows it
    // and raises the chosen item; false when the holder built none.
    bool runContextMenu(const QPoint &listPos, const QPoint &globalPos);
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
    // Whether a drag carries what the list takes: text after AcceptTextDrop,
    // or one of its own rows while EnableDragReorder is on.
    bool acceptsDrag(const QMimeData *data) const;
    int ownDraggedRow(const QMimeData *data) const; // -1: not a row of this list
    void raiseOnce(bool &raised, void (Listbox::*hook)());

    std::vector<RowData> m_rows;
    // Counts each change of which rows the list holds or of their order.
    quint64 m_rowsChanges = 0;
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
    bool m_enableDragReorder = false;
    bool m_acceptText = false;
    bool m_acceptComposed = false;
    bool m_editsOffSystemClipboard = false;

    int m_scrollRow = 0;
    int m_scrollX = 0;

    ListCellEditor *m_editor = nullptr;
    int m_editRow = -1;
    int m_editColumn = -1;
    QString m_editOriginal;
    bool m_endingEdit = false;

    bool m_opened = false;
    bool m_closed = false;
    WindowCloseWatch m_windowClose;
    bool m_mouseCaptured = false; // the down hook took the press
    int m_resizingColumn = -1;    // the list's own column resize
    int m_resizeStartX = 0;
    int m_pressRow = -1;
    QPoint m_pressPos;
    // The cell of the last left press, where an input method shows what it
    // composes; -1: none yet.
    int m_pressedCellRow = -1;
    int m_pressedCellColumn = -1;
    bool m_dragStarted = false;
    bool m_spaceDown = false;
    static inline int s_runningDrags = 0;
};
