#include "editor/widgets/Canvas.h"
#include "editor/form/ContainerControl1.h"
#include "editor/form/EditorGeometry.h"
#include "editor/widgets/PictureButton.h"
#include "platform/PopupMenu.h"
#include "support/RecordingEditorHost.h"

#include <QImage>
#include <QLabel>
#include <QTest>

class TestSpacingDropdownControls : public QObject {
    Q_OBJECT
private slots:
    void controlsAsCreated_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QRect>("editorRect");
        QTest::addColumn<QString>("helpTag");

        const QString none;
        QTest::newRow("CanvasClose5") << "Canvas" << QRect(380, 78, 12, 12) << none;
        QTest::newRow("ToolButtonSmallEdit") << "PictureButton" << QRect(337, 107, 58, 25) << "Edit User Patchbay Spacing";
        QTest::newRow("UserBayCombo") << "PopupMenu" << QRect(209, 107, 125, 25) << none;
        QTest::newRow("SystemBayCombo") << "PopupMenu" << QRect(209, 78, 125, 25) << none;
        QTest::newRow("CanvasFonts2") << "Canvas" << QRect(182, 109, 19, 18) << "User Spacing";
        QTest::newRow("CanvasSystemSpacing") << "Canvas" << QRect(182, 81, 19, 18) << "System Spacing";
        QTest::newRow("CanvasPrintalign1") << "Canvas" << QRect(127, 88, 32, 32) << none;
    }

    void controlsAsCreated()
    {
        QFETCH(QString, className);
        QFETCH(QRect, editorRect);
        QFETCH(QString, helpTag);

        RecordingEditorHost host;
        ContainerControl1 e(host);
        auto *w = e.findChild<QWidget *>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(w);
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), className);
        QCOMPARE(w->parentWidget(), e.CanvasSpacingDropdown);
        QCOMPARE(localToEditor(w), editorRect);
        QCOMPARE(w->toolTip(), helpTag);
        QVERIFY(!w->isHidden());
    }

    void thePanelIsHiddenUnderTheSpacingGroup()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        QCOMPARE(e.CanvasSpacingDropdown->parentWidget(), &e);
        QCOMPARE(localToEditor(e.CanvasSpacingDropdown), QRect(116, 70, 281, 70));
        QVERIFY(e.CanvasSpacingDropdown->isHidden());
        QCOMPARE(e.ToolButtonSmallEdit->PictureSet(), QStringLiteral("SmallButtonEdit"));
        QCOMPARE(e.SmallLabelRecall1->parentWidget(), e.ToolButtonSmallEdit);
        QCOMPARE(e.SmallLabelRecall1->text(), QStringLiteral("Edit"));
        QCOMPARE(localToEditor(e.SmallLabelRecall1), QRect(362, 109, 31, 20));
    }

    void thePanelDrawsABlackFrame()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.CanvasSpacingDropdown->show();
        QImage image(e.CanvasSpacingDropdown->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        e.CanvasSpacingDropdown->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        const QColor black(0, 0, 0);
        QCOMPARE(image.pixelColor(0, 0), black);
        QCOMPARE(image.pixelColor(280, 69), black);
        QCOMPARE(image.pixelColor(140, 0), black);
        QCOMPARE(image.pixelColor(0, 35), black);
        QVERIFY(image.pixelColor(30, 5) != black);
    }
};

QTEST_MAIN(TestSpacingDropdownControls)
#include "tst_SpacingDropdownControls.moc"
