/*
 * Drives a Canvas widget through its handlers callbacks with mouse, paint and context-menu events.
 * Each test gives a fresh canvas only the handlers it needs, sends events with QTest or sendEvent,
 * and checks what the handlers recorded. ExecMenu takes the place of the blocking menu so that the
 * choice is scripted. A ScopedReporter collects an exception thrown by a handler, and the report
 * only arrives once the posted events have run.
 */
#include "core/Exceptions.h"
#include "editor/widgets/Canvas.h"
#include "platform/Graphics.h"
#include "support/ScopedReporter.h"

#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTest>

class TestCanvas : public QObject {
    Q_OBJECT
private slots:
    void aReleaseFollowsOnlyATakenPress_data()
    {
        QTest::addColumn<bool>("taken");
        QTest::newRow("taken") << true;
        QTest::newRow("not taken") << false;
    }

    void aReleaseFollowsOnlyATakenPress()
    {
        QFETCH(bool, taken);
        Canvas c;
        c.resize(100, 50);
        // up starts at (-1, -1), a point the release never uses, so a release that never reached
        // MouseUp still shows.
        QPoint down, up(-1, -1);
        c.handlers.MouseDown = [&](int x, int y) {
            down = QPoint(x, y);
            // The return value tells whether the canvas takes the press; the release reaches
            // MouseUp only after a taken one.
            return taken;
        };
        c.handlers.MouseUp = [&](int x, int y) { up = QPoint(x, y); };
        QTest::mousePress(&c, Qt::LeftButton, {}, QPoint(10, 20));
        QTest::mouseRelease(&c, Qt::LeftButton, {}, QPoint(30, 40));
        QCOMPARE(down, QPoint(10, 20));
        QCOMPARE(up, taken ? QPoint(30, 40) : QPoint(-1, -1));
    }

    void theBackdropIsDrawnUnderThePaintHandler()
    {
        Canvas c;
        c.resize(20, 10);
        QPixmap backdrop(20, 10);
        backdrop.fill(Qt::red);
        c.setBackdrop(backdrop);
        c.handlers.Paint = [](Graphics &g) {
            g.setForeColor(Qt::blue);
            g.FillRect(0, 0, 5, 5);
        };
        // Filled white, so a pixel painted neither by the backdrop nor by the handler would show
        // as white.
        QImage shot(c.size(), QImage::Format_ARGB32);
        shot.fill(Qt::white);
        c.render(&shot);
        // (2, 2) lies inside the 5 by 5 blue square; (15, 8) lies outside it, where the red
        // backdrop shows through.
        QCOMPARE(shot.pixelColor(2, 2), QColor(Qt::blue));
        QCOMPARE(shot.pixelColor(15, 8), QColor(Qt::red));
    }

    void theContextMenuRunsTheChosenItem()
    {
        Canvas c;
        c.resize(100, 50);
        QAction *built = nullptr;
        QAction *chosen = nullptr;
        c.handlers.ConstructContextualMenu = [&](QMenu *base, int, int) {
            built = base->addAction(QStringLiteral("Patchbay 1"));
            return true;
        };
        c.handlers.ContextualMenuAction = [&](QAction *item) {
            chosen = item;
            return true;
        };
        // Returns the first item instead of running the menu, which would wait for the user.
        c.ExecMenu = [](QMenu *menu, const QPoint &) { return menu->actions().value(0); };
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), c.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&c, &event);
        QVERIFY(built);
        QCOMPARE(chosen, built);
    }

    void aFailingHandlerGoesToTheOneReporter()
    {
        int reports = 0;
        const ScopedReporter reporter([&](std::exception_ptr) { ++reports; });
        Canvas c;
        c.resize(100, 50);
        c.handlers.MouseDown = [](int, int) -> bool { throw OutOfBoundsException(); };
        QTest::mousePress(&c, Qt::LeftButton, {}, QPoint(10, 20));
        // The failure is reported from the event loop and not inside the press, so the count is
        // read only after the posted events have run.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(reports, 1);
    }
};

// The canvas is a widget, so it needs a full QApplication.
QTEST_MAIN(TestCanvas)
#include "tst_Canvas.moc"
