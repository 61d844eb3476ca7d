#pragma once

#include "listcontrol/EventType.h"
#include "listcontrol/MergeableLB.h"
#include "platform/PlainTextField.h"
#include "platform/TextEdit.h"
#include "platform/WindowCloseWatch.h"

#include <QKeySequence>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>

class QAction;
class QMenu;

namespace ListboxModule {

class ListboxMergable;

// The text field a mergeable grid lays over a merged block (or a plain cell)
// to edit it in place. It stays a child of its list, so its position is in
// the list's coordinates; it talks to the list only through MergeableLB.
//
// It takes no text from the system clipboard: its clipboard keys
// (KeyCode::clipboardCommand) go to the list as a ClipboardKey event, so its
// Copy and Cut put none there either, and nothing else brings text in past
// the keys (a middle click, a drop, a paste).
class MergedLBEF : public PlainTextField, public TextEdit {
    Q_OBJECT
public:
    explicit MergedLBEF(ListboxMergable *list);
    ~MergedLBEF() override;

    // Details of the notification under way; empty or -1 otherwise.
    QString LastKey;
    QKeySequence::StandardKey ClipboardCommand = QKeySequence::UnknownKey;
    QPointer<QMenu> aMenuItem;      // the menu being built
    QPointer<QAction> aMenuAction;  // the item chosen
    int32_t XPos = -1;
    int32_t YPos = -1;

    // Anchor of the block being edited.
    int32_t Row = 0;
    int32_t column = 0;

    // The block's text when the edit began; Esc brings it back.
    QString OriginalText;

    // The list served, null before the field opens and after it closes.
    QPointer<ListboxMergable> LB;
    MergeableLB *P() const;

    // Single-line fields end the edit on Return; Option+Return inserts a line end.
    bool MultiLine() const override { return m_multiLine; }
    void setMultiLine(bool multiLine) override;
    bool ScrollBarVertical() const;
    void setScrollBarVertical(bool on);

    QWidget *widget() override { return this; }
    const QWidget *widget() const override { return this; }
    QString Text() const override { return toPlainText(); }
    void setText(const QString &text) override;
    int SelStart() const override;
    void setSelStart(int start) override;
    int SelLength() const override;
    void setSelLength(int length) override;
    QString SelText() const override;
    void setSelText(const QString &text) override;
    // Horizontal alignment code: 0 default, 1 left, 2 centre, 3 right.
    void setAlignmentCode(int32_t code);
    void SelectAll() { selectAll(); }
    // How far from the field's left and right sides the text lies, so that it
    // stays where the list painted it when the edit begins. A one-line field
    // also centres its line in its height, as the list does.
    void setTextInsets(int left, int right);
    // The band a one-line text is centred in, in the field's coordinates: the
    // block the field lies over, which reaches past the field where the
    // block's lines show. Without one the field's own height is the band.
    void setTextBand(int top, int height);

    // Registers with the list; runs once, also on first polish.
    void Open();

    // The holder's handlers, offered before the field's own handling (Close
    // last); True from a Boolean one means handled. The contract is the
    // lists' (platform/Listbox.h).
    struct Handlers {
        std::function<bool(QMenu *base, int32_t x, int32_t y)> ConstructContextualMenu;
        std::function<bool(QAction *item)> ContextualMenuAction;
        std::function<bool(const QString &key)> KeyDown;
        std::function<bool(QKeySequence::StandardKey command)> ClipboardKey;
        std::function<void()> Open;
        std::function<bool()> TextChange;
        std::function<void()> LostFocus;
        // The field's window closed; never raised from the field's destruction.
        std::function<void()> Close;
    };
    Handlers handlers;
    void clearHandlers() { handlers = Handlers(); }

    // Shows the menu built for a request and answers the chosen item; tests
    // replace it, since a real pop-up would block.
    std::function<QAction *(QMenu *menu, const QPoint &globalPos)> ExecMenu;

    virtual void Event_TextChange();
    virtual bool Event_KeyDown(const QString &key, bool optionKey);
    virtual bool Event_ClipboardKey(QKeySequence::StandardKey command);
    virtual void Event_LostFocus();
    virtual bool Event_ConstructContextualMenu(QMenu *base, int32_t x, int32_t y);
    virtual bool Event_ContextualMenuAction(QAction *item);
    virtual void Event_Open();
    virtual void Event_Close();

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    // The middle button's click pastes the X11 selection: the field ignores
    // that button.
    bool viewportEvent(QEvent *e) override;
    // Every paste and drop of the text edit ends here: the field takes none,
    // not even the text its base would let through.
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void placeText();

    bool m_multiLine = false;
    int m_insetLeft = 0;
    int m_insetRight = 0;
    int m_bandTop = 0;
    int m_bandHeight = -1;
    bool m_opened = false;
    bool m_closed = false;
    WindowCloseWatch m_windowClose;
    bool m_committing = false;
};

} // namespace ListboxModule
