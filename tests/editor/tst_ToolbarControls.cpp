/*
 * Qt Test cases for the editor's canvas toolbar. They check each control's class, place, tooltip
 * and starting picture, the order the bar holds its controls in, and the state once the editor
 * opens. They also check how hover, press, click and release change button pictures, panels and
 * document state. Every case runs on a newly shown editor from ShownEditorTest, so nothing carries
 * over between cases. Data-driven cases pair a _data slot that builds tagged rows with a test slot
 * that fetches the same columns in the same order. Private helpers send pointer events and set the
 * current cell or grid text directly, so a case can arrange a cell without clicking a strip.
 */
#include "CurrentCellProbe.h"
#include "PointerEvents.h"
#include "ShownEditorTest.h"
#include "editor/widgets/Canvas.h"
#include "editor/form/ContainerControl1.h"
#include "editor/form/EditorGeometry.h"
#include "editor/widgets/PictureButton.h"
#include "platform/Listbox.h"
#include "platform/PopupMenu.h"
#include "project/PatchbayBlock.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using Attribute = StripSide::Attribute;

// The editor opened in a shown window, as the main window holds it.
class TestToolbarControls : public ShownEditorTest {
    Q_OBJECT
private:
    // A click on a control, beside the strips' cell clicks.
    using ShownEditorTest::click;
    // Declaring a member named click here would hide every inherited click overload. The using
    // line above keeps the strip-cell form click(strip, row, column) callable beside this widget
    // form.
    void click(QWidget *w) { PointerEvents::click(w); }
    // Hover in and out. Tests pair them so that a button returns to its plain picture and a
    // hover-shown panel closes.
    static void enter(QWidget *w) { PointerEvents::enter(w); }
    static void leave(QWidget *w) { PointerEvents::leave(w); }

    // The current cell as a click leaves it, without the click.
    void focus(int strip, int row, int column)
    {
        m_editor->GridSelected = strip;
        m_editor->chooseCurrentCell(row, column);
    }

    // Writes text straight into the document cell that the strip's side maps this attribute and
    // row to. This seeds a flag without running a format command, so it adds no undo step.
    void setGrid(Attribute attribute, int strip, int row, int column, const QString &text)
    {
        m_editor->document().setCell(m_editor->side(strip).gridRow(attribute, row), column, text);
    }

    // Reads the FontSize column of the settings row that PatchbayBlock locates from
    // CurrentValueRows. The font-size test compares it with the pop-up's text.
    QString fontSizeStored() const
    {
        return m_editor->valueGrid().Cell(PatchbayBlock::settingsRow(m_editor->CurrentValueRows),
                                          PatchbayBlock::FontSize);
    }

private slots:
    // QtTest calls init before and cleanup after every test slot, and once per data row for
    // data-driven slots. Each case therefore starts with a newly shown editor.
    void init() { showEditor(); }

    void cleanup() { closeEditor(); }

    // One row per toolbar control, tagged with the control's object name. The test uses that tag
    // to find the widget. Rectangles are in editor coordinates. The picture column is read only
    // for PictureButton rows.
    void controlsAsCreated_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QRect>("editorRect");
        QTest::addColumn<QString>("helpTag");
        QTest::addColumn<QString>("picture"); // a picture button's backdrop at start

        // Marks a control that has no tooltip or no starting picture.
        const QString none;
        // Returns the new row by reference, so each entry reads as one chained << line in column
        // order.
        auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };
        row("FontMenu") << "PopupMenu" << QRect(1094, 9, 124, 25) << "Change Font" << none;
        row("Separator5") << "QFrame" << QRect(115, 6, 1, 56) << none << none;
        row("Separator1") << "QFrame" << QRect(397, 6, 1, 56) << none << none;
        row("TextFieldGaps") << "QLineEdit" << QRect(295, 38, 39, 25) << "Space Between Groups" << none;
        row("TextFieldPoints") << "QLineEdit" << QRect(295, 9, 39, 25) << "TT Points Per Row" << none;
        row("TextFieldWidth") << "QLineEdit" << QRect(210, 38, 39, 25) << "Width Between Patch Points" << none;
        row("TextFieldHeight") << "QLineEdit" << QRect(210, 9, 39, 25) << "Label Height" << none;
        row("Separator2") << "QFrame" << QRect(645, 6, 1, 56) << none << none;
        row("Separator6") << "QFrame" << QRect(1231, 6, 1, 56) << none << none;
        row("Separator4") << "QFrame" << QRect(1004, 6, 1, 56) << none << none;
        row("CanvasWidth") << "Canvas" << QRect(174, 35, 30, 30) << none << none;
        row("CanvasHeight") << "Canvas" << QRect(174, 7, 30, 30) << none << none;
        row("CanvasPoints") << "Canvas" << QRect(259, 7, 30, 30) << none << none;
        row("CanvasGaps") << "Canvas" << QRect(259, 35, 30, 30) << none << none;
        row("CanvasFontsSelect") << "Canvas" << QRect(1068, 12, 19, 18) << "Change Font" << none;
        row("PatchbayInventoryCombo") << "PopupMenu" << QRect(437, 9, 145, 25) << none << none;
        row("SystemPresetCombo") << "PopupMenu" << QRect(437, 38, 145, 25) << "System Preset Labels" << none;
        row("CanvasFonts7") << "Canvas" << QRect(410, 40, 19, 18) << "System Presets" << none;
        row("CanvasSystemSpacing2") << "Canvas" << QRect(410, 12, 19, 18) << "Patchbay Selection" << none;
        row("Separator3") << "QFrame" << QRect(749, 6, 1, 56) << none << none;
        row("ToolButtonLabel") << "PictureButton" << QRect(119, 15, 50, 40) << "Label Spacing Template Menu" << "ButtonCombo";
        row("ToolButtonMerge") << "PictureButton" << QRect(902, 15, 50, 40) << "Merge Cell" << "ButtonCenter";
        row("ToolButtonFontDown") << "PictureButton" << QRect(1194, 38, 25, 25) << "Font Size Smaller" << "MenuEditFontSmaller";
        row("ToolButtonFontUp") << "PictureButton" << QRect(1165, 38, 25, 25) << "Font Size Bigger" << "MenuEditFontBigger";
        row("ToolButtonBold") << "PictureButton" << QRect(1007, 15, 50, 40) << "Bold Text" << "ButtonBold";
        row("ToolButtonColorSwatch") << "PictureButton" << QRect(752, 15, 50, 40) << "Color Menu Dropdown" << "ButtonColor";
        row("ToolButtonHelp") << "PictureButton" << QRect(1243, 7, 25, 25) << "Show Help" << "MenuHelp";
        row("ToolButtonPrint") << "PictureButton" << QRect(62, 15, 50, 40) << "Print Menu" << "ButtonPrinter";
        row("ToolButtonFile") << "PictureButton" << QRect(12, 15, 50, 40) << "Project File Options" << "ButtonFile";
        row("ToolbuttonUndo") << "PictureButton" << QRect(647, 15, 50, 40) << "Undo" << "ButtonUndoDisabled";
        row("ToolButtonDraw") << "PictureButton" << QRect(952, 15, 50, 40) << "Draw Line" << "ButtonLine";
        row("ToolbuttonPaste1") << "PictureButton" << QRect(852, 15, 50, 40) << "Paste" << "ButtonPaste";
        row("ToolbuttonCopy") << "PictureButton" << QRect(802, 15, 50, 40) << "Copy" << "ButtonCopy";
        row("ToolbuttonRedo") << "PictureButton" << QRect(697, 15, 50, 40) << "Redo" << "ButtonRedoDisabled";
        row("ToolButtonSmallInsert") << "PictureButton" << QRect(585, 38, 58, 25) << "Insert Selected Template" << "SmallButtonInsert";
        row("ToolButtonSmallRecall") << "PictureButton" << QRect(585, 9, 58, 25) << "Recall Listed Patchbay Label" << "SmallButtonRefresh";
        row("ToolButtonSmallSave") << "PictureButton" << QRect(337, 38, 58, 25) << "Save Current Label Spacing" << "SmallButtonAdd";
        row("ToolButtonSmallApply") << "PictureButton" << QRect(337, 9, 58, 25) << "Apply Current Label Spacing" << "SmallButtonCheck";
        row("CanvasFontsPoints1") << "Canvas" << QRect(1068, 40, 19, 18) << none << none;
        row("ComboFontSize") << "PopupMenu" << QRect(1094, 38, 48, 22) << "Change Font Size" << none;
        // The three look-alikes are created to the right of every other control. The shift-click
        // test checks that they are later moved onto the rectangles of the real merge, draw and
        // bold buttons.
        row("ToolButtonDrawDisabled") << "PictureButton" << QRect(1487, 20, 50, 40) << "Draw Line" << "ButtonLineDisabled";
        row("ToolButtonMergeDisabled") << "PictureButton" << QRect(1437, 20, 50, 40) << "Merge Cell" << "ButtonCenterDisabled";
        row("ToolButtonBoldDisabled") << "PictureButton" << QRect(1541, 20, 50, 40) << "Bold Text" << "ButtonBoldDisabled";
    }

    // Fetches in the column order of controlsAsCreated_data. A mismatch between the fetch type and
    // the column type fails the row.
    void controlsAsCreated()
    {
        QFETCH(QString, className);
        QFETCH(QRect, editorRect);
        QFETCH(QString, helpTag);
        QFETCH(QString, picture);

        // findChild also searches grandchildren, so the parent check below is what pins the
        // control to the bar itself.
        auto *w = m_editor->findChild<QWidget *>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(w);
        // Compares the exact class name from the meta-object. A control of a subclass would
        // therefore fail here.
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), className);
        QCOMPARE(w->parentWidget(), m_editor->CanvasToolBar);
        // Mapping to editor coordinates makes the expected rectangle independent of any parent
        // between the control and the editor.
        QCOMPARE(localToEditor(w), editorRect);
        QCOMPARE(w->toolTip(), helpTag);
        // qobject_cast gives null for anything that is not a PictureButton, so the picture column
        // is compared only on buttons.
        if (auto *button = qobject_cast<PictureButton *>(w))
            QCOMPARE(button->Backdrop(), picture);
    }

    // The bar is a direct child of the editor, at its top-left corner, 1920 by 70.
    void theToolbarHoldsItsControlsInCreationOrder()
    {
        QCOMPARE(m_editor->CanvasToolBar->parentWidget(), m_editor.get());
        QCOMPARE(localToEditor(m_editor->CanvasToolBar), QRect(0, 0, 1920, 70));
        QStringList names;
        // children() keeps the order in which children were added. The isWidgetType filter drops
        // non-widget children such as layouts.
        for (QObject *child : m_editor->CanvasToolBar->children())
            if (child->isWidgetType())
                names << child->objectName();
        // 43 controls lie on the bar itself; the four captions on their buttons.
        QCOMPARE(names.size(), 43);
        QCOMPARE(names.first(), QStringLiteral("FontMenu"));
        // ToolButtonLabel must come immediately after Separator3, not merely somewhere later.
        QCOMPARE(names.indexOf("ToolButtonLabel"), names.indexOf("Separator3") + 1);
        QCOMPARE(names.mid(names.size() - 5),
                 (QStringList{"CanvasFontsPoints1", "ComboFontSize", "ToolButtonDrawDisabled",
                              "ToolButtonMergeDisabled", "ToolButtonBoldDisabled"}));
    }

    // The row tag is the caption label's object name. The button column names the small button it
    // must sit on. Each caption lies 25 px right of its button's left edge and 2 px lower: for
    // example, the Apply button at (337, 9) gives a caption at (362, 11).
    void captionsOfTheSmallButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("editorRect");
        QTest::newRow("SmallLabelApply") << "ToolButtonSmallApply" << "Apply" << QRect(362, 11, 31, 20);
        QTest::newRow("SmallLabelSave") << "ToolButtonSmallSave" << "Save" << QRect(362, 40, 31, 20);
        QTest::newRow("SmallLabelRecall") << "ToolButtonSmallRecall" << "Recall" << QRect(610, 11, 31, 20);
        QTest::newRow("SmallLabelInsert") << "ToolButtonSmallInsert" << "Insert" << QRect(610, 40, 31, 20);
    }

    // Each caption must be a child of its button, not of the bar. That is why the bar's widget
    // count stays at 43.
    void captionsOfTheSmallButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, text);
        QFETCH(QRect, editorRect);
        auto *label = m_editor->findChild<QLabel *>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(label);
        QCOMPARE(label->parentWidget()->objectName(), button);
        QCOMPARE(label->text(), text);
        QCOMPARE(localToEditor(label), editorRect);
        // The caption colour is read through the WindowText palette role.
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(64, 64, 64));
    }

    // Everything here comes from opening the editor, with no user action taken.
    void stateOnceOpened()
    {
        ContainerControl1 &e = *m_editor;
        // No edit has been made yet, so neither undo nor redo is available.
        QVERIFY(!e.ToolbuttonUndo->isEnabled());
        QVERIFY(!e.ToolbuttonRedo->isEnabled());
        // The greyed look-alikes exist from the start but stay hidden and disabled until a shift
        // selection.
        for (PictureButton *b : {e.ToolButtonMergeDisabled, e.ToolButtonDrawDisabled, e.ToolButtonBoldDisabled}) {
            QVERIFY(b->isHidden());
            QVERIFY(!b->isEnabled());
        }
        QVERIFY(e.ToolButtonPrint->isEnabled());
        // A separator may be disabled while a button beside it is enabled. Only these two are
        // checked.
        QVERIFY(!e.Separator4->isEnabled());

        // The spacing fields show the spacing the strips are laid out with.
        QCOMPARE(e.TextFieldHeight->text(), QStringLiteral("7"));
        QCOMPARE(e.TextFieldWidth->text(), QStringLiteral("7"));
        QCOMPARE(e.TextFieldPoints->text(), QStringLiteral("48"));
        QCOMPARE(e.TextFieldGaps->text(), QStringLiteral("10"));

        // Fifteen sizes from 6 at row 0 to 20 at row 14, with 10 shown. The font-size step test
        // relies on these first and last rows.
        QCOMPARE(e.ComboFontSize->ListCount(), 15);
        QCOMPARE(e.ComboFontSize->List(0), QStringLiteral("6"));
        QCOMPARE(e.ComboFontSize->List(14), QStringLiteral("20"));
        QCOMPARE(e.ComboFontSize->Text(), QStringLiteral("10"));

        // Nineteen system presets. Only rows 0, 15 and 18 are pinned.
        QCOMPARE(e.SystemPresetCombo->ListCount(), 19);
        QCOMPARE(e.SystemPresetCombo->List(0), QStringLiteral("L-R"));
        QCOMPARE(e.SystemPresetCombo->List(15), QStringLiteral("L,R,C,LFE,LC,RS"));
        QCOMPARE(e.SystemPresetCombo->List(18), QStringLiteral("13LR-24LR"));

        // Every font once, sorted, "Arial" among them; the count follows.
        QVERIFY(e.FontMenu->findText(QStringLiteral("Arial")) >= 0);
        QCOMPARE(e.MasterFontCount, e.FontMenu->ListCount());
        QCOMPARE(e.debugState().installedFonts.size(), e.FontMenu->ListCount());
        QCOMPARE(e.debugState().installedFonts.constFirst(), e.FontMenu->List(0));
        // Strictly increasing order under a case-insensitive compare also rules out two entries
        // that differ only in case. The bracket check starts at row 1, so it covers every entry
        // after the first.
        for (int row = 1; row < e.FontMenu->ListCount(); ++row) {
            QVERIFY(e.FontMenu->List(row - 1).compare(e.FontMenu->List(row), Qt::CaseInsensitive) < 0);
            QVERIFY(!e.FontMenu->List(row).contains(QLatin1Char('[')));
        }
    }

    // Letters and commas are refused and leave the text as it was. Digits and periods are
    // appended. In every row both spacing pop-ups lose their choice.
    void aKeyInASpacingFieldClearsBothSpacingPopups_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("refused letter") << "TextFieldHeight" << int(Qt::Key_A) << "7";
        QTest::newRow("refused comma") << "TextFieldWidth" << int(Qt::Key_Comma) << "7";
        QTest::newRow("taken digit") << "TextFieldPoints" << int(Qt::Key_5) << "485";
        QTest::newRow("taken point") << "TextFieldGaps" << int(Qt::Key_Period) << "10.";
    }

    void aKeyInASpacingFieldClearsBothSpacingPopups()
    {
        QFETCH(QString, field);
        QFETCH(int, key);
        QFETCH(QString, text);
        ContainerControl1 &e = *m_editor;
        // Called before the two spacing pop-ups are used below.
        e.ensureSpacingDropdown();
        // Each pop-up gets one row and chooses it. A result of -1 afterwards therefore shows that
        // the key cleared the choice, not that nothing was ever chosen.
        for (PopupMenu *p : {e.SystemBayCombo, e.UserBayCombo}) {
            p->AddRow(QStringLiteral("a type"));
            p->setListIndex(0);
        }
        auto *edit = e.findChild<QLineEdit *>(field);
        edit->setFocus();
        // end(false) moves the cursor to the end without selecting. An accepted key then appends:
        // "48" plus 5 gives "485", and "10" plus a period gives "10.".
        edit->end(false);
        QTest::keyClick(edit, Qt::Key(key));
        QCOMPARE(edit->text(), text);
        QCOMPARE(e.SystemBayCombo->ListIndex(), -1);
        QCOMPARE(e.UserBayCombo->ListIndex(), -1);
    }

    // The spacing panel has three states: shown only during hover, pinned by a click, and hidden.
    // ToolButtonLabelIsClicked records the pin, and the button's picture follows the panel.
    void theLabelSpacingButtonShowsPinsAndHidesThePanel()
    {
        ContainerControl1 &e = *m_editor;
        PictureButton *button = e.ToolButtonLabel;

        // Passing over shows it while the pointer stays.
        enter(button);
        // Read only after the first hover. The check below that it is non-null belongs to that
        // hover.
        QWidget *panel = e.CanvasSpacingDropdown;
        QVERIFY(panel && !panel->isHidden());
        QCOMPARE(button->Backdrop(), QStringLiteral("ButtonComboDown"));
        leave(button);
        QVERIFY(panel->isHidden());
        QCOMPARE(button->Backdrop(), QStringLiteral("ButtonCombo"));

        // A click pins it: leaving keeps it.
        enter(button);
        click(button);
        QVERIFY(e.ToolButtonLabelIsClicked);
        QCOMPARE(button->Backdrop(), QStringLiteral("ButtonComboDown"));
        leave(button);
        QVERIFY(!panel->isHidden());
        QCOMPARE(button->Backdrop(), QStringLiteral("ButtonComboDown"));

        // A second click hides and unpins it.
        enter(button);
        click(button);
        QVERIFY(panel->isHidden());
        QVERIFY(!e.ToolButtonLabelIsClicked);

        // The close box hides a pinned panel; the next hover shows it again.
        click(button);
        leave(button);
        QVERIFY(!panel->isHidden());
        // Calls the close box's mouse-down handler directly and expects false. Besides hiding the
        // panel, it clears the pin and restores the plain picture, so hover works as before.
        QVERIFY(!e.CanvasClose5_MouseDown(0, 0));
        QVERIFY(panel->isHidden());
        QVERIFY(!e.ToolButtonLabelIsClicked);
        QCOMPARE(button->Backdrop(), QStringLiteral("ButtonCombo"));
        enter(button);
        QVERIFY(!panel->isHidden());
    }

    // The file drop-down hides the spacing panel but leaves it pinned. While pinned, hovering the
    // label button does not show the panel, and the next click only unpins it.
    void theFileDropDownHidesAPinnedSpacingPanelThatStaysPinned()
    {
        ContainerControl1 &e = *m_editor;
        enter(e.ToolButtonLabel);
        click(e.ToolButtonLabel);
        leave(e.ToolButtonLabel);
        QVERIFY(!e.CanvasSpacingDropdown->isHidden());

        // A plain click on the file button also opens its drop-down while another panel is pinned.
        click(e.ToolButtonFile);
        QVERIFY(!e.CanvasFileDropdown->isHidden());
        QVERIFY(e.CanvasSpacingDropdown->isHidden());
        QVERIFY(e.ToolButtonLabelIsClicked);

        // Still pinned: a hover shows nothing (and hides the file drop-down);
        // the next click unpins with the panel staying hidden.
        enter(e.ToolButtonLabel);
        QVERIFY(e.CanvasFileDropdown->isHidden());
        QVERIFY(e.CanvasSpacingDropdown->isHidden());
        click(e.ToolButtonLabel);
        QVERIFY(e.CanvasSpacingDropdown->isHidden());
        QVERIFY(!e.ToolButtonLabelIsClicked);
    }

    // The press alone opens the panel and shows the down picture. The release only switches to the
    // hover picture, because the pointer stays at (5, 5) inside the button. A full click then
    // closes the panel.
    void theFileButtonTogglesItsPanelOnThePress()
    {
        ContainerControl1 &e = *m_editor;
        QTest::mousePress(e.ToolButtonFile, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!e.CanvasFileDropdown->isHidden());
        QCOMPARE(e.ToolButtonFile->Backdrop(), QStringLiteral("ButtonFileDown"));
        QTest::mouseRelease(e.ToolButtonFile, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(e.ToolButtonFile->Backdrop(), QStringLiteral("ButtonFileOver"));
        click(e.ToolButtonFile);
        QVERIFY(e.CanvasFileDropdown->isHidden());
    }

    // All three start disabled, as stateOnceOpened checks. Hovering, clicking and leaving must not
    // change the picture.
    void undoAndRedoIgnoreTheMouseWhileDisabled()
    {
        ContainerControl1 &e = *m_editor;
        for (PictureButton *b : {e.ToolbuttonUndo, e.ToolbuttonRedo, e.ToolButtonMergeDisabled}) {
            const QString picture = b->Backdrop();
            enter(b);
            click(b);
            leave(b);
            QCOMPARE(b->Backdrop(), picture);
        }
    }

    // from and to are row indices of ComboFontSize. Rows 14 ("20") and 0 ("6") are its ends, so
    // stepping past them leaves the index where it was.
    void theFontSizeButtonsStepThePopupWithinItsRows_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("bigger") << "ToolButtonFontUp" << 4 << 5;
        QTest::newRow("smaller") << "ToolButtonFontDown" << 4 << 3;
        QTest::newRow("bigger at 20") << "ToolButtonFontUp" << 14 << 14;
        QTest::newRow("smaller at 6") << "ToolButtonFontDown" << 0 << 0;
    }

    void theFontSizeButtonsStepThePopupWithinItsRows()
    {
        QFETCH(QString, button);
        QFETCH(int, from);
        QFETCH(int, to);
        ContainerControl1 &e = *m_editor;
        // Chooses the starting row through the pop-up before the file is marked clean. FileIsDirty
        // afterwards then counts only the button press.
        e.ComboFontSize->setListIndex(from);
        e.document().markClean();
        // The first cell's font size before the press. The end rows check that neither grid's size
        // changed.
        const int stripSize = e.GridList->cellFont(0, 0).size;
        auto *b = e.findChild<PictureButton *>(button);
        click(b);
        QCOMPARE(e.ComboFontSize->ListIndex(), to);
        // After the click the pointer is still over the button, so it shows its picture set with
        // the Over suffix.
        QCOMPARE(b->Backdrop(), b->PictureSet() + QStringLiteral("Over"));
        // The patchbay keeps the size the pop-up shows. At either end the
        // press changes nothing at all: neither the font command nor the step
        // runs.
        QCOMPARE(fontSizeStored(), e.ComboFontSize->Text());
        // At an end row the file stays clean and the first cell of both GridList and GridList2
        // keeps its size. Any real step marks the file dirty once.
        if (from == to) {
            QCOMPARE(e.FileIsDirty(), 0);
            QCOMPARE(e.GridList->cellFont(0, 0).size, stripSize);
            QCOMPARE(e.GridList2->cellFont(0, 0).size, stripSize);
        } else {
            QCOMPARE(e.FileIsDirty(), 1);
        }
    }

    // Nineteen patchbays fill rows 0 to 18. The two action rows follow at 19 and 20.
    void choosingAPatchbayOnlyRecordsItAndRecallShowsIt()
    {
        ContainerControl1 &e = *m_editor;
        PopupMenu *bays = e.PatchbayInventoryCombo;
        bays->DeleteAllRows();
        for (int n = 1; n <= 19; ++n)
            bays->AddRow(QStringLiteral("Patchbay %1").arg(n));
        bays->AddRow(QStringLiteral("   ***  Copy Label  ***"));
        bays->AddRow(QStringLiteral("   *** Import Label ***"));

        // Choosing a row only records which bay is displayed: CurrentDisplayedBay becomes 4 while
        // CurrentBay stays 1.
        bays->setListIndex(4);
        QCOMPARE(e.CurrentDisplayedBay, 4);
        QCOMPARE(e.CurrentBay, 1);
        // Choosing either action row is undone and the pop-up returns to row 4.
        bays->setListIndex(19);
        QCOMPARE(bays->ListIndex(), 4);
        bays->setListIndex(20);
        QCOMPARE(bays->ListIndex(), 4);

        // Recall loads the recorded choice. Row 4 becomes bay 5, and CurrentValueRows becomes 200.
        click(e.ToolButtonSmallRecall);
        QCOMPARE(e.CurrentBay, 5);
        QCOMPARE(e.CurrentValueRows, 200);
    }

    // With an empty pop-up there is no recorded choice, so recall keeps bay 1 at value row 0.
    void recallWithNoPatchbayChosenKeepsTheShownOne()
    {
        ContainerControl1 &e = *m_editor;
        e.PatchbayInventoryCombo->DeleteAllRows();
        click(e.ToolButtonSmallRecall);
        QCOMPARE(e.CurrentBay, 1);
        QCOMPARE(e.CurrentValueRows, 0);
    }
    // The grid row each button mirrors, in every strip and row; the other
    // strip and the other row hold "1", so that a wrong cell read shows.
    void formatButtonsShowTheCurrentCellsFlag_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("attribute");
        QTest::addColumn<int>("strip"); // GridSelected
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("set");

        // 3 buttons times 3 strips times 2 rows times 4 texts make 72 rows. Strip 0 is never
        // written by the test, so none of its rows expect a flag. For strips 1 and 2, only "1"
        // counts as set; "", "0" and "2" do not.
        const struct {
            const char *button;
            Attribute attribute;
        } buttons[] = {{"ToolButtonMerge", Attribute::Span},
                       {"ToolButtonDraw", Attribute::Line},
                       {"ToolButtonBold", Attribute::Bold}};
        for (const auto &b : buttons) {
            for (int strip : {0, 1, 2}) {
                for (int row : {0, 1}) {
                    for (const char *text : {"", "0", "1", "2"}) {
                        QTest::addRow("%s strip %d row %d \"%s\"", b.button, strip, row, text)
                            << b.button << int(b.attribute) << strip << row << text
                            << (strip != 0 && QLatin1String(text) == QLatin1String("1"));
                    }
                }
            }
        }
    }

    void formatButtonsShowTheCurrentCellsFlag()
    {
        QFETCH(QString, button);
        QFETCH(int, attribute);
        QFETCH(int, strip);
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(bool, set);
        ContainerControl1 &e = *m_editor;
        switchTo(3); // the flags are read in the shown patchbay
        const auto a = Attribute(attribute);
        // Column 7 is used in every strip and row, so the cells differ only by strip and row.
        const int column = 7;
        for (int s : {1, 2})
            for (int r : {0, 1})
                setGrid(a, s, r, column, QStringLiteral("1"));
        // Overwrites just the cell under test. The three other seeded cells keep "1".
        if (strip != 0)
            setGrid(a, strip, row, column, text);
        focus(strip, row, column);

        auto *b = e.findChild<PictureButton *>(button);
        const QString down = b->PictureSet() + QStringLiteral("Down");
        enter(b);
        // A set flag shows the down picture on hover and after leaving. Otherwise the button shows
        // Over on hover and its plain set picture after leaving.
        QCOMPARE(b->Backdrop(), set ? down : b->PictureSet() + QStringLiteral("Over"));
        leave(b);
        QCOMPARE(b->Backdrop(), set ? down : b->PictureSet());
    }

    // before is seeded into row 1 of strip 2 at the given column. after is the cell text the click
    // must leave.
    void aFormatButtonsReleaseRunsItsCommandThenShowsTheFlag_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("attribute");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("released"); // the picture the release leaves
        QTest::addColumn<QString>("left");     // and the one leaving shows

        const int span = int(Attribute::Span);
        const int line = int(Attribute::Line);
        const int bold = int(Attribute::Bold);
        // Column 48 is the last patch point (the group space lies among
        // them): a merge there is refused and an old file's span "1" stays.
        QTest::newRow("merge a pair") << "ToolButtonMerge" << span << 5 << "" << "2"
                                      << "ButtonCenterOver" << "ButtonCenter";
        QTest::newRow("unmerge a pair") << "ToolButtonMerge" << span << 5 << "2" << ""
                                        << "ButtonCenterOver" << "ButtonCenter";
        QTest::newRow("refused merge of an old span") << "ToolButtonMerge" << span << 48 << "1" << "1"
                                                      << "ButtonCenterDown" << "ButtonCenterDown";
        // Bold writes "1" when turned on and "0" when turned off. Span and line go back to an
        // empty cell.
        QTest::newRow("bold on") << "ToolButtonBold" << bold << 5 << "" << "1" << "ButtonBoldDown" << "ButtonBoldDown";
        QTest::newRow("bold off") << "ToolButtonBold" << bold << 5 << "1" << "0" << "ButtonBoldOver" << "ButtonBold";
        // Draw takes no second look: its hover picture stays.
        QTest::newRow("draw a line") << "ToolButtonDraw" << line << 5 << "" << "1" << "ButtonLineOver" << "ButtonLineDown";
        QTest::newRow("remove a line") << "ToolButtonDraw" << line << 5 << "1" << "" << "ButtonLineOver" << "ButtonLine";
    }

    void aFormatButtonsReleaseRunsItsCommandThenShowsTheFlag()
    {
        QFETCH(QString, button);
        QFETCH(int, attribute);
        QFETCH(int, column);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, released);
        QFETCH(QString, left);
        ContainerControl1 &e = *m_editor;
        // The lower strip's bottom row: block rows 7, 13 and 17.
        const StripSide lower = e.side(2);
        const auto a = Attribute(attribute);
        // An empty before writes nothing. A non-empty one is written as text for a span, or as a
        // true flag for a line or bold.
        if (a == Attribute::Span && !before.isEmpty())
            lower.writeSpan(1, column, before);
        else if (a == Attribute::Line && !before.isEmpty())
            lower.writeLine(1, column, true);
        else if (a == Attribute::Bold && !before.isEmpty())
            lower.writeBold(1, column, true);
        // Makes the seeded cell current before the hover, so the button reads that cell's flag.
        focus(2, 1, column);

        auto *b = e.findChild<PictureButton *>(button);
        enter(b);
        click(b);
        // Reads the cell back through the same side and attribute, so the check follows the grid
        // row the attribute maps to.
        QCOMPARE(lower.gridText(a, 1, column), after);
        QCOMPARE(b->Backdrop(), released);
        leave(b);
        QCOMPARE(b->Backdrop(), left);
    }

    // Undo and redo pictures follow the undo state even while the pointer is on the button.
    void undoAndRedoFollowTheUndoStateUnderThePointer()
    {
        ContainerControl1 &e = *m_editor;
        PictureButton *undo = e.ToolbuttonUndo;
        PictureButton *redo = e.ToolbuttonRedo;
        // Strip 1, row 0, column 3 becomes current. The two bold clicks turn bold on and then off,
        // and each adds an undo step.
        click(1, 0, 3);
        click(e.ToolButtonBold);
        click(e.ToolButtonBold);
        QVERIFY(undo->isEnabled());
        QCOMPARE(undo->Backdrop(), QStringLiteral("ButtonUndo"));
        QVERIFY(!redo->isEnabled());

        // An undo that leaves levels: the undo state's picture, not the hover
        // one, although the pointer is still on the button.
        enter(undo);
        click(undo);
        QCOMPARE(e.side(1).gridText(Attribute::Bold, 0, 3), QStringLiteral("1"));
        QVERIFY(undo->isEnabled());
        QCOMPARE(undo->Backdrop(), QStringLiteral("ButtonUndo"));
        QVERIFY(redo->isEnabled());
        QCOMPARE(redo->Backdrop(), QStringLiteral("ButtonRedo"));

        // Down to level 0: disabled under the pointer, and deaf to it.
        click(undo);
        QCOMPARE(e.side(1).gridText(Attribute::Bold, 0, 3), QString());
        QVERIFY(!undo->isEnabled());
        QCOMPARE(undo->Backdrop(), QStringLiteral("ButtonUndoDisabled"));
        leave(undo);
        // A click on the disabled button changes neither its picture nor the cell.
        click(undo);
        QCOMPARE(undo->Backdrop(), QStringLiteral("ButtonUndoDisabled"));
        QCOMPARE(e.side(1).gridText(Attribute::Bold, 0, 3), QString());

        enter(redo);
        click(redo);
        QCOMPARE(e.side(1).gridText(Attribute::Bold, 0, 3), QStringLiteral("1"));
        QVERIFY(!redo->isEnabled());
        QCOMPARE(redo->Backdrop(), QStringLiteral("ButtonRedoDisabled"));
        QVERIFY(undo->isEnabled());
        QCOMPARE(undo->Backdrop(), QStringLiteral("ButtonUndo"));

        // Another patchbay drops every step.
        switchTo(2);
        QCOMPARE(undo->Backdrop(), QStringLiteral("ButtonUndoDisabled"));
        QCOMPARE(redo->Backdrop(), QStringLiteral("ButtonRedoDisabled"));
    }

    // A shift selection hides merge, draw and bold and shows their greyed look-alikes in the same
    // places. The real buttons come back only at the next plain click in a strip.
    void aShiftClickSwapsTheFormatButtonsForTheirLookAlikesUntilAPlainClick()
    {
        ContainerControl1 &e = *m_editor;
        const QList<PictureButton *> real{e.ToolButtonMerge, e.ToolButtonDraw, e.ToolButtonBold};
        const QList<PictureButton *> lookAlikes{e.ToolButtonMergeDisabled, e.ToolButtonDrawDisabled,
                                                e.ToolButtonBoldDisabled};
        // A plain click on column 2, then a shift-click on column 6, in strip 1 row 0.
        click(1, 0, 2);
        shiftClick(1, 0, 6);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!real[i]->isVisible());
            QVERIFY(lookAlikes[i]->isVisible());
            QCOMPARE(localToEditor(lookAlikes[i]), localToEditor(real[i]));
        }

        // The look-alikes run nothing and keep their greyed pictures.
        const int levels = undoLevels();
        for (PictureButton *b : lookAlikes) {
            const QString picture = b->Backdrop();
            enter(b);
            click(b);
            leave(b);
            QCOMPARE(b->Backdrop(), picture);
        }
        QCOMPARE(undoLevels(), levels);
        QVERIFY(!e.FileIsDirty());

        // A selection command ends the selection; the toolbar changes only
        // at the next click in a strip, and the look-alikes stay where they
        // were moved.
        e.BoldMultiple();
        // BoldMultiple resets shift to 0 but leaves the look-alikes showing.
        QCOMPARE(e.shift, 0);
        QVERIFY(e.ToolButtonBoldDisabled->isVisible());
        click(1, 1, 4);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(real[i]->isVisible());
            QVERIFY(!lookAlikes[i]->isVisible());
            // The rectangles still match after the swap back, so the look-alikes are not returned
            // to where they were created.
            QCOMPARE(localToEditor(lookAlikes[i]), localToEditor(real[i]));
        }
    }

    // The press shows the preview and waits for nothing; the button takes
    // its pressed picture when the preview has gone, until its next mouse
    // event.
    void aPressOnPrintLeavesThePressedPictureOnceThePreviewCloses()
    {
        PictureButton *print = m_editor->ToolButtonPrint;
        auto *preview = new QWidget;
        // The host hands back this parentless widget as the preview. The test owns it, and
        // deleting it is what closes the preview.
        m_host->onShowPrintPreview = [preview](ContainerControl1 &) { return preview; };
        enter(print);
        QTest::mousePress(print, Qt::LeftButton, {}, QPoint(5, 5));
        // The press alone asks the host for the preview exactly once.
        QCOMPARE(m_host->count(QStringLiteral("showPrintPreview")), 1);
        QTest::mouseRelease(print, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(print->Backdrop(), QStringLiteral("ButtonPrinterOver"));
        // Deleting the preview switches the button to its pressed picture. Leaving the button then
        // restores its plain picture.
        delete preview;
        QCOMPARE(print->Backdrop(), QStringLiteral("ButtonPrinterDown"));
        leave(print);
        QCOMPARE(print->Backdrop(), QStringLiteral("ButtonPrinter"));
    }
};

// QTEST_MAIN creates the application object and runs every private slot in declaration order. The
// moc include below is needed because this Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestToolbarControls)
#include "tst_ToolbarControls.moc"
