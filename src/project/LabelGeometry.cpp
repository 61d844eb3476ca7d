/*
 * Turns the four spacing texts into pixel sizes at 5.4 pixels per millimetre. Every rounded size
 * passes through clampToInt, so NaN or huge values from a file end as 0 or an int limit rather
 * than overflowing. checkSpacing() is a separate step: compute() itself lays out any text, even
 * values that checkSpacing() would refuse.
 */
#include "project/LabelGeometry.h"

#include "core/TextNumber.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace LabelGeometry {

namespace {

int clampToInt(double value)
{
    // NaN compares false with everything, so it is caught before the range tests.
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value);
}

} // namespace

int whole(double value)
{
    // Truncates toward zero: 2.7 gives 2, and -2.7 gives -2.
    return clampToInt(std::trunc(value));
}

int floorWhole(double value)
{
    // Floors: -2.7 gives -3. For values of 0 or more it matches whole().
    return clampToInt(std::floor(value));
}

Layout compute(const QString &heightText, const QString &widthText, const QString &pointsText,
               const QString &groupSpacingText, bool temporary)
{
    const double height = TextNumber::toNumber(heightText);
    const double width = TextNumber::toNumber(widthText);
    const double points = TextNumber::toNumber(pointsText);
    const double groupSpacing = TextNumber::toNumber(groupSpacingText);

    Layout l;
    // Example: a width of 4 mm is 21.6 pixels, so the column width is 21. With 24 points and 8 mm
    // spacing, the group width is 43.2, the length 21·24 + 43.2 = 547.2, middle 12 and strip width
    // 547.
    l.columnWidth = floorWhole(width * PixelsPerMillimetre);
    const int counted = whole(points);
    l.groupWidth = groupSpacing * PixelsPerMillimetre;
    l.length = double(l.columnWidth) * double(counted) + l.groupWidth;
    l.middle = whole(points / 2);
    l.stripWidth = std::max(0, whole(l.length));

    l.widths = QStringList(WidthListEntries, QString::number(l.columnWidth));
    // Exactly "0" means no group space at all; any other text that reads as
    // 0 (empty, "0.0") keeps a column of a patch point's width there.
    l.hasGroupColumn = groupSpacingText != QLatin1String("0");
    // With a group column a strip has one column more than its points, so 24 points give 25
    // columns; any count is kept within 0 to 49.
    l.columnCount = std::clamp(l.hasGroupColumn ? whole(points + 1) : counted, 0, WidthListEntries);
    l.groupSpaceSet = groupSpacing != 0;
    // middle is checked against the list bounds because the points here can be negative or huge.
    if (l.groupSpaceSet && l.middle >= 0 && l.middle < WidthListEntries)
        l.widths[l.middle] = TextNumber::fromComputedNumber(std::max(0.0, l.groupWidth)); // 43.2 for 8 mm: not rounded

    const double pixelHeight = height * PixelsPerMillimetre;
    // A height of 10 mm is 54 pixels: label height 55 (56 when temporary), row height 27, and jack
    // tops 254 and 369.
    l.labelHeight = std::max(0, whole(pixelHeight + (temporary ? 2 : 1)));
    l.labelRowHeight = std::max(0, whole(pixelHeight / 2));
    l.jackTop = whole(pixelHeight + 200);
    l.jackTop2 = whole(pixelHeight + 315);
    // Centres the label on x 950: 950 - 547.2/2 + 1 = 677.4 in the example.
    l.left = 950 - l.length / 2 + (temporary ? 6 : 1);
    return l;
}

std::optional<Refusal> checkSpacing(const QString &heightText, const QString &widthText, const QString &pointsText,
                                    const QString &groupSpacingText)
{
    // The checks run in this order and the first one failed is returned, so a points refusal hides
    // a height refusal.
    const double points = TextNumber::toNumber(pointsText);
    if (points > 48)
        return Refusal{QStringLiteral(" You cannot have a label with more than 48 points across."), 2};
    if (points < 20)
        return Refusal{QStringLiteral(" You cannot have a label with less than 20 points across."), 2};
    if (TextNumber::toNumber(widthText) < 4)
        return Refusal{QStringLiteral(" You cannot have a label with less than 4 milimeters TT Point Size."), 1};
    const double height = TextNumber::toNumber(heightText);
    if (height < 1)
        return Refusal{QStringLiteral(" You cannot have a label with a height less than 1."), 0};
    if (height > 14)
        return Refusal{QStringLiteral(" You cannot have a label with a height greater than 14."), 0};
    // A negative group space (from the user types dialog or a hand-edited
    // file; the field takes no "-") would pull the second group back over
    // the first, on screen and on the printed sheet.
    if (TextNumber::toNumber(groupSpacingText) < 0)
        return Refusal{QStringLiteral(" You cannot have a label with a negative group spacing."), 3};
    return std::nullopt;
}

} // namespace LabelGeometry
