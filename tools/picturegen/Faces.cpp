#include "Faces.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor selectionBlue(0, 128, 255);

// Where the glyph sits on a face of each style.
QRectF glyphBox(Style style, QSize size)
{
    switch (style) {
    case Style::Tool: return {10, 5, 30, 30};
    case Style::Mini: return {3, 3, 19, 19};
    case Style::Small: return {4, 3, 19, 19}; // the caption lies from x 25 on
    case Style::Menu: return {24, 5, 30, 30}; // the caption lies from x 72 on
    default: {
        const qreal side = qMin(size.width(), size.height());
        return {(size.width() - side) / 2.0, (size.height() - side) / 2.0, side, side};
    }
    }
}

QPainterPath outline(QSize size, qreal inset, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), size).adjusted(inset, inset, -inset, -inset), radius, radius);
    return path;
}

QLinearGradient vertical(QSize size, QColor top, QColor bottom)
{
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

// Normal: a quiet raised face. Over: lighter, ringed in the selection blue.
// Down: darker and inset, so a button that is "on" reads at a glance.
void drawFace(QPainter &p, QSize size, State state, bool flat)
{
    const qreal radius = flat ? 2 : 4;
    switch (state) {
    case State::Normal:
        p.fillPath(outline(size, 0.5, radius),
                   flat ? QBrush(QColor(250, 250, 250)) : QBrush(vertical(size, QColor(248, 248, 248), QColor(222, 223, 226))));
        p.setPen(QPen(flat ? QColor(226, 226, 226) : QColor(176, 178, 182), 1));
        p.drawPath(outline(size, 0.5, radius));
        break;
    case State::Over:
        p.fillPath(outline(size, 0.5, radius),
                   flat ? QBrush(QColor(234, 244, 255)) : QBrush(vertical(size, QColor(255, 255, 255), QColor(238, 244, 252))));
        p.setPen(QPen(selectionBlue, 1));
        p.drawPath(outline(size, 0.5, radius));
        break;
    case State::Down: {
        p.fillPath(outline(size, 0.5, radius),
                   flat ? QBrush(vertical(size, QColor(218, 222, 228), QColor(238, 240, 244)))
                        : QBrush(vertical(size, QColor(168, 172, 180), QColor(200, 203, 208))));
        // The inner shadow along the top and left edges makes it look pressed in.
        p.save();
        p.setClipPath(outline(size, 1, radius));
        p.setPen(QPen(QColor(0, 0, 0, 70), 2));
        p.drawPath(outline(size, 0, radius).translated(1, 1));
        p.restore();
        p.setPen(QPen(QColor(88, 92, 100), 1));
        p.drawPath(outline(size, 0.5, radius));
        break;
    }
    case State::Disabled:
        break;
    }
}

// A greyed glyph: the grey of its own lightness at about a third of its strength.
void greyOut(QImage &layer)
{
    for (int y = 0; y < layer.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(layer.scanLine(y));
        for (int x = 0; x < layer.width(); ++x) {
            const QColor c = QColor::fromRgba(qUnpremultiply(line[x]));
            const int grey = 96 + qGray(c.rgb()) / 2;
            line[x] = qPremultiply(qRgba(grey, grey, grey, c.alpha() * 35 / 100));
        }
    }
}

QImage glyphLayer(const PictureEntry &entry)
{
    QImage layer(entry.size, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF box = glyphBox(entry.style, entry.size);
    if (entry.state == State::Down)
        box.translate(1, 1);
    p.translate(box.topLeft());
    p.scale(box.width() / 32.0, box.height() / 32.0);
    entry.glyph(p);
    p.end();
    if (entry.state == State::Disabled)
        greyOut(layer);
    return layer;
}

// A colour button: the colour in a rounded well; Down adds a thick dark frame.
void drawSwatch(QPainter &p, const PictureEntry &entry)
{
    if (entry.state != State::Normal)
        drawFace(p, entry.size, entry.state == State::Down ? State::Normal : State::Over, false);
    const QRectF well = QRectF(QPointF(0, 0), entry.size).adjusted(7, 6, -7, -6);
    QPainterPath path;
    path.addRoundedRect(well, 3, 3);
    p.fillPath(path, entry.colour);
    p.setPen(QPen(entry.colour == Qt::white ? QColor(150, 150, 150) : entry.colour.darker(135), 1));
    p.drawPath(path);
    if (entry.state == State::Down) {
        QPainterPath frame;
        frame.addRoundedRect(QRectF(QPointF(0, 0), entry.size).adjusted(2.5, 2.5, -2.5, -2.5), 4, 4);
        p.setPen(QPen(QColor(32, 36, 44), 4));
        p.drawPath(frame);
    }
}

} // namespace

QImage renderPicture(const PictureEntry &entry)
{
    QImage image(entry.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    switch (entry.style) {
    case Style::Whole:
        entry.whole(p, entry.size);
        break;
    case Style::Swatch:
        drawSwatch(p, entry);
        break;
    case Style::Icon:
        p.drawImage(0, 0, glyphLayer(entry));
        break;
    default:
        drawFace(p, entry.size, entry.state, entry.style == Style::Menu);
        p.drawImage(0, 0, glyphLayer(entry));
        break;
    }
    p.end();
    return image;
}
