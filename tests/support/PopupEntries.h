#pragma once

#include "platform/PopupMenu.h"

#include <QStringList>

// The entries of a pop-up menu, top to bottom.
inline QStringList popupEntries(const PopupMenu *popup)
{
    QStringList entries;
    for (int row = 0; row < popup->ListCount(); ++row)
        entries << popup->List(row);
    return entries;
}
