/*
 * Answers the modifier-key queries from one State. That State comes from a replaceable source
 * function or, when none is set, from the keyboard as Qt polls it at the moment of the call. Each
 * query reads a fresh State, so two calls in a row can disagree if keys change between them.
 * keyText turns a key press into the one-character text that key handlers compare.
 */
#include "platform/Keyboard.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QString>

namespace Keyboard {

namespace {

Source &source()
{
    // A function-local static, created on first use; setSource assigns into this same object.
    static Source current;
    return current;
}

State current()
{
    // A set source answers every field, space included. The polled keyboard never fills space, so
    // SpaceBarDown is false without a source.
    if (source())
        return source()();
    // Asks the system for the keys held now, not the state of the event being handled.
    const Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
    State s;
    s.command = m.testFlag(Qt::ControlModifier);
    s.shift = m.testFlag(Qt::ShiftModifier);
    s.option = m.testFlag(Qt::AltModifier);
    return s;
}

} // namespace

bool CommandKey() { return current().command; }
bool MenuShortcutKey() { return current().command; }
bool ShiftKey() { return current().shift; }
bool OptionKey() { return current().option; }
bool SpaceBarDown() { return current().space; }

// An empty function fails the test in current(), which brings back the polled keyboard.
void setSource(Source s) { source() = std::move(s); }

QString keyText(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Return: return QString(QChar(13));
    case Qt::Key_Enter: return QString(QChar(3));
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QString(QChar(9));
    case Qt::Key_Backspace: return QString(QChar(8));
    case Qt::Key_Escape: return QString(QChar(27));
    case Qt::Key_Delete: return QString(QChar(127));
    case Qt::Key_Left: return QString(QChar(28));
    case Qt::Key_Right: return QString(QChar(29));
    case Qt::Key_Up: return QString(QChar(30));
    case Qt::Key_Down: return QString(QChar(31));
    default: break;
    }
    const QString text = event.text();
    if (text.isEmpty())
        return {};
    // Text of several characters keeps only its first, e.g. "ab" gives "a".
    return text.left(1);
}

} // namespace Keyboard
