#pragma once

#include <QString>

class ValueGrid;

// The text a patchbay pop-up shows for patchbay bay (1 to 19) of a grid:
// "Patchbay n", followed by the empty mark while the block has no font
// ("    *empty" for 1 to 9, "  *empty" from 10, so the marks line up).
QString patchbayEntry(const ValueGrid &grid, int bay);

// The patchbay pop-up's two command entries after the 19 patchbays, and the
// label area's menu's last two: both 23 characters, told apart from a
// patchbay entry by their 10th and 11th characters, "op" and "po".
const QString &copyLabelEntry();
const QString &importLabelEntry();
