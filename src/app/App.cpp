#include "App.h"

App::App(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Ombix"));
    setApplicationVersion(QStringLiteral("3.5"));
}

App *App::instance()
{
    return qobject_cast<App *>(QCoreApplication::instance());
}
