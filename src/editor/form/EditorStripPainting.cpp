// The paint handlers of the label strips and the jack strips. Each strip
// hands its cells to the painter of its kind with the strip's number; the
// upper and the lower strips differ in nothing else.

#include "editor/form/ContainerControl1.h"
#include "editor/strips/JackStripPainter.h"
#include "editor/strips/LabelCellPainter.h"
#include "editor/form/PatchbayAreaControls.h"

bool PatchbayAreaControls::GridList_CellBackgroundPaint(Graphics &g, int row, int column, bool)
{
    return LabelCellPainter(*m_patchbayEditor, stripSide(1)).paint(g, row, column);
}

bool PatchbayAreaControls::GridList2_CellBackgroundPaint(Graphics &g, int row, int column, bool)
{
    return LabelCellPainter(*m_patchbayEditor, stripSide(2)).paint(g, row, column);
}

// Every row of a jack strip is drawn alike: the row is not looked at.
bool PatchbayAreaControls::GridListPatchPoints_CellBackgroundPaint(Graphics &g, int, int column)
{
    return JackStripPainter(*m_patchbayEditor, stripSide(1)).paintBackground(g, column);
}

bool PatchbayAreaControls::GridListPatchPoints_CellTextPaint(Graphics &g, int, int, int, int)
{
    return JackStripPainter::paintText(g);
}

bool PatchbayAreaControls::GridListPatchPoints2_CellBackgroundPaint(Graphics &g, int, int column)
{
    return JackStripPainter(*m_patchbayEditor, stripSide(2)).paintBackground(g, column);
}

bool PatchbayAreaControls::GridListPatchPoints2_CellTextPaint(Graphics &g, int, int, int, int)
{
    return JackStripPainter::paintText(g);
}
