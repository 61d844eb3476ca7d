#pragma once

// The codes a list stores for its cells and columns. Their values are those
// of the label files and of every caller, so they never change.

// Cell and column type.
namespace CellTypeCode {
enum : int {
    Default = 0,  // the column's type applies
    Normal = 1,   // plain text
    CheckBox = 2, // a check box before the text
    Editable = 3, // a click opens the in-place editor (and every code above)
};
}

// Horizontal alignment of a cell's or a column's text.
namespace Align {
enum : int {
    Default = 0, // the column's alignment applies
    Left = 1,
    Centre = 2,
    Right = 3,
    Decimal = 4, // aligned on the decimal point
};
}

// Vertical alignment of a cell's text, as the text paint events pass it.
namespace VertAlign {
enum : int {
    Centre = 0,
    Top = 1,
    Middle = 2, // centred as well
    Bottom = 3,
};
}

// A cell edge's line, and the list's grid-line settings.
namespace BorderCode {
enum : int {
    Default = 0, // the list's grid lines apply
    None = 1,
    Dotted = 2,
    Thin = 3,
    Thick = 4,
    Double = 5,
};
}

// Check-box state of a cell.
namespace CheckState {
enum : int {
    Unchecked = 0,
    Checked = 1,
    Indeterminate = 2,
};
}
