/*
 * Keeps a row's list of merged blocks free of duplicates and reads the blocks' own rectangles to
 * answer row questions; null entries are skipped throughout.
 */
#include "listcontrol/MergableRowInfo.h"

#include <algorithm>
#include <limits>

namespace ListboxModule {

void MergableRowInfo::AppendBlock(const std::shared_ptr<MergedCells> &block)
{
    if (std::find(MergedBlocks.begin(), MergedBlocks.end(), block) == MergedBlocks.end())
        MergedBlocks.push_back(block);
}

void MergableRowInfo::RemoveBlock(const std::shared_ptr<MergedCells> &block)
{
    auto it = std::find(MergedBlocks.begin(), MergedBlocks.end(), block);
    if (it != MergedBlocks.end())
        MergedBlocks.erase(it);
}

// True once any listed block spans two or more rows and does not end on row: a block with TopRow 4
// and Rows 3 ends on 6, so row 5 gives true and row 6 false.
bool MergableRowInfo::NodeMergedAcrossRows(int32_t row) const
{
    for (const auto &b : MergedBlocks)
        if (b && b->Rows >= 2 && b->LastRow() != row)
            return true;
    return false;
}

// Only blocks anchored exactly at row move up by count; the blocks are shared, so every row
// listing them sees the shift.
void MergableRowInfo::UpdateForCollapsed(int32_t row, int32_t count)
{
    for (const auto &b : MergedBlocks)
        if (b && b->TopRow == row)
            b->TopRow = row - count;
}

int32_t MergableRowInfo::LastRow() const
{
    int32_t last = -1;
    for (const auto &b : MergedBlocks)
        if (b)
            last = std::max(last, b->LastRow());
    return last;
}

int32_t MergableRowInfo::TopRow() const
{
    int32_t top = std::numeric_limits<int32_t>::max();
    for (const auto &b : MergedBlocks)
        if (b)
            top = std::min(top, b->TopRow);
    // The max sentinel survives only when no non-null block was seen.
    return top == std::numeric_limits<int32_t>::max() ? -1 : top;
}

} // namespace ListboxModule
