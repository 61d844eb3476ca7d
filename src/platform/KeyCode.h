#pragma once

#include <QKeySequence>
#include <QString>

class QEvent;
class QKeyEvent;

// The program's key handlers take the key as one character of text, with the
// control keys as character codes. This is where a Qt key event becomes that
// text.
namespace KeyCode {

constexpr char16_t Home = 1;
constexpr char16_t KeypadEnter = 3;
constexpr char16_t End = 4;
constexpr char16_t Backspace = 8;
constexpr char16_t Tab = 9;
constexpr char16_t PageUp = 11;
constexpr char16_t PageDown = 12;
constexpr char16_t Return = 13;
constexpr char16_t Escape = 27;
constexpr char16_t Left = 28;
constexpr char16_t Right = 29;
constexpr char16_t Up = 30;
constexpr char16_t Down = 31;
constexpr char16_t Space = 32;
constexpr char16_t Delete = 127;

// Whether the key (as keyText gives it) is the one with this code, a
// control key's or a typed character's: the key is that one character. Every
// comparison of a key goes through here.
inline bool is(const QString &key, char16_t code)
{
    return key.size() == 1 && key.front().unicode() == code;
}

// Whether the key types one printable character: a letter, digit, mark,
// symbol or space of any script. Control keys' codes, line ends and text
// of more than one character are no typed character.
bool isTypedCharacter(const QString &key);

// The key as text: a control key's code, else the typed text. A letter typed
// with Command held is the letter itself, not the control character some
// systems send for it. A key with neither (a modifier alone, a function key)
// gives empty text.
QString keyText(const QKeyEvent &event);

// The clipboard command the key stands for by the platform's key bindings
// (Ctrl+C, Ctrl+Insert and the like): QKeySequence::Copy, Cut or Paste, else
// QKeySequence::UnknownKey.
QKeySequence::StandardKey clipboardCommand(const QKeyEvent &event);

// A press, release or double click of the middle button, which pastes the
// X11 selection into a text field.
bool isSelectionPasteClick(const QEvent &event);

} // namespace KeyCode
