/*
 * A widget that paints a backdrop picture and hands paint, left-button press and release, enter,
 * leave and context-menu events to optional handlers, each run inside guardEvent. A release
 * reaches MouseUp only after a press whose MouseDown handler answered true; other mouse events
 * take QWidget's default path. The destructor clears the handlers first.
 */
#include "editor/widgets/Canvas.h"

#include "core/UnhandledException.h"
#include "editor/pictures/PictureConstants.h"
#include "platform/Graphics.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

Canvas::Canvas(QWidget *parent)
    : QWidget(parent)
{
    // The default shows the menu modally at the click's screen position and answers the chosen
    // action, or null when the menu is dismissed.
    ExecMenu = [](QMenu *menu, const QPoint &globalPos) { return menu->exec(globalPos); };
}

Canvas::~Canvas()
{
    // Nothing of the holder runs while the surface goes.
    clearHandlers();
}

void Canvas::setBackdrop(const QPixmap &picture)
{
    m_backdrop = picture;
    update();
}

void Canvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Pictures::drawBackdrop(painter, rect(), m_backdrop);
    if (handlers.Paint) {
        Graphics g(&painter, rect());
        guardEvent([&] { handlers.Paint(g); });
    }
}

void Canvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    // Reset before the handler, so without a MouseDown handler the press passes on to QWidget and
    // the release is not reported.
    m_pressTaken = false;
    if (handlers.MouseDown)
        guardEvent([&] { m_pressTaken = handlers.MouseDown(p.x(), p.y()); });
    if (!m_pressTaken)
        QWidget::mousePressEvent(event);
}

void Canvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressTaken) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_pressTaken = false;
    const QPoint p = event->position().toPoint();
    if (handlers.MouseUp)
        guardEvent([&] { handlers.MouseUp(p.x(), p.y()); });
}

void Canvas::enterEvent(QEnterEvent *event)
{
    if (handlers.MouseEnter)
        guardEvent([&] { handlers.MouseEnter(); });
    QWidget::enterEvent(event);
}

void Canvas::leaveEvent(QEvent *event)
{
    if (handlers.MouseExit)
        guardEvent([&] { handlers.MouseExit(); });
    QWidget::leaveEvent(event);
}

void Canvas::contextMenuEvent(QContextMenuEvent *event)
{
    if (!handlers.ConstructContextualMenu) {
        QWidget::contextMenuEvent(event);
        return;
    }
    guardEvent([&] {
        QMenu menu(this);
        // A handler that declines or adds no action means no menu is shown.
        if (!handlers.ConstructContextualMenu(&menu, event->pos().x(), event->pos().y()) || menu.isEmpty())
            return;
        QAction *chosen = ExecMenu ? ExecMenu(&menu, event->globalPos()) : nullptr;
        if (chosen && handlers.ContextualMenuAction)
            handlers.ContextualMenuAction(chosen);
    });
}
