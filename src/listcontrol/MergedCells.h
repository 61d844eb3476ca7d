#pragma once

#include "listcontrol/ItemInfo.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace ListboxModule {

// One merged block of a mergeable grid. The same object is the stored tag of
// every cell it covers, so moving or growing it once moves it everywhere.
class MergedCells : public ItemInfo {
public:
    int32_t Columns = 0;
    int32_t LeftColumn = -1;
    int32_t Rows = 0;
    int32_t TopRow = -1;
    bool isSelected = false;
    bool BeingEdited = false;
    int32_t FolderRowOffset = -1;

    // Asked by DeletOnUnmerge; set the flag to False to keep the block as the
    // cells' tag after it is dissolved.
    std::function<void(bool &deleteTags)> DeleteOnUnmerge;

    MergedCells() { Constructor(); }
    MergedCells(int32_t topRow, int32_t leftColumn, int32_t rows, int32_t columns)
    {
        Constructor(topRow, leftColumn, rows, columns);
    }
    ~MergedCells() override = default;

    // Gives an existing block its rectangle; no test on the values.
    virtual void Constructor(int32_t topRow, int32_t leftColumn, int32_t rows, int32_t columns);
    virtual bool MergeWithMerged(const ListTag &other, bool &contained);
    virtual bool DeletOnUnmerge();
    virtual bool ContainesRow(int32_t row) const;
    virtual void Constructor();

    int32_t LastColumn() const { return LeftColumn + Columns - 1; }
    int32_t LastRow() const { return TopRow + Rows - 1; }

    // The block a stored cell tag holds, or null for any other value.
    static std::shared_ptr<MergedCells> FromTag(const ListTag &tag) { return tag.as<MergedCells>(); }
};

} // namespace ListboxModule
