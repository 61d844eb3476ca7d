#pragma once

#include "platform/KeyboardState.h"

// For its lifetime, KeyboardState reads the given source (or a fixed set of
// held keys) instead of the system; the source it replaced is put back when
// it goes, also when a failed check leaves the test early.
class ScopedKeyboardSource {
public:
    explicit ScopedKeyboardSource(KeyboardState::Source source)
        : m_previous(KeyboardState::setSource(std::move(source)))
    {
    }
    explicit ScopedKeyboardSource(Qt::KeyboardModifiers held)
        : ScopedKeyboardSource(KeyboardState::Source([held] { return held; }))
    {
    }
    ~ScopedKeyboardSource() { KeyboardState::setSource(std::move(m_previous)); }
    ScopedKeyboardSource(const ScopedKeyboardSource &) = delete;
    ScopedKeyboardSource &operator=(const ScopedKeyboardSource &) = delete;

private:
    KeyboardState::Source m_previous;
};
