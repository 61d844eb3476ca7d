#pragma once

#include <cstdint>

namespace ListboxModule {

// The block that holds a cell, as a value: a plain cell answers itself as a
// one-by-one block.
struct CellInfo {
    int32_t TopRow = 0;
    int32_t LeftColumn = 0;
    int32_t Rows = 1;
    int32_t Columns = 1;
    bool Selected = false;
};

} // namespace ListboxModule
