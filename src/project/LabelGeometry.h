#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The label geometry: the four spacing texts (label height and width of one
// patch point in millimetres, patch points per row, group spacing in
// millimetres) turned into the pixel layout of the label strips and jack
// strips. Pure arithmetic; the editor applies the result to its controls.
namespace LabelGeometry {

// Millimetres to pixels on the screen.
constexpr double PixelsPerMillimetre = 5.4;
// The longest label that fits a 1U patchbay, in pixels.
constexpr double MaximumLength = 1901;
// Entries of the width list: 48 patch points and the group space.
constexpr int WidthListEntries = 49;

// A real number made whole: the fraction dropped (toward zero), clamped to
// the 32-bit range, NaN as 0. Every size, position, count and index goes
// through here, so no spacing value from a file or a preset can overflow.
int whole(double value);

// As whole(), for the column width: the largest whole number not above the
// value, clamped.
int floorWhole(double value);

struct Layout {
    double length = 0;          // L: the label length in pixels, unrounded
    int columnWidth = 0;        // C: the column of one patch point
    double groupWidth = 0;      // S: the group-space column, unrounded
    int middle = 0;             // M: index of the group-space column
    bool hasGroupColumn = true; // false only for the group-spacing text "0"
    bool groupSpaceSet = false; // G is not 0: column M is S wide
    int columnCount = 0;        // at most WidthListEntries: no strip has more columns
    QStringList widths;         // WidthListEntries texts
    int stripWidth = 0;         // every strip; negative lengths give 0
    int labelHeight = 0;        // GridList, GridList2
    int labelRowHeight = 0;
    int jackTop = 0;            // GridListPatchPoints, in editor coordinates
    int jackTop2 = 0;           // GridListPatchPoints2
    static constexpr int JackRowHeight = 30;
    double left = 0;            // left edge right of the label area's, before it is made whole

    bool fitsOnePatchbay() const { return length <= MaximumLength; }
    QString columnWidths() const { return widths.join(QLatin1Char(',')); }
};

// The applied layout (temporary = false) or the temporary one, which puts
// the label strips one pixel higher and their left edges five pixels
// further right.
Layout compute(const QString &height, const QString &width, const QString &points, const QString &groupSpacing,
               bool temporary = false);

// The checks a spacing must pass before it is laid out, in their order. A
// refusal names its message and the settings-row column (0 Height, 1 Width,
// 2 Points, 3 Group Spacing) from which its field is put back.
struct Refusal {
    QString message;
    int settingsColumn = 0;
    bool operator==(const Refusal &) const = default;
};
std::optional<Refusal> checkSpacing(const QString &height, const QString &width, const QString &points,
                                    const QString &groupSpacing);

} // namespace LabelGeometry
