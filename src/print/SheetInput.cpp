/*
 * Copies what the label sheet is drawn from out of the editor in one pass, so the renderer works
 * from fixed values; only the cell reader still reads the editor's value grid when it is called.
 */
#include "print/SheetInput.h"

#include "core/TextNumber.h"
#include "editor/form/ContainerControl1.h"
#include "project/PatchbayBlock.h"

SheetInput SheetInput::fromEditor(const ContainerControl1 &editor)
{
    SheetInput input;
    const StripSpacing spacing = editor.spacing();
    input.width = spacing.widthNumber();
    input.height = spacing.heightNumber();
    input.points = spacing.pointsNumber();
    input.groupSpacing = spacing.groupSpacingNumber();
    input.clientName = editor.clientName();
    // The patchbay whose block is printed, not whatever the pop-up shows:
    // choosing an entry there does not recall it.
    input.patchbayNumber = editor.CurrentValueRows / PatchbayBlock::RowsPerBay + 1;
    const ShownFont font = editor.shownFont();
    input.fontName = font.name;
    // The font size is held as text and is turned into a number here.
    input.fontSize = TextNumber::toNumber(font.size);
    input.tweakTop = editor.PrintTweakTop;
    input.tweakBottom = editor.PrintTweakBottom;
    input.firstRow = editor.CurrentValueRows;
    const ValueGrid &grid = editor.valueGrid();
    input.cell = [&grid](int row, int column) { return grid.Cell(row, column); };
    return input;
}
