/*
 * Checks the mapping between editor coordinates and coordinates local to nested widgets.
 * setEditorGeometry places a widget by a rectangle in editor terms, localToEditor reads it back,
 * and editorToLocal maps a rectangle into a given parent. The data rows pass one rectangle through
 * three parent depths, and a last test shows the top-level widget taking the editor's place.
 */
#include "editor/form/ContainerControl1.h"
#include "editor/form/EditorGeometry.h"
#include "support/RecordingEditorHost.h"

#include <QTest>

class TestEditorGeometry : public QObject {
    Q_OBJECT
private slots:
    void editorRectanglesBecomeParentRectangles_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<QRect>("local");
        // A control at (244, 198) in the editor, under parents at (5, 148)
        // and (115, 190) of the editor.
        QTest::newRow("in the editor") << 0 << QRect(244, 198, 80, 22);
        // 239 = 244 − 5 and 50 = 198 − 148: the canvas's editor offset is subtracted.
        QTest::newRow("in a canvas") << 1 << QRect(239, 50, 80, 22);
        // 129 = 244 − 115 and 8 = 198 − 190. The list's editor offset already includes the
        // canvas's offset.
        QTest::newRow("in a list in a canvas") << 2 << QRect(129, 8, 80, 22);
    }

    void editorRectanglesBecomeParentRectangles()
    {
        QFETCH(int, depth);
        QFETCH(QRect, local);
        // The editor in a window that lies elsewhere on the screen: only the
        // offsets inside the editor count.
        RecordingEditorHost host;
        QWidget window;
        window.move(300, 200);
        auto &e = *new ContainerControl1(host, &window);
        e.move(10, 30);
        auto *canvas = new QWidget(&e);
        setEditorGeometry(canvas, QRect(5, 148, 1920, 303));
        auto *list = new QWidget(canvas);
        setEditorGeometry(list, QRect(115, 190, 1645, 50));
        // The list's local position is its editor position less the canvas's: (115 − 5, 190 −
        // 148).
        QCOMPARE(list->pos(), QPoint(110, 42));

        QWidget *parents[] = {&e, canvas, list};
        const QRect editorRect(244, 198, 80, 22);
        QCOMPARE(editorToLocal(editorRect, parents[depth]), local);
        auto *child = new QWidget(parents[depth]);
        setEditorGeometry(child, editorRect);
        QCOMPARE(child->geometry(), local);
        QCOMPARE(localToEditor(child), editorRect);
    }

    void aParentMovedTakesItsChildrenAlong()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        auto *canvas = new QWidget(&e);
        setEditorGeometry(canvas, QRect(5, 148, 1920, 303));
        auto *child = new QWidget(canvas);
        setEditorGeometry(child, QRect(115, 190, 100, 50));
        canvas->move(-20, 148);
        // The child keeps its local (110, 42) inside the canvas, so its editor rectangle follows
        // the canvas to (−20 + 110, 148 + 42).
        QCOMPARE(localToEditor(child), QRect(90, 190, 100, 50));
    }

    void withoutAnEditorTheTopLevelWidgetStandsForIt()
    {
        QWidget top;
        top.move(400, 300);
        auto *inner = new QWidget(&top);
        inner->move(10, 20);
        QCOMPARE(editorToLocal(QRect(15, 25, 5, 5), inner), QRect(5, 5, 5, 5));
        // The top widget's own position (400, 300) is not subtracted, so for it the editor and
        // local rectangles are the same.
        QCOMPARE(editorToLocal(QRect(15, 25, 5, 5), &top), QRect(15, 25, 5, 5));
    }
};

QTEST_MAIN(TestEditorGeometry)
#include "tst_EditorGeometry.moc"
