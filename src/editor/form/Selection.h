#pragma once

#include <algorithm>

// The selection in the strip GridSelected names, as the debug panel's state
// (DebugPanelState) holds it, each number held inside the strip: the anchor
// cell (the last plain click) and, after a Shift-click, the end of a
// multi-selection.
struct Selection {
    // Whether a click has set an anchor; without one, anchorRow and
    // anchorColumn are 0.
    bool hasAnchor = false;
    int anchorRow = 0;
    int anchorColumn = 0;
    // Whether a Shift-click has set an end; without one, endRow and
    // endColumn are 0.
    bool hasEnd = false;
    int endRow = 0;
    int endColumn = 0;
    // The text rows a multi-selection covers (RowsSelected): 1 the anchor's
    // row alone, 2 both rows, 0 before the first multi-selection.
    int rows = 0;
    // Whether every field held a number inside the strip. The debug panel
    // can type any; the numbers above are held inside it all the same.
    bool inStrip = true;

    // The columns a multi-selection holds, from the anchor to the end: none
    // when the end lies left of the anchor.
    int columns() const { return std::max(0, endColumn - anchorColumn + 1); }
    // Whether the anchor and the end lie in different text rows.
    bool crossesRows() const { return endRow != anchorRow; }
    // The rows a Shift-click selects (what RowsSelected becomes): both when
    // the rows differ, and also when the anchor or the end is missing.
    int rowsToSelect() const { return hasAnchor != hasEnd || crossesRows() ? 2 : 1; }
};
