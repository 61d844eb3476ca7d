#pragma once

#include <functional>

class QKeyEvent;
class QString;

// The state of the modifier keys, read from one replaceable source so that
// tests can hold keys down. Command is Ctrl on Linux, Option is Alt.
namespace Keyboard {

struct State {
    bool command = false;
    bool shift = false;
    bool option = false;
    bool space = false; // the space bar is held
};

bool CommandKey();
bool MenuShortcutKey(); // the menu-shortcut modifier: Command
bool ShiftKey();
bool OptionKey();
bool SpaceBarDown();

using Source = std::function<State()>;
// Replaces the source; an empty function restores the real keyboard.
void setSource(Source source);

// The key of a key press as a one-character text: the typed character, or
// a control code for the keys without one: Return 13, Enter 3, Tab 9,
// Backspace 8, Esc 27, Delete 127, Left 28, Right 29, Up 30, Down 31.
// Empty for a bare modifier.
QString keyText(const QKeyEvent &event);

} // namespace Keyboard
