#include "Startup.h"

#include "App.h"
#include "HelpWindow.h"
#include "MainEditingWindow.h"
#include "SplashScreen.h"

#include "core/DataFolder.h"

namespace Startup {

int run(int &argc, char **argv, const BeforeShow &beforeShow)
{
    // Qt scales for high-resolution displays by itself, the program loads no
    // plug-in controls of its own, and the desktop learns the file types
    // from the install: the application object comes first.
    App app(argc, argv);
    return run(app, beforeShow);
}

int run(App &app, const BeforeShow &beforeShow)
{
    // The data folder and its empty "user.bay" are in place before anything
    // reads them. A folder that cannot be made does not stop the program:
    // every file written there later reports its own failure.
    if (const FileResult folder = DataFolder::ensure(); !folder)
        qWarning("The data folder cannot be used: %s", qUtf8Printable(folder.errorText()));

    // Label files given on the command line wait for the editor.
    for (const QString &file : App::documentArguments(QCoreApplication::arguments()))
        app.handOver(file);

    // Building the main window builds the editor, whose opening tasks run
    // before the window is shown.
    MainEditingWindow *window = MainEditingWindow::instance();
    app.attachMenuBar(*window);
    if (beforeShow)
        beforeShow(*window);
    window->show();
    app.Event_Open();
    // Only now may a handed-over file open: the document is clean, so the
    // open asks no question about unsaved changes.
    app.documentsCanOpen();

    const int result = app.exec();
    delete SplashScreen::existing();
    delete HelpWindow::existing();
    delete MainEditingWindow::existing();
    return result;
}

} // namespace Startup
