#include "core/Exceptions.h"

#include <QRegularExpression>
#include <QTest>

// Outside any anonymous namespace, so that the executable exports their names.
[[gnu::noinline]] void raiseOutOfBoundsHere()
{
    throw OutOfBoundsException(QStringLiteral("Row 9 is out of bounds"));
}

[[gnu::noinline]] void callRaiseOutOfBoundsHere()
{
    raiseOutOfBoundsHere();
    asm volatile(""); // not a tail call: this frame stays on the stack
}

class tst_Exceptions : public QObject {
    Q_OBJECT
private slots:
    void raisedExceptionKeepsItsCallStack()
    {
        QStringList stack;
        try {
            callRaiseOutOfBoundsHere();
        } catch (const RuntimeException &e) {
            QCOMPARE(e.className(), QStringLiteral("OutOfBoundsException"));
            QCOMPARE(e.message(), QStringLiteral("Row 9 is out of bounds"));
            const RuntimeException copy = e; // a rethrown or stored copy keeps it too
            QCOMPARE(copy.stack(), e.stack());
            stack = e.stack();
        }
        QVERIFY(!stack.isEmpty());
        // Innermost first: the raising function, then its caller.
        QVERIFY2(stack.first().startsWith(QLatin1String("raiseOutOfBoundsHere()")), qPrintable(stack.join(QLatin1Char('\n'))));
        const qsizetype caller = stack.indexOf(QRegularExpression(QStringLiteral("callRaiseOutOfBoundsHere\\(\\) .*")));
        QVERIFY2(caller > 0, qPrintable(stack.join(QLatin1Char('\n'))));
        QVERIFY(stack.first().contains(QLatin1String("tst_Exceptions")));
    }
};

QTEST_GUILESS_MAIN(tst_Exceptions)
#include "tst_Exceptions.moc"
