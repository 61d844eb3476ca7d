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
    return size > 0 ? qMax(1, qRound(size)) : DefaultSize;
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
