#pragma once

#include "listcontrol/CellDefinition.h"
#include "listcontrol/CellStyle.h"
#include "listcontrol/ItemInfo.h"
#include "listcontrol/RowInfo.h"
#include "platform/Listbox.h"

#include "platform/ListSetting.h"

#include <QColor>

#include <functional>
#include <memory>
#include <vector>

namespace ListboxModule {

// The styled list control: a Listbox that paints every cell itself
// (background, selection colour, wrapped and aligned text, tree connector
// lines), keeps row and cell tags inside wrappers of its own (RowInfo,
// ItemInfo), reads and writes cell styles as records and over ranges, and can
// show a tree.
//
// Events. The list handles eight of the Listbox's hooks (background and text
// paint, expand row, open, key down, cell click, cell lost focus, cell key
// down) and raises its own Event_...() hook of the same name from inside its
// handling. A subclass overrides the Event_ hooks; the holder sets the
// handlers of the same names (the contract is in platform/Listbox.h). An
// Event_ hook that nobody answers counts as not handled: False, or a null
// object.
//
// Tags. Row and cell tags are ListTag values; the wrappers are shared
// TagObjects (std::shared_ptr), so one merged block can be the tag of many
// cells. RowTag()/CellTag() see the user's value inside a wrapper,
// RealRowTag()/RealCellTag() what is stored.
//
// Colours: a colour whose red, green and blue are all 0 counts as "not set" in
// BackColor and AltBackColor.
class ListboxClass : public Listbox {
    Q_OBJECT
public:
    explicit ListboxClass(QWidget *parent = nullptr);
    // A list that starts with one row (a folder in a hierarchical list).
    explicit ListboxClass(const QString &text, QWidget *parent = nullptr);
    ~ListboxClass() override;

    // --- Properties -------------------------------------------------------------
    // The list counts as active for painting: its window is active, it is
    // enabled, and it has the focus or CustomEdit is set.
    bool IsActive() const;

    // Colour and line settings: each repaints the list when it changes.
    ListSetting<QColor> BackColor{this, QColor(0, 0, 0)};
    ListSetting<QColor> AltBackColor{this, QColor(0, 0, 0)};
    ListSetting<bool> DrawNodeLines{this, true};
    ListSetting<QColor> NodeLineColor{this, QColor(0xA2, 0xA2, 0xA2)};
    ListSetting<bool> WrapByDefault{this, true};
    bool ChildrenTakeParentColor = false; // stored only

    // The holder's handlers: the platform list's, and the events this class
    // adds. The paint events carry the row's selection too, as the grid's do,
    // so one handler serves a styled list and a grid alike.
    struct Handlers : Listbox::Handlers {
        void clear() override { *this = Handlers(); }
        std::function<bool(Graphics &g, int row, int column, bool selected)> CellBackgroundPaint;
        std::function<bool(Graphics &g, int row, int column, int x, int y, bool selected, int &VertAlign,
                           int &VertOffset, int &LineSpacing)>
            CellTextPaint;
        std::function<std::shared_ptr<RowInfo>(int row)> MakeRowTag;
        std::function<std::shared_ptr<ItemInfo>(int row, int column)> MakeCellTag;
    };
    Handlers &handlers; // the platform list's set, as this class's

    // --- Tags -----------------------------------------------------------------------
    ListTag RowTag(int row) const override;
    void setRowTag(int row, const ListTag &value) override;
    ListTag CellTag(int row, int column) const override;
    void setCellTag(int row, int column, const ListTag &value) override;
    virtual QColor RowColor(int row) const;
    virtual void setRowColor(int row, const QColor &value);

    // --- Cell styles ------------------------------------------------------------------
    // Range setters: a negative row or column means every row or column.
    void setCellAlignment(int row, int column, int alignment) override;
    void setCellAlignmentOffset(int row, int column, int offset) override;
    void setCellBold(int row, int column, bool on) override;
    void setCellItalic(int row, int column, bool on) override;
    void setCellUnderline(int row, int column, bool on) override;
    // Border setters over a rectangle: a negative row or column means every
    // row or column (the count is then ignored), a negative count up to the
    // last one, a count of 0 nothing. The Listbox's one-cell setters stay.
    using Listbox::setCellBorderBottom;
    using Listbox::setCellBorderLeft;
    using Listbox::setCellBorderRight;
    using Listbox::setCellBorderTop;
    virtual void setCellBorderBottom(int row, int column, int rows, int columns, int code);
    virtual void setCellBorderLeft(int row, int column, int rows, int columns, int code);
    virtual void setCellBorderRight(int row, int column, int rows, int columns, int code);
    virtual void setCellBorderTop(int row, int column, int rows, int columns, int code);

    // Records. Only -1 means every row or column in the record setters.
    virtual ListboxModule::CellStyle CellStyle(int row, int column) const;
    virtual void setCellStyle(int row, int column, const ListboxModule::CellStyle &style);
    virtual ListboxModule::CellDefinition CellDefinition(int row, int column) const;
    virtual void setCellDefinition(int row, int column, const ListboxModule::CellDefinition &value);

    // --- Rows and tree --------------------------------------------------------------
    void AddRow(const QStringList &texts) override;
    // The texts as separate arguments, one per column.
    template <class... More>
    void AddRow(const QString &first, const More &...more)
    {
        AddRow(QStringList{first, QString(more)...});
    }
    void AddFolder(const QString &text) override;
    void InsertRow(int row, const QString &text, int indent = 0) override;
    void InsertFolder(int row, const QString &text, int indent = 0) override;
    int RowDepth(int row) const override;
    bool RowIsFolder(int row) const override;
    void setRowIsFolder(int row, bool folder) override;
    // Marks a row added during an expansion as not connected to its parent.
    virtual void InhibitConnector(int row);
    virtual void ExpandFully(int row); // a negative row: every row
    virtual void CollapseAll();

    // --- Colours ------------------------------------------------------------------------
    virtual QColor BackgroundColor(int row, bool selected, bool active) const;
    // The selection colour of a focused (active) or unfocused list; the plain
    // background when not selected.
    static QColor BackgroundColor(bool selected, bool active);
    // Black or near-white (&cFFFFFE), whichever reads on the background.
    static QColor ContrastingColor(const QColor &color);

protected:
    // For a subclass with a larger handler set.
    ListboxClass(QWidget *parent, std::unique_ptr<Handlers> handlerSet);

    // --- Events -----------------------------------------------------------------------
    virtual bool Event_CellBackgroundPaint(Graphics &g, int row, int column);
    virtual bool Event_CellTextPaint(Graphics &g, int row, int column, int x, int y, int &VertAlign, int &VertOffset,
                                     int &LineSpacing);
    virtual std::shared_ptr<RowInfo> Event_MakeRowTag(int row);
    virtual std::shared_ptr<ItemInfo> Event_MakeCellTag(int row, int column);
    virtual void Event_ExpandRow(int row);
    virtual void Event_Open();
    virtual bool Event_KeyDown(const QString &key);
    // Declared for subclasses to answer; the list never raises it.
    virtual bool Event_SupressTextPaint(int row, int column);
    virtual bool Event_CellClick(int row, int column, int x, int y);
    virtual void Event_CellLostFocus(int row, int column);
    virtual bool Event_CellKeyDown(int row, int column, const QString &key);

    // --- The Listbox hooks this class handles -------------------------------------------
    bool onCellBackgroundPaint(Graphics &g, int row, int column) final;
    bool onCellTextPaint(Graphics &g, int row, int column, int x, int y) final;
    void onExpandRow(int row) final;
    void onOpen() final;
    bool onKeyDown(const QString &key) final;
    bool onCellClick(int row, int column, int x, int y) final;
    void onCellLostFocus(int row, int column) final;
    bool onCellKeyDown(int row, int column, const QString &key) final;

    // --- Operations for subclasses ------------------------------------------------------
    virtual int TextXOffset(int row, int column) const;
    virtual ListTag RealCellTag(int row, int column) const; // Nil for a row at or past ListCount
    virtual ListTag RealRowTag(int row) const;
    virtual void setRealRowTag(int row, const ListTag &value);
    virtual void setRealCellTag(int row, int column, const ListTag &value);
    virtual std::shared_ptr<RowInfo> GetAssignRowTagSubclass(int row);
    virtual std::shared_ptr<ItemInfo> NewCellTagSubclass();
    virtual void DrawHierLines(Graphics &g, int row);
    virtual void RealInsertFolder(int row, const QString &text, int indent);
    virtual void RealInsertRow(int row, const QString &text, int indent);
    virtual std::shared_ptr<ItemInfo> GetAssignCellTagSubclass(int row, int column);
    virtual std::shared_ptr<RowInfo> NewRowTagSubclass();
    virtual void RealAddRow(const QString &text);
    virtual bool HierarchicalKeyDownHandler(const QString &key, int row);
    // The complete stored state of a cell, its tag object included.
    virtual ListboxModule::CellDefinition CellFullDefinition(int row, int column) const;
    virtual void setCellFullDefinition(int row, int column, const ListboxModule::CellDefinition &value);

    static QColor ListBackgroundColor();
    static int HierDisclosureMidX(int level);
    // The exception with its message and error number set, ready to throw.
    template <class E>
    static E Error(E e, const QString &message, int number)
    {
        e.setMessage(message);
        e.setErrorNumber(number);
        return e;
    }
    // The lists raise every exception with error number 0.
    template <class E>
    static E Error(const QString &message)
    {
        return Error(E(), message, 0);
    }
    // Lays out and draws a cell's text inside Width x Height (see the .cpp).
    static void PaintText(Graphics &g, QString Text, int Width, int Height, int VertAlign, int HorizAlign,
                          int LineSpacing, int HorizOffset, int VertOffset, int EOLPosition);
    static int WinVersion() { return 1; }

    // The RowInfo stored for a row, null when the row has none.
    std::shared_ptr<RowInfo> rowInfo(int row) const;

    bool CustomEdit = false;
    QColor TmpBkgColor = QColor(0, 0, 0);
    std::vector<std::shared_ptr<RowInfo>> ParentStack;
    bool SupressTextPaint = false; // one-shot: the next text paint draws nothing

private:
    void setChildConnections(RowInfo &info, const RowInfo &parent);
    void addFolderRow(const QString &text, bool connect);

    // Rows or columns first .. last of a range; none when last < first.
    struct Span {
        int first;
        int last;
    };
    // A negative index means all of the total (the count is then ignored), a
    // negative count up to the last one.
    static Span span(int index, int count, int total);
    static Span recordSpan(int index, int total);
    // Visits the cells of a range row by row, each row left to right.
    template <class Write>
    void forEachCell(Span rows, Span columns, Write write);
    template <class Write>
    void forRange(int row, int column, Write write);
    template <class Write>
    void forRectangle(int row, int column, int rows, int columns, Write write);

    // The ten style attributes: through the list's own getters (a subclass
    // redirects them), or as the platform stores them.
    // A definition's check-box state comes between the borders and the type,
    // in reading and in writing: state, when given, is read or written there.
    void readStyle(ListboxModule::CellStyle &s, int row, int column, int *state = nullptr) const;
    void readStoredStyle(ListboxModule::CellStyle &s, int row, int column, int *state = nullptr) const;
    void writeStoredStyle(int row, int column, const ListboxModule::CellStyle &s, const int *state = nullptr);

    bool ExpandAll = false;
};

} // namespace ListboxModule
