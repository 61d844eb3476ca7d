#include "MainEditingWindow.h"

#include "bays/UserPatchbays.h"
#include "core/Version.h"
#include "editor/ContainerControl1.h"
#include "editor/PictureConstants.h"

#include <QPainter>

namespace {

// The window's content: its backdrop picture, which shows wherever the
// editor's own controls leave room.
class Backdrop : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QPixmap picture = Pictures::MainBackground3();
        if (!picture.isNull())
            QPainter(this).drawPixmap(0, 0, picture);
    }
};

} // namespace

MainEditingWindow::MainEditingWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Ombix Version ") + QLatin1String(ProgramVersion));
    resize(1416, 768);

    // The editor is larger than the window: it sits at the top-left corner
    // at its own size, and the window shows what fits.
    auto *content = new Backdrop(this);
    content->setObjectName(QStringLiteral("MainEditingWindowContent"));
    setCentralWidget(content);
    ContainerControl11 = new ContainerControl1(content);
    ContainerControl11->setObjectName(QStringLiteral("ContainerControl11"));
    ContainerControl11->move(0, 0);
    // The user types' window fills the editor's user pop-up.
    UserPatchbays::connectEditor(*ContainerControl11);
    // The editor's start-up runs once it sits in this window, so that what
    // its handlers do reaches this window and this editor.
    ContainerControl11->open();
}
