#pragma once

#include <QString>

// The shown patchbay's font as the sheet is printed in it: its name and its
// size in points, as the debug panel's font labels show them (LabelCurrentFont,
// LabelCurrentFontPoint). The strips draw the size 3 larger.
struct ShownFont {
    QString name;
    QString size;
};
