#include "MainEditingWindow.h"

#include "core/UnhandledException.h"
#include "editor/widgets/Canvas.h"
#include "editor/form/ContainerControl1.h"
#include "editor/pictures/PictureConstants.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The window's content: its backdrop picture, which shows wherever the
// editor's own controls leave room.
class Backdrop : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        Pictures::drawBackdrop(painter, rect(), Pictures::MainBackground3());
    }
};

// One notch of a mouse wheel, in eighths of a degree.
constexpr int WheelNotch = 120;

} // namespace

MainEditingWindow::MainEditingWindow(QWidget *parent)
    : QMainWindow(parent)
{
    Layout();
    CreateControls();
    // The editor's start-up runs once it sits in this window, so that what
    // its handlers do (the title included) reaches this window and editor.
    ContainerControl11->open();
}

MainEditingWindow::~MainEditingWindow()
{
    if (ScrollBar2)
        ScrollBar2->disconnect(this);
    // The editor goes while its host is whole; left to QWidget, it would go
    // after the host.
    delete ContainerControl11;
    ContainerControl11 = nullptr;
}

void MainEditingWindow::Layout()
{
    setObjectName(QStringLiteral("MainEditingWindow"));
    // The editor's opening tasks and file commands write the title.
    setWindowTitle(QString());
    resize(FormWidth, FormHeight);
    setMinimumSize(MinimumWidth, MinimumHeight);
    setMaximumSize(MaximumWidth, MaximumHeight);
    // Menus live inside the window on every desktop, so its height holds
    // them wherever they are.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint | Qt::WindowFullscreenButtonHint);
}

void MainEditingWindow::CreateControls()
{
    auto *content = new Backdrop(this);
    content->setObjectName(QStringLiteral("MainEditingWindowContent"));
    setCentralWidget(content);

    // The editor keeps its own size at the top-left corner; a smaller window
    // shows its top-left part. It is transparent, so the backdrop shows
    // wherever its controls leave room.
    ContainerControl11 = new ContainerControl1(m_editorHost, content);
    ContainerControl11->setObjectName(QStringLiteral("ContainerControl11"));
    ContainerControl11->move(0, 0);
    ContainerControl11->setFocusPolicy(Qt::NoFocus);
    ContainerControl11->setAutoFillBackground(false);

    ScrollBar2 = new QScrollBar(Qt::Horizontal, content);
    ScrollBar2->setObjectName(QStringLiteral("ScrollBar2"));
    ScrollBar2->setGeometry(0, FormHeight - 10, FormWidth, ScrollBarHeight);
    ScrollBar2->setRange(-5, 350);
    ScrollBar2->setValue(-5);
    ScrollBar2->setSingleStep(1);
    ScrollBar2->setPageStep(200);
    // The value is reported when the thumb is let go, not while dragged.
    ScrollBar2->setTracking(false);
    ScrollBar2->setFocusPolicy(Qt::ClickFocus);
    ScrollBar2->hide();
    connect(ScrollBar2, &QScrollBar::valueChanged, this,
            [this] { guardEvent([this] { ScrollBar2_ValueChanged(ScrollBar2); }); });
}

QRect MainEditingWindow::placement(const QSize &available)
{
    const int width = std::clamp(available.width() - 18, MinimumWidth, MaximumWidth);
    const int left = int((available.width() - width) / 2.0);
    // A screen shorter than the window would put its title and menus above
    // the screen's top edge.
    const int top = std::max(0, int((available.height() - FormHeight) / 2.0));
    return {left, top, width, FormHeight};
}

void MainEditingWindow::Event_Open()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect place = placement(screen->availableGeometry().size());
    resize(place.width(), height());
    move(place.topLeft());
}

void MainEditingWindow::Event_Resized()
{
    QWidget *content = centralWidget();
    ScrollBar2->setVisible(true);
    ScrollBar2->setGeometry(0, content->height() - ScrollBarHeight, content->width(), ScrollBarHeight);
    // The form shows down to the scroll bar; its pop-up list stays above it.
    ContainerControl11->setShownFormBottom(ScrollBar2->y() - ContainerControl11->y());
    ContainerControl11->CanvasPatchbay->update();
}

void MainEditingWindow::ScrollBar2_ValueChanged(QScrollBar *bar)
{
    Canvas *area = ContainerControl11->CanvasPatchbay;
    area->move(-2 * bar->value(), area->y());
    area->update();
}

bool MainEditingWindow::Event_MouseWheel(int, int, int, int deltaY)
{
    ScrollBar2->setValue(ScrollBar2->value() + 50 * deltaY);
    return false;
}

bool MainEditingWindow::Event_CancelClose(bool)
{
    // Every close request takes the same road: the close box, a quit and
    // the end of the session.
    ContainerControl11->ExitProgram();
    return ContainerControl11->CancelClicked;
}

void MainEditingWindow::showEvent(QShowEvent *event)
{
    if (!m_placed && !event->spontaneous()) {
        m_placed = true;
        guardEvent([this] { Event_Open(); });
    }
    QMainWindow::showEvent(event);
}

void MainEditingWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    guardEvent([this] { Event_Resized(); });
}

void MainEditingWindow::wheelEvent(QWheelEvent *event)
{
    bool handled = false;
    guardEvent([&] {
        // Whole notches only; a wheel turned down (toward the user) counts
        // positive and brings the right-hand end of the strips into view.
        m_wheelRemainder += event->angleDelta();
        const int notchesX = -m_wheelRemainder.x() / WheelNotch;
        const int notchesY = -m_wheelRemainder.y() / WheelNotch;
        m_wheelRemainder += QPoint(notchesX, notchesY) * WheelNotch;
        if (notchesX != 0 || notchesY != 0) {
            const QPoint at = event->position().toPoint();
            handled = Event_MouseWheel(at.x(), at.y(), notchesX, notchesY);
        }
    });
    event->setAccepted(handled);
}

void MainEditingWindow::closeEvent(QCloseEvent *event)
{
    // A failure on the way keeps the window: nothing is lost unasked.
    bool refuse = true;
    guardEvent([&] { refuse = Event_CancelClose(QCoreApplication::closingDown()); });
    event->setAccepted(!refuse);
}
