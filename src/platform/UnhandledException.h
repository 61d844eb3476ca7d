#pragma once

#include <QString>

#include <exception>
#include <functional>

// An exception that reaches a Qt event handler must not leave it. The handler
// catches it and hands it here; the report runs later from the event loop,
// by a queued call, outside the painting or input handling that failed.
void reportUnhandledException(const std::exception &error);

// Receives the reports: the exception's class name and message. Without one
// the report is logged.
using UnhandledExceptionHandler = std::function<void(const QString &className, const QString &message)>;
void setUnhandledExceptionHandler(UnhandledExceptionHandler handler);

// Runs an event handler's body and reports whatever it throws.
template <class F>
void guardEvent(F &&body) noexcept
{
    try {
        body();
    } catch (const std::exception &error) {
        reportUnhandledException(error);
    } catch (...) {
        reportUnhandledException(std::runtime_error("unknown exception"));
    }
}
