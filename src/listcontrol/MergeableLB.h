#pragma once

#include "listcontrol/EventType.h"

namespace ListboxModule {

class MergedLBEF;

// The only road from an in-place edit field to its list. The list keeps its
// implementations protected, so nothing else reaches them.
class MergeableLB {
public:
    virtual ~MergeableLB() = default;
    virtual bool EFEvent(EventType type, MergedLBEF *field) = 0;
    virtual void RegisterEF(MergedLBEF *field) = 0;
};

} // namespace ListboxModule
