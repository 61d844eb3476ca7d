#pragma once

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

class QPainter;

// How a picture is built: a button face with a glyph, a colour swatch, a bare
// icon, or a whole picture drawn by one routine.
enum class Style { Tool, Mini, Small, Menu, Swatch, Icon, Whole };

// Which look of its button a picture is.
enum class State { Normal, Over, Down, Disabled };

using GlyphFn = void (*)(QPainter &);             // draws in a 32 x 32 design box
using WholeFn = void (*)(QPainter &, QSize size); // draws the whole picture

struct PictureEntry {
    QString constant;
    QString file;
    QSize size;
    Style style = Style::Icon;
    State state = State::Normal;
    GlyphFn glyph = nullptr;
    QColor colour;
    WholeFn whole = nullptr;
};

// Every picture of the program, in the order of the program's own picture
// list (src/editor/pictures/PictureList.h), which gives each its constant, file name
// and size. The drawing of each comes from the generator's own rows, keyed by
// the constant's name. A constant without a drawing, or a drawing no constant
// uses, is named in `problems` and leaves the table incomplete.
QList<PictureEntry> pictureTable(QStringList *problems);
