#include "app/App.h"
#include "app/MainEditingWindow.h"
#include "editor/widgets/Canvas.h"
#include "editor/form/ContainerControl1.h"
#include "support/MessageBoxScript.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace {

void turnWheel(QWidget *target, int notchesTowardUser)
{
    const QPointF at(200, 200);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120 * notchesTowardUser), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace

class TestMainEditingWindow : public QObject {
    Q_OBJECT
private slots:
    void placementTakesNearlyTheWholeWidth_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("1920x1080") << QSize(1920, 1080) << QRect(9, 156, 1902, 768);
        QTest::newRow("1280x1024") << QSize(1280, 1024) << QRect(9, 128, 1262, 768);
        QTest::newRow("1440x878") << QSize(1440, 878) << QRect(9, 55, 1422, 768);
        // Shorter than the window: its top edge stays on the screen.
        QTest::newRow("1366x768 less a panel") << QSize(1366, 740) << QRect(9, 0, 1348, 768);
        QTest::newRow("wider than the editor") << QSize(2560, 1400) << QRect(320, 316, 1920, 768);
        QTest::newRow("narrow") << QSize(500, 600) << QRect(-6, 0, 512, 768);
    }
    void placementTakesNearlyTheWholeWidth()
    {
        QFETCH(QSize, available);
        QFETCH(QRect, geometry);
        QCOMPARE(MainEditingWindow::placement(available), geometry);
    }

    void formHoldsTheEditorAndAHiddenScrollBar()
    {
        MainEditingWindow *w = MainEditingWindow::instance();
        ContainerControl1 *e = w->ContainerControl11;
        QVERIFY(e);
        QCOMPARE(e->objectName(), QStringLiteral("ContainerControl11"));
        QCOMPARE(e->window(), w);
        QCOMPARE(e->pos(), QPoint(0, 0));
        QCOMPARE(e->size(), QSize(1920, 1080));
        QVERIFY(e->isOpened());
        QCOMPARE(e->focusPolicy(), Qt::NoFocus);
        QCOMPARE(e->LabelCurrentBay->text(), QStringLiteral("Patchbay 1"));
        // The form leaves the title empty; the editor's opening tasks set it.
        QCOMPARE(w->windowTitle(), QStringLiteral("Ombix Version 3.5"));
        QCOMPARE(e->FileIsDirty(), 0);
        QCOMPARE(e->CurrentBay, 1);
        QCOMPARE(e->ColumsCountLabels, 48);
        QCOMPARE(e->DefaultFont, QStringLiteral("Arial"));

        QCOMPARE(w->size(), QSize(1416, 768));
        QCOMPARE(w->minimumSize(), QSize(512, 512));
        QCOMPARE(w->maximumSize(), QSize(1920, 1080));

        QScrollBar *bar = w->ScrollBar2;
        QCOMPARE(bar->orientation(), Qt::Horizontal);
        QCOMPARE(bar->geometry(), QRect(0, 758, 1416, 18));
        QCOMPARE(bar->minimum(), -5);
        QCOMPARE(bar->maximum(), 350);
        QCOMPARE(bar->value(), -5);
        QCOMPARE(bar->singleStep(), 1);
        QCOMPARE(bar->pageStep(), 200);
        QVERIFY(!bar->hasTracking());
        QCOMPARE(bar->focusPolicy(), Qt::ClickFocus);
        QVERIFY(bar->isHidden()); // until the first resize
        QCOMPARE(e->CanvasPatchbay->x(), 5);

        // Start-up built no second window, and later requests get this one.
        int windows = 0;
        for (QWidget *top : QApplication::topLevelWidgets())
            windows += qobject_cast<MainEditingWindow *>(top) != nullptr;
        QCOMPARE(windows, 1);
        QCOMPARE(MainEditingWindow::instance(), w);
    }

    // Shown, it stands where the main screen puts it; the scroll bar follows
    // its bottom edge; the editor keeps its size.
    void openingPlacesTheWindowAndResizingMovesTheScrollBar()
    {
        MainEditingWindow *w = MainEditingWindow::instance();
        w->show();
        const QRect expected = MainEditingWindow::placement(QGuiApplication::primaryScreen()->availableGeometry().size());
        QCOMPARE(w->pos(), expected.topLeft()); // the frame's corner
        QCOMPARE(w->size(), expected.size());
        QVERIFY(w->ScrollBar2->isVisible());
        QCOMPARE(w->ScrollBar2->geometry(), QRect(0, w->centralWidget()->height() - 18, w->width(), 18));

        w->resize(800, 600);
        QCOMPARE(w->size(), QSize(800, 600));
        QCOMPARE(w->ScrollBar2->geometry(), QRect(0, 582, 800, 18));
        QCOMPARE(w->ContainerControl11->size(), QSize(1920, 1080));
        QCOMPARE(w->ContainerControl11->pos(), QPoint(0, 0));
    }

    // The scroll bar and the vertical wheel slide the label area sideways.
    void scrollBarAndWheelSlideTheLabelArea()
    {
        MainEditingWindow *w = MainEditingWindow::instance();
        Canvas *area = w->ContainerControl11->CanvasPatchbay;
        const int top = area->y();
        w->ScrollBar2->setValue(0);
        QCOMPARE(area->pos(), QPoint(0, top));
        w->ScrollBar2->setValue(-5);
        QCOMPARE(area->x(), 10);

        turnWheel(w, 1);
        QCOMPARE(w->ScrollBar2->value(), 45);
        QCOMPARE(area->x(), -90);
        turnWheel(w, 10);
        QCOMPARE(w->ScrollBar2->value(), 350);
        QCOMPARE(area->x(), -700);
        turnWheel(w, -20);
        QCOMPARE(area->x(), 10);
        QCOMPARE(area->y(), top);
    }

    // A close the editor's exit cancels leaves the window open.
    void closeRunsTheEditorsExit()
    {
        MainEditingWindow *w = MainEditingWindow::instance();
        ContainerControl1 *e = w->ContainerControl11;
        MessageBoxScript script;
        script.queueAnswer(MessageBoxService::CancelCode);
        e->document().markDirty();
        e->CancelClicked = true;
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        e->document().markClean();
        e->CancelClicked = false;
        delete w;
        QVERIFY(!MainEditingWindow::existing());
    }
};

int main(int argc, char **argv)
{
    App app(argc, argv);
    TestMainEditingWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_MainEditingWindow.moc"
