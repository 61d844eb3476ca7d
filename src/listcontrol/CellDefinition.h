#pragma once

#include "listcontrol/CellStyle.h"
#include "core/ListTag.h"

#include <QString>

namespace ListboxModule {

// A cell's style with its text, tag and check-box state. Tag is the user's
// tag in a record read by CellDefinition(), the stored tag itself (wrapper
// included) in one read by CellFullDefinition().
class CellDefinition : public CellStyle {
public:
    QString Text;
    ListTag Tag;
    int State = 0; // check-box state: 0 unchecked, 1 checked, 2 indeterminate
};

} // namespace ListboxModule
