#pragma once

#include "editor/strips/StripSide.h"

class ContainerControl1;
class Graphics;
class QColor;
class QString;

namespace ListboxModule {
class ListboxMergable;
}

// Paints the background of one cell of a label strip, and keeps the toolbar
// in step with the current cell while it does.
//
// A cell is painted in layers: white, then the colour code of its column in
// the shown patchbay, then the selection colour where the strip holds the
// current cell or a multi-selection; the band under the two text rows stays
// white in the strip that holds the current cell. The colour last set in the
// drawing context is what the grid picks the text colour against.
//
// Every call also sets the Bold, Draw and Merge buttons from the strip's
// current cell, and the colour buttons when the current cell itself is
// painted. Painting reads the document and the editor's state; it writes
// neither, except that a current column beyond the typed Points value is
// reset to 0.
class LabelCellPainter {
public:
    LabelCellPainter(ContainerControl1 &editor, const StripSide &side);

    // The grid's cell-background event: true when the cell is painted, false
    // when the grid is to fill it with its own background.
    bool paint(Graphics &g, int row, int column);

private:
    void showCellState();
    bool inMultiSelection(int row, int column) const;
    static void fill(Graphics &g, const QColor &colour);

    ContainerControl1 &m_editor;
    StripSide m_side;
    ListboxModule::ListboxMergable *m_strip;
    int m_colourRow;
};
