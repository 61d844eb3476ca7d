#pragma once

#include <exception>

// An exception that reaches a Qt event handler must not leave it, and a
// report must not run inside the painting or input handling that failed. The
// handler catches the exception and hands it here; a queued call passes it on
// to ExceptionGuard's reporter from the event loop.
void reportUnhandledException(std::exception_ptr error);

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
