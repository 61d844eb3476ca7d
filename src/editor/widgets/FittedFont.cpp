#include "editor/widgets/FittedFont.h"

#include <QFontInfo>
#include <QWidget>

namespace FittedFont {

QFont shrunk(QFont font, const std::function<bool(const QFont &)> &tooWide)
{
    for (int px = QFontInfo(font).pixelSize(); px > MinimumPixels && tooWide(font);)
        font.setPixelSize(--px);
    return font;
}

void fitCaption(QWidget *control)
{
    // The size hint follows the font: each step measures the caption anew.
    control->setFont(shrunk(control->font(), [control](const QFont &font) {
        control->setFont(font);
        return control->sizeHint().width() > control->width();
    }));
}

} // namespace FittedFont
