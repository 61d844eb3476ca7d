#include "FileNameIconScope.h"

#include "FileNameIconProvider.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QWidget>

FileNameIconScope::FileNameIconScope()
{
    QCoreApplication::instance()->installEventFilter(this);
}

FileNameIconScope::~FileNameIconScope()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool FileNameIconScope::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto *window = static_cast<QWidget *>(watched);
    if (!window->isWindow())
        return false;
    // The listing's thread only reads folders; the provider is asked on this
    // thread, for what the thread found, so changing it here races with
    // nothing. What the window listed so far waits in the event queue.
    FileNameIconProvider &byName = FileNameIconProvider::shared();
    if (auto *dialog = qobject_cast<QFileDialog *>(window); dialog && dialog->iconProvider() != &byName)
        dialog->setIconProvider(&byName);
    for (QFileSystemModel *listing : window->findChildren<QFileSystemModel *>())
        if (listing->iconProvider() != &byName)
            listing->setIconProvider(&byName);
    return false;
}
