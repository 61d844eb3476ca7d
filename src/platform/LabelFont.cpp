/*
 * Resolves a LabelFont's stored values into the family and whole pixel size actually drawn, and
 * builds the QFont from them with the three styles.
 */
#include "platform/LabelFont.h"

#include <QFont>
#include <QGuiApplication>

QString LabelFont::family() const
{
    if (name.isEmpty() || name.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0)
        return QGuiApplication::font().family();
    return name;
}

int LabelFont::pixelSize() const
{
    if (!(size > 0)) // also a size that is not a number
        return DefaultSize;
    // For example, 0.4 rounds to 0 and is raised to 1, and 5000 gives MaxSize.
    return size >= MaxSize ? MaxSize : qMax(1, qRound(size));
}

QFont LabelFont::toQFont() const
{
    QFont f(family());
    f.setPixelSize(pixelSize());
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}
