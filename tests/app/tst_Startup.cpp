#include "app/App.h"
#include "app/MainEditingWindow.h"
#include "app/MainMenuBar.h"
#include "app/SplashScreen.h"
#include "app/Startup.h"
#include "core/Version.h"
#include "editor/form/ContainerControl1.h"
#include "support/ScopedDataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QTest>
#include <QTimer>

#include <cstdio>

// Runs inside the program's own start-up, at the moment the main window is
// about to be shown.
class TestStartup : public QObject {
    Q_OBJECT
public:
    TestStartup(QWidget &window, const QString &dataFolder) : m_window(window), m_dataFolder(dataFolder) {}

private slots:
    void applicationIsTheProgramsOwn()
    {
        QVERIFY(App::instance());
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Ombix"));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("3.5"));
    }

    void dataFolderIsReadyWithItsUserBay()
    {
        QVERIFY(QFileInfo(m_dataFolder).isDir());
        QCOMPARE(QFileInfo(QDir(m_dataFolder).filePath(QStringLiteral("user.bay"))).size(), 0);
    }

    // The version shown comes from the build; the label file keeps its own
    // format marker, which a new program version does not change by itself.
    void mainWindowShowsTheVersion()
    {
        QCOMPARE(&m_window, MainEditingWindow::existing());
        QVERIFY(!m_window.isVisible()); // shown after this hook
        QCOMPARE(m_window.windowTitle(), QStringLiteral("Ombix Version 3.5"));
        QCOMPARE(QLatin1String(LabelFileFormatVersion), QLatin1String("3.5"));
    }

    // The menu bar sits inside the main window from the start.
    void menuBarIsInTheMainWindow()
    {
        QVERIFY(MainMenuBar::existing());
        QCOMPARE(static_cast<QMainWindow &>(m_window).menuWidget(), MainMenuBar::existing());
    }

private:
    QWidget &m_window;
    QString m_dataFolder;
};

// The application object of the run: it writes down its Open and every
// document it is asked to open, with what stood at that moment, and opens
// nothing itself.
class TracingApp : public App {
public:
    using App::App;
    QStringList trace;
    int expectedDocuments = 0;

    void Event_Open() override
    {
        trace << QStringLiteral("Open, main window %1").arg(editorReady() ? "ready" : "missing");
        App::Event_Open();
        trace << QStringLiteral("splash %1").arg(SplashScreen::existing() && SplashScreen::existing()->isModal()
                                                     ? "shown modally"
                                                     : "missing");
    }

    void Event_OpenDocument(const QString &file) override
    {
        trace << QStringLiteral("OpenDocument %1, main window %2").arg(QFileInfo(file).fileName(),
                                                                        editorReady() ? "ready" : "missing");
        if (--expectedDocuments == 0)
            QTimer::singleShot(0, this, &QCoreApplication::quit);
    }

private:
    // The window is there, its editor's opening tasks have run (they set the
    // title last) and the document is clean.
    static bool editorReady()
    {
        const MainEditingWindow *w = MainEditingWindow::existing();
        return w && w->ContainerControl11->isOpened() && w->ContainerControl11->FileIsDirty() == 0 &&
               w->windowTitle() == QLatin1String("Ombix Version 3.5");
    }
};

int fail(const char *what)
{
    std::fprintf(stderr, "FAIL: %s\n", what);
    return 1;
}

int main(int argc, char **argv)
{
    const ScopedDataFolder folder;
    // The program is given two label files and an option, as a desktop or
    // a shell would hand them over: one by its whole path, one from the
    // folder it starts in.
    const QDir studio(folder.root());
    for (const char *name : {"A.lbl", "B.lbl"}) {
        QFile file(studio.filePath(QLatin1String(name)));
        if (!file.open(QIODevice::WriteOnly))
            return fail("the label files were not made");
    }
    QDir::setCurrent(studio.path());
    QList<QByteArray> given{argv[0], QFile::encodeName(studio.filePath(QStringLiteral("A.lbl"))), "--verbose", "B.lbl"};
    std::vector<char *> arguments;
    for (QByteArray &argument : given)
        arguments.push_back(argument.data());
    int count = int(arguments.size());
    arguments.push_back(nullptr);

    int failures = -1;
    TracingApp app(count, arguments.data());
    app.expectedDocuments = 2;
    const int exitCode = Startup::run(app, [&](QWidget &window) {
        TestStartup test(window, folder.path());
        failures = QTest::qExec(&test, argc, argv);
        app.trace << QStringLiteral("main window built");
    });
    if (failures != 0)
        return failures < 0 ? 1 : failures;
    // The main window and its editor come first, then the application's
    // Open with the splash, then each file once, in the order given.
    const QStringList expected{
        "main window built",
        "Open, main window ready",
        "splash shown modally",
        "OpenDocument A.lbl, main window ready",
        "OpenDocument B.lbl, main window ready",
    };
    if (app.trace != expected) {
        std::fprintf(stderr, "trace: %s\n", qPrintable(app.trace.join(QStringLiteral(" | "))));
        return fail("start-up order");
    }
    // The run ends cleanly and takes its windows with it.
    if (exitCode != 0 || MainEditingWindow::existing() || SplashScreen::existing())
        return fail("start-up did not end cleanly");
    return 0;
}

#include "tst_Startup.moc"
