/*
 * An icon engine that strokes two chevrons on a 16 x 16 grid scaled to the rectangle asked for,
 * turned a quarter turn for the vertical direction. pixmap() renders paint() onto a transparent
 * pixmap, and clone() copies only the direction.
 */
#include "OverflowArrowsIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The drawing is laid out on a 16 x 16 grid and scaled to the size asked.
constexpr qreal GridSize = 16;

} // namespace

OverflowArrowsIcon::OverflowArrowsIcon(Qt::Orientation direction)
    : m_direction(direction)
{
}

void OverflowArrowsIcon::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State)
{
    // Disabled mode gets the lighter grey; every other mode gets the darker one.
    const QColor ink = mode == QIcon::Disabled ? QColor(0xa0, 0xa0, 0xa0) : QColor(0x40, 0x40, 0x40);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(rect.topLeft());
    // The scale may differ per axis: a 32 x 16 rectangle doubles only the horizontal.
    painter->scale(rect.width() / GridSize, rect.height() / GridSize);
    painter->setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    if (m_direction == Qt::Vertical) {
        // Translating by the grid width before turning 90 degrees sends (x, y) to (16 - y, x), so
        // the drawing stays on the grid and right-pointing chevrons point down.
        painter->translate(GridSize, 0);
        painter->rotate(90);
    }
    // Chevrons start at x 4 and 8.5 and are 3.5 wide, spanning 4 to 12 in the middle of the grid.
    for (const qreal left : {4.0, 8.5}) {
        QPainterPath chevron;
        chevron.moveTo(left, 4);
        chevron.lineTo(left + 3.5, 8);
        chevron.lineTo(left, 12);
        painter->drawPath(chevron);
    }
    painter->restore();
}

QPixmap OverflowArrowsIcon::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    paint(&painter, picture.rect(), mode, state);
    return picture;
}

QIconEngine *OverflowArrowsIcon::clone() const
{
    return new OverflowArrowsIcon(m_direction);
}
