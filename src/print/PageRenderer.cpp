#include "print/PageRenderer.h"

#include "platform/Graphics.h"
#include "print/SheetGeometry.h"
#include "print/StripDividerLayer.h"
#include "print/StripFillLayer.h"
#include "print/StripTextLayer.h"
#include "project/LabelGeometry.h"

namespace {

constexpr int HeaderSize = 8;
constexpr int CaptionX = SheetGeometry::OriginX + 20;
constexpr int ValueX = SheetGeometry::OriginX + 120;

// The top and bottom edge of a sheet strip, black, one unit wide, from one
// cell width left of the first column to past the strip's end.
void drawEdges(Graphics &g, const SheetGeometry &geometry, const SheetStrip &strip)
{
    g.setForeColor(Qt::black);
    g.setPenWidth(1);
    g.setPenHeight(1);
    const int left = LabelGeometry::whole(geometry.cellWidth);
    g.DrawLine(left, strip.top, SheetGeometry::EdgeLinesEnd, strip.top);
    g.DrawLine(left, strip.bottom, SheetGeometry::EdgeLinesEnd, strip.bottom);
}

} // namespace

void PageRenderer::drawHeader(Graphics &g) const
{
    g.setForeColor(Qt::black);
    g.setLabelFont(LabelFont{QStringLiteral("System"), HeaderSize});
    const auto line = [&g](const QString &caption, const QString &value, int baseline) {
        g.DrawString(caption, CaptionX, baseline);
        g.setBold(true);
        g.DrawString(value, ValueX, baseline);
        g.setBold(false);
    };
    line(QStringLiteral("Client Project Name:  "), m_input.clientName, 40);
    line(QStringLiteral("Patchbay Number: "), QString::number(m_input.patchbayNumber), 50);
}

void PageRenderer::draw(Graphics &g) const
{
    drawHeader(g);

    // The label font serves every strip to the end of the sheet.
    g.setLabelFont(LabelFont{m_input.fontName, m_input.fontSize});
    g.setForeColor(Qt::black);
    const SheetGeometry geometry(m_input, g.TextHeight());
    const SheetContext sheet{g, m_input, geometry};

    SheetStrip rows = SheetStrip::first(geometry, m_input);
    LayerCursor cursor;
    for (int strip : {1, 2}) {
        for (bool first : {true, false}) {
            const StripPiece piece{strip, first, rows};
            StripFillLayer::draw(sheet, piece, cursor);
            drawEdges(g, geometry, rows);
            StripDividerLayer::draw(sheet, piece, cursor);
            StripTextLayer::draw(sheet, piece, cursor);
            rows = rows.below();
            // A first piece's texts end at G + 5; its second piece's fills
            // begin two columns before the group space.
            if (first)
                cursor.column -= 7;
        }
    }
    // The two blank strips: their edges and nothing else.
    drawEdges(g, geometry, rows);
    drawEdges(g, geometry, rows.below());
}
