#pragma once

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>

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

// Every picture of the program, in the order the resource lists them.
QList<PictureEntry> pictureTable();
