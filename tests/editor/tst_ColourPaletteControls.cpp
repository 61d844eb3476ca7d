/*
 * Qt Test cases for the copy-label panel and the colour palette that ContainerControl1 builds.
 * They cover each panel's widget tree, its geometry and pictures, when it is built, and how hovers
 * and clicks change visibility and button pictures. Each test makes its own RecordingEditorHost
 * and editor. It then either builds both panels directly with ensureCopyLabelPanel and
 * ensureColourPalette, or calls open and lets the patchbay combo or the colour swatch build them.
 * The enter, leave and click helpers drive the pointer, and data-driven tests pair each slot with
 * a _data table whose row tag names the widget or case.
 */
#include "CurrentCellProbe.h"
#include "PointerEvents.h"

#include "editor/widgets/Canvas.h"
#include "editor/form/ContainerControl1.h"
#include "editor/form/EditorGeometry.h"
#include "editor/widgets/PictureButton.h"
#include "editor/strips/StripSide.h"
#include "listcontrol/ListboxMergable.h"
#include "platform/PopupMenu.h"
#include "support/PopupEntries.h"
#include "support/RecordingEditorHost.h"

#include <QImage>
#include <QLabel>
#include <QTest>

using namespace PointerEvents;

// QTest runs each private slot as a test, and before a slot X it fills the rows of X_data.
class TestColourPaletteControls : public QObject {
    Q_OBJECT
private slots:
    // The row tag doubles as the objectName to look up, and the rectangles are in editor
    // coordinates. The picture column is read only for PictureButton rows, and helpTag is empty on
    // every row, so no control may carry a tooltip.
    void controlsAsCreated_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("parentName");
        QTest::addColumn<QRect>("editorRect");
        QTest::addColumn<QString>("helpTag");
        QTest::addColumn<QString>("picture");
        // A null QString compares equal to the empty tooltip a widget reports.
        const QString none;
        // Only shortens QTest::newRow so each row fits on one line.
        const auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };
        row("CanvasTopBackground") << "Canvas" << "ContainerControl1" << QRect(0, 70, 1920, 80) << none << none;
        row("CanvasCopyLabel") << "Canvas" << "CanvasTopBackground" << QRect(396, 70, 249, 70) << none << none;
        row("PatchbayInventoryCopyTO") << "PopupMenu" << "CanvasCopyLabel" << QRect(437, 108, 145, 25) << none << none;
        row("ToolButtonSmallCopyLabel") << "PictureButton" << "CanvasCopyLabel" << QRect(585, 93, 58, 25)
                                        << none << "SmallButtonCopyLabel";
        row("SmallLabelCopy") << "QLabel" << "ToolButtonSmallCopyLabel" << QRect(610, 95, 31, 20) << none << none;
        row("CanvasClose6") << "Canvas" << "CanvasCopyLabel" << QRect(628, 78, 12, 12) << none << none;
        row("LabelFrom") << "QLabel" << "CanvasCopyLabel" << QRect(396, 79, 38, 20) << none << none;
        row("LabelTo") << "QLabel" << "CanvasCopyLabel" << QRect(396, 108, 38, 20) << none << none;
        row("PatchbayInventoryCopyFROM") << "PopupMenu" << "CanvasCopyLabel" << QRect(437, 79, 145, 25) << none << none;
        row("CanvasColorDropdown") << "Canvas" << "CanvasTopBackground" << QRect(750, 70, 424, 70) << none << none;
        row("CanasClose4") << "Canvas" << "CanvasColorDropdown" << QRect(1157, 78, 12, 12) << none << none;
        // The colour buttons step 50 px leftwards: Red at x 1103, then 1053, 1003 and so on down
        // to White at 803, all at y 84 inside the palette spanning 750 to 1174.
        row("ToolButtonRed") << "PictureButton" << "CanvasColorDropdown" << QRect(1103, 84, 50, 40) << none << "ButtonRed";
        row("ToolButtonPurple") << "PictureButton" << "CanvasColorDropdown" << QRect(1053, 84, 50, 40) << none << "ButtonPurple";
        row("ToolButtonBlue") << "PictureButton" << "CanvasColorDropdown" << QRect(1003, 84, 50, 40) << none << "ButtonBlue";
        row("ToolButtonGreen") << "PictureButton" << "CanvasColorDropdown" << QRect(953, 84, 50, 40) << none << "ButtonGreen";
        row("ToolButtonOrange") << "PictureButton" << "CanvasColorDropdown" << QRect(903, 84, 50, 40) << none << "ButtonOrange";
        row("ToolButtonYellow") << "PictureButton" << "CanvasColorDropdown" << QRect(853, 84, 50, 40) << none << "ButtonYellow";
        row("ToolButtonWhite") << "PictureButton" << "CanvasColorDropdown" << QRect(803, 84, 50, 40) << none << "ButtonWhite";
        row("CanvasPrintalign2") << "Canvas" << "CanvasColorDropdown" << QRect(761, 89, 32, 32) << none << none;
    }

    void controlsAsCreated()
    {
        QFETCH(QString, className);
        QFETCH(QString, parentName);
        QFETCH(QRect, editorRect);
        QFETCH(QString, helpTag);
        QFETCH(QString, picture);

        RecordingEditorHost host;
        ContainerControl1 e(host);
        // Both panels must be built here, because the lookup below finds nothing for rows that
        // belong to a panel not yet created.
        e.ensureCopyLabelPanel();
        e.ensureColourPalette();
        // findChild searches recursively, so nested rows such as SmallLabelCopy inside the copy
        // button are found too.
        auto *w = e.findChild<QWidget *>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(w);
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), className);
        QCOMPARE(w->parentWidget()->objectName(), parentName);
        // localToEditor maps through every parent. For example, SmallLabelCopy is expected at
        // (610, 95), which lies inside its button at (585, 93).
        QCOMPARE(localToEditor(w), editorRect);
        QCOMPARE(w->toolTip(), helpTag);
        // Only picture buttons check the picture column, and their picture must not be empty.
        if (auto *button = qobject_cast<PictureButton *>(w)) {
            QCOMPARE(button->Backdrop(), picture);
            QVERIFY(!button->Backdrop().isEmpty());
        }
        if (auto *canvas = qobject_cast<Canvas *>(w))
            QVERIFY(!canvas->Backdrop().isNull());
        // Only the two panels are built hidden.
        const bool panel = w == e.CanvasCopyLabel || w == e.CanvasColorDropdown;
        QCOMPARE(w->isHidden(), panel);
        QCOMPARE(w->focusPolicy() == Qt::TabFocus, w == e.CanvasCopyLabel);
    }

    // Creation order is checked through children(), which Qt lists in the order the children were
    // added.
    void theyAreTheEditorsFirstControls()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        // The top background exists straight after construction, before either panel is built.
        QCOMPARE(e.children().constFirst(), e.CanvasTopBackground);
        e.ensureCopyLabelPanel();
        e.ensureColourPalette();
        QCOMPARE(e.SmallLabelCopy->text(), QStringLiteral("Copy"));
        QCOMPARE(e.LabelFrom->text(), QStringLiteral("From:"));
        QCOMPARE(e.LabelTo->text(), QStringLiteral("To:"));
        // Only the right-alignment bit is tested, so other alignment flags may be combined with
        // it.
        QVERIFY(e.LabelTo->alignment() & Qt::AlignRight);
        // Right to left: Red is created first, White last, the icon after them.
        const QObjectList palette = e.CanvasColorDropdown->children();
        QStringList order;
        for (QObject *o : palette)
            order << o->objectName();
        QCOMPARE(order, QStringList({"CanasClose4", "ToolButtonRed", "ToolButtonPurple", "ToolButtonBlue",
                                     "ToolButtonGreen", "ToolButtonOrange", "ToolButtonYellow", "ToolButtonWhite",
                                     "CanvasPrintalign2"}));
    }

    // Renders each panel alone and samples its corners and its left edge.
    void bothPanelsDrawABlackFrame()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.ensureCopyLabelPanel();
        e.ensureColourPalette();
        for (Canvas *panel : {e.CanvasCopyLabel, e.CanvasColorDropdown}) {
            panel->show();
            QImage image(panel->size(), QImage::Format_ARGB32);
            // The image is filled white first so that any pixel the frame fails to paint reads
            // white and fails the black check.
            image.fill(Qt::white);
            // Without DrawChildren, the child buttons and labels are not drawn, so only the
            // panel's own frame is sampled.
            panel->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
            const QColor black(0, 0, 0);
            QCOMPARE(image.pixelColor(0, 0), black);
            QCOMPARE(image.pixelColor(panel->width() - 1, panel->height() - 1), black);
            // y 35 is halfway down the 70 px tall panels, so this checks the left edge rather than
            // a corner.
            QCOMPARE(image.pixelColor(0, 35), black);
        }
    }

    // Both pop-ups list 19 patchbays, and an "  *empty" suffix marks a patchbay with no content.
    void theCopyPopUpsListThePatchbaysAndKeepTheirChoice()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        // Picking the Copy Label entry opens the panel, which fills the pop-ups.
        e.PatchbayInventoryCombo->setListIndex(19); // Copy Label
        for (PopupMenu *popup : {e.PatchbayInventoryCopyFROM, e.PatchbayInventoryCopyTO}) {
            QCOMPARE(popup->ListCount(), 19);
            QCOMPARE(popup->ListIndex(), 0);
            QCOMPARE(popup->Text(), QStringLiteral("Patchbay 1"));
            QCOMPARE(popup->List(9), QStringLiteral("Patchbay 10  *empty"));
        }
        e.PatchbayInventoryCopyFROM->setListIndex(3);
        e.PatchbayInventoryCopyTO->setListIndex(12);
        // Row 3 * 50 + 9 = 159 is expected to fall in patchbay 4 (index 3). After the rebuild,
        // that entry loses its empty mark while patchbay 13 keeps it.
        e.document().setCell(3 * 50 + 9, 4, QStringLiteral("Arial"));
        // The rebuild refills the lists but must keep each pop-up's chosen index.
        e.RebuildDropdown();
        QCOMPARE(e.PatchbayInventoryCopyFROM->ListCount(), 19);
        QCOMPARE(e.PatchbayInventoryCopyFROM->ListIndex(), 3);
        QCOMPARE(e.PatchbayInventoryCopyFROM->Text(), QStringLiteral("Patchbay 4"));
        QCOMPARE(e.PatchbayInventoryCopyTO->ListIndex(), 12);
        QCOMPARE(e.PatchbayInventoryCopyTO->Text(), QStringLiteral("Patchbay 13  *empty"));
    }

    // The Copy Label entry acts as a command: the combo's index returns to the displayed bay, and
    // only the copy panel is built.
    void theCopyLabelEntryShowsThePanelAndItsCloseBoxHidesIt()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        e.show();
        e.PatchbayInventoryCombo->setListIndex(19);
        QCOMPARE(e.PatchbayInventoryCombo->ListIndex(), e.CurrentDisplayedBay);
        QVERIFY(e.CanvasCopyLabel->isVisible());
        QVERIFY(!e.CanvasColorDropdown);

        // The chosen target must survive hiding the panel with its close box and showing it again.
        e.PatchbayInventoryCopyTO->setListIndex(5);
        click(e.CanvasClose6);
        QVERIFY(e.CanvasCopyLabel->isHidden());
        e.PatchbayInventoryCombo->setListIndex(19);
        QVERIFY(e.CanvasCopyLabel->isVisible());
        QCOMPARE(e.PatchbayInventoryCopyTO->ListIndex(), 5);
        // copyLabelToIndex reports the same choice the TO pop-up shows.
        QCOMPARE(e.copyLabelToIndex(), 5);
    }

    // The panel is built the first time it is shown: until then the
    // commands reach what its pop-ups will show, and it shows that.
    void theCopyLabelPanelIsBuiltWhenFirstShown()
    {
        // Before the panel exists, both copy indexes read 0, and CopyLabel runs without building
        // the panel.
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        e.show();
        QVERIFY(!e.findChild<QWidget *>("CanvasCopyLabel"));
        e.document().setCell(3 * 50 + 9, 4, QStringLiteral("Arial"));
        e.RebuildDropdown();
        QCOMPARE(e.copyLabelFromIndex(), 0);
        QCOMPARE(e.copyLabelToIndex(), 0);
        e.CopyLabel(); // patchbay 1 onto itself
        QVERIFY(!e.CanvasCopyLabel);

        e.PatchbayInventoryCombo->setListIndex(19); // Copy Label
        QVERIFY(e.CanvasCopyLabel->isVisible());
        for (PopupMenu *popup : {e.PatchbayInventoryCopyFROM, e.PatchbayInventoryCopyTO}) {
            // popupEntries reads the rows as shown. Row 3 carries no empty mark because of the
            // cell written before the panel existed.
            const QStringList rows = popupEntries(popup);
            QCOMPARE(rows.size(), 19);
            QCOMPARE(rows.at(3), QStringLiteral("Patchbay 4"));
            QCOMPARE(rows.at(9), QStringLiteral("Patchbay 10  *empty"));
            QCOMPARE(popup->ListIndex(), 0);
        }

        // Showing the panel again reuses the same widget instead of creating a second one of that
        // name.
        Canvas *panel = e.CanvasCopyLabel;
        click(e.CanvasClose6);
        e.showCopyLabelPanel();
        QCOMPARE(e.CanvasCopyLabel, panel);
        QCOMPARE(e.findChildren<QWidget *>("CanvasCopyLabel").size(), 1);
    }

    // The strips' painting presses the current cell's colour button before
    // the palette is built; the palette built later shows it pressed.
    void theColourPaletteIsBuiltWhenFirstShown()
    {
        // Colour code 4 goes into column 2 of strip 2, and that cell becomes current.
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        e.show();
        QVERIFY(!e.findChild<QWidget *>("CanvasColorDropdown"));
        e.side(2).writeColour(2, QStringLiteral("4"));
        e.GridSelected = 2;
        e.chooseCurrentCell(0, 2);
        // grab() forces the strip to paint, which presses the colour button even though the
        // palette has not been built yet.
        e.GridList2->grab();
        QVERIFY(!e.CanvasColorDropdown);

        // Hovering over the swatch builds the palette. The button at index 4 then shows its
        // picture set plus "Down", and every other button shows its plain set.
        enter(e.ToolButtonColorSwatch);
        QVERIFY(e.CanvasColorDropdown->isVisible());
        const auto buttons = e.colourButtons();
        for (size_t code = 0; code < buttons.size(); ++code)
            QCOMPARE(buttons.at(code)->Backdrop(),
                     buttons.at(code)->PictureSet() + (code == 4 ? QStringLiteral("Down") : QString()));

        // Entering again must reuse the palette built on the first hover.
        Canvas *palette = e.CanvasColorDropdown;
        leave(e.ToolButtonColorSwatch);
        enter(e.ToolButtonColorSwatch);
        QCOMPARE(e.CanvasColorDropdown, palette);
        QCOMPARE(e.findChildren<QWidget *>("CanvasColorDropdown").size(), 1);
    }

    // The grid edit is committed to the document by the copy button, and the panel stays open.
    void theCopyButtonCommitsTheShownPatchbayAndThePanelStaysOpen()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        e.show();
        e.showCopyLabelPanel();
        e.GridList->setCell(0, 2, QStringLiteral("Kick"));
        click(e.ToolButtonSmallCopyLabel);
        QCOMPARE(e.document().Cell(0, 2), QStringLiteral("Kick"));
        QVERIFY(e.CanvasCopyLabel->isVisible());
        // The pointer is still over the button after the click, so the button shows its Over
        // picture.
        QCOMPARE(e.ToolButtonSmallCopyLabel->Backdrop(), QStringLiteral("SmallButtonCopyLabelOver"));
    }

    void theColourButtonOpensPinsAndClosesThePalette()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        PictureButton *swatch = e.ToolButtonColorSwatch;

        // Hovering shows the palette only while the pointer is on the button.
        enter(swatch);
        QVERIFY(!e.CanvasColorDropdown->isHidden());
        QCOMPARE(swatch->Backdrop(), QStringLiteral("ButtonColorDown"));
        leave(swatch);
        QVERIFY(e.CanvasColorDropdown->isHidden());
        QCOMPARE(swatch->Backdrop(), QStringLiteral("ButtonColor"));

        // A press pins it open.
        enter(swatch);
        // A press while hovering sets ToolButtonColorsClicked, and after that leaving no longer
        // hides the palette.
        click(swatch);
        QVERIFY(e.ToolButtonColorsClicked);
        leave(swatch);
        QVERIFY(!e.CanvasColorDropdown->isHidden());
        QCOMPARE(swatch->Backdrop(), QStringLiteral("ButtonColorDown"));

        // The next press closes it.
        enter(swatch);
        click(swatch);
        QVERIFY(!e.ToolButtonColorsClicked);
        QVERIFY(e.CanvasColorDropdown->isHidden());
        // The pointer is still on the swatch after the closing press, so it shows Over rather than
        // the plain picture.
        QCOMPARE(swatch->Backdrop(), QStringLiteral("ButtonColorOver"));

        // The close box closes a pinned palette and unpins it.
        click(swatch);
        QVERIFY(e.ToolButtonColorsClicked);
        click(e.CanasClose4);
        QVERIFY(e.CanvasColorDropdown->isHidden());
        QVERIFY(!e.ToolButtonColorsClicked);
        QCOMPARE(swatch->Backdrop(), QStringLiteral("ButtonColor"));
        // The next hover previews it again.
        enter(swatch);
        QVERIFY(!e.CanvasColorDropdown->isHidden());
        QVERIFY(!e.ToolButtonColorsClicked);
    }

    // Codes run from White 0 to Red 6, the reverse of the order in which the buttons are created.
    void aColourButtonSetsItsCodeAndLeavesThePaletteOpen_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("code");
        QTest::newRow("white") << "ToolButtonWhite" << 0;
        QTest::newRow("yellow") << "ToolButtonYellow" << 1;
        QTest::newRow("orange") << "ToolButtonOrange" << 2;
        QTest::newRow("green") << "ToolButtonGreen" << 3;
        QTest::newRow("blue") << "ToolButtonBlue" << 4;
        QTest::newRow("purple") << "ToolButtonPurple" << 5;
        QTest::newRow("red") << "ToolButtonRed" << 6;
    }

    void aColourButtonSetsItsCodeAndLeavesThePaletteOpen()
    {
        QFETCH(QString, button);
        QFETCH(int, code);

        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        e.show();
        // ColorClick starts at a different value from the expected code (6 for white, 0
        // otherwise), so the check below proves the click wrote it.
        e.ColorClick = code == 0 ? 6 : 0;
        // Clicking the swatch pins the palette open, so a click on a colour button is not lost to
        // a hover change.
        click(e.ToolButtonColorSwatch);
        auto *b = e.findChild<PictureButton *>(button);
        // colourButtons() is indexed by colour code.
        QCOMPARE(e.colourButtons().at(code), b);
        click(b);
        QCOMPARE(e.ColorClick, code);
        QVERIFY(e.CanvasColorDropdown->isVisible());
        // After the click the button shows its Over picture, not its plain one.
        QCOMPARE(b->Backdrop(), b->PictureSet() + QStringLiteral("Over"));
    }

    void theCurrentColumnsColourKeepsItsButtonPressed()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        // The lower strip's colour row of the shown patchbay, column 3: green.
        chooseCurrentColumn(e, 3);
        // Document row 24, column 3 gets code 3 (green) after column 3 has been made current.
        e.document().setCell(24, 3, QStringLiteral("3"));
        click(e.ToolButtonColorSwatch);
        // Green is pressed by hand here; the hover below must not lift it, because it matches the
        // current column's colour.
        e.ToolButtonGreen->setBackdrop(QStringLiteral("ButtonGreenDown"));
        enter(e.ToolButtonGreen);
        leave(e.ToolButtonGreen);
        QCOMPARE(e.ToolButtonGreen->Backdrop(), QStringLiteral("ButtonGreenDown"));
        // Another button follows the pointer as usual.
        enter(e.ToolButtonBlue);
        QCOMPARE(e.ToolButtonBlue->Backdrop(), QStringLiteral("ButtonBlueOver"));
        leave(e.ToolButtonBlue);
        QCOMPARE(e.ToolButtonBlue->Backdrop(), QStringLiteral("ButtonBlue"));
    }
    // The release colours the current column and moves on; the button stays
    // pressed when the next column already has its colour in either strip.
    // Column 5 of the shown patchbay is Red above and Blue below.
    void aColourButtonsReleaseLooksAtTheNextColumn_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("upperNext");
        QTest::addColumn<QString>("lowerNext");
        QTest::addColumn<QString>("picture");
        QTest::newRow("red, red above") << 6 << "6" << "4" << "ButtonRedDown";
        QTest::newRow("blue, blue below") << 4 << "6" << "4" << "ButtonBlueDown";
        QTest::newRow("green, not there") << 3 << "6" << "4" << "ButtonGreenOver";
        QTest::newRow("white, uncoloured") << 0 << "" << "" << "ButtonWhiteOver";
        QTest::newRow("white, white below") << 0 << "" << "0" << "ButtonWhiteDown";
    }

    void aColourButtonsReleaseLooksAtTheNextColumn()
    {
        QFETCH(int, code);
        QFETCH(QString, upperNext);
        QFETCH(QString, lowerNext);
        QFETCH(QString, picture);

        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        e.show();
        // An empty column value leaves that strip's column 5 unwritten.
        if (!upperNext.isEmpty())
            e.side(1).writeColour(5, upperNext);
        if (!lowerNext.isEmpty())
            e.side(2).writeColour(5, lowerNext);
        // Strip 1 is selected and its column 4 is current, so the release writes column 4 and
        // moves on to 5.
        e.GridSelected = 1;
        e.chooseCurrentCell(0, 4);
        click(e.ToolButtonColorSwatch);

        PictureButton *b = e.colourButtons().at(code);
        enter(b);
        click(b);
        // The chosen code is stored as decimal text in strip 1's colour row.
        QCOMPARE(e.side(1).gridText(StripSide::Attribute::Colour, 0, 4), QString::number(code));
        QCOMPARE(currentColumn(e), 5);
        QCOMPARE(b->Backdrop(), picture);
        QVERIFY(e.CanvasColorDropdown->isVisible());
    }
};

// QTEST_MAIN supplies main() and the application object. The .moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestColourPaletteControls)
#include "tst_ColourPaletteControls.moc"
