#include "Backdrops.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// The fonts the build machine installs; text is only drawn here, at build time.
QFont titleFont(int pixelSize, QFont::Weight weight)
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

// One gradient for the label area, measured from its top edge.
QLinearGradient labelAreaGradient()
{
    QLinearGradient gradient(0, 0, 0, 303);
    gradient.setColorAt(0, QColor(74, 80, 90));
    gradient.setColorAt(0.5, QColor(44, 48, 56));
    gradient.setColorAt(1, QColor(22, 24, 28));
    return gradient;
}

void jack(QPainter &p, QPointF centre, qreal radius)
{
    p.setBrush(Qt::black);
    p.setPen(QPen(Qt::white, 1.5));
    p.drawEllipse(centre, radius, radius);
}

} // namespace

namespace Backdrops {

void patchbay(QPainter &p, QSize size)
{
    p.fillRect(QRect(QPoint(0, 0), size), labelAreaGradient());
}

void toolbar(QPainter &p, QSize size)
{
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, QColor(232, 233, 235));
    gradient.setColorAt(1, QColor(176, 178, 182));
    p.fillRect(QRect(QPoint(0, 0), size), gradient);
    p.fillRect(QRect(0, size.height() - 1, size.width(), 1), QColor(140, 142, 146));
}

void window(QPainter &p, QSize size)
{
    // Dark, like the label area: the captions drawn on it are white or
    // nearly so.
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, QColor(62, 66, 74));
    gradient.setColorAt(1, QColor(30, 32, 37));
    p.fillRect(QRect(QPoint(0, 0), size), gradient);
}

void transparent(QPainter &, QSize)
{
    // The picture stays fully transparent.
}

void splash(QPainter &p, QSize size)
{
    const QRectF area(QPointF(0, 0), size);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, QColor(74, 80, 90));
    gradient.setColorAt(1, QColor(18, 20, 24));
    p.fillRect(area, gradient);

    // A label strip in the palette's colours over a row of jacks; the splash
    // window's turning wheel sits in the free band above the strip
    // (y 186 to 202), under the version.
    const QColor cells[] = {{255, 255, 255}, {252, 238, 33}, {251, 176, 59}, {140, 198, 63},
                            {41, 171, 226},  {128, 128, 192}, {255, 0, 0},   {255, 255, 255}};
    const qreal cellWidth = (size.width() - 80) / 8.0;
    for (int i = 0; i < 8; ++i) {
        const QRectF cell(40 + i * cellWidth, 222, cellWidth, 40);
        p.fillRect(cell, cells[i]);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(40, 40, 40), 1));
        p.drawRect(cell);
        jack(p, QPointF(cell.center().x(), 292), 13);
    }

    p.setPen(Qt::white);
    p.setFont(titleFont(118, QFont::Bold));
    p.drawText(QRectF(0, 18, size.width(), 130), Qt::AlignCenter, QStringLiteral("Ombix"));
    p.setPen(QColor(200, 206, 216));
    p.setFont(titleFont(22, QFont::Normal));
    p.drawText(QRectF(0, 140, size.width(), 32), Qt::AlignCenter, QStringLiteral("Version 3.5"));
}

void logo(QPainter &p, QSize size)
{
    const QRectF area = QRectF(QPointF(0, 0), size).adjusted(1, 1, -1, -1);
    QPainterPath badge;
    badge.addRoundedRect(area, 14, 14);
    p.fillPath(badge, Qt::black);
    jack(p, QPointF(area.center().x(), 24), 10);
    p.setPen(Qt::white);
    p.setFont(titleFont(19, QFont::Bold));
    p.drawText(QRectF(0, 40, size.width(), 26), Qt::AlignCenter, QStringLiteral("Ombix"));
}

} // namespace Backdrops
