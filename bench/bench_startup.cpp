// Start-up: from process start to the first paint of the main window, against
// a bare Qt program that shows one empty window of the same size, with the
// peak memory of each until then. A second reference shows the same bare
// window with one line of text: the first text a program shows starts the
// font system, a cost the empty window never pays.

#include "app/Startup.h"
#include "harness/Bench.h"
#include "harness/FirstPaintProbe.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstdio>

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
    const QStringList ombixArguments{QStringLiteral("--child=ombix")};
    const QStringList bareArguments{QStringLiteral("--child=bare")};
    const QStringList textArguments{QStringLiteral("--child=text")};
    // One run of each first, so that both find the libraries in the cache.
    if (!Bench::timeChildUntilReport(ombixArguments) || !Bench::timeChildUntilReport(bareArguments)
        || !Bench::timeChildUntilReport(textArguments)) {
        std::fprintf(stderr, "bench_startup: a child process did not report its first paint\n");
        return 1;
    }
    QList<double> ombix;
    QList<double> bare;
    QList<double> ombixPeak;
    QList<double> barePeak;
    QList<double> withText;
    for (int i = 0; i < Repetitions; ++i) {
        const std::optional<Bench::ChildReport> ours = Bench::timeChildUntilReport(ombixArguments);
        const std::optional<Bench::ChildReport> baseline = Bench::timeChildUntilReport(bareArguments);
        const std::optional<Bench::ChildReport> textBaseline = Bench::timeChildUntilReport(textArguments);
        if (!ours || !baseline || !textBaseline) {
            std::fprintf(stderr, "bench_startup: a child process did not report its first paint\n");
            return 1;
        }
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
    return 0;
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
