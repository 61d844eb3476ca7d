// Start-up: from process start to the first paint of the main window, against
// a bare Qt program that shows one empty window of the same size, with the
// peak memory of each until then. A second reference shows the same bare
// window with one line of text: the first text a program shows starts the
// font system, a cost the empty window never pays.

#include "app/Startup.h"
#include "harness/Bench.h"
#include "harness/Checks.h"
#include "harness/FirstPaintProbe.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>

namespace {

constexpr int Repetitions = 15;

// The program's own start-up: the very function main() calls.
int runOmbix(int &argc, char **argv)
{
    return Startup::run(argc, argv, [](QWidget &window) { new FirstPaintProbe(&window); });
}

int runBareQt(int &argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1416, 768);
    new FirstPaintProbe(&window);
    window.show();
    return app.exec();
}

int runBareQtWithText(int &argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1416, 768);
    new QLabel(QStringLiteral("Patchbay"), &window);
    new FirstPaintProbe(&window);
    window.show();
    return app.exec();
}

int compare(int &argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The children start on a home of their own: the data folder they make
    // stays out of the user's, and a running Ombix of the user's is not the
    // program they would hand their start over to.
    QTemporaryDir home;
    if (!Bench::check(home.isValid(), QStringLiteral("no temporary folder for the children")))
        return Bench::exitCode();
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        qputenv(name, QFile::encodeName(home.path()));
    const QStringList ombixArguments{QStringLiteral("--child=ombix")};
    const QStringList bareArguments{QStringLiteral("--child=bare")};
    const QStringList textArguments{QStringLiteral("--child=text")};
    // One run of each first, so that both find the libraries in the cache.
    // A child counts only when it reported its first paint with its peak
    // memory and ended well.
    const auto reported = [](const std::optional<Bench::ChildReport> &report, const QString &child) {
        return Bench::check(report && report->peakMegabytes > 0.0,
                            QStringLiteral("the %1 child did not report its first paint").arg(child));
    };
    if (!reported(Bench::timeChildUntilReport(ombixArguments), QStringLiteral("ombix"))
        || !reported(Bench::timeChildUntilReport(bareArguments), QStringLiteral("bare"))
        || !reported(Bench::timeChildUntilReport(textArguments), QStringLiteral("text")))
        return Bench::exitCode();
    QList<double> ombix;
    QList<double> bare;
    QList<double> ombixPeak;
    QList<double> barePeak;
    QList<double> withText;
    for (int i = 0; i < Repetitions; ++i) {
        const std::optional<Bench::ChildReport> ours = Bench::timeChildUntilReport(ombixArguments);
        const std::optional<Bench::ChildReport> baseline = Bench::timeChildUntilReport(bareArguments);
        const std::optional<Bench::ChildReport> textBaseline = Bench::timeChildUntilReport(textArguments);
        if (!reported(ours, QStringLiteral("ombix")) || !reported(baseline, QStringLiteral("bare"))
            || !reported(textBaseline, QStringLiteral("text")))
            return Bench::exitCode();
        ombix << ours->milliseconds;
        bare << baseline->milliseconds;
        ombixPeak << ours->peakMegabytes;
        barePeak << baseline->peakMegabytes;
        withText << textBaseline->milliseconds;
    }
    const QString oursName = QStringLiteral("Ombix main window");
    const QString bareName = QStringLiteral("bare Qt window");
    Bench::printComparison(QStringLiteral("Start-up to first paint"), oursName, ombix, bareName, bare);
    Bench::printPeakMemory(oursName, ombixPeak, bareName, barePeak);
    Bench::printComparison(QStringLiteral("Start-up to first paint, against a bare window showing one line of text"),
                           oursName, ombix, QStringLiteral("bare window with text"), withText);
    return Bench::exitCode();
}

} // namespace

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString child = Bench::argumentValue(arguments, QStringLiteral("child"));
    if (child == QLatin1String("ombix"))
        return runOmbix(argc, argv);
    if (child == QLatin1String("bare"))
        return runBareQt(argc, argv);
    if (child == QLatin1String("text"))
        return runBareQtWithText(argc, argv);
    return compare(argc, argv);
}
