#pragma once

#include <QFont>

#include <functional>

class QWidget;

// Captions that read whole: a caption too wide for its control in this
// system's font is set smaller, a pixel at a time, rather than cut off.
namespace FittedFont {

// Below this a caption is cut off rather than made smaller still.
constexpr int MinimumPixels = 8;

// The font made smaller while tooWide says the caption does not fit in it.
QFont shrunk(QFont font, const std::function<bool(const QFont &)> &tooWide);

// Gives a label, button or check box the font at which its caption fits its
// width, as the control's own size hint measures it.
void fitCaption(QWidget *control);

} // namespace FittedFont
