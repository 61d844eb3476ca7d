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
#include <QFile>
#include <QProcess>
#include <QScopeGuard>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

namespace {

// A report queued for the event loop after the loop has ended runs now.
void deliverQueuedReport(App &app)
{
    if (unhandledExceptionReportUnderWay())
        QCoreApplication::sendPostedEvents(&app, QEvent::MetaCall);
}

// The files as a message lists them: the first ones, and how many more.
QString listed(const QStringList &files)
{
    constexpr qsizetype Shown = 10;
    QStringList lines = files.first(qMin(Shown, files.size()));
    if (files.size() > Shown)
        lines << QStringLiteral("and %1 more.").arg(files.size() - Shown);
    return lines.join(QLatin1Char('\n'));
}

// What a later start that does not run tells the user; empty when the
// running program took all its files.
QString whyNotHandedOver(const RunningProgram &running, RunningProgram::Start start)
{
    switch (start) {
    case RunningProgram::Start::First:
    case RunningProgram::Start::HandedOver:
        return running.filesNotHandedOver().isEmpty() ? QString()
                                                      : Startup::notHandedOverMessage(running.filesNotHandedOver());
    case RunningProgram::Start::NoAnswer:
        return Startup::NoAnswerMessage;
    case RunningProgram::Start::NotWritable:
        return Startup::NotWritableMessage.arg(QDir::toNativeSeparators(DataFolder::path()), running.trouble());
    case RunningProgram::Start::NoWord:
        return Startup::NoWordMessage.arg(QDir::toNativeSeparators(RunningProgram::lockPath()));
    case RunningProgram::Start::OutOfReach:
        return Startup::OutOfReachMessage.arg(QDir::toNativeSeparators(DataFolder::path()));
    case RunningProgram::Start::HeldByAnother:
        return Startup::HeldByAnotherMessage.arg(QDir::toNativeSeparators(DataFolder::path()), running.trouble());
    case RunningProgram::Start::InTheWay:
        return Startup::InTheWayMessage.arg(QDir::toNativeSeparators(running.troublePath()), running.trouble());
    case RunningProgram::Start::Full:
        return Startup::FullMessage;
    }
    return {};
}

int runProgram(App &app, const Startup::BeforeShow &beforeShow)
{
    // One program runs per user and data folder: a later start hands its
    // files to the running one and ends, before any window of its own.
    const QStringList files = App::documentArguments(QCoreApplication::arguments());
    RunningProgram running;
    running.setRoom([&app] { return app.roomForWaitingDocuments(); });
    if (const RunningProgram::Start start = running.start(files); start != RunningProgram::Start::First) {
        // A later start ends here: with 0 when all its files were taken,
        // else with 1 after a box that says why.
        const QString refusal = whyNotHandedOver(running, start);
        if (refusal.isEmpty())
            return 0;
        MessageBoxService::ask(refusal, MessageBoxService::Buttons::Ok, MessageBoxService::Icon::Caution);
        return 1;
    }
    // The data folder and its empty "user.bay" are in place before anything
    // reads them. A folder that cannot be made, or is another user's, does
    // not stop the program (a box would hold up files handed over): it is
    // named in a warning, and every file written there later reports its
    // own failure.
    if (const FileResult folder = running.folderReady(); !folder)
        qWarning("The data folder cannot be used: %s", qUtf8Printable(folder.errorText()));
    if (const QString why = running.whyNothingIsSaved(); !why.isEmpty())
        qWarning("%s", qUtf8Printable(Startup::NothingSavedMessage.arg(QDir::toNativeSeparators(DataFolder::path()), why)));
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
    // to the next program, which starts for them once this one lets go; so
    // does a start's call for the window alone.
    const QStringList left = app.waitingDocuments() + running.stopListening();
    if (!left.isEmpty() || app.windowCallWaiting() || running.calledLate())
        Startup::handOn(left);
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

QString notHandedOverMessage(const QStringList &files)
{
    return QStringLiteral("Ombix is already running but could not take every file at once. "
                          "These files were not opened:\n") +
           listed(files);
}

QString notStartedAgainMessage(const QStringList &files)
{
    return QStringLiteral("Ombix could not start again for the files it was handed as it ended. "
                          "These files were not opened:\n") +
           listed(files);
}

QString programToStartAgain()
{
    const QString file = QCoreApplication::applicationFilePath();
#ifdef Q_OS_LINUX
    // The same file is the same device and inode; the running image stays
    // reachable through /proc however its file was replaced.
    const char *image = "/proc/self/exe";
    struct stat running {};
    if (::stat(image, &running) != 0)
        return file;
    struct stat onDisk {};
    if (file.isEmpty() || ::stat(QFile::encodeName(file).constData(), &onDisk) != 0 ||
        onDisk.st_dev != running.st_dev || onDisk.st_ino != running.st_ino)
        return QString::fromLatin1(image);
#endif
    return file;
}

void handOn(const QStringList &files, const QString &program)
{
    QProcess next;
    next.setProgram(program);
    next.setArguments(QStringList{QStringLiteral("--")} + files);
    // This program's channels may end with it (a pipe that closes kills
    // the next program on its first warning): the next one has none.
    next.setStandardInputFile(QProcess::nullDevice());
    next.setStandardOutputFile(QProcess::nullDevice());
    next.setStandardErrorFile(QProcess::nullDevice());
    if (next.startDetached())
        return;
    qWarning("The program could not start again for what it was handed");
    if (!files.isEmpty())
        MessageBoxService::ask(notStartedAgainMessage(files), MessageBoxService::Buttons::Ok,
                               MessageBoxService::Icon::Caution);
}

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
