#pragma once

#include <cstdint>

namespace ListboxModule {

// Which in-place editor of a mergeable grid is open.
enum class EditStatus : int32_t {
    NotEditing = 0,
    ListEditor = 1,  // the platform list's own cell editor
    BlockEditor = 2, // the edit field over a merged block
    CellEditor = 3,  // the edit field over a plain cell
};

} // namespace ListboxModule
