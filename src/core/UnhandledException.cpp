#include "core/UnhandledException.h"

#include "core/ExceptionGuard.h"

#include <QCoreApplication>
#include <QMetaObject>

void reportUnhandledException(std::exception_ptr error)
{
    auto report = [error] { ExceptionGuard::run([error] { std::rethrow_exception(error); }); };
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, report, Qt::QueuedConnection);
    else
        report();
}
