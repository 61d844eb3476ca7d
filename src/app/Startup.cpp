#include "Startup.h"

#include "App.h"
#include "HelpWindow.h"
#include "MainEditingWindow.h"
#include "RunningProgram.h"
#include "SplashScreen.h"

#include "core/DataFolder.h"
#include "core/ExceptionGuard.h"
#include "core/UnhandledException.h"
#include "platform/MessageBoxService.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>

namespace {

// A report queued for the event loop after the loop has ended runs now.
void deliverQueuedReport(App &app)
{
    if (unhandledExceptionReportUnderWay())
        QCoreApplication::sendPostedEvents(&app, QEvent::MetaCall);
}

void handOn(const QStringList &files)
{
    if (files.isEmpty())
        return;
    QProcess next;
    next.setProgram(QCoreApplication::applicationFilePath());
    next.setArguments(QStringList{QStringLiteral("--")} + files);
    // This program's channels may end with it (a pipe that closes kills
    // the next program on its first warning): the next one has none.
    next.setStandardInputFile(QProcess::nullDevice());
    next.setStandardOutputFile(QProcess::nullDevice());
    next.setStandardErrorFile(QProcess::nullDevice());
    if (!next.startDetached())
        qWarning("The program could not start again for the files it was handed");
}

int runProgram(App &app, const Startup::BeforeShow &beforeShow)
{
    // The data folder and its empty "user.bay" are in place before anything
    // reads them. A folder that cannot be made does not stop the program:
    // every file written there later reports its own failure.
    if (const FileResult folder = DataFolder::ensure(); !folder)
        qWarning("The data folder cannot be used: %s", qUtf8Printable(folder.errorText()));

    // One program runs per user and data folder: a later start hands its
    // files to the running one and ends, before any window of its own.
    const QStringList files = App::documentArguments(QCoreApplication::arguments());
    RunningProgram running;
    running.setRoom([&app] { return app.roomForWaitingDocuments(); });
    switch (running.start(files)) {
    case RunningProgram::Start::HandedOver:
        return 0;
    case RunningProgram::Start::NoAnswer:
        MessageBoxService::ask(Startup::NoAnswerMessage, MessageBoxService::Buttons::Ok,
                               MessageBoxService::Icon::Caution);
        return 1;
    case RunningProgram::Start::Unreachable:
        MessageBoxService::ask(Startup::UnreachableMessage.arg(QDir::toNativeSeparators(DataFolder::path())),
                               MessageBoxService::Buttons::Ok, MessageBoxService::Icon::Caution);
        return 1;
    case RunningProgram::Start::InTheWay:
        MessageBoxService::ask(Startup::InTheWayMessage.arg(QDir::toNativeSeparators(running.troublePath()), running.trouble()),
                               MessageBoxService::Buttons::Ok, MessageBoxService::Icon::Caution);
        return 1;
    case RunningProgram::Start::First:
        break;
    }
    QObject::connect(&running, &RunningProgram::startedAgain, &app,
                     [&app](const QStringList &handed) { guardEvent([&] { app.startedAgain(handed); }); });

    // Label files given on the command line wait for the editor.
    for (const QString &file : files)
        app.handOver(file);

    // Building the main window builds the editor, whose opening tasks run
    // before the window is shown.
    MainEditingWindow *window = MainEditingWindow::instance();
    app.attachMenuBar(*window);
    if (beforeShow)
        beforeShow(*window);
    window->show();
    app.Event_Open();
    // Only now may a handed-over file open: the document is clean, so the
    // open asks no question about unsaved changes.
    app.documentsCanOpen();

    const int result = app.exec();
    // Files whose start was told they were taken and that never opened (the
    // program was asked to end while they waited behind its question) go on
    // to the next program, which starts for them once this one lets go.
    handOn(app.waitingDocuments() + running.stopListening());
    // A failure in the application's Close, as the loop ended, is reported
    // before the windows go.
    deliverQueuedReport(app);
    delete SplashScreen::existing();
    delete HelpWindow::existing();
    delete MainEditingWindow::existing();
    return result;
}

} // namespace

namespace Startup {

int run(int &argc, char **argv, const BeforeShow &beforeShow)
{
    // Qt scales for high-resolution displays by itself, the program loads no
    // plug-in controls of its own, and the desktop learns the file types
    // from the install: the application object comes first.
    App app(argc, argv);
    return run(app, beforeShow);
}

int run(App &app, const BeforeShow &beforeShow)
{
    // From here on an exception nobody handles ends in the crash report.
    ExceptionGuard::setReporter([&app](std::exception_ptr error) { app.Event_UnhandledException(error); });
    const auto noReporter = qScopeGuard([] { ExceptionGuard::setReporter({}); });
    try {
        return runProgram(app, beforeShow);
    } catch (...) {
        // Start-up itself failed, or the run's end: the report goes the same
        // way as one from an event handler, only at once, since no event
        // loop runs any more to deliver it.
        reportUnhandledException(std::current_exception());
        deliverQueuedReport(app);
        // The report ends the program; should it return, the run ends here
        // as the report says.
        delete SplashScreen::existing();
        delete MainEditingWindow::existing();
        return 0;
    }
}

} // namespace Startup
