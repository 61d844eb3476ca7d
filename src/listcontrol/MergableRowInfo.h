#pragma once

#include "listcontrol/MergedCells.h"
#include "listcontrol/RowInfo.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ListboxModule {

// The row record of a mergeable grid: besides the tree data it lists, once
// each, the merged blocks that cover cells of the row.
class MergableRowInfo : public RowInfo {
public:
    std::vector<std::shared_ptr<MergedCells>> MergedBlocks;

    ~MergableRowInfo() override = default;

    virtual void AppendBlock(const std::shared_ptr<MergedCells> &block);
    virtual void RemoveBlock(const std::shared_ptr<MergedCells> &block);
    virtual bool NodeMergedAcrossRows(int32_t row) const;
    virtual void UpdateForCollapsed(int32_t row, int32_t count);

    // Greatest LastRow of the listed blocks, -1 without blocks.
    int32_t LastRow() const;
    // Smallest TopRow of the listed blocks, -1 without blocks.
    int32_t TopRow() const;
    // LastRow - TopRow, without adding one.
    int32_t Rows() const { return LastRow() - TopRow(); }
};

} // namespace ListboxModule
