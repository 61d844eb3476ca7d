#pragma once

#include <QString>
#include <QStringList>

// The editor state that the debug panel's fields show. It is held here, as
// plain values, so that it is there from the start while the panel is built
// only when first shown; once built, each field shows its value and writes
// its own edits back.
struct DebugPanelState {
    // The anchor cell of a selection (TextRow, TextColumn) and its end
    // (TextRow1, TextColumn1), as text: an empty end means no multi-selection.
    QString anchorRow;
    QString anchorColumn;
    QString endRow;
    QString endColumn;
    // The row of the last Shift-click (TextRowCurrent).
    QString shiftClickRow;
    // The recent-files row under the pointer (TextRecentRow).
    QString recentRow;
    // The shown patchbay's font and size (LabelCurrentFont,
    // LabelCurrentFontPoint).
    QString shownFontName = QStringLiteral("Current Text Label");
    QString shownFontSize;
    // Whether "Show Label Measurments" is ticked (CheckBox1).
    bool showsLabelMeasurements = false;
    // The installed font families, in the font pop-up's order
    // (GridlistFontlist).
    QStringList installedFonts;
};
