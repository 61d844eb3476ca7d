#pragma once

namespace ListboxModule {

// A detached record of one cell's ten display attributes. A new record holds
// the list's default codes: 0 and False everywhere.
class CellStyle {
public:
    virtual ~CellStyle() = default;

    int Borderleft = 0;
    int BorderRight = 0;
    int BorderTop = 0;
    int BorderBottom = 0;
    int Alignment = 0;
    int AlignmentOffset = 0;
    int Type = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
};

} // namespace ListboxModule
