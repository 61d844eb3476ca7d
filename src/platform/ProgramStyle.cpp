/*
 * A proxy style that answers both toolbar extension icons with OverflowArrowsIcon engines and
 * passes every other icon request to the base style.
 */
#include "ProgramStyle.h"

#include "OverflowArrowsIcon.h"

ProgramStyle::ProgramStyle() = default;

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    switch (icon) {
    case SP_ToolBarHorizontalExtensionButton:
        return overflowArrows(Qt::Horizontal);
    case SP_ToolBarVerticalExtensionButton:
        return overflowArrows(Qt::Vertical);
    default:
        return QProxyStyle::standardIcon(icon, option, widget);
    }
}

QIcon ProgramStyle::overflowArrows(Qt::Orientation direction)
{
    // QIcon takes ownership of the engine.
    return QIcon(new OverflowArrowsIcon(direction));
}
