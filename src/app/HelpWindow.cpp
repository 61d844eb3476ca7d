#include "HelpWindow.h"

#include "ContainerControlHelp.h"

#include "core/UnhandledException.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

HelpWindow::HelpWindow(QWidget *parent)
    : QWidget(parent)
{
    Layout();
    CreateControls();
}

HelpWindow *HelpWindow::showHelp()
{
    HelpWindow *window = instance();
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void HelpWindow::Layout()
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Help"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    resize(FormWidth, FormHeight);
    setMinimumSize(MinimumSize, MinimumSize);
    setMaximumSize(FormWidth, FormHeight);
    // The colour shows only where the page's backdrop leaves room.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(77, 125, 166));
    setPalette(colours);
    setAutoFillBackground(true);
    // Closing the window ends it; it never keeps the program running.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
}

void HelpWindow::CreateControls()
{
    // The page keeps its size at the top-left corner: a smaller window
    // clips it, without scroll bars.
    ContainerControlHelp1 = new ContainerControlHelp(this);
    ContainerControlHelp1->setObjectName(QStringLiteral("ContainerControlHelp1"));
    ContainerControlHelp1->setGeometry(0, 0, FormWidth, PanelHeight);
}

QPoint HelpWindow::placement(const QSize &available)
{
    const int left = int((available.width() - FormWidth) / 2.0);
    const int top = int((available.height() - FormHeight) / 2.0 + 100);
    // A screen too short for the window would put its title bar, by which
    // the user moves it, above the screen's top edge.
    return {left, std::max(0, top)};
}

void HelpWindow::Event_Open()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(placement(screen->availableGeometry().size()));
}

void HelpWindow::showEvent(QShowEvent *event)
{
    if (!m_placed && !event->spontaneous()) {
        m_placed = true;
        guardEvent([this] { Event_Open(); });
    }
    QWidget::showEvent(event);
}
