/*
 * Tests the SingleInstance<T> mixin. instance() makes the object on its first call and returns the
 * same one afterwards, while existing() only returns it, or null. The record is shared static
 * state, so order matters: existingNeverCreates leaves the DataHolder alive for
 * closingADataHolderOnlyHidesIt, which deletes it. Dialog deletes itself on close, so closing it
 * clears existing().
 */
#include "platform/SingleInstance.h"

#include <QTest>
#include <QWidget>

// A window kept for its data: closing it only hides it.
class DataHolder : public QWidget, public SingleInstance<DataHolder> {};

// A window made anew after it has been closed.
class Dialog : public QWidget, public SingleInstance<Dialog> {
public:
    Dialog() { setAttribute(Qt::WA_DeleteOnClose); }
};

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void existingNeverCreates()
    {
        QVERIFY(!DataHolder::existing());
        DataHolder *holder = DataHolder::instance();
        QCOMPARE(DataHolder::instance(), holder);
        QCOMPARE(DataHolder::existing(), holder);
    }

    void closingADataHolderOnlyHidesIt()
    {
        DataHolder *holder = DataHolder::instance();
        holder->setObjectName(QStringLiteral("kept"));
        holder->show();
        QVERIFY(holder->close());
        // Delivers pending deleteLater requests, so a close that scheduled deletion would take
        // effect before the checks below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(DataHolder::existing(), holder);
        QVERIFY(holder->isHidden());
        QCOMPARE(holder->objectName(), QStringLiteral("kept"));
        // Deleting the object is enough to clear the record, so existing() follows the object's
        // destruction.
        delete holder;
        QVERIFY(!DataHolder::existing());
    }

    void closedWindowIsMadeAnew()
    {
        Dialog *first = Dialog::instance();
        first->show();
        first->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Dialog::existing());
        QVERIFY(Dialog::instance());
        // Deletes the second dialog so nothing outlives the test.
        delete Dialog::existing();
    }
};

QTEST_MAIN(TestSingleInstance)
#include "tst_SingleInstance.moc"
