/*
 * Computes pixel positions for cell text: rounded line metrics, a block's top from an alignment
 * code, a first baseline never above its band, and the left edge that lines up a decimal point.
 */
#include "platform/TextPlacement.h"

#include "platform/CellCodes.h"
#include "platform/Graphics.h"

#include <QFontMetricsF>
#include <QtMath>

#include <cmath>

namespace TextPlacement {

LineMetrics lineMetrics(const QFont &font)
{
    const QFontMetricsF metrics(font);
    LineMetrics line;
    line.ascent = qCeil(metrics.ascent());
    line.height = line.ascent + qCeil(metrics.descent());
    return line;
}

std::optional<int> top(int vertAlign, int height, int blockHeight, int offset)
{
    switch (vertAlign) {
    case VertAlign::Centre:
    // Integer division truncates toward zero: band 15 and block 10 give top 2; band 8 and block 13
    // give -2.
    case VertAlign::Middle: return (height - blockHeight) / 2 + offset;
    case VertAlign::Top: return offset;
    case VertAlign::Bottom: return height - blockHeight + offset;
    default: return std::nullopt;
    }
}

int baseline(int top, int ascent)
{
    // A top of -2 with ascent 10 gives baseline 10.
    return (top < 0 ? 0 : top) + ascent;
}

std::optional<int> lineBaseline(int vertAlign, int height, int lineHeight, int ascent, int offset)
{
    const std::optional<int> t = top(vertAlign, height, lineHeight, offset);
    if (!t)
        return std::nullopt;
    return baseline(*t, ascent);
}

int decimalLeft(Graphics &g, const QString &text, int rightEdge)
{
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // The point stays in the measured text, so its right edge meets rightEdge.
    const QString upToPoint = point >= 0 ? text.left(point + 1) : text;
    return rightEdge - int(std::ceil(g.StringWidth(upToPoint)));
}

} // namespace TextPlacement
