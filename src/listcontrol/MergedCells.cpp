/*
 * Sets up a merged block's rectangle and flags, grows one block to cover another, and asks the
 * holder whether dissolving a block removes it as the cells' tag. MergeWithMerged writes the
 * joined rectangle into both blocks, so afterwards the two objects agree.
 */
#include "listcontrol/MergedCells.h"

#include <algorithm>

namespace ListboxModule {

void MergedCells::Constructor()
{
    BeingEdited = false;
}

void MergedCells::Constructor(int32_t topRow, int32_t leftColumn, int32_t rows, int32_t columns)
{
    TopRow = topRow;
    LeftColumn = leftColumn;
    Rows = rows;
    Columns = columns;
}

bool MergedCells::MergeWithMerged(const ListTag &other, bool &contained)
{
    const std::shared_ptr<MergedCells> o = FromTag(other);
    if (!o || o.get() == this)
        return false;
    contained = false;
    // 64-bit edges: a damaged rectangle must not wrap around.
    const int64_t sLeft = LeftColumn, sTop = TopRow;
    const int64_t sLastColumn = sLeft + Columns - 1;
    const int64_t sLastRow = sTop + Rows - 1;
    const int64_t oLeft = o->LeftColumn, oTop = o->TopRow;
    const int64_t oLastColumn = oLeft + o->Columns - 1;
    const int64_t oLastRow = oTop + o->Rows - 1;
    // Separate when one ends before the other begins on either axis; adjacent blocks, such as
    // columns 0..2 and 3..5, do not merge.
    if (sLastColumn < oLeft || sLastRow < oTop || oLastColumn < sLeft || oLastRow < sTop)
        return false;
    // When other lies wholly inside, self is left as it was and true still reports a merge.
    contained = oLeft >= sLeft && oLastColumn <= sLastColumn && oTop >= sTop && oLastRow <= sLastRow;
    if (contained)
        return true;
    // Bounding box of both: rows 2..4 (Top 2, Rows 3) with rows 3..6 (Top 3, Rows 4) give Top 2,
    // Rows 5.
    LeftColumn = static_cast<int32_t>(std::min(sLeft, oLeft));
    TopRow = static_cast<int32_t>(std::min(sTop, oTop));
    Rows = static_cast<int32_t>(std::max(sLastRow, oLastRow) - TopRow + 1);
    Columns = static_cast<int32_t>(std::max(sLastColumn, oLastColumn) - LeftColumn + 1);
    o->TopRow = TopRow;
    o->Rows = Rows;
    o->LeftColumn = LeftColumn;
    o->Columns = Columns;
    return true;
}

bool MergedCells::DeletOnUnmerge()
{
    // Without a handler the block is always dropped.
    bool deleteTags = true;
    if (DeleteOnUnmerge)
        DeleteOnUnmerge(deleteTags);
    return deleteTags;
}

bool MergedCells::ContainesRow(int32_t row) const
{
    // Rows 0 contains no row, since the upper bound is TopRow - 1.
    return TopRow <= row && int64_t(row) <= int64_t(TopRow) + Rows - 1;
}

} // namespace ListboxModule
