#include "core/UnhandledException.h"

#include "core/ExceptionGuard.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QScopeGuard>
#include <QtGlobal>

namespace {

// A report is on its way or being handled: every other one is dropped, so a
// paint that keeps failing, or a failure inside the report, cannot pile up
// reports behind the first.
bool reportUnderWay = false;

void reportNow(std::exception_ptr error)
{
    reportUnderWay = true;
    const auto done = qScopeGuard([] { reportUnderWay = false; });
    ExceptionGuard::run([error] { std::rethrow_exception(error); });
}

} // namespace

void reportUnhandledException(std::exception_ptr error)
{
    if (reportUnderWay) {
        qWarning("An unhandled exception was dropped while an earlier one is being reported");
        return;
    }
    if (QCoreApplication *app = QCoreApplication::instance()) {
        reportUnderWay = true;
        QMetaObject::invokeMethod(app, [error] { reportNow(error); }, Qt::QueuedConnection);
    } else {
        reportNow(error);
    }
}

bool unhandledExceptionReportUnderWay() { return reportUnderWay; }
