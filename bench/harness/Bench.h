#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QTemporaryDir;

#include <functional>
#include <optional>

// A small harness for benchmarks that compare what the program does with a
// bare Qt baseline in the same run. Times are in milliseconds.
namespace Bench {

// The line a child process prints when the moment it was asked to report has
// come (see FirstPaintProbe), followed by its peak memory until then, in
// kilobytes: "ombix-bench: reached peak-kb=51234".
inline constexpr char ReportLine[] = "ombix-bench: reached";

// What a child process reported: the time from just before its start until
// the report, and its peak memory (resident set) until then.
struct ChildReport {
    double milliseconds = 0.0;
    double peakMegabytes = 0.0;
};

// The median of the samples; 0 for none.
double median(QList<double> samples);

// Starts this same program with the arguments and returns the time from just
// before the start until the child prints ReportLine, with the peak memory the
// child reports; nothing when it fails or takes longer than the timeout. The
// child runs headless unless the caller's environment chooses a platform.
std::optional<ChildReport> timeChildUntilReport(const QStringList &arguments, int timeoutMs = 30000);

// Times the work once per repetition.
QList<double> timeRepeated(int repetitions, const std::function<void()> &work);
// The same, with an untimed step before each run.
QList<double> timeRepeated(int repetitions, const std::function<void()> &work, const std::function<void()> &before);

// Prints one comparison: both medians and the ratio of ours to the baseline.
void printComparison(const QString &title, const QString &oursName, const QList<double> &ours,
                     const QString &baselineName, const QList<double> &baseline);

// Prints the medians of two sets of peak memory samples, in megabytes, and
// the ratio of ours to the baseline.
void printPeakMemory(const QString &oursName, const QList<double> &ours, const QString &baselineName,
                     const QList<double> &baseline);

// The value of "--name=value" among the program's arguments; empty when absent.
QString argumentValue(const QStringList &arguments, const QString &name);

// Points the program's data folder at a folder in (dir) that does not exist
// yet, so that its first use seeds it with an empty "user.bay", as on a new
// installation. False, told on stderr under the benchmark's name, when it
// cannot be made.
bool useNewDataFolder(const QTemporaryDir &dir, const char *benchName);

} // namespace Bench
