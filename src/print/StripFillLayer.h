#pragma once

struct LayerCursor;
struct SheetContext;
struct StripPiece;

// The colour fills of a strip piece: one rectangle per column whose colour
// code names a colour, from 2 above the top edge to about 3 below the bottom
// edge, one unit wider than the column so that it meets its neighbour. A
// first piece fills columns 0 to G + 2; a second piece starts from the
// cursor's column (G - 2, as the first piece's texts leave it) and fills to
// the last column P.
namespace StripFillLayer {
void draw(const SheetContext &sheet, const StripPiece &piece, LayerCursor &cursor);
}
