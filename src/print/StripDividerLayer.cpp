/*
 * Draws the divider lines of one strip piece column by column, through the cursor it shares with
 * the other layers: each column tests the line flag of both text rows, then the cursor moves on by
 * the width it is given.
 */
#include "print/StripDividerLayer.h"

#include "platform/Graphics.h"
#include "print/SheetGeometry.h"
#include "print/SheetInput.h"
#include "project/LabelGeometry.h"
#include "project/PatchbayBlock.h"

namespace StripDividerLayer {

namespace {

void drawColumn(const SheetContext &sheet, const StripPiece &piece, LayerCursor &cursor, double advance)
{
    const int column = cursor.column;
    // A column outside the grid draws nothing but still moves the cursor, so the columns after it
    // keep their places.
    if (SheetGeometry::isGridColumn(column)) {
        const int x = LabelGeometry::whole(cursor.x);
        const SheetStrip &rows = piece.rows;
        const auto flagged = [&](int textRow) {
            return sheet.input.blockCell(piece.blockRow(PatchbayBlock::DrawnLine, textRow), column) ==
                   QLatin1String("1");
        };
        if (flagged(0))
            sheet.g.DrawLine(x, rows.top, x, rows.centre);
        if (flagged(1))
            sheet.g.DrawLine(x, rows.bottom, x, rows.centre);
    }
    cursor.advance(advance);
}

} // namespace

void draw(const SheetContext &sheet, const StripPiece &piece, LayerCursor &cursor)
{
    const SheetGeometry &geometry = sheet.geometry;
    const double points = sheet.input.points;
    const double cell = geometry.cellWidth;
    cursor.x = geometry.firstColumnLeft();
    if (piece.first) {
        cursor.column = 0;
        // The group-space column is the loop's last and steps one cell width
        // like the others; the group space's own width is made up after it.
        while (!(points / 2 < cursor.column) && cursor.column <= SheetGeometry::LastColumn)
            drawColumn(sheet, piece, cursor, cell);
        cursor.x += geometry.groupWidth - cell;
        drawColumn(sheet, piece, cursor, cell);
        drawColumn(sheet, piece, cursor, cell);
        drawColumn(sheet, piece, cursor, 0);
        return;
    }
    cursor.column = SheetGeometry::secondPieceStart(points);
    drawColumn(sheet, piece, cursor, cell);
    drawColumn(sheet, piece, cursor, cell);
    drawColumn(sheet, piece, cursor, geometry.groupWidth);
    while (!(points < cursor.column) && cursor.column <= SheetGeometry::LastColumn)
        drawColumn(sheet, piece, cursor, cell);
}

} // namespace StripDividerLayer
