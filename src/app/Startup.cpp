#include "Startup.h"

#include "App.h"
#include "MainEditingWindow.h"

#include "core/DataFolder.h"

namespace Startup {

int run(int &argc, char **argv, const std::function<void(QWidget &mainWindow)> &beforeShow)
{
    App app(argc, argv);
    // The data folder and its empty "user.bay" are in place before anything
    // reads them. A folder that cannot be made does not stop the program:
    // every file written there later reports its own failure.
    if (const FileResult folder = DataFolder::ensure(); !folder)
        qWarning("The data folder cannot be used: %s", qUtf8Printable(folder.errorText()));
    MainEditingWindow *window = MainEditingWindow::instance();
    if (beforeShow)
        beforeShow(*window);
    window->show();
    const int result = app.exec();
    delete MainEditingWindow::existing();
    return result;
}

} // namespace Startup
