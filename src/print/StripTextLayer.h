#pragma once

struct LayerCursor;
struct SheetContext;
struct StripPiece;

// The label texts of a strip piece, in black, bold where the bold flag is
// "1", centred by their width in that weight on their column or on the span
// that a merge cell starts there, standing on the piece's baselines. Texts are
// neither wrapped nor clipped; a line end in a label starts a new line
// within its row. A first piece draws columns 0 to G + 4 and leaves the
// cursor's column at G + 5; a second piece draws P/2 - 2 to P.
namespace StripTextLayer {
void draw(const SheetContext &sheet, const StripPiece &piece, LayerCursor &cursor);
}
