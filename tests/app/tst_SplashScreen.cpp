/*
 * Tests the start-up splash screen as a QtTest program that runs under the application's own App
 * object. Placement is checked against a table of screen sizes, then a real splash is shown and
 * its layout, modality and timers are inspected. Timers are fired by sending their timer event
 * directly, so no test waits out the 4000 ms interval. Whether the splash is gone is read from
 * SplashScreen::existing() after deferred deletes have been flushed. A last test steps the
 * progress wheel through one full turn.
 */
#include "app/App.h"
#include "app/SplashScreen.h"
#include "editor/widgets/Canvas.h"
#include "platform/ProgressWheel.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimerEvent>

namespace {

// Fires a timer as its own period would, without waiting for it.
void fire(QTimer *timer)
{
    // The event carries the timer's own id, which QTimer checks before it emits timeout, so the
    // timer must be running for this to have any effect.
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
}

} // namespace

class TestSplashScreen : public QObject {
    Q_OBJECT
private slots:
    void placementCentresOnTheMainScreen_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QPoint>("topLeft");
        // Each expected point is half of the room left around the 668x348 splash, rounded down,
        // e.g. ((1920-668)/2, (1080-348)/2) = (626, 366).
        QTest::newRow("1920x1080") << QSize(1920, 1080) << QPoint(626, 366);
        QTest::newRow("1280x1024") << QSize(1280, 1024) << QPoint(306, 338);
        QTest::newRow("1440x878") << QSize(1440, 878) << QPoint(386, 265);
        QTest::newRow("1366x768") << QSize(1366, 768) << QPoint(349, 210);
        // One pixel of room on each axis halves to 0 under integer division.
        QTest::newRow("odd, truncated") << QSize(669, 349) << QPoint(0, 0);
    }
    void placementCentresOnTheMainScreen()
    {
        QFETCH(QSize, available);
        QFETCH(QPoint, topLeft);
        QCOMPARE(SplashScreen::placement(available), topLeft);
    }

    // The splash is built, shown modally and centred, takes nothing from the
    // user, and goes when its single-shot timer fires, once.
    void showsModallyUntilItsTimerFires()
    {
        SplashScreen *splash = SplashScreen::showModal();
        QCOMPARE(SplashScreen::existing(), splash);
        QVERIFY(splash->isVisible());
        QVERIFY(splash->isModal());
        QVERIFY(splash->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(splash->size(), QSize(668, 348));
        QCOMPARE(splash->pos(),
                 SplashScreen::placement(QGuiApplication::primaryScreen()->availableGeometry().size()));

        QCOMPARE(splash->Canvas1->geometry(), QRect(0, 0, 668, 349));
        QVERIFY(!splash->Canvas1->isEnabled());
        QCOMPARE(splash->ProgressWheel1->parentWidget(), splash->Canvas1);
        QCOMPARE(splash->ProgressWheel1->geometry(), QRect(326, 186, 16, 16));
        // The wheel's own timer drives its turning, independent of the splash's Timer1.
        QVERIFY(splash->ProgressWheel1->turnTimer().isActive()); // the wheel turns while shown
        QVERIFY(splash->Timer1->isSingleShot());
        QCOMPARE(splash->Timer1->interval(), 4000);
        QVERIFY(splash->Timer1->isActive()); // started when built

        // Escape, other keys and clicks do not shorten it.
        QTest::keyClick(splash, Qt::Key_Escape);
        QTest::keyClick(splash, Qt::Key_Return);
        QTest::mouseClick(splash->Canvas1, Qt::LeftButton, {}, QPoint(300, 200));
        QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(10, 10));
        // Flushes anything the key presses and clicks posted, so a queued close would show up
        // before the checks.
        QCoreApplication::sendPostedEvents();
        QVERIFY(splash->isVisible());
        QCOMPARE(SplashScreen::existing(), splash);

        QSignalSpy fired(splash->Timer1, &QTimer::timeout);
        fire(splash->Timer1);
        QCOMPARE(fired.count(), 1);
        QVERIFY(!splash->isVisible());
        QVERIFY(!splash->Timer1->isActive()); // fires once
        // Plain sendPostedEvents() leaves deleteLater requests alone, so they must be asked for by
        // event type.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!SplashScreen::existing()); // no instance remains
    }

    // A box that stands on the splash when the timer fires is not taken
    // along: the splash goes once the box has.
    void aBoxOnTheSplashOutlivesItsTimer()
    {
        SplashScreen *splash = SplashScreen::showModal();
        auto *box = new QWidget(splash, Qt::Dialog);
        box->show();
        fire(splash->Timer1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The timer has fired, but the splash stays while the box it parents is still open.
        QCOMPARE(SplashScreen::existing(), splash);
        QVERIFY(box->isVisible());
        delete box;
        // Runs whatever deleting the box posted, which can lead the splash to schedule its own
        // deletion, before the deferred deletes are run.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!SplashScreen::existing());
    }

    void wheelTurnsOneSpokeAtATime()
    {
        ProgressWheel wheel;
        wheel.resize(16, 16);
        QCOMPARE(wheel.step(), 0);
        QImage before(16, 16, QImage::Format_ARGB32_Premultiplied);
        before.fill(Qt::white);
        wheel.render(&before);
        // Stops one advance short of a full turn, so the last step can be checked before it wraps.
        for (int i = 0; i < ProgressWheel::Spokes - 1; ++i)
            wheel.advance();
        QCOMPARE(wheel.step(), ProgressWheel::Spokes - 1);
        QImage after(before.size(), before.format());
        after.fill(Qt::white);
        wheel.render(&after);
        QVERIFY(before != after);
        wheel.advance();
        // One more advance wraps the step from Spokes - 1 back to 0.
        QCOMPARE(wheel.step(), 0);
    }
};

int main(int argc, char **argv)
{
    // The program's own App is built first, since widgets need an application object and the tests
    // read App state.
    App app(argc, argv);
    TestSplashScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_SplashScreen.moc"
