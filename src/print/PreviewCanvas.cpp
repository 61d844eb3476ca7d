#include "print/PreviewCanvas.h"

#include "platform/Graphics.h"
#include "print/PageRenderer.h"

#include <QPainter>

PreviewCanvas::PreviewCanvas(QWidget *parent)
    : Canvas(parent)
    , m_drawing(blankDrawing())
{
}

QImage PreviewCanvas::blankDrawing() const
{
    const qreal ratio = devicePixelRatio();
    QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

void PreviewCanvas::refreshErasingBackground()
{
    m_drawing = blankDrawing();
    repaint();
}

void PreviewCanvas::drawSheet(const PageRenderer &renderer)
{
    // The painter ends before anything else can reach the image.
    {
        QPainter painter(&m_drawing);
        Graphics g(&painter, rect());
        renderer.draw(g);
    }
    update();
}

void PreviewCanvas::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), m_drawing);
    }
    Canvas::paintEvent(event);
}

void PreviewCanvas::resizeEvent(QResizeEvent *event)
{
    // A new shape keeps what was drawn where it lies; the part outside the
    // new shape is cut off.
    QImage resized = blankDrawing();
    {
        QPainter painter(&resized);
        painter.drawImage(QPoint(0, 0), m_drawing);
    }
    m_drawing = resized;
    Canvas::resizeEvent(event);
}
