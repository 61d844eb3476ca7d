#pragma once

#include <QSize>

class QPainter;

// The pictures drawn whole: backdrops, the splash and the logo.
namespace Backdrops {
// The label area's dark gradient; the jack strips draw the same gradient from
// the same origin, so it runs on past the label area's height.
void patchbay(QPainter &p, QSize size);
void toolbar(QPainter &p, QSize size);
void window(QPainter &p, QSize size);
void transparent(QPainter &p, QSize size);
void splash(QPainter &p, QSize size);
void logo(QPainter &p, QSize size);
} // namespace Backdrops
