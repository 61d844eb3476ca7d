#include "app/App.h"
#include "app/MainEditingWindow.h"
#include "app/Startup.h"
#include "core/Version.h"
#include "support/ScopedDataFolder.h"

#include <QDir>
#include <QFileInfo>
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

private:
    QWidget &m_window;
    QString m_dataFolder;
};

int main(int argc, char **argv)
{
    const ScopedDataFolder folder;
    int failures = -1;
    const int exitCode = Startup::run(argc, argv, [&](QWidget &window) {
        TestStartup test(window, folder.path());
        failures = QTest::qExec(&test, argc, argv);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
    if (failures != 0)
        return failures < 0 ? 1 : failures;
    // The run ends cleanly and takes its main window with it.
    if (exitCode != 0 || MainEditingWindow::existing()) {
        std::fprintf(stderr, "FAIL: start-up did not end cleanly\n");
        return 1;
    }
    return 0;
}

#include "tst_Startup.moc"
