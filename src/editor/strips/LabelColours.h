#pragma once

#include <QColor>
#include <QString>

#include <optional>

// The colour codes a label column can carry ("0" to "6" in a strip's colour
// row of the value grid), with their captions and colours, and the two fixed
// colours of the strips. The screen and the printed sheet use the same values.
namespace LabelColours {

constexpr int Count = 7;

// Code 0 White .. 6 Red; nothing for a code outside 0..6.
std::optional<QColor> colour(int code);
// "White" .. "Red"; empty for a code outside 0..6.
QString caption(int code);

// The code a colour-row text names: exactly "0" to "6". Any other text, the
// empty one included, names no colour.
std::optional<int> codeOf(const QString &text);

// The white a cell starts from, and the colour of the current cell and of a
// multi-selection.
inline QColor base() { return QColor(255, 255, 255); }
inline QColor selection() { return QColor(0, 128, 255); }

} // namespace LabelColours
