#pragma once

#include <QString>

class ValueGrid;

// The label spacing the four toolbar fields hold (Label Height, Label Width,
// TT Patch Points, Group Spacing), as typed and as numbers. The texts are
// what a patchbay's settings row stores and what the layout checks read;
// the numbers are how the commands and painters use them. Typed but not yet
// applied, the fields need not match the shown strips.
struct StripSpacing {
    QString height;
    QString width;
    QString points;
    QString groupSpacing;

    double heightNumber() const;
    double widthNumber() const;
    double pointsNumber() const;
    double groupSpacingNumber() const;
    // Whether the group spacing asks for a group space: any number but 0.
    bool hasGroupSpace() const;

    // The text of one settings column (PatchbayBlock::Height, Width, Points
    // or GroupSpacing), and its write.
    QString text(int settingsColumn) const;
    void setText(int settingsColumn, const QString &value);

    // The spacing a patchbay's settings row stores.
    static StripSpacing fromSettingsRow(const ValueGrid &grid, int settingsRow);
};
