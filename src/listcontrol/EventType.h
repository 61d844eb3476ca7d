#pragma once

#include <cstdint>

namespace ListboxModule {

// What an in-place edit field reports to its list.
enum class EventType : int32_t {
    KeyDown = 0,
    LostFocus = 1,
    TextChange = 2,
    ConstructContextualMenu = 3,
    ContextualMenuAction = 4,
    ClipboardKey = 5,
};

} // namespace ListboxModule
