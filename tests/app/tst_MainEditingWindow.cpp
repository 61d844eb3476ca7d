#include "app/App.h"
#include "app/MainEditingWindow.h"
#include "editor/ContainerControl1.h"

#include <QLabel>
#include <QTest>

class TestMainEditingWindow : public QObject {
    Q_OBJECT
private slots:
    void theEditorIsBuiltAndOpenedInsideTheOneWindow()
    {
        MainEditingWindow *w = MainEditingWindow::instance();
        ContainerControl1 *e = w->ContainerControl11;
        QVERIFY(e);
        QCOMPARE(e->objectName(), QStringLiteral("ContainerControl11"));
        QCOMPARE(e->window(), w);
        QCOMPARE(e->pos(), QPoint(0, 0));
        QCOMPARE(e->size(), QSize(1920, 1080));
        QVERIFY(e->isOpened());
        QCOMPARE(e->LabelCurrentBay->text(), QStringLiteral("Patchbay 1"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Ombix Version 3.5"));

        // Start-up built no second window, and later requests get this one.
        int windows = 0;
        for (QWidget *top : QApplication::topLevelWidgets())
            windows += qobject_cast<MainEditingWindow *>(top) != nullptr;
        QCOMPARE(windows, 1);
        QCOMPARE(MainEditingWindow::instance(), w);

        // A window smaller than the editor shows its top-left part; the
        // editor keeps its size.
        w->resize(800, 600);
        QCOMPARE(w->size(), QSize(800, 600));
        QCOMPARE(e->size(), QSize(1920, 1080));
        QCOMPARE(e->pos(), QPoint(0, 0));
        delete w;
    }
};

int main(int argc, char **argv)
{
    App app(argc, argv);
    TestMainEditingWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_MainEditingWindow.moc"
