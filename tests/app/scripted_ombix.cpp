// The program's own start-up, for tst_SecondStart, which runs it in
// processes of their own, a first start and later ones.
//
// OMBIX_DATA_FOLDER names the data folder. OMBIX_ANSWERS lists the answers
// to the message boxes in turn ("Yes", "No", "Cancel"; OK once it runs out),
// so none waits for a user; "LaterNo" keeps a modal window open until a
// handed-over file, or a call for the window, waits, then answers No;
// "Hold" keeps it open for good. OMBIX_UNSAVED=1 leaves the
// project with unsaved changes once the program runs, OMBIX_EXIT=1 then
// chooses Exit. What happens is written to standard output, a line each,
// and, when OMBIX_LOG names a file, appended to it after the process id (a
// program started by another one writes there too):
//   window             the main window is about to be shown
//   ready              the event loop runs; the window is minimised
//   restored           the window came out of its minimised state
//   box <text>         a message box (its line ends as spaces)
//   project <file>     a handed-over file's open ended; the project's file
#include "app/App.h"
#include "app/MainEditingWindow.h"
#include "app/Startup.h"
#include "core/DataFolder.h"
#include "editor/form/ContainerControl1.h"
#include "platform/MessageBoxService.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include <cstdio>

namespace {

void say(const QString &line)
{
    std::printf("%s\n", qUtf8Printable(line));
    std::fflush(stdout);
    if (const QString log = qEnvironmentVariable("OMBIX_LOG"); !log.isEmpty()) {
        QFile file(log);
        if (file.open(QIODevice::Append))
            file.write(QByteArray::number(QCoreApplication::applicationPid()) + ' ' + line.toUtf8() + '\n');
    }
}

// A box the user leaves open until a later start's file or call for the
// window waits behind it, or for good.
int answerLater(int code, bool untilAStartWaits = true)
{
    QDialog box;
    box.setModal(true);
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &box, [&box, untilAStartWaits] {
        const App *app = App::instance();
        if (untilAStartWaits && (!app->waitingDocuments().isEmpty() || app->windowCallWaiting()))
            box.accept();
    });
    look.start(20);
    box.exec();
    return code;
}

int answerCode(const QString &answer)
{
    if (answer == QLatin1String("Yes"))
        return MessageBoxService::YesCode;
    if (answer == QLatin1String("No"))
        return MessageBoxService::NoCode;
    if (answer == QLatin1String("Cancel"))
        return MessageBoxService::CancelCode;
    if (answer == QLatin1String("LaterNo"))
        return answerLater(MessageBoxService::NoCode);
    if (answer == QLatin1String("Hold"))
        return answerLater(MessageBoxService::NoCode, false);
    return MessageBoxService::OkCode;
}

class ScriptedApp : public App {
public:
    using App::App;

    void Event_OpenDocument(const QString &file) override
    {
        App::Event_OpenDocument(file);
        say(QStringLiteral("project ") + MainEditingWindow::instance()->ContainerControl11->TheFile);
    }
};

// Tells when the window comes out of the task bar.
class RestoreWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowStateChange) {
            const auto *change = static_cast<QWindowStateChangeEvent *>(event);
            const auto *window = static_cast<QWidget *>(watched);
            if ((change->oldState() & Qt::WindowMinimized) && !(window->windowState() & Qt::WindowMinimized))
                say(QStringLiteral("restored"));
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char **argv)
{
    DataFolder::setOverride(qEnvironmentVariable("OMBIX_DATA_FOLDER"));
    QStringList answers = qEnvironmentVariable("OMBIX_ANSWERS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    MessageBoxService::setAnswerSource([&answers](const MessageBoxService::Message &box) {
        QString text = box.text;
        text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        say(QStringLiteral("box ") + text);
        return answerCode(answers.isEmpty() ? QString() : answers.takeFirst());
    });
    const bool unsaved = qEnvironmentVariable("OMBIX_UNSAVED") == QLatin1String("1");
    const bool exit = qEnvironmentVariable("OMBIX_EXIT") == QLatin1String("1");
    // A program this one starts for files it hands on runs plainly.
    for (const char *name : {"OMBIX_ANSWERS", "OMBIX_UNSAVED", "OMBIX_EXIT"})
        qunsetenv(name);
    ScriptedApp app(argc, argv);
    return Startup::run(app, [unsaved, exit, &app](QWidget &window) {
        say(QStringLiteral("window"));
        window.installEventFilter(new RestoreWatch(&window));
        QTimer::singleShot(0, &window, [&window, unsaved, exit, &app] {
            window.setWindowState(window.windowState() | Qt::WindowMinimized);
            if (unsaved)
                static_cast<MainEditingWindow &>(window).ContainerControl11->TitleUnsavedChanges();
            say(QStringLiteral("ready"));
            if (exit)
                QTimer::singleShot(0, &app, [&app] { app.FileExit_Action(); });
        });
    });
}
