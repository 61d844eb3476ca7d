#include "core/Exceptions.h"
#include "core/UnhandledException.h"
#include "support/ScopedReporter.h"

#include <QCoreApplication>
#include <QTest>

namespace {

QString messageOf(std::exception_ptr e)
{
    try {
        std::rethrow_exception(e);
    } catch (const RuntimeException &error) {
        return error.message();
    } catch (...) {
        return QStringLiteral("?");
    }
}

void fail(const QString &message)
{
    guardEvent([&] { throw RuntimeException(message); });
}

} // namespace

class tst_UnhandledException : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QCoreApplication::sendPostedEvents(); }

    // The reporter runs from the event loop, once: what fails again before it
    // has run, or while it runs, is dropped.
    void theReporterActsOnceForAWaveOfFailures()
    {
        QStringList reported;
        const ScopedReporter reporter([&](std::exception_ptr e) {
            reported << messageOf(e);
            fail(QStringLiteral("inside the report")); // a paint under its message box, say
        });
        fail(QStringLiteral("first paint"));
        fail(QStringLiteral("second paint"));
        QVERIFY(reported.isEmpty());
        QVERIFY(unhandledExceptionReportUnderWay());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(reported, QStringList{QStringLiteral("first paint")});
        QVERIFY(!unhandledExceptionReportUnderWay());

        // Once handled, a later failure is reported again.
        fail(QStringLiteral("later"));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(reported, QStringList({"first paint", "later"}));
    }

    // A reporter that fails itself ends the report all the same.
    void aFailingReporterEndsItsReport()
    {
        int calls = 0;
        const ScopedReporter reporter([&](std::exception_ptr) {
            ++calls;
            throw RuntimeException(QStringLiteral("reporter broke"));
        });
        fail(QStringLiteral("a"));
        QCoreApplication::sendPostedEvents();
        QVERIFY(!unhandledExceptionReportUnderWay());
        fail(QStringLiteral("b"));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(calls, 2);
    }
};

QTEST_GUILESS_MAIN(tst_UnhandledException)
#include "tst_UnhandledException.moc"
