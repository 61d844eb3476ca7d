#pragma once

#include "project/ValueGrid.h"

class Graphics;
struct SheetInput;

// The sizes of the label sheet, in page units: 1/72 inch from the paper's
// top-left corner. Computed once per sheet from the spacing values.
struct SheetGeometry {
    // The spacing values are nominal millimetres tuned to this scale: every
    // preset and stored file prints its strip at the patchbay's length with
    // it, so it stays what it has always been.
    static constexpr double PageUnitsPerMillimetre = 3.7;
    // Left of the sheet's column 0, less one cell width.
    static constexpr int OriginX = 15;
    // Every sheet strip lies this far below the one before it.
    static constexpr int StripStep = 80;
    static constexpr int FirstCentreLine = 80;
    // The edge lines run to here, past the right end of any strip.
    static constexpr int EdgeLinesEnd = 1000;
    // No column past the value grid's last is read, whatever P a damaged
    // file left in the Points field.
    static constexpr int LastColumn = ValueGrid::ColumnTotal - 1;

    double cellWidth = 0;
    double stripHeight = 0;
    double groupWidth = 0; // the cell width when the group spacing is 0
    int textHeight = 0;    // of the label font, not bold

    SheetGeometry(const SheetInput &input, int labelTextHeight);

    // Left x of column 0 of every strip piece.
    double firstColumnLeft() const { return cellWidth + OriginX; }

    static bool isGridColumn(int column) { return column >= 0 && column <= LastColumn; }
    // Where a second piece starts its dividers and texts: P/2 - 2 made whole,
    // held below the grid's end so that counting on from it cannot overflow.
    static int secondPieceStart(double points);
};

// The five vertical values of one sheet strip.
struct SheetStrip {
    int centre = 0;
    int top = 0;
    int bottom = 0;
    int upperBaseline = 0; // the upper text row stands on it
    int lowerBaseline = 0; // the lower text row stands on it

    // The first sheet strip; every other one is StripStep below the one
    // before, so no conversion is repeated.
    static SheetStrip first(const SheetGeometry &geometry, const SheetInput &input);
    SheetStrip below() const;
};

// One of the four strip pieces: a label strip's first piece (from column 0
// to a few columns past the group space) or its second piece (from two
// columns before the group space to the last column).
struct StripPiece {
    int strip = 1; // 1 the upper label strip, 2 the lower
    bool first = true;
    SheetStrip rows;

    // The block row of an attribute of the piece's upper (0) or lower (1)
    // text row.
    int blockRow(int attribute, int textRow) const;
};

// The running position the layers of a strip piece share: the left x of
// the column being drawn and that column.
struct LayerCursor {
    double x = 0;
    int column = 0;

    // On to the next column, the one drawn being width wide.
    void advance(double width)
    {
        x += width;
        ++column;
    }
};

// What every layer draws with and from.
struct SheetContext {
    Graphics &g;
    const SheetInput &input;
    const SheetGeometry &geometry;
};
