#pragma once

struct LayerCursor;
struct SheetContext;
struct StripPiece;

// The drawn left lines of a strip piece: where a text row's line flag is
// "1", a line at the column's left x from the piece's top edge (upper row)
// or bottom edge (lower row) to its centre line, with the pen in force. A
// first piece draws columns 0 to G + 3, the last one giving the line at the
// right end of its last filled cell; a second piece P/2 - 2 to P.
namespace StripDividerLayer {
void draw(const SheetContext &sheet, const StripPiece &piece, LayerCursor &cursor);
}
