#include "print/StripTextLayer.h"

#include "core/TextNumber.h"
#include "platform/FieldTextRule.h"
#include "platform/Graphics.h"
#include "print/SheetGeometry.h"
#include "print/SheetInput.h"
#include "project/LabelGeometry.h"
#include "project/PatchbayBlock.h"

#include <QStringList>

#include <algorithm>

namespace StripTextLayer {

namespace {

// One text row of the column at the cursor, width wide. A merged label is
// centred on the span that starts at the column's left edge.
void drawLabel(const SheetContext &sheet, const StripPiece &piece, const LayerCursor &cursor, double width,
               int textRow, bool merged)
{
    const SheetInput &input = sheet.input;
    const int column = cursor.column;
    const auto cell = [&](int attribute) { return input.blockCell(piece.blockRow(attribute, textRow), column); };
    const bool bold = cell(PatchbayBlock::Bold) == QLatin1String("1");
    const double span = merged ? TextNumber::toNumber(cell(PatchbayBlock::MergeSpan)) : 1;
    // A label of several lines grows away from the strip's edge: the upper
    // row's first line and the lower row's last line stand on the baseline.
    const QStringList lines = FieldTextRule::cellToLines(cell(PatchbayBlock::LabelText)).split(QLatin1Char('\n'));
    const int lineStep = sheet.geometry.textHeight;
    int baseline = textRow == 0 ? piece.rows.upperBaseline
                                : LabelGeometry::whole(piece.rows.lowerBaseline - double(lineStep) * (lines.size() - 1));
    Graphics &g = sheet.g;
    for (const QString &line : lines) {
        // Measured in the weight it is drawn in: a bold label is wider, and
        // measured in the regular weight it would lean to the right.
        g.setBold(bold);
        const double half = g.StringWidth(line) / 2;
        g.DrawString(line, LabelGeometry::whole(cursor.x - half + width * span / 2), baseline);
        g.setBold(false);
        baseline = LabelGeometry::whole(double(baseline) + lineStep);
    }
}

void drawColumn(const SheetContext &sheet, const StripPiece &piece, LayerCursor &cursor, double width)
{
    const int column = cursor.column;
    if (SheetGeometry::isGridColumn(column)) {
        sheet.g.setForeColor(Qt::black);
        sheet.g.setBold(false);
        const auto merged = [&](int textRow) {
            return !sheet.input.blockCell(piece.blockRow(PatchbayBlock::MergeSpan, textRow), column).isEmpty();
        };
        // Merged labels first, then the rows that are not merged.
        for (int textRow : {0, 1})
            if (merged(textRow))
                drawLabel(sheet, piece, cursor, width, textRow, true);
        for (int textRow : {0, 1})
            if (!merged(textRow))
                drawLabel(sheet, piece, cursor, width, textRow, false);
    }
    cursor.advance(width);
}

} // namespace

void draw(const SheetContext &sheet, const StripPiece &piece, LayerCursor &cursor)
{
    const SheetGeometry &geometry = sheet.geometry;
    const double points = sheet.input.points;
    const double cell = geometry.cellWidth;
    constexpr int last = SheetGeometry::LastColumn;
    cursor.x = geometry.firstColumnLeft();
    if (piece.first) {
        cursor.column = 0;
        while (cursor.column <= points / 2 - 1 && cursor.column <= last)
            drawColumn(sheet, piece, cursor, cell);
        drawColumn(sheet, piece, cursor, geometry.groupWidth);
        // The four columns after the group space.
        const int end = cursor.column + 3;
        while (cursor.column <= end)
            drawColumn(sheet, piece, cursor, cell);
        return;
    }
    cursor.column = SheetGeometry::secondPieceStart(points);
    drawColumn(sheet, piece, cursor, cell);
    drawColumn(sheet, piece, cursor, cell);
    drawColumn(sheet, piece, cursor, geometry.groupWidth);
    cursor.column = std::min(LabelGeometry::whole(points / 2 + 1), last + 1);
    while (cursor.column <= points && cursor.column <= last)
        drawColumn(sheet, piece, cursor, cell);
}

} // namespace StripTextLayer
