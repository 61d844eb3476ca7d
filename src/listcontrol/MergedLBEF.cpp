#include "listcontrol/MergedLBEF.h"

#include "listcontrol/ListboxMergable.h"
#include "core/Exceptions.h"
#include "platform/KeyCode.h"
#include "platform/TextPlacement.h"
#include "core/LineEndings.h"
#include "core/UnhandledException.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextOption>

#include <algorithm>

namespace ListboxModule {

namespace {

const QString &tabText()
{
    static const QString tab = QString(QChar(KeyCode::Tab));
    return tab;
}

} // namespace

MergedLBEF::MergedLBEF(ListboxMergable *list) : PlainTextField(list)
{
    setLineWrapMode(PlainTextField::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setTabChangesFocus(false);
    document()->setDocumentMargin(1);
    // The margins that place the text show the field's own colour too.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    connect(this, &PlainTextField::textChanged, this, [this] {
        guardEvent([this] { Event_TextChange(); });
    });
    // A field made for a list already on screen opens at once; one made
    // before opens with its list.
    if (list && list->isVisible())
        guardEvent([this] { Open(); });
}

MergedLBEF::~MergedLBEF()
{
    // The holder may be gone already: the field closes without telling it.
    clearHandlers();
    if (!m_closed)
        guardEvent([this] { Event_Close(); });
}

MergeableLB *MergedLBEF::P() const
{
    if (!LB)
        throw NilObjectException();
    return LB.data();
}

void MergedLBEF::setMultiLine(bool multiLine)
{
    m_multiLine = multiLine;
    setLineWrapMode(multiLine ? PlainTextField::WidgetWidth : PlainTextField::NoWrap);
    placeText();
}

bool MergedLBEF::ScrollBarVertical() const
{
    return verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
}

void MergedLBEF::setScrollBarVertical(bool on)
{
    setVerticalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void MergedLBEF::setText(const QString &text)
{
    setPlainText(text);
}

int MergedLBEF::SelStart() const { return textCursor().selectionStart(); }

void MergedLBEF::setSelStart(int start)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(qBound(0, start, int(toPlainText().size())));
    setTextCursor(cursor);
}

int MergedLBEF::SelLength() const { return textCursor().selectionEnd() - textCursor().selectionStart(); }

void MergedLBEF::setSelLength(int length)
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    cursor.setPosition(start);
    cursor.setPosition(qBound(start, start + length, int(toPlainText().size())), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

QString MergedLBEF::SelText() const
{
    // A line end selected inside the text reads as a line end, not U+2029.
    return textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

void MergedLBEF::setSelText(const QString &text) { insertPlainText(text); }

void MergedLBEF::setAlignmentCode(int32_t code)
{
    Qt::Alignment a = Qt::AlignLeft;
    if (code == Align::Centre)
        a = Qt::AlignHCenter;
    else if (code == Align::Right)
        a = Qt::AlignRight;
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(a);
    document()->setDefaultTextOption(option);
    // Blocks already laid out keep their format; give them the new one too.
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(a);
    cursor.mergeBlockFormat(format);
}

void MergedLBEF::setTextInsets(int left, int right)
{
    m_insetLeft = left;
    m_insetRight = right;
    placeText();
}

void MergedLBEF::setTextBand(int top, int height)
{
    m_bandTop = top;
    m_bandHeight = height;
    placeText();
}

// A one-line text sits on the baseline the list paints it on, so that it
// does not move when the field opens over it.
void MergedLBEF::placeText()
{
    const int margin = int(document()->documentMargin());
    int top = 0;
    if (!m_multiLine) {
        const TextPlacement::LineMetrics line = TextPlacement::lineMetrics(font());
        const int band = m_bandHeight >= 0 ? m_bandHeight : height();
        const int baseline = m_bandTop + *TextPlacement::lineBaseline(VertAlign::Centre, band, line.height, line.ascent);
        // The layout puts its first baseline the margin and the font's
        // ascent below the viewport's top.
        top = std::max(0, baseline - margin - qRound(QFontMetricsF(font()).ascent()));
    }
    setViewportMargins(std::max(0, m_insetLeft - margin), top, std::max(0, m_insetRight - margin), 0);
}

void MergedLBEF::resizeEvent(QResizeEvent *e)
{
    PlainTextField::resizeEvent(e);
    placeText();
}

void MergedLBEF::changeEvent(QEvent *e)
{
    PlainTextField::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        placeText();
}

void MergedLBEF::Open()
{
    if (m_opened)
        return;
    m_opened = true;
    Event_Open();
}

void MergedLBEF::Event_Open()
{
    if (handlers.Open)
        handlers.Open();
    LB = qobject_cast<ListboxMergable *>(parentWidget());
    // The field closes with its window, as its list does: once the window has
    // accepted its close.
    if (QWidget *w = window(); w && w != this)
        w->installEventFilter(this);
    P()->RegisterEF(this);
    setVisible(false);
    setEnabled(false);
}

void MergedLBEF::Event_Close()
{
    m_closed = true;
    OriginalText.clear();
    LB = nullptr;
    if (handlers.Close)
        handlers.Close();
}

void MergedLBEF::Event_TextChange()
{
    if (handlers.TextChange && handlers.TextChange())
        return;
    if (LB)
        P()->EFEvent(EventType::TextChange, this);
}

bool MergedLBEF::Event_KeyDown(const QString &key, bool optionKey)
{
    if (handlers.KeyDown && handlers.KeyDown(key))
        return true;
    const bool returnKey = KeyCode::is(key, KeyCode::Return);
    const bool tabKey = KeyCode::is(key, KeyCode::Tab);
    if (!KeyCode::is(key, KeyCode::Escape)) {
        if (m_multiLine) {
            if (returnKey && !optionKey) {
                insertPlainText(LineEndings::EndOfLine());
                return true;
            }
            if (tabKey && optionKey) {
                insertPlainText(tabText());
                return true;
            }
        } else if (optionKey && (returnKey || tabKey)) {
            insertPlainText(returnKey ? LineEndings::EndOfLine() : tabText());
            return true;
        }
    } else {
        setPlainText(OriginalText);
    }
    LastKey = key;
    const auto clear = qScopeGuard([this] { LastKey.clear(); });
    return P()->EFEvent(EventType::KeyDown, this);
}

bool MergedLBEF::Event_ClipboardKey(QKeySequence::StandardKey command)
{
    if (handlers.ClipboardKey && handlers.ClipboardKey(command))
        return true;
    ClipboardCommand = command;
    const auto clear = qScopeGuard([this] { ClipboardCommand = QKeySequence::UnknownKey; });
    return P()->EFEvent(EventType::ClipboardKey, this);
}

void MergedLBEF::Event_LostFocus()
{
    if (m_committing)
        return;
    const QScopedValueRollback committing(m_committing, true);
    if (handlers.LostFocus)
        handlers.LostFocus();
    setEnabled(false);
    setVisible(false);
    move(-30000, y());
    P()->EFEvent(EventType::LostFocus, this);
    OriginalText.clear();
}

bool MergedLBEF::Event_ConstructContextualMenu(QMenu *base, int32_t x, int32_t y)
{
    if (handlers.ConstructContextualMenu && handlers.ConstructContextualMenu(base, x, y))
        return true;
    aMenuItem = base;
    // The field lives in the list's coordinates, so its own position converts.
    XPos = x + this->x();
    YPos = y + this->y();
    const auto clear = qScopeGuard([this] {
        aMenuItem = nullptr;
        XPos = -1;
        YPos = -1;
    });
    return P()->EFEvent(EventType::ConstructContextualMenu, this);
}

bool MergedLBEF::Event_ContextualMenuAction(QAction *item)
{
    if (handlers.ContextualMenuAction && handlers.ContextualMenuAction(item))
        return true;
    aMenuAction = item;
    const auto clear = qScopeGuard([this] { aMenuAction = nullptr; });
    return P()->EFEvent(EventType::ContextualMenuAction, this);
}

bool MergedLBEF::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == window() && m_windowClose.closedBy(*e) && !m_closed)
        guardEvent([this] { Event_Close(); });
    return PlainTextField::eventFilter(watched, e);
}

bool MergedLBEF::event(QEvent *e)
{
    if (e->type() == QEvent::Polish && !m_opened) {
        guardEvent([this] { Open(); });
    } else if (e->type() == QEvent::ShortcutOverride) {
        // Esc, Return and Tab belong to the edit, never to a window shortcut.
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Escape || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter
            || k->key() == Qt::Key_Tab) {
            e->accept();
            return true;
        }
    }
    return PlainTextField::event(e);
}

void MergedLBEF::keyPressEvent(QKeyEvent *e)
{
    // Never the text edit's own copy, cut or paste, which use the system
    // clipboard.
    if (const QKeySequence::StandardKey command = KeyCode::clipboardCommand(*e); command != QKeySequence::UnknownKey) {
        guardEvent([&] { Event_ClipboardKey(command); });
        e->accept();
        return;
    }
    const QString key = KeyCode::keyText(*e);
    bool consumed = false;
    if (!key.isEmpty()) {
        const bool option = e->modifiers().testFlag(Qt::AltModifier);
        consumed = true; // a key whose handling failed is not typed as well
        guardEvent([&] { consumed = Event_KeyDown(key, option); });
    }
    if (consumed) {
        e->accept();
        return;
    }
    const int k = e->key();
    if (k == Qt::Key_Escape || k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab) {
        // Not typed into a one-line label, and never passed on to the list.
        e->accept();
        return;
    }
    PlainTextField::keyPressEvent(e);
}

void MergedLBEF::focusOutEvent(QFocusEvent *e)
{
    PlainTextField::focusOutEvent(e);
    // A pop-up menu or another window taking the focus is no end of the edit.
    if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (!isVisible())
        return;
    guardEvent([this] { Event_LostFocus(); });
}

bool MergedLBEF::viewportEvent(QEvent *e)
{
    if (KeyCode::isSelectionPasteClick(*e)) {
        e->accept();
        return true;
    }
    return PlainTextField::viewportEvent(e);
}

bool MergedLBEF::canInsertFromMimeData(const QMimeData *) const { return false; }

void MergedLBEF::insertFromMimeData(const QMimeData *) {}

void MergedLBEF::contextMenuEvent(QContextMenuEvent *e)
{
    guardEvent([&] {
        QMenu menu;
        if (!Event_ConstructContextualMenu(&menu, e->pos().x(), e->pos().y()) || menu.isEmpty())
            return;
        QAction *chosen = ExecMenu ? ExecMenu(&menu, e->globalPos()) : menu.exec(e->globalPos());
        if (chosen)
            Event_ContextualMenuAction(chosen);
    });
    e->accept();
}

} // namespace ListboxModule
