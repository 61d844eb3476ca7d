#pragma once

#include <Qt>

#include <functional>

// Which of Command, Shift and Option are held. Command is the menu-shortcut
// key: Ctrl on Linux and Windows (Qt reports the Mac's Command key as Ctrl
// too); Option is Alt. Tests install a fake source
// (tests/support/ScopedKeyboardSource).
class KeyboardState {
public:
    using Source = std::function<Qt::KeyboardModifiers()>;

    static constexpr Qt::KeyboardModifier Command = Qt::ControlModifier;
    static constexpr Qt::KeyboardModifier Shift = Qt::ShiftModifier;
    static constexpr Qt::KeyboardModifier Option = Qt::AltModifier;

    // The keys as they were for the event being handled.
    static bool commandKey() { return eventModifiers().testFlag(Command); }
    static bool shiftKey() { return eventModifiers().testFlag(Shift); }
    static bool optionKey() { return eventModifiers().testFlag(Option); }
    // Whether any of these keys was held for the event being handled.
    static bool anyHeld(Qt::KeyboardModifiers keys) { return (eventModifiers() & keys) != Qt::NoModifier; }

    // The keys held right now, whatever event runs; the key-polling timers
    // read these.
    static bool asyncCommandKey() { return currentModifiers().testFlag(Command); }
    static bool asyncShiftKey() { return currentModifiers().testFlag(Shift); }
    static bool asyncOptionKey() { return currentModifiers().testFlag(Option); }

    // A replacement for both readings; an empty source restores the system's.
    // Returns the source it replaces, so that a scoped one can put it back.
    static Source setSource(Source source);

private:
    static Qt::KeyboardModifiers eventModifiers();
    static Qt::KeyboardModifiers currentModifiers();
    static inline Source s_source;
};
