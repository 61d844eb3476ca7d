#include "KeyCode.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace KeyCode {

namespace {

QString code(char16_t c) { return QString(QChar(c)); }

} // namespace

bool isTypedCharacter(const QString &key)
{
    // One code point: a character beyond the 16-bit range comes as a
    // surrogate pair. A lone surrogate is no character (and not printable).
    char32_t point = 0;
    if (key.size() == 1)
        point = key.front().unicode();
    else if (key.size() == 2 && key.front().isHighSurrogate() && key.back().isLowSurrogate())
        point = QChar::surrogateToUcs4(key.front(), key.back());
    else
        return false;
    // A line end would split the label's row.
    const QChar::Category category = QChar::category(point);
    if (category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
        return false;
    return QChar::isPrint(point);
}

QString keyText(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Return:
        return code(Return);
    case Qt::Key_Enter:
        return code(KeypadEnter);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return code(Tab);
    case Qt::Key_Backspace:
        return code(Backspace);
    case Qt::Key_Delete:
        return code(Delete);
    case Qt::Key_Escape:
        return code(Escape);
    case Qt::Key_Left:
        return code(Left);
    case Qt::Key_Right:
        return code(Right);
    case Qt::Key_Up:
        return code(Up);
    case Qt::Key_Down:
        return code(Down);
    case Qt::Key_Home:
        return code(Home);
    case Qt::Key_End:
        return code(End);
    case Qt::Key_PageUp:
        return code(PageUp);
    case Qt::Key_PageDown:
        return code(PageDown);
    default:
        break;
    }

    const QString text = event.text();
    const bool controlCharacter = text.size() == 1 && text.at(0).unicode() < 0x20;
    if (!text.isEmpty() && !controlCharacter)
        return text;

    // With Command held X11 sends control characters ("\x01" for A), and
    // other systems may send no text at all: name the key itself.
    const int key = event.key();
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) {
        QChar c(key);
        if (c.isLetter() && !event.modifiers().testFlag(Qt::ShiftModifier))
            c = c.toLower();
        return QString(c);
    }
    return {};
}

QKeySequence::StandardKey clipboardCommand(const QKeyEvent &event)
{
    for (const QKeySequence::StandardKey command : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste}) {
        if (event.matches(command))
            return command;
    }
    return QKeySequence::UnknownKey;
}

bool isSelectionPasteClick(const QEvent &event)
{
    const QEvent::Type type = event.type();
    return (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
            || type == QEvent::MouseButtonDblClick)
        && static_cast<const QMouseEvent &>(event).button() == Qt::MiddleButton;
}

} // namespace KeyCode
