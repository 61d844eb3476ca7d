#pragma once

#include <QList>
#include <QSize>

class QPainter;

// The program's icon: a label strip in the palette's colours over a row of
// jacks on a dark panel. Drawn for the window (compiled in) and for the
// desktop's icon theme.
namespace AppIcon {

// Draws the icon filling a square picture of this size.
void draw(QPainter &p, QSize size);

// The sizes the install puts in the icon theme, in pixels.
const QList<int> &themeSizes();

} // namespace AppIcon
