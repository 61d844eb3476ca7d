/*
 * Checks the spacing drop-down panel that ContainerControl1 builds on demand: each control's
 * class, parent, rect, tooltip and visibility, the panel's own place and black frame, and the Edit
 * button's picture and label. The last test shows the order that matters. Open the editor, list
 * user types or type in a field, and the panel still does not exist. The first pointer entry on
 * ToolButtonLabel then builds it once, with its pop-ups already showing the choices made before.
 * Each test builds its own RecordingEditorHost and editor, so no state is shared between them.
 */
#include "PointerEvents.h"
#include "editor/widgets/Canvas.h"
#include "editor/form/ContainerControl1.h"
#include "editor/form/EditorGeometry.h"
#include "editor/widgets/PictureButton.h"
#include "platform/PopupMenu.h"
#include "support/RecordingEditorHost.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

class TestSpacingDropdownControls : public QObject {
    Q_OBJECT
private slots:
    // One row per control. The row's tag is also the control's object name, so renaming a row
    // breaks the findChild lookup below.
    void controlsAsCreated_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QRect>("editorRect");
        QTest::addColumn<QString>("helpTag");

        // A default QString, so rows with no help tag expect toolTip() to return an empty string.
        const QString none;
        QTest::newRow("CanvasClose5") << "Canvas" << QRect(380, 78, 12, 12) << none;
        QTest::newRow("ToolButtonSmallEdit") << "PictureButton" << QRect(337, 107, 58, 25) << "Edit User Patchbay Spacing";
        QTest::newRow("UserBayCombo") << "PopupMenu" << QRect(209, 107, 125, 25) << none;
        QTest::newRow("SystemBayCombo") << "PopupMenu" << QRect(209, 78, 125, 25) << none;
        QTest::newRow("CanvasFonts2") << "Canvas" << QRect(182, 109, 19, 18) << "User Spacing";
        QTest::newRow("CanvasSystemSpacing") << "Canvas" << QRect(182, 81, 19, 18) << "System Spacing";
        QTest::newRow("CanvasPrintalign1") << "Canvas" << QRect(127, 88, 32, 32) << none;
    }

    // ensureSpacingDropdown alone builds the controls here, without open(). The rects are the ones
    // localToEditor returns, so they sit inside the panel's 116..396 by 70..139 area; for example
    // CanvasClose5 covers x 380..391 and y 78..89.
    void controlsAsCreated()
    {
        QFETCH(QString, className);
        QFETCH(QRect, editorRect);
        QFETCH(QString, helpTag);

        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.ensureSpacingDropdown();
        // The data tag doubles as the object name, so the row's name must match the control's
        // exactly.
        auto *w = e.findChild<QWidget *>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(w);
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), className);
        // Every control is a direct child of the panel and not of the editor, so moving or hiding
        // the panel carries them along.
        QCOMPARE(w->parentWidget(), e.CanvasSpacingDropdown);
        QCOMPARE(localToEditor(w), editorRect);
        QCOMPARE(w->toolTip(), helpTag);
        QVERIFY(!w->isHidden());
    }

    // The panel is a direct child of the editor at 116,70 and 281 by 70 wide, and stays hidden
    // until something shows it. Its Edit button carries a picture set and a child label reading
    // Edit.
    void thePanelIsHiddenUnderTheSpacingGroup()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        e.ensureSpacingDropdown();
        QCOMPARE(e.CanvasSpacingDropdown->parentWidget(), &e);
        // 281 by 70 puts the panel's bottom-right pixel at local 280,69, the corner the frame test
        // reads.
        QCOMPARE(localToEditor(e.CanvasSpacingDropdown), QRect(116, 70, 281, 70));
        QVERIFY(e.CanvasSpacingDropdown->isHidden());
        QCOMPARE(e.ToolButtonSmallEdit->PictureSet(), QStringLiteral("SmallButtonEdit"));
        QCOMPARE(e.SmallLabelRecall1->parentWidget(), e.ToolButtonSmallEdit);
        QCOMPARE(e.SmallLabelRecall1->text(), QStringLiteral("Edit"));
        QCOMPARE(localToEditor(e.SmallLabelRecall1), QRect(362, 109, 31, 20));
    }

    // Renders the shown panel onto a white image and samples it: two corners and two edge
    // midpoints must be black, while a point 30,5 just inside the frame must not be.
    void thePanelDrawsABlackFrame()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.ensureSpacingDropdown();
        e.CanvasSpacingDropdown->show();
        // Filled white first, so any pixel the panel leaves unpainted cannot read as black by
        // chance.
        QImage image(e.CanvasSpacingDropdown->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        e.CanvasSpacingDropdown->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        const QColor black(0, 0, 0);
        QCOMPARE(image.pixelColor(0, 0), black);
        QCOMPARE(image.pixelColor(280, 69), black);
        QCOMPARE(image.pixelColor(140, 0), black);
        QCOMPARE(image.pixelColor(0, 35), black);
        // An inner point that is not black shows the black is only a frame, not a fill of the
        // whole panel.
        QVERIFY(image.pixelColor(30, 5) != black);
    }

    // Start-up does not build the panel, yet the types chosen before it
    // exists fill the spacing fields, and the panel shows them when the
    // Label Spacing button first shows it, built once.
    void thePanelIsBuiltWhenFirstShownWithTheChoicesMadeBefore_data()
    {
        QTest::addColumn<bool>("listUserTypes");
        QTest::addColumn<bool>("typeInAField");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<int>("systemChoice");
        QTest::addColumn<int>("userChoice");
        QTest::newRow("start-up's built-in type") << false << false << QStringList{"7", "7", "48", "10"} << 0 << -1;
        QTest::newRow("user types listed") << true << false << QStringList{"6", "6.5", "40", ""} << -1 << 0;
        QTest::newRow("then a field typed") << true << true << QStringList{"6", "6.5", "40", "5"} << -1 << -1;
    }

    // Only systemChoice and userChoice are fetched. QTEST reads the fields column by itself,
    // comparing the four texts in the order height, width, points, gaps.
    void thePanelIsBuiltWhenFirstShownWithTheChoicesMadeBefore()
    {
        QFETCH(bool, listUserTypes);
        QFETCH(bool, typeInAField);
        QFETCH(int, systemChoice);
        QFETCH(int, userChoice);
        RecordingEditorHost host;
        ContainerControl1 e(host);
        // The editor is shown and exposed before open(), so the later pointer entry reaches a
        // visible button.
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        e.open();
        // Even after open() the panel must not exist yet, so building it has to wait for the first
        // showing.
        QVERIFY(!e.findChild<QWidget *>(QStringLiteral("CanvasSpacingDropdown")));
        const QStringList userTypes{"Mine", "Yours"};
        if (listUserTypes) {
            // The first user row fills the fields with 6, 6.5, 40 and an empty gap. The second row
            // only needs to appear in the user pop-up as entry 1.
            host.userBays().setRows({{userTypes[0], "6", "6.5", "40", ""}, {userTypes[1], "5", "5", "30", "4"}});
            e.listUserBays();
        }
        // Typing 5 into the empty gaps field gives the third row's fields. It also leaves both
        // pop-ups with no choice (-1), because the values no longer match a listed type.
        if (typeInAField) {
            e.TextFieldGaps->setFocus();
            QTest::keyClick(e.TextFieldGaps, Qt::Key_5);
        }
        QTEST(QStringList({e.TextFieldHeight->text(), e.TextFieldWidth->text(), e.TextFieldPoints->text(),
                           e.TextFieldGaps->text()}),
              "fields");
        QVERIFY(!e.findChild<QWidget *>(QStringLiteral("CanvasSpacingDropdown")));

        // Entering the Label Spacing button is what first builds and shows the panel. From then on
        // CanvasSpacingDropdown is non-null.
        PointerEvents::enter(e.ToolButtonLabel);
        QVERIFY(e.CanvasSpacingDropdown && !e.CanvasSpacingDropdown->isHidden());
        // The system pop-up always holds 4 built-in types. Start-up picks entry 0, and listing
        // user types moves the choice to user entry 0 instead.
        QCOMPARE(e.SystemBayCombo->ListCount(), 4);
        QCOMPARE(e.SystemBayCombo->ListIndex(), systemChoice);
        QCOMPARE(e.UserBayCombo->ListCount(), listUserTypes ? 2 : 0);
        if (listUserTypes)
            QCOMPARE(e.UserBayCombo->List(1), userTypes[1]);
        QCOMPARE(e.UserBayCombo->ListIndex(), userChoice);

        // A leave and a second enter must reuse the panel. Exactly one child named
        // CanvasSpacingDropdown proves it was not built twice.
        PointerEvents::leave(e.ToolButtonLabel);
        PointerEvents::enter(e.ToolButtonLabel);
        QCOMPARE(e.findChildren<Canvas *>(QStringLiteral("CanvasSpacingDropdown")).size(), 1);
    }
};

QTEST_MAIN(TestSpacingDropdownControls)
#include "tst_SpacingDropdownControls.moc"
