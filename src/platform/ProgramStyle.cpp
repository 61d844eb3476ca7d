#include "ProgramStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int ArrowsSize = 16;

} // namespace

ProgramStyle::ProgramStyle() = default;

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    switch (icon) {
    case SP_ToolBarHorizontalExtensionButton:
        return overflowArrows(Qt::Horizontal);
    case SP_ToolBarVerticalExtensionButton:
        return overflowArrows(Qt::Vertical);
    default:
        return QProxyStyle::standardIcon(icon, option, widget);
    }
}

// Two chevrons pointing right (or down): ">>".
QIcon ProgramStyle::overflowArrows(Qt::Orientation direction)
{
    QPixmap picture(ArrowsSize, ArrowsSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (direction == Qt::Vertical) {
        painter.translate(ArrowsSize, 0);
        painter.rotate(90);
    }
    for (const qreal left : {4.0, 8.5}) {
        QPainterPath chevron;
        chevron.moveTo(left, 4);
        chevron.lineTo(left + 3.5, 8);
        chevron.lineTo(left, 12);
        painter.drawPath(chevron);
    }
    painter.end();
    return QIcon(picture);
}
