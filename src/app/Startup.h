#pragma once

#include <QString>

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
