/*
 * Carries the harness's shared work: medians of timing samples, repeated timing of a piece of
 * work, and the printed comparison of ours against a baseline. For start-up, timeChildUntilReport
 * starts this same executable again with the caller's arguments and times it until the child
 * prints ReportLine on stdout, taking its peak memory from that output. argumentValue is how such
 * a child finds its "--child=" role, and useNewDataFolder points the program's data folder into a
 * temporary folder before an editor is opened.
 */
#include "Bench.h"

#include "core/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace Bench {

double median(QList<double> samples)
{
    if (samples.isEmpty())
        return 0.0;
    // The samples arrive by value, so sorting leaves the caller's list in its order. For {3, 1,
    // 2}, middle is 1 and the median is 2; for {4, 1, 3, 2}, sorted to 1 2 3 4, middle is 2 and
    // the median is (2 + 3) / 2 = 2.5.
    std::sort(samples.begin(), samples.end());
    const qsizetype middle = samples.size() / 2;
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2.0;
}

std::optional<ChildReport> timeChildUntilReport(const QStringList &arguments, int timeoutMs)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A platform the caller's environment sets is kept as it is.
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    // Only stdout is read; the child's stderr goes nowhere.
    child.setStandardErrorFile(QProcess::nullDevice());

    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), arguments);
    std::optional<double> elapsed;
    QByteArray output;
    // The output is gathered across reads because the report line may arrive in pieces. The loop
    // ends once the line is seen, the timeout has passed, or no output came within the timeout,
    // for example because the child ended.
    while (!elapsed && clock.elapsed() < timeoutMs && child.waitForReadyRead(timeoutMs)) {
        output += child.readAllStandardOutput();
        if (output.contains(ReportLine))
            elapsed = clock.nsecsElapsed() / 1e6;
    }
    // A child that runs past the timeout is killed and waited for, so none is left behind.
    if (!child.waitForFinished(timeoutMs)) {
        child.kill();
        child.waitForFinished();
    }
    // What came after the report line, such as the peak tag, may still be unread.
    output += child.readAllStandardOutput();
    // The time counts only when the child reported and then exited normally with code 0.
    if (!elapsed || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return std::nullopt;

    ChildReport report;
    report.milliseconds = *elapsed;
    const QByteArray peakTag = QByteArrayLiteral("peak-kb=");
    // The tag is searched for only after the report line. When it is absent, peakMegabytes stays
    // 0.
    const qsizetype at = output.indexOf(peakTag, output.indexOf(ReportLine));
    if (at >= 0) {
        // "peak-kb=51234" gives 51234 / 1024, about 50.03 MB.
        const QByteArray digits = output.mid(at + peakTag.size()).split('\n').value(0).trimmed();
        report.peakMegabytes = digits.toDouble() / 1024.0;
    }
    return report;
}

QList<double> timeRepeated(int repetitions, const std::function<void()> &work)
{
    return timeRepeated(repetitions, work, {});
}

QList<double> timeRepeated(int repetitions, const std::function<void()> &work, const std::function<void()> &before)
{
    QList<double> samples;
    for (int i = 0; i < repetitions; ++i) {
        // The step before runs outside the clock, so each sample times the work alone.
        if (before)
            before();
        QElapsedTimer clock;
        clock.start();
        work();
        samples << clock.nsecsElapsed() / 1e6;
    }
    return samples;
}

void printComparison(const QString &title, const QString &oursName, const QList<double> &ours,
                     const QString &baselineName, const QList<double> &baseline)
{
    const double oursMedian = median(ours);
    const double baselineMedian = median(baseline);
    // The longer name sets the column width, so both lines align.
    const int width = int(std::max(oursName.size(), baselineName.size()));
    std::printf("%s (median of %lld and %lld runs)\n", qUtf8Printable(title), static_cast<long long>(ours.size()),
                static_cast<long long>(baseline.size()));
    std::printf("  %-*s %9.2f ms\n", width, qUtf8Printable(oursName), oursMedian);
    std::printf("  %-*s %9.2f ms\n", width, qUtf8Printable(baselineName), baselineMedian);
    // The ratio is left out when the baseline median is 0, which is also the case for no samples.
    if (baselineMedian > 0.0)
        std::printf("  %-*s %9.2f\n", width, "ratio", oursMedian / baselineMedian);
    std::fflush(stdout);
}

void printPeakMemory(const QString &oursName, const QList<double> &ours, const QString &baselineName,
                     const QList<double> &baseline)
{
    const double oursMedian = median(ours);
    const double baselineMedian = median(baseline);
    const int width = int(std::max(oursName.size(), baselineName.size()));
    std::printf("Peak memory until then (median)\n");
    std::printf("  %-*s %9.1f MB\n", width, qUtf8Printable(oursName), oursMedian);
    std::printf("  %-*s %9.1f MB\n", width, qUtf8Printable(baselineName), baselineMedian);
    if (baselineMedian > 0.0)
        std::printf("  %-*s %9.2f\n", width, "ratio", oursMedian / baselineMedian);
    std::fflush(stdout);
}

QString argumentValue(const QStringList &arguments, const QString &name)
{
    // For name "child" the prefix is "--child="; the first matching argument wins.
    const QString prefix = QStringLiteral("--%1=").arg(name);
    for (const QString &argument : arguments) {
        if (argument.startsWith(prefix))
            return argument.mid(prefix.size());
    }
    return {};
}

bool useNewDataFolder(const QTemporaryDir &dir, const char *benchName)
{
    // The override has to be in place before ensure() creates the folder.
    DataFolder::setOverride(dir.filePath(QStringLiteral("data")));
    if (DataFolder::ensure().ok())
        return true;
    std::fprintf(stderr, "%s: no data folder\n", benchName);
    return false;
}

} // namespace Bench
