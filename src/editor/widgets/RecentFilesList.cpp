#include "editor/widgets/RecentFilesList.h"

#include "core/UnhandledException.h"

#include <QMouseEvent>
#include <QWheelEvent>

RecentFilesList::RecentFilesList(QWidget *parent)
    : Listbox(parent, std::make_unique<Handlers>()), handlers(static_cast<Handlers &>(Listbox::handlers))
{
    // Moves without a button pressed highlight the row under the pointer.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

RecentFilesList::~RecentFilesList() { handlers.clear(); }

bool RecentFilesList::onCellBackgroundPaint(Graphics &g, int row, int column)
{
    return handlers.CellBackgroundPaint && handlers.CellBackgroundPaint(g, row, column);
}

void RecentFilesList::mouseMoveEvent(QMouseEvent *event)
{
    Listbox::mouseMoveEvent(event);
    if (!handlers.MouseMove)
        return;
    const QPoint at = viewport()->mapTo(this, event->position().toPoint());
    guardEvent([&] { handlers.MouseMove(at.x(), at.y()); });
}

void RecentFilesList::leaveEvent(QEvent *event)
{
    Listbox::leaveEvent(event);
    if (handlers.MouseExit)
        guardEvent([&] { handlers.MouseExit(); });
}

void RecentFilesList::wheelEvent(QWheelEvent *event)
{
    const int before = ScrollPosition();
    Listbox::wheelEvent(event);
    event->accept();
    // The rows moved under a pointer that stood still: the row now under it
    // takes the highlight.
    if (ScrollPosition() == before || !handlers.MouseMove)
        return;
    const QPoint at = mapFromGlobal(event->globalPosition().toPoint());
    guardEvent([&] { handlers.MouseMove(at.x(), at.y()); });
}
