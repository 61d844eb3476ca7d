#include "editor/strips/JackStripPainter.h"

#include "core/TextNumber.h"
#include "editor/form/ContainerControl1.h"
#include "editor/pictures/PictureConstants.h"
#include "editor/widgets/PlainList.h"
#include "editor/strips/StripSide.h"
#include "platform/CellCodes.h"
#include "platform/Graphics.h"
#include "project/JackColumns.h"
#include "project/LabelGeometry.h"

#include <QImage>
#include <QPixmap>

namespace {

using LabelGeometry::PixelsPerMillimetre;
using LabelGeometry::whole;

// The backdrop as an image for the drawing context, converted once for as
// long as the picture store keeps the same picture.
const QImage &backdrop()
{
    static QImage image;
    static qint64 key = 0;
    const QPixmap picture = Pictures::backgroundGradient();
    if (picture.cacheKey() != key) {
        image = picture.toImage();
        key = picture.cacheKey();
    }
    return image;
}

// The numbers a strip was last brought up to date with, and in which paint.
// Within one paint nothing but the painter writes the strip and the fields
// cannot change, so its first cell does the work for every cell after it.
struct NumbersDone {
    const PlainList *list = nullptr;
    quint64 pass = 0;
    JackStripPainter::Spacing spacing;
};
NumbersDone numbersDone[2];

} // namespace

JackStripPainter::JackStripPainter(ContainerControl1 &editor, const StripSide &side)
    : m_editor(editor), m_list(&side.jackStrip()), m_strip(side.number())
{
}

JackStripPainter::Spacing JackStripPainter::readSpacing(const QString &height, const QString &width,
                                                        const QString &points, const QString &groupSpacing)
{
    Spacing s;
    s.points = TextNumber::toNumber(points);
    s.width = TextNumber::toNumber(width);
    s.height = TextNumber::toNumber(height);
    // Only the text "0" removes the group space; an empty one keeps it.
    s.groupSpace = groupSpacing != QLatin1String("0");
    return s;
}

int JackStripPainter::jackX(double width) { return whole(width * PixelsPerMillimetre / 2 - JackSize / 2); }

int JackStripPainter::backdropY(int strip, double height)
{
    return strip == 1 ? -75 : whole(-170 - height * PixelsPerMillimetre);
}

bool JackStripPainter::hasJack(const Spacing &spacing, int column)
{
    return JackColumns::hasJack(spacing.points, spacing.groupSpace, column);
}

QStringList JackStripPainter::numbers(const Spacing &spacing, int strip, int columnCount)
{
    const double n = spacing.points;
    QStringList texts;
    texts.resize(qMax(0, columnCount));
    auto put = [&](qint64 column, qint64 number) {
        if (column >= 0 && column < columnCount)
            texts[qsizetype(column)] = QString::number(number);
    };
    // The first group fills columns 0 to N/2 - 1, the second starts after
    // the group-space column. Every loop ends at the strip's last column.
    const qint64 secondGroup = whole(n / 2 + 1);
    const bool upper = strip == 1;
    qint64 m = whole(n + 1);
    for (qint64 k = 1; k <= n / 2 && k - 1 < columnCount; ++k)
        put(k - 1, upper ? k : m++);
    for (qint64 c = secondGroup; c <= n && c < columnCount; ++c)
        put(c, upper ? c : m++);
    if (!spacing.groupSpace) {
        // Without a group space the numbers run on through the middle.
        if (upper) {
            for (qint64 k = 1; k <= n && k - 1 < columnCount; ++k)
                put(k - 1, k);
        } else {
            m = whole(n + 1);
            for (qint64 c = 1; c <= n - 1 && c < columnCount; ++c)
                put(c, ++m);
        }
    }
    return texts;
}

int JackStripPainter::centredColumns(const Spacing &spacing, int columnCount)
{
    if (spacing.points < 0)
        return 0;
    // Columns 0 to N.
    return int(qMin<double>(columnCount, whole(spacing.points) + 1.0));
}

bool JackStripPainter::paintBackground(Graphics &g, int column)
{
    const ContainerControl1 &e = m_editor;
    const StripSpacing fields = e.spacing();
    const Spacing spacing = readSpacing(fields.height, fields.width, fields.points, fields.groupSpacing);
    // The backdrop is one column of the label area's gradient, drawn across
    // the cell.
    const QImage &picture = backdrop();
    g.DrawPicture(picture, 0, backdropY(m_strip, spacing.height), g.Width(), picture.height());
    if (hasJack(spacing, column)) {
        const int x = jackX(spacing.width);
        g.setForeColor(QColor(0, 0, 0));
        g.FillOval(x, JackTop, JackSize, JackSize);
        g.setForeColor(QColor(255, 255, 255));
        g.DrawOval(x, JackTop, JackSize, JackSize);
    }
    NumbersDone &done = numbersDone[m_strip == 1 ? 0 : 1];
    const bool upToDate = m_list->isPainting() && done.list == m_list && done.pass == m_list->paintPass()
                          && done.spacing == spacing;
    if (!upToDate) {
        updateNumbers(spacing);
        done = NumbersDone{m_list, m_list->paintPass(), spacing};
    }
    return true;
}

bool JackStripPainter::paintText(Graphics &g)
{
    g.setForeColor(QColor(255, 255, 255));
    return false;
}

void JackStripPainter::updateNumbers(const Spacing &spacing)
{
    // The strip has its one row once it is laid out.
    if (m_list->ListCount() < 1)
        return;
    const int count = m_list->ColumnCount();
    const QStringList texts = numbers(spacing, m_strip, count);
    for (int c = 0; c < count; ++c) {
        const QString &text = texts.at(c);
        if (!text.isNull() && m_list->Cell(0, c) != text)
            m_list->setCell(0, c, text);
    }
    const int centred = centredColumns(spacing, count);
    for (int c = 0; c < centred; ++c) {
        if (m_list->CellAlignment(0, c) != Align::Centre)
            m_list->setCellAlignment(0, c, Align::Centre);
    }
}
