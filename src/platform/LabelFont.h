#pragma once

#include <QString>

class QFont;

// The font a cell, a label strip or a printed label is drawn in, as the list
// settings and the label files name it: a font name, a size in pixels and
// three styles. Every place that turns these five values into a QFont goes
// through toQFont(), so painted text, an open edit field and a printed sheet
// use the same font.
struct LabelFont {
    // The size used when none is set.
    static constexpr int DefaultSize = 12;
    // The largest size drawn; a larger one (a damaged file) is drawn so.
    static constexpr int MaxSize = 4096;

    QString name;     // empty or "System" (in any case): the application's font
    double size = 0;  // pixels; 0 or less: DefaultSize
    bool bold = false;
    bool italic = false;
    bool underline = false;

    // The family drawn with: the name, or the application's font family.
    QString family() const;
    // The size drawn with: rounded to the nearest whole pixel, 1 to MaxSize.
    int pixelSize() const;
    QFont toQFont() const;

    bool operator==(const LabelFont &other) const = default;
};
