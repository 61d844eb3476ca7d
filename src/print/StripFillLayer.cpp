/*
 * Paints the colour fills of one strip piece column by column through the shared cursor. A first
 * piece fills from column 0 through the group space and two more columns; a second piece sets only
 * the cursor's x and fills on from the column the cursor already holds.
 */
#include "print/StripFillLayer.h"

#include "editor/strips/LabelColours.h"
#include "platform/Graphics.h"
#include "print/SheetGeometry.h"
#include "print/SheetInput.h"
#include "project/LabelGeometry.h"
#include "project/PatchbayBlock.h"

namespace StripFillLayer {

namespace {

void fillColumn(const SheetContext &sheet, const StripPiece &piece, LayerCursor &cursor, double width)
{
    const int column = cursor.column;
    if (SheetGeometry::isGridColumn(column)) {
        // The colour is read from the upper text row's block row only; a code that codeOf does not
        // recognise draws nothing.
        const std::optional<int> code = LabelColours::codeOf(
            sheet.input.blockCell(piece.blockRow(PatchbayBlock::ColourCode, 0), column));
        // White (code 0) leaves the paper as it is.
        if (code && *code != 0) {
            using LabelGeometry::whole;
            sheet.g.setForeColor(*LabelColours::colour(*code));
            sheet.g.FillRect(whole(cursor.x), whole(double(piece.rows.top) - 2), whole(width + 1),
                             whole(sheet.geometry.stripHeight + 5));
        }
    }
    cursor.advance(width);
}

} // namespace

void draw(const SheetContext &sheet, const StripPiece &piece, LayerCursor &cursor)
{
    const SheetGeometry &geometry = sheet.geometry;
    const double points = sheet.input.points;
    cursor.x = geometry.firstColumnLeft();
    if (piece.first) {
        cursor.column = 0;
        // With P = 24 this fills columns 0 to 11, leaving column 12 to be filled at the group
        // width on the next line.
        while (cursor.column <= points / 2 - 1 && cursor.column <= SheetGeometry::LastColumn)
            fillColumn(sheet, piece, cursor, geometry.cellWidth);
        fillColumn(sheet, piece, cursor, geometry.groupWidth);
        fillColumn(sheet, piece, cursor, geometry.cellWidth);
        fillColumn(sheet, piece, cursor, geometry.cellWidth);
        return;
    }
    fillColumn(sheet, piece, cursor, geometry.cellWidth);
    fillColumn(sheet, piece, cursor, geometry.cellWidth);
    fillColumn(sheet, piece, cursor, geometry.groupWidth);
    while (cursor.column <= points && cursor.column <= SheetGeometry::LastColumn)
        fillColumn(sheet, piece, cursor, geometry.cellWidth);
}

} // namespace StripFillLayer
