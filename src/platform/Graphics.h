#pragma once

#include "platform/FontAttributes.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <memory>

class QPainter;
class QFont;
class QFontMetricsF;

// A drawing context over a QPainter: the cell and block painting of the list
// controls, the label strips and the page renderer draw through it.
//
// A context covers a rectangle of the painter's surface. Its origin (0, 0) is
// the top-left corner of that rectangle and nothing drawn through it lands
// outside it. Clip() makes a sub-context with an origin and a clip of its own,
// confined to its parent's rectangle as well.
//
// Colours carry transparency. The font follows the one rule of LabelFont:
// sizes in pixels (the label files speak of points at 72 dots per inch, which
// are pixels on screen), 0 the default size, an empty font name or "System"
// the application's font.
//
// The drawing operations are virtual so that tests can record what is drawn.
// A context made without a painter measures text but draws nothing.
class Graphics : public FontAttributes {
public:
    Graphics(QPainter *painter, const QRect &area);
    Graphics(int width, int height);
    virtual ~Graphics();

    Graphics(const Graphics &) = delete;
    Graphics &operator=(const Graphics &) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    virtual QColor ForeColor() const { return m_foreColor; }
    virtual void setForeColor(const QColor &color) { m_foreColor = color; }

    // Pen size for lines and frames, in pixels.
    int PenWidth() const { return m_penWidth; }
    void setPenWidth(int width) { m_penWidth = qMax(1, width); }
    int PenHeight() const { return m_penHeight; }
    void setPenHeight(int height) { m_penHeight = qMax(1, height); }

    // Width of a text in the current font, in pixels.
    virtual double StringWidth(const QString &text);
    // Line height (ascent plus descent) and ascent of the current font.
    virtual int TextHeight();
    virtual int TextAscent();

    // Draws text with its baseline at y. A width of 0 draws one line as it is;
    // a positive width wraps the text at that width, or with condense shortens
    // it with an ellipsis to fit it.
    virtual void DrawString(const QString &text, double x, double y, double width = 0, bool condense = false);
    virtual void DrawLine(double x1, double y1, double x2, double y2);
    virtual void FillRect(double x, double y, double width, double height);
    // Frames the rectangle inside its bounds with the pen size.
    virtual void DrawRect(double x, double y, double width, double height);
    virtual void FillOval(double x, double y, double width, double height);
    virtual void DrawOval(double x, double y, double width, double height);
    virtual void DrawPicture(const QImage &picture, double x, double y);
    virtual void DrawPicture(const QImage &picture, double x, double y, double width, double height);

    // A sub-context whose origin is (x, y) of this one, clipped to the
    // width x height rectangle there and to this context's own clip. It starts
    // with this context's colour, font and pen.
    virtual std::unique_ptr<Graphics> Clip(int x, int y, int width, int height);

    // The font and its metrics as they are now; the metrics are cached per
    // font, never rebuilt for each cell.
    const QFont &font();
    const QFontMetricsF &metrics();

protected:
    // For subclasses that clip: copies the drawing state of another context.
    void copyStateFrom(const Graphics &other);
    void fontAttributesChanged() override { m_font = nullptr; }

private:
    struct FontEntry;
    struct Surface;

    bool prepare(bool forText);
    const FontEntry &fontEntry();
    QRectF deviceRect(double x, double y, double width, double height) const;

    std::shared_ptr<Surface> m_surface; // null when nothing is drawn
    QPoint m_origin;                    // in the painter's coordinates
    QRect m_clip;                       // in the painter's coordinates
    int m_width = 0;
    int m_height = 0;

    QColor m_foreColor = Qt::black;
    int m_penWidth = 1;
    int m_penHeight = 1;
    const FontEntry *m_font = nullptr; // cached entry for the current font
};
