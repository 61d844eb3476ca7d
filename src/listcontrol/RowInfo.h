#pragma once

#include "core/ListTag.h"

#include <QColor>

#include <cstdint>
#include <vector>

namespace ListboxModule {

// The wrapper a styled list keeps as a row's tag: the row's tree data, a
// stored row colour and the user's own row tag (Tag).
class RowInfo : public TagObject {
public:
    int Indent = 0;   // tree depth, 0 = top level
    int NodeType = 0; // 0 plain row, 1 folder, 2 a row of a merged block in a tree
    // One connection code per indent level: 0 line through the row, 1 line
    // from the top to the middle, 2 no line.
    std::vector<std::uint8_t> ConnectionList;
    bool HasChildren = false;
    bool IsLastChild = false;
    ListTag Tag;
    QColor RowColor = QColor(0, 0, 0);
    bool InhibitParentConnection = false;
};

} // namespace ListboxModule
