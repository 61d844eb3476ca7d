#include "App.h"

#include "MainEditingWindow.h"
#include "SplashScreen.h"

#include "core/FileReader.h"
#include "core/UnhandledException.h"
#include "core/Version.h"
#include "editor/commands/OpenCommands.h"
#include "editor/form/ContainerControl1.h"
#include "editor/pictures/PictureConstants.h"
#include "platform/Listbox.h"
#include "platform/MessageBoxService.h"
#include "platform/ProgramStyle.h"

#include <QDir>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QScopedValueRollback>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <utility>

App::App(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Ombix"));
    setApplicationVersion(QString::fromLatin1(ProgramVersion));
    setDesktopFileName(QStringLiteral("ombix"));
    // Set before the first window, so every control is made with it.
    setStyle(new ProgramStyle);
    // Qt's raster engine splits a fill of about a hundred lines or more
    // across the global thread pool, which starts a thread per core the first
    // time: some milliseconds here, spent in the first paint on the window's
    // scroll bar. The program's paints are small; one helper thread serves.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    // Every window of the program shows its icon; the desktop takes the
    // same drawing from the icon theme the install fills.
    setWindowIcon(Pictures::programIcon());
    MessageBoxService::setAnswerSink([this](int code) { MessageBoxHandler = code; });
    // A key typed ahead of a message box must not answer it: the boxes
    // tell by the time of the input events.
    MessageBoxService::watchInput();
    endProgram = [](int exitCode) {
        std::fflush(nullptr);
        std::_Exit(exitCode);
    };
    connect(this, &QCoreApplication::aboutToQuit, this, [this] { guardEvent([this] { Event_Close(); }); });
    m_lookAgain = new QTimer(this);
    m_lookAgain->setSingleShot(true);
    m_lookAgain->setInterval(100);
    connect(m_lookAgain, &QTimer::timeout, this, [this] { guardEvent([this] { scheduleWaitingDocuments(); }); });
}

App::~App()
{
    MessageBoxService::setAnswerSink({});
}

App *App::instance()
{
    return qobject_cast<App *>(QCoreApplication::instance());
}

void App::Event_Open()
{
    AppOpen();
}

void App::AppOpen()
{
    // The splash is modal but does not hold start-up up: it closes itself
    // on its timer while the event loop runs.
    SplashScreen::showModal();
}

void App::Event_OpenDocument(const QString &file)
{
    if (file.isEmpty())
        return;
    // A file handed over earlier and not taken yet is replaced.
    FileItem = file;
    MainEditingWindow::instance()->ContainerControl11->OpeningFiles();
}

void App::Event_Close() {}

QStringList App::documentArguments(const QStringList &arguments)
{
    QStringList files;
    bool options = true;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (options && argument == QLatin1String("--")) {
            options = false;
            continue;
        }
        if (argument.isEmpty() || (options && argument.startsWith(QLatin1Char('-'))))
            continue;
        QString path = argument;
        if (argument.startsWith(QLatin1String("file:"))) {
            const QUrl url(argument);
            if (!url.isLocalFile() || !url.host().isEmpty())
                continue;
            path = url.toLocalFile();
        }
        files << QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    }
    return files;
}

void App::handOver(const QString &file)
{
    if (file.isEmpty())
        return;
    m_waiting << file;
    scheduleWaitingDocuments();
}

void App::documentsCanOpen()
{
    m_documentsCanOpen = true;
    scheduleWaitingDocuments();
}

void App::startedAgain(const QStringList &files)
{
    bringWindowForward();
    // The call alone is kept while a box holds the user: should the program
    // end from the box, the next program shows the window asked for.
    if (files.isEmpty() && windowInTheWay()) {
        m_windowCallWaiting = true;
        scheduleWaitingDocuments();
    }
    for (const QString &file : files)
        handOver(file);
}

void App::bringWindowForward()
{
    if (MainEditingWindow *window = MainEditingWindow::existing()) {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
        // A box or dialog awaiting its answer stays in front of the window.
        QWidget *modal = activeModalWidget();
        QWidget *front = modal && modal != SplashScreen::existing() ? modal : window;
        front->raise();
        front->activateWindow();
    }
}

bool App::event(QEvent *event)
{
    if (event->type() == QEvent::FileOpen) {
        const QString file = static_cast<QFileOpenEvent *>(event)->file();
        guardEvent([&] { handOver(QDir::toNativeSeparators(file)); });
        return true;
    }
    return QApplication::event(event);
}

void App::scheduleWaitingDocuments()
{
    // Opened from the event loop, never inside the code that handed the
    // file over; an open under way takes the newcomers itself.
    if (!m_documentsCanOpen || m_scheduled || m_opening || (m_waiting.isEmpty() && !m_windowCallWaiting))
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(this, [this] { openWaitingDocuments(); }, Qt::QueuedConnection);
}

bool App::windowInTheWay()
{
    // The splash is modal only to keep clicks off the window it stands on
    // while the program starts: files given at start-up open under it.
    if (QWidget *modal = activeModalWidget(); modal && modal != SplashScreen::existing())
        return true;
    // A drag holds the button down in a loop of its own: its drop lands in
    // the project it started in, not in one opened under it.
    return activePopupWidget() || Listbox::dragRunning();
}

void App::openWaitingDocuments()
{
    m_scheduled = false;
    // A file that came while a box or dialog waits for its answer opens once
    // it is closed, not inside the command that asked.
    if (windowInTheWay()) {
        m_lookAgain->start();
        return;
    }
    const QScopedValueRollback opening(m_opening, true);
    // Files that cannot be read raise one message between them, however
    // many came; those that come while it shows are the next round.
    while (openReadableWaitingDocuments())
        guardEvent([] { MessageBoxService::showPlain(OpenCommands::couldNotOpen()); });
    // Nothing is in the way any more, also of a call for the window that
    // came during the questions of these opens.
    if (std::exchange(m_windowCallWaiting, false))
        bringWindowForward();
}

bool App::openReadableWaitingDocuments()
{
    bool unreadable = false;
    // One after the other: a file handed over while another one's open
    // shows a message box waits for that open to end.
    while (!m_waiting.isEmpty()) {
        const QString file = m_waiting.takeFirst();
        if (!FileReader::canRead(file)) {
            unreadable = true;
            continue;
        }
        guardEvent([&] { Event_OpenDocument(file); });
    }
    return unreadable;
}
