/*
 * Draws the program's icon on a 256-unit design grid, scaled to the requested size. The panel
 * comes first, then the label strip, then the jacks, each painted over the one before. draw()
 * wraps the scale and antialiasing in save()/restore(), so the caller's painter comes back
 * unchanged.
 */
#include "AppIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// The icon is designed on a 256 x 256 grid.
constexpr qreal Design = 256;

void panel(QPainter &p)
{
    QPainterPath shape;
    // The panel is inset 16 units on every side (16 to 240), with 44-unit corners.
    shape.addRoundedRect(QRectF(16, 16, 224, 224), 44, 44);
    // The gradient runs over the panel's own height, from y 16 to 240.
    QLinearGradient gradient(0, 16, 0, 240);
    gradient.setColorAt(0, QColor(84, 90, 102));
    gradient.setColorAt(1, QColor(28, 30, 36));
    p.fillPath(shape, gradient);
    // The outline is drawn after the fill, so its 4-unit pen sits half over the panel's edge.
    p.setPen(QPen(QColor(16, 17, 20), 4));
    p.drawPath(shape);
}

// Four cells in the palette's colours, each with a word of "text" of its
// own length.
void labelStrip(QPainter &p)
{
    const QColor cells[] = {{252, 238, 33}, {140, 198, 63}, {41, 171, 226}, {251, 176, 59}};
    // These are the widths of the dark bars standing for words. Each sits centred in a 48-unit
    // cell (192 / 4), 10 units high.
    const qreal words[] = {30, 20, 26, 16};
    const QRectF strip(32, 56, 192, 68);
    const qreal cellWidth = strip.width() / 4;
    // With no pen, drawRoundedRect only fills the word bars.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        const QRectF cell(strip.left() + i * cellWidth, strip.top(), cellWidth, strip.height());
        p.fillRect(cell, cells[i]);
        const QRectF word(cell.center().x() - words[i] / 2, cell.center().y() - 5, words[i], 10);
        p.setBrush(QColor(30, 32, 38, 210));
        p.drawRoundedRect(word, 3, 3);
    }
    // The brush is cleared first so drawRect frames the strip without filling over the cells.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(16, 17, 20), 4));
    for (int i = 1; i < 4; ++i)
        p.drawLine(QPointF(strip.left() + i * cellWidth, strip.top()), QPointF(strip.left() + i * cellWidth, strip.bottom()));
    p.drawRect(strip);
}

// A jack under each cell: a bright ring round a black socket.
void jacks(QPainter &p)
{
    for (int i = 0; i < 4; ++i) {
        // Jack centres at x 56, 104, 152 and 200 are the cell centres (32 + 24 + i × 48).
        const QPointF centre(56 + i * 48, 172);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(205, 210, 218));
        p.drawEllipse(centre, 20, 20);
        p.setBrush(QColor(8, 8, 10));
        p.drawEllipse(centre, 11, 11);
    }
}

} // namespace

namespace AppIcon {

void draw(QPainter &p, QSize size)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // At 48 pixels the scale is 0.1875; a non-square size scales each axis on its own.
    p.scale(size.width() / Design, size.height() / Design);
    panel(p);
    labelStrip(p);
    jacks(p);
    p.restore();
}

const QList<int> &themeSizes()
{
    // The list is built once, so the returned reference stays valid for the whole run.
    static const QList<int> sizes{16, 32, 48, 64, 128, 256};
    return sizes;
}

} // namespace AppIcon
