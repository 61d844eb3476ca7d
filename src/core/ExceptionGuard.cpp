/*
 * Keeps one process-wide reporter in a function-local static; run() calls the work, and any
 * exception escaping it goes to report(), which calls the reporter if one is set and otherwise
 * logs it with qCritical, by its type.
 */
#include "core/ExceptionGuard.h"

#include "core/Exceptions.h"

#include <QtGlobal>

namespace ExceptionGuard {

namespace {

Reporter &installedReporter()
{
    static Reporter reporter;
    return reporter;
}

void logException(std::exception_ptr exception)
{
    try {
        // Rethrowing recovers the exception's type; the catch clauses are tried in order.
        std::rethrow_exception(exception);
    } catch (const RuntimeException &e) {
        qCritical("Unhandled %s: %s", qUtf8Printable(e.className()), qUtf8Printable(e.message()));
    } catch (const std::exception &e) {
        qCritical("Unhandled exception: %s", e.what());
    } catch (...) {
        qCritical("Unhandled exception of unknown type");
    }
}

void report(std::exception_ptr exception)
{
    try {
        // An empty std::function tests false, so the default logging applies.
        if (installedReporter())
            installedReporter()(exception);
        else
            logException(exception);
    } catch (...) {
        // A failing reporter must not take the program down with it.
        logException(std::current_exception());
    }
}

} // namespace

bool run(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (...) {
        report(std::current_exception());
        return false;
    }
}

void setReporter(Reporter reporter)
{
    installedReporter() = std::move(reporter);
}

} // namespace ExceptionGuard
