#pragma once

#include "core/ListTag.h"

namespace ListboxModule {

// The wrapper a styled list keeps as a cell's tag; Tag is the user's own.
// The merged blocks of the mergeable grid are ItemInfo objects too.
class ItemInfo : public TagObject {
public:
    ListTag Tag;
};

} // namespace ListboxModule
