#pragma once

#include <QAction>
#include <QMenu>
#include <QString>

// Menu entries known by their caption, which each keeps in its data: some
// platform themes put an accelerator "&" into the text an action shows, so
// a chosen entry is never matched by that text.
namespace MenuCaptions {

inline QAction *add(QMenu *menu, const QString &caption)
{
    QAction *entry = menu->addAction(caption);
    entry->setData(caption);
    return entry;
}

inline QString of(const QAction *entry) { return entry->data().toString(); }

} // namespace MenuCaptions
