#include "SplashScreen.h"

#include "core/UnhandledException.h"
#include "editor/widgets/Canvas.h"
#include "editor/pictures/PictureConstants.h"
#include "platform/ProgressWheel.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

SplashScreen::SplashScreen(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    Layout();
    CreateControls();
}

void SplashScreen::Layout()
{
    setObjectName(QStringLiteral("SplashScreen"));
    setWindowTitle(QString());
    setFixedSize(FormWidth, FormHeight);
    // The splash never becomes the active window: a message box or file
    // dialog raised by an open at start-up then belongs to the main window,
    // and stays whole when the splash goes away under it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_DeleteOnClose);
}

void SplashScreen::CreateControls()
{
    // The canvas carries the picture; it is one pixel taller than the window.
    Canvas1 = new Canvas(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setBackdrop(Pictures::SplashS4());
    Canvas1->setGeometry(0, 0, FormWidth, FormHeight + 1);
    Canvas1->setEnabled(false);
    Canvas1->setFocusPolicy(Qt::NoFocus);

    ProgressWheel1 = new ProgressWheel(Canvas1);
    ProgressWheel1->setObjectName(QStringLiteral("ProgressWheel1"));
    ProgressWheel1->setGeometry(326, 186, 16, 16);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(ShowMilliseconds);
    connect(Timer1, &QTimer::timeout, this, [this] { guardEvent([this] { Timer1_Action(Timer1); }); });
    Timer1->start();
}

SplashScreen *SplashScreen::showModal()
{
    SplashScreen *splash = instance();
    splash->setWindowModality(Qt::ApplicationModal);
    splash->Event_Open();
    splash->show();
    return splash;
}

QPoint SplashScreen::placement(const QSize &available)
{
    return {int((available.width() - FormWidth) / 2.0), int((available.height() - FormHeight) / 2.0)};
}

void SplashScreen::Event_Open()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(placement(screen->availableGeometry().size()));
}

void SplashScreen::Timer1_Action(QTimer *)
{
    SplashScreen *splash = existing();
    if (!splash)
        return;
    // A message box or file dialog standing on the splash goes first:
    // closing the splash under it would take the box along mid-answer.
    for (QWidget *child : splash->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() && child->isVisible()) {
            connect(
                child, &QObject::destroyed, splash,
                [splash] { guardEvent([splash] { splash->Timer1_Action(splash->Timer1); }); },
                Qt::QueuedConnection);
            return;
        }
    }
    splash->close();
}

void SplashScreen::closeEvent(QCloseEvent *event)
{
    // The window manager's close (and a click on a close box some desktop
    // may add) does not end the splash: only its timer does, or the program
    // quitting under it.
    if (event->spontaneous())
        event->ignore();
    else
        event->accept();
}

void SplashScreen::keyPressEvent(QKeyEvent *event)
{
    event->accept(); // Escape and every other key change nothing
}

void SplashScreen::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
}
