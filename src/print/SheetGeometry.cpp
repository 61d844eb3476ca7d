/*
 * Turns the spacing values into page units and sets the vertical values of the sheet strips: the
 * first strip is centred on a fixed line, and below() moves all five values down by StripStep to
 * give the next.
 */
#include "print/SheetGeometry.h"

#include "print/SheetInput.h"
#include "project/LabelGeometry.h"
#include "project/PatchbayBlock.h"

#include <algorithm>

// With a width of 5, a cell is 18.5 page units wide.
SheetGeometry::SheetGeometry(const SheetInput &input, int labelTextHeight)
    : cellWidth(input.width * PageUnitsPerMillimetre),
      stripHeight(input.height * PageUnitsPerMillimetre),
      groupWidth(input.groupSpacing == 0 ? cellWidth : input.groupSpacing * PageUnitsPerMillimetre),
      textHeight(labelTextHeight)
{
}

int SheetGeometry::secondPieceStart(double points)
{
    // With P = 24, a second piece starts at column 10.
    return std::min(LabelGeometry::whole(points / 2 - 2), LastColumn + 1);
}

namespace {

// A whole number moved by an offset, held in the 32-bit range: a damaged
// label height can put an edge at the end of it.
int moved(int value, int offset)
{
    return LabelGeometry::whole(double(value) + offset);
}

} // namespace

SheetStrip SheetStrip::first(const SheetGeometry &geometry, const SheetInput &input)
{
    SheetStrip strip;
    strip.centre = SheetGeometry::FirstCentreLine;
    strip.top = LabelGeometry::whole(strip.centre - geometry.stripHeight / 2);
    strip.bottom = LabelGeometry::whole(strip.centre + geometry.stripHeight / 2);
    // The upper baseline is one text height below the top edge, less the top offset; the lower one
    // is the bottom edge plus the bottom offset.
    strip.upperBaseline = moved(strip.top, geometry.textHeight - input.tweakTop);
    strip.lowerBaseline = moved(strip.bottom, input.tweakBottom);
    return strip;
}

SheetStrip SheetStrip::below() const
{
    constexpr int step = SheetGeometry::StripStep;
    return {moved(centre, step), moved(top, step), moved(bottom, step), moved(upperBaseline, step),
            moved(lowerBaseline, step)};
}

int StripPiece::blockRow(int attribute, int textRow) const
{
    return PatchbayBlock::row(0, attribute, strip, textRow);
}
