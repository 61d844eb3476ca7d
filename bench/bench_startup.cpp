// Start-up: from process start to the first paint of the main window, against
// a bare Qt program that shows one empty window of the same size, with the
// peak memory of each until then.

#include "app/Startup.h"
#include "harness/Bench.h"
#include "harness/FirstPaintProbe.h"

#include <QApplication>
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

int compare(int &argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList ombixArguments{QStringLiteral("--child=ombix")};
    const QStringList bareArguments{QStringLiteral("--child=bare")};
    // One run of each first, so that both find the libraries in the cache.
    if (!Bench::timeChildUntilReport(ombixArguments) || !Bench::timeChildUntilReport(bareArguments)) {
        std::fprintf(stderr, "bench_startup: a child process did not report its first paint\n");
        return 1;
    }
    QList<double> ombix;
    QList<double> bare;
    QList<double> ombixPeak;
    QList<double> barePeak;
    for (int i = 0; i < Repetitions; ++i) {
        const std::optional<Bench::ChildReport> ours = Bench::timeChildUntilReport(ombixArguments);
        const std::optional<Bench::ChildReport> baseline = Bench::timeChildUntilReport(bareArguments);
        if (!ours || !baseline) {
            std::fprintf(stderr, "bench_startup: a child process did not report its first paint\n");
            return 1;
        }
        ombix << ours->milliseconds;
        bare << baseline->milliseconds;
        ombixPeak << ours->peakMegabytes;
        barePeak << baseline->peakMegabytes;
    }
    const QString oursName = QStringLiteral("Ombix main window");
    const QString bareName = QStringLiteral("bare Qt window");
    Bench::printComparison(QStringLiteral("Start-up to first paint"), oursName, ombix, bareName, bare);
    Bench::printPeakMemory(oursName, ombixPeak, bareName, barePeak);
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
    return compare(argc, argv);
}
