// The program's own start-up with a failure planted in it, for
// tst_CrashReportProcess, which runs it in a process of its own.
//
// OMBIX_CRASH_IN says where the failure is: "handler" plants it in the
// Insert button's command and clicks the button once the event loop runs;
// "start-up" raises it just before the main window is shown. OMBIX_DATA_FOLDER
// names the data folder. Every message box is answered OK at once and written
// to standard output, so none waits for a user.
#include "app/MainEditingWindow.h"
#include "app/Startup.h"
#include "core/DataFolder.h"
#include "core/Exceptions.h"
#include "editor/form/ContainerControl1.h"
#include "editor/widgets/PictureButton.h"
#include "platform/MessageBoxService.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>

#include <cstdio>

namespace {

void click(QWidget *button)
{
    const QPointF at(5, 5);
    const QPointF global = button->mapToGlobal(at);
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
}

} // namespace

int main(int argc, char **argv)
{
    const QByteArray where = qgetenv("OMBIX_CRASH_IN");
    DataFolder::setOverride(QString::fromLocal8Bit(qgetenv("OMBIX_DATA_FOLDER")));
    MessageBoxService::setAnswerSource([](const MessageBoxService::Message &box) {
        std::printf("box icon=%d buttons=%d title=[%s]\n%s\n", int(box.icon), int(box.buttons),
                    box.title.toUtf8().constData(), box.text.toUtf8().constData());
        std::fflush(stdout);
        return MessageBoxService::OkCode;
    });
    return Startup::run(argc, argv, [where](QWidget &window) {
        if (where == "start-up")
            throw NilObjectException(QStringLiteral("planted at start-up"));
        PictureButton *button = static_cast<MainEditingWindow &>(window).ContainerControl11->ToolButtonSmallInsert;
        button->handlers.Command = [] { throw NilObjectException(QStringLiteral("planted in a handler")); };
        QTimer::singleShot(0, button, [button] { click(button); });
    });
}
