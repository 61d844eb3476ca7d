#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class App;
class QWidget;

// The program's run from start to end: the application object, the data
// folder, the hand-over to a program already running (see RunningProgram),
// the main window with its editor, the splash, the files handed over on the
// command line and the event loop. main() calls it, and so does the
// start-up benchmark, so that the benchmark times what users run.
namespace Startup {

// Shown by a later start when the program that runs already does not answer
// its hand-over; that start then ends, opening nothing.
inline const QString NoAnswerMessage = QStringLiteral(
    "Ombix is already running but does not answer. Try again in a moment, or close the running Ombix first.");

// Shown by a later start when a program holds the data folder but could
// not say how to reach it, since the folder cannot be written; %1 is the
// folder, %2 why. The start opens nothing.
inline const QString NotWritableMessage = QStringLiteral(
    "Ombix is already running but cannot be reached: its data folder, %1, cannot be written (%2). Close the "
    "running Ombix, make the folder writable or make room there, and start it again.");

// Shown by a later start when a program holds the data folder but how to
// reach it is missing from its lock file, %1; the start opens nothing.
inline const QString NoWordMessage = QStringLiteral(
    "Ombix is already running but cannot be reached: how to reach it is missing from %1. Try again in a "
    "moment; if this goes on, close the running Ombix and start it again.");

// Shown by a later start when the program that holds the data folder, %1,
// runs where this start cannot reach it; the start opens nothing.
inline const QString OutOfReachMessage = QStringLiteral(
    "Ombix is already running over the data folder %1, but where this start cannot reach it (in another "
    "session or container, say). Close that Ombix, then start it again.");

// Said once by a program whose data folder, %1, cannot be written (%2).
inline const QString NothingSavedMessage = QStringLiteral(
    "The data folder %1 cannot be written (%2): settings, presets and recent files will not be saved during "
    "this run.");

// Shown by a start that finds the data folder, %1, held by a process that
// does not answer as Ombix, where no lock file can be made either (%2).
inline const QString HeldByAnotherMessage = QStringLiteral(
    "Ombix cannot start: another process holds its data folder, %1, and does not answer as Ombix, and no lock "
    "file can be made there (%2). If an Ombix of yours runs elsewhere, close it; otherwise end that process or "
    "make the folder writable, then start Ombix again.");

// Shown when something at the path of the program's lock file cannot be
// taken away; %1 is the path, %2 why.
inline const QString InTheWayMessage = QStringLiteral(
    "Ombix cannot start: %1 is in the way and cannot be removed (%2). Remove it, then start Ombix again.");

// Shown by a later start when the running program has too many files
// waiting to take its files; that start then ends, opening nothing.
inline const QString FullMessage = QStringLiteral(
    "Ombix is already running and has too many files waiting to open. Try again once they have opened.");

// Shown by a later start whose files did not all fit in its hand-over: the
// running program opens the others; these files it never got.
QString notHandedOverMessage(const QStringList &files);

// Shown by an ending program that could not start the next one for the
// files it was handed and never opened.
QString notStartedAgainMessage(const QStringList &files);

// The program file to start again: this program's own, or its running
// image when that file no longer holds it (an upgrade replaced or removed
// it during the run).
QString programToStartAgain();

// Starts the program file again for the files (none: only its window) this
// program was handed and will not get to; when it cannot start, a message
// box names the files.
void handOn(const QStringList &files, const QString &program = programToStartAgain());

// Called with the main window just before it is shown (the start-up
// benchmark watches it for its first paint); the program itself passes none.
using BeforeShow = std::function<void(QWidget &mainWindow)>;

// Runs the program and returns its exit code.
int run(int &argc, char **argv, const BeforeShow &beforeShow = {});

// The run once the application object exists: everything after its
// creation, the event loop included. Tests hand in an application object of
// their own to watch its events.
int run(App &app, const BeforeShow &beforeShow = {});

} // namespace Startup
