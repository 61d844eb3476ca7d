/*
 * Formats the patchbay pop-up entries: a bay's entry looks at the font cell of its settings row to
 * mark an empty block, and both command entries are fixed strings built once.
 */
#include "project/PatchbayEntry.h"

#include "project/PatchbayBlock.h"
#include "project/ValueGrid.h"

QString patchbayEntry(const ValueGrid &grid, int bay)
{
    QString entry = QStringLiteral("Patchbay %1").arg(bay);
    // For bay 3, firstRow is 100 and the settings row is 109; an empty column 4 there gives
    // "Patchbay 3    *empty".
    if (grid.Cell(PatchbayBlock::settingsRow(PatchbayBlock::firstRow(bay)), PatchbayBlock::Font).isEmpty())
        entry += bay < 10 ? QStringLiteral("    *empty") : QStringLiteral("  *empty");
    return entry;
}

const QString &copyLabelEntry()
{
    static const QString entry = QStringLiteral("   ***  Copy Label  ***");
    return entry;
}

const QString &importLabelEntry()
{
    static const QString entry = QStringLiteral("   *** Import Label ***");
    return entry;
}
