/*
 * Reduces an exception to a class name and message, taking a RuntimeException's own, and hands
 * them to the installed handler or the log, queued on the event loop when an application exists.
 */
#include "platform/UnhandledException.h"

#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QtDebug>

#include <stdexcept>

namespace {

UnhandledExceptionHandler &handler()
{
    static UnhandledExceptionHandler current;
    return current;
}

} // namespace

void setUnhandledExceptionHandler(UnhandledExceptionHandler h) { handler() = std::move(h); }

void reportUnhandledException(const std::exception &error)
{
    QString className = QStringLiteral("std::exception");
    QString message = QString::fromUtf8(error.what());
    if (const auto *runtime = dynamic_cast<const RuntimeException *>(&error)) {
        className = runtime->className();
        message = runtime->message();
    }
    // Copies are captured, since the exception may be gone when the queued call runs.
    auto report = [className, message] {
        // The handler in force when the report runs is used, not the one set at queuing.
        if (handler())
            handler()(className, message);
        else
            qWarning("Unhandled %s: %s", qPrintable(className), qPrintable(message));
    };
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, report, Qt::QueuedConnection);
    else
        report();
}
