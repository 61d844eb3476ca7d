#pragma once

#include <QString>

#include <optional>

class Graphics;
class QFont;

// Where a cell's text goes. The list's own drawing, the styled list, the
// merged blocks, the in-place edit fields and the printed sheet all place
// text through these, so a text sits at the same pixel wherever it is drawn.
namespace TextPlacement {

// Height and ascent of a line of text in a font, in whole pixels: the
// ascent and the descent each rounded up.
struct LineMetrics {
    int height = 0;
    int ascent = 0;
};
LineMetrics lineMetrics(const QFont &font);

// Top of a text block blockHeight high inside a band height high, placed by
// a vertical alignment code (see VertAlign) and moved down by offset.
// Centring drops the half pixel. No value for an unknown code.
std::optional<int> top(int vertAlign, int height, int blockHeight, int offset = 0);

// Baseline of the first line of a block whose top is at top: a block never
// starts above its band, so the first line stays readable in a cell lower
// than the font.
int baseline(int top, int ascent);

// Both in one for a single line lineHeight high with the given ascent.
std::optional<int> lineBaseline(int vertAlign, int height, int lineHeight, int ascent, int offset = 0);

// Left edge of a decimal-aligned text: the right edge of its first "." (of
// the whole text when it has none) lands at rightEdge, the digits after the
// point run on to the right. Widths are whole pixels, rounded up.
int decimalLeft(Graphics &g, const QString &text, int rightEdge);

} // namespace TextPlacement
