#include "App.h"

#include "core/Version.h"
#include "platform/MessageBoxService.h"

App::App(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Ombix"));
    setApplicationVersion(QString::fromLatin1(ProgramVersion));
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
