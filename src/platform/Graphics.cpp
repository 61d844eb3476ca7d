/*
 * Draws through a shared Surface that remembers the clip and font it last gave the painter, so a
 * context and every sub-context made by Clip() skip repeated painter state changes. Coordinates
 * are shifted by m_origin into the painter's coordinates. Each drawing call first runs prepare(),
 * which refuses when there is no painter or the clip is empty. Font entries come from a cache that
 * lives for the whole process, and m_font points into it until fontAttributesChanged() clears it.
 */
#include "platform/Graphics.h"

#include "platform/TextPlacement.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QtMath>

#include <memory>

namespace {

// Cache key by pixel size, not point size: two LabelFonts with the same family, pixel size and
// styles share one entry.
struct FontKey {
    QString family;
    int pixelSize;
    bool bold;
    bool italic;
    bool underline;
    bool operator==(const FontKey &other) const = default;
};

// Declared next to FontKey in the same namespace so that QHash finds it by argument-dependent
// lookup.
size_t qHash(const FontKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.family, key.pixelSize, key.bold, key.italic, key.underline);
}

} // namespace

// The metrics are built once per font; ascent and height come from TextPlacement as whole pixels.
struct Graphics::FontEntry {
    explicit FontEntry(const QFont &f) : font(f), metrics(f)
    {
        const TextPlacement::LineMetrics line = TextPlacement::lineMetrics(f);
        ascent = line.ascent;
        height = line.height;
    }
    QFont font;
    QFontMetricsF metrics;
    int ascent = 0;
    int height = 0;
};

// One painter shared by a context and its sub-contexts; remembers what was
// last handed to the painter so that a cell's many small drawings do not
// set the same clip, pen and font again and again.
struct Graphics::Surface {
    // Not owned: nothing here deletes the painter.
    QPainter *painter = nullptr;
    QRect clip;
    // False until the first prepare(), so the first drawing always sets the clip.
    bool clipSet = false;
    // Compared by address, which holds because the cache never removes an entry.
    const FontEntry *font = nullptr;
};

Graphics::Graphics(QPainter *painter, const QRect &area)
    : m_origin(area.topLeft()), m_clip(area), m_width(area.width()), m_height(area.height())
{
    // Without a painter m_surface stays null and the context only measures.
    if (painter) {
        m_surface = std::make_shared<Surface>();
        m_surface->painter = painter;
    }
}

// No surface and an empty clip, so prepare() refuses every drawing.
Graphics::Graphics(int width, int height) : m_width(width), m_height(height) {}

Graphics::~Graphics() = default;

const Graphics::FontEntry &Graphics::fontEntry()
{
    if (m_font)
        return *m_font;
    // Fonts are few (a label font, a list font, their bold forms): the cache
    // keeps every one for the program's lifetime.
    static QHash<FontKey, std::shared_ptr<FontEntry>> cache;
    const LabelFont &wanted = labelFont();
    const FontKey key{wanted.family(), wanted.pixelSize(), wanted.bold, wanted.italic, wanted.underline};
    auto it = cache.constFind(key);
    if (it == cache.constEnd())
        it = cache.insert(key, std::make_shared<FontEntry>(wanted.toQFont()));
    // The raw pointer stays valid because the static cache keeps the shared_ptr alive.
    m_font = it.value().get();
    return *m_font;
}

const QFont &Graphics::font() { return fontEntry().font; }
const QFontMetricsF &Graphics::metrics() { return fontEntry().metrics; }

double Graphics::StringWidth(const QString &text) { return fontEntry().metrics.horizontalAdvance(text); }
int Graphics::TextHeight() { return fontEntry().height; }
int Graphics::TextAscent() { return fontEntry().ascent; }

bool Graphics::prepare(bool forText)
{
    // A Clip() lying outside its parent's clip has an empty intersection and draws nothing.
    if (!m_surface || m_clip.isEmpty())
        return false;
    QPainter *p = m_surface->painter;
    // Sibling sub-contexts drawing in turn change the clip each time; repeated drawing in one
    // context sets it once.
    if (!m_surface->clipSet || m_surface->clip != m_clip) {
        p->setClipRect(m_clip);
        m_surface->clip = m_clip;
        m_surface->clipSet = true;
    }
    if (forText) {
        const FontEntry &entry = fontEntry();
        if (m_surface->font != &entry) {
            p->setFont(entry.font);
            m_surface->font = &entry;
        }
    }
    return true;
}

QRectF Graphics::deviceRect(double x, double y, double width, double height) const
{
    return QRectF(x + m_origin.x(), y + m_origin.y(), width, height);
}

void Graphics::DrawString(const QString &text, double x, double y, double width, bool condense)
{
    if (text.isEmpty() || !prepare(true))
        return;
    QPainter *p = m_surface->painter;
    p->setPen(m_foreColor);
    const QPointF origin(x + m_origin.x(), y + m_origin.y());
    // A width of 0 or less skips wrapping and eliding.
    if (width <= 0) {
        p->drawText(origin, text);
        return;
    }
    const QFontMetricsF &fm = fontEntry().metrics;
    if (condense) {
        p->drawText(origin, fm.elidedText(text, Qt::ElideRight, width));
        return;
    }
    // Wrapped at the width, one line below the other.
    const QStringList words = text.split(QLatin1Char(' '));
    // Words are split on single spaces. A word wider than the width still gets its own line,
    // unbroken.
    QString line;
    double baseline = origin.y();
    const int step = TextHeight();
    for (const QString &word : words) {
        const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // Example with width 50, each word 20 and a space 5: "aa bb" measures 45 and fits, "aa bb
        // cc" measures 70, so "aa bb" is drawn and "cc" starts the next baseline.
        if (!line.isEmpty() && fm.horizontalAdvance(candidate) > width) {
            p->drawText(QPointF(origin.x(), baseline), line);
            baseline += step;
            line = word;
        } else {
            line = candidate;
        }
    }
    // The last line is drawn here because the loop only draws a line when the next word overflows
    // it.
    if (!line.isEmpty())
        p->drawText(QPointF(origin.x(), baseline), line);
}

void Graphics::DrawLine(double x1, double y1, double x2, double y2)
{
    if (!prepare(false))
        return;
    QPainter *p = m_surface->painter;
    // The larger of the two pen sizes is used for the whole line.
    const int pen = qMax(m_penWidth, m_penHeight);
    if (pen <= 1) {
        // A pen one unit wide, not a cosmetic one: on the screen it covers
        // exactly the pixels of its end points, on a scaled printer page it
        // is one unit (1/72 inch) wide, not one printer dot. The miter join
        // keeps the pen from equalling QPen's default, which a PDF or printer
        // engine would not be handed as the painter's first pen.
        p->setPen(QPen(m_foreColor, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p->drawLine(QPointF(x1 + m_origin.x() + 0.5, y1 + m_origin.y() + 0.5),
                    QPointF(x2 + m_origin.x() + 0.5, y2 + m_origin.y() + 0.5));
        return;
    }
    QPen thick(m_foreColor, pen, Qt::SolidLine, Qt::SquareCap);
    p->setPen(thick);
    // The stroke is shifted by half the pen. With pen 4, a horizontal line at y 10 covers 10 to 14
    // instead of 8 to 12.
    const double half = pen / 2.0;
    p->drawLine(QPointF(x1 + m_origin.x() + half, y1 + m_origin.y() + half),
                QPointF(x2 + m_origin.x() + half, y2 + m_origin.y() + half));
}

void Graphics::FillRect(double x, double y, double width, double height)
{
    if (width <= 0 || height <= 0 || !prepare(false))
        return;
    m_surface->painter->fillRect(deviceRect(x, y, width, height), m_foreColor);
}

void Graphics::DrawRect(double x, double y, double width, double height)
{
    if (width <= 0 || height <= 0 || !prepare(false))
        return;
    QPainter *p = m_surface->painter;
    // The pen is clamped to the rectangle: with width 3 and pen 5 the side bars are 3 wide.
    const double pw = qMin<double>(m_penWidth, width);
    const double ph = qMin<double>(m_penHeight, height);
    p->fillRect(deviceRect(x, y, width, ph), m_foreColor);
    p->fillRect(deviceRect(x, y + height - ph, width, ph), m_foreColor);
    // The side bars run between the top and bottom bars, so no corner is filled twice, which would
    // darken a translucent colour.
    p->fillRect(deviceRect(x, y + ph, pw, height - 2 * ph), m_foreColor);
    p->fillRect(deviceRect(x + width - pw, y + ph, pw, height - 2 * ph), m_foreColor);
}

void Graphics::FillOval(double x, double y, double width, double height)
{
    if (width <= 0 || height <= 0 || !prepare(false))
        return;
    QPainter *p = m_surface->painter;
    // No outline, so the oval fills exactly its bounds. The brush is set back to none afterwards.
    p->setPen(Qt::NoPen);
    p->setBrush(m_foreColor);
    p->drawEllipse(deviceRect(x, y, width, height));
    p->setBrush(Qt::NoBrush);
}

void Graphics::DrawOval(double x, double y, double width, double height)
{
    if (width <= 0 || height <= 0 || !prepare(false))
        return;
    QPainter *p = m_surface->painter;
    const double pen = qMax(m_penWidth, m_penHeight);
    p->setPen(QPen(m_foreColor, pen));
    p->setBrush(Qt::NoBrush);
    // Inset by half the pen so that the stroke stays inside the bounds: with width 20 and pen 4
    // the ellipse is 16 wide, starts at x + 2, and its outer edge spans x to x + 20.
    p->drawEllipse(deviceRect(x + pen / 2, y + pen / 2, width - pen, height - pen));
}

void Graphics::DrawPicture(const QImage &picture, double x, double y)
{
    if (picture.isNull() || !prepare(false))
        return;
    // Drawn at the picture's own size.
    m_surface->painter->drawImage(QPointF(x + m_origin.x(), y + m_origin.y()), picture);
}

void Graphics::DrawPicture(const QImage &picture, double x, double y, double width, double height)
{
    if (picture.isNull() || width <= 0 || height <= 0 || !prepare(false))
        return;
    m_surface->painter->drawImage(deviceRect(x, y, width, height), picture);
}

void Graphics::copyStateFrom(const Graphics &other)
{
    m_foreColor = other.m_foreColor;
    setLabelFont(other.labelFont());
    m_penWidth = other.m_penWidth;
    m_penHeight = other.m_penHeight;
    // Copied after setLabelFont, which may clear m_font through fontAttributesChanged().
    m_font = other.m_font;
}

std::unique_ptr<Graphics> Graphics::Clip(int x, int y, int width, int height)
{
    // Negative sizes become 0, which leaves the context with an empty clip.
    auto sub = std::unique_ptr<Graphics>(new Graphics(qMax(0, width), qMax(0, height)));
    sub->m_surface = m_surface;
    sub->m_origin = m_origin + QPoint(x, y);
    // Intersected with the parent's clip, so a sub-context never draws outside its parent.
    sub->m_clip = QRect(sub->m_origin, QSize(qMax(0, width), qMax(0, height))).intersected(m_clip);
    sub->copyStateFrom(*this);
    return sub;
}
