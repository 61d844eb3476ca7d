#include "app/App.h"
#include "app/MainEditingWindow.h"
#include "editor/PointerEvents.h"
#include "editor/widgets/Canvas.h"
#include "editor/form/ContainerControl1.h"
#include "editor/widgets/PictureButton.h"
#include "editor/widgets/RecentFilesList.h"
#include "support/MessageBoxScript.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QWheelEvent>

namespace {

// The wheel as the platform delivers it (and QTest its keys): a widget that
// leaves it ignored passes it on to its parents. Sent with sendEvent, it
// would reach its target alone.
void turnWheel(QWidget *target, int notchesTowardUser, QPointF at = QPointF(200, 200))
{
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120 * notchesTowardUser), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(target, &event);
}

// The main window at the size the editor is laid out for, with the strips
// where the wheel can slide them, its file drop-down open with the
// recent-files list of these paths shown.
RecentFilesList *showRecentFiles(MainEditingWindow *w, const QStringList &paths)
{
    ContainerControl1 *e = w->ContainerControl11;
    w->show();
    w->resize(MainEditingWindow::FormWidth, MainEditingWindow::FormHeight);
    w->ScrollBar2->setValue(0);
    e->showRecentFiles(paths, int(paths.size()));
    PointerEvents::click(e->ToolButtonFile);
    PointerEvents::enter(e->ToolButtonOpenRecent);
    return e->RecentFilesListbox;
}

QStringList missingFiles(int count)
{
    QStringList paths;
    for (int n = 1; n <= count; ++n)
        paths << QStringLiteral("/gone/project%1.lbl").arg(n);
    return paths;
}

// Where the window shows the list: in the window's content, whose bottom
// edge the scroll bar covers.
QRect shownAt(const RecentFilesList *list, const MainEditingWindow *w)
{
    return QRect(list->mapTo(w->centralWidget(), QPoint(0, 0)), list->size());
}

const QString RecentNotFound = QStringLiteral("The file you selected cannot be found.  It may have moved.");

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

    // More recent files than rows the window has room for: the list ends
    // above the scroll bar, in whole rows, also after the window is made
    // shorter; its own bar and the wheel bring the oldest row into view, and
    // a click there chooses that file. The wheel never slides the strips.
    void longRecentFilesListScrollsInsideTheWindow()
    {
        MainEditingWindow *w = MainEditingWindow::instance();
        ContainerControl1 *e = w->ContainerControl11;
        const QStringList paths = missingFiles(16);
        RecentFilesList *list = showRecentFiles(w, paths);
        QVERIFY(list && list->isVisible());
        QVERIFY(shownAt(list, w).bottom() < w->ScrollBar2->y());
        QCOMPARE((list->height() - 2) % 40, 0);
        QVERIFY(list->verticalScrollBar()->isVisible());

        w->resize(MainEditingWindow::FormWidth, 600);
        QVERIFY(list->isVisible());
        QVERIFY(shownAt(list, w).bottom() < w->ScrollBar2->y());
        QCOMPARE((list->height() - 2) % 40, 0);
        w->resize(MainEditingWindow::FormWidth, MainEditingWindow::FormHeight);
        QVERIFY(shownAt(list, w).bottom() < w->ScrollBar2->y());
        const int shownRows = (list->height() - 2) / 40;
        QVERIFY(shownRows < 16);

        const int strips = w->ScrollBar2->value();
        const QPoint pointer(20, 40 + 20); // over the second shown row
        turnWheel(list->viewport(), 1, pointer);
        QVERIFY(list->ScrollPosition() > 0);
        turnWheel(list->viewport(), 10, pointer);
        QCOMPARE(list->ScrollPosition(), 16 - shownRows);
        QCOMPARE(w->ScrollBar2->value(), strips);
        // The highlight goes with the row now under the pointer.
        QCOMPARE(e->debugState().recentRow, QString::number(16 - shownRows + 1));

        const QPoint lastRow(20, (shownRows - 1) * 40 + 20);
        QVERIFY(list->viewport()->mapTo(w->centralWidget(), lastRow).y() < w->ScrollBar2->y());
        MessageBoxScript boxes;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, lastRow);
        QCOMPARE(e->RecentFileClicked, paths.last());
        QCOMPARE(boxes.texts(), QStringList{RecentNotFound});
        QVERIFY(list->isHidden());
    }

    // A list with room for its rows keeps their height and shows no bar; the
    // wheel over it slides nothing.
    void shortRecentFilesListKeepsItsRows()
    {
        MainEditingWindow *w = MainEditingWindow::instance();
        ContainerControl1 *e = w->ContainerControl11;
        const QStringList paths = missingFiles(3);
        RecentFilesList *list = showRecentFiles(w, paths);
        QVERIFY(list && list->isVisible());
        QCOMPARE(list->geometry(), QRect(191, 163, int(e->RecentFileWidth), 3 * 40 + 2));
        QVERIFY(!list->verticalScrollBar()->isVisible());

        const int strips = w->ScrollBar2->value();
        turnWheel(list->viewport(), 3, QPoint(20, 20));
        QCOMPARE(w->ScrollBar2->value(), strips);
        QCOMPARE(list->ScrollPosition(), 0);

        MessageBoxScript boxes;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, 2 * 40 + 20));
        QCOMPARE(e->RecentFileClicked, paths.last());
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
