#include "App.h"

#include "platform/MessageBoxService.h"

App::App(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Ombix"));
    setApplicationVersion(QStringLiteral("3.5"));
    MessageBoxService::setAnswerSink([this](int code) { MessageBoxHandler = code; });
}

App::~App()
{
    MessageBoxService::setAnswerSink({});
}

App *App::instance()
{
    return qobject_cast<App *>(QCoreApplication::instance());
}
