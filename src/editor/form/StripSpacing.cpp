/*
 * Keeps the four spacing texts exactly as typed and reads each as a number through
 * TextNumber::toNumber on every call, with nothing cached. text and setText map a settings column
 * to its field, and fromSettingsRow fills a fresh value by passing the row's four cells through
 * setText, one column at a time.
 */
#include "editor/form/StripSpacing.h"

#include "core/TextNumber.h"
#include "project/PatchbayBlock.h"
#include "project/ValueGrid.h"

double StripSpacing::heightNumber() const { return TextNumber::toNumber(height); }
double StripSpacing::widthNumber() const { return TextNumber::toNumber(width); }
double StripSpacing::pointsNumber() const { return TextNumber::toNumber(points); }
double StripSpacing::groupSpacingNumber() const { return TextNumber::toNumber(groupSpacing); }
// An exact comparison: any text read as a number other than 0, such as "0.5", asks for a group
// space.
bool StripSpacing::hasGroupSpace() const { return groupSpacingNumber() != 0; }

QString StripSpacing::text(int settingsColumn) const
{
    switch (settingsColumn) {
    case PatchbayBlock::Height:
        return height;
    case PatchbayBlock::Width:
        return width;
    case PatchbayBlock::Points:
        return points;
    // The default also catches any column outside Height, Width and Points, so an unknown column
    // reads or writes the group spacing instead of failing. setText below follows the same rule.
    default:
        return groupSpacing;
    }
}

void StripSpacing::setText(int settingsColumn, const QString &value)
{
    switch (settingsColumn) {
    case PatchbayBlock::Height:
        height = value;
        break;
    case PatchbayBlock::Width:
        width = value;
        break;
    case PatchbayBlock::Points:
        points = value;
        break;
    default:
        groupSpacing = value;
        break;
    }
}

StripSpacing StripSpacing::fromSettingsRow(const ValueGrid &grid, int settingsRow)
{
    StripSpacing spacing;
    for (int column : {PatchbayBlock::Height, PatchbayBlock::Width, PatchbayBlock::Points, PatchbayBlock::GroupSpacing})
        spacing.setText(column, grid.Cell(settingsRow, column));
    return spacing;
}
