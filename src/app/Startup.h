#pragma once

#include <functional>

class QWidget;

// The program's run from start to end: the application object, the data
// folder, the main window and the event loop. main() calls it, and so does
// the start-up benchmark, so that the benchmark times what users run.
namespace Startup {

// Runs the program and returns its exit code. `beforeShow` is handed the main
// window just before it is shown (the start-up benchmark watches it for its
// first paint); the program itself passes nothing.
int run(int &argc, char **argv, const std::function<void(QWidget &mainWindow)> &beforeShow = {});

} // namespace Startup
