#pragma once

#include <exception>

// The one error path. An exception that reaches a Qt event handler, a signal
// handler (a pop-up's change, say) or a timer must not leave it, and a report
// must not run inside the painting or input handling that failed. The handler
// catches the exception and hands it here; a queued call passes it on to
// ExceptionGuard's reporter from the event loop. The reporter acts once: a
// report that arrives while another is queued or being handled is dropped.
void reportUnhandledException(std::exception_ptr error);

// Whether a report is queued or being handled now.
bool unhandledExceptionReportUnderWay();

// Runs an event handler's body and reports whatever it throws.
template <class F>
void guardEvent(F &&body) noexcept
{
    try {
        body();
    } catch (...) {
        reportUnhandledException(std::current_exception());
    }
}
