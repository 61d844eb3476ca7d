/*
 * Checks the patchbay label editor form from construction through start-up to destruction, each
 * test building its own ContainerControl1 on a RecordingEditorHost. Construction only lays out the
 * controls. open() then runs the controls' Open handlers and Event_Open, announcing each step
 * through the opened signal, and writes the default spacing and font into row 9, patchbay 1's
 * settings row. Later tests read that state back through the strips, pop-ups, text fields and
 * value grid, or drive commands directly to see what they leave. The last two tests delete an
 * editor while a focused child field, or the shared value window, still refers to it.
 */
#include "editor/form/ContainerControl1.h"
#include "editor/form/EditorGeometry.h"
#include "editor/widgets/Canvas.h"
#include "editor/widgets/PictureButton.h"
#include "editor/widgets/PlainList.h"
#include "editor/widgets/RecentFilesList.h"
#include "editor/widgets/ValueWindow.h"
#include "listcontrol/ListboxMergable.h"
#include "listcontrol/MergedLBEF.h"
#include "platform/PopupMenu.h"
#include "project/PatchbayBlock.h"
#include "support/MessageBoxScript.h"
#include "support/RecordingEditorHost.h"
#include "support/ScopedDataFolder.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using ListboxModule::ListboxMergable;

// Each slot builds its own editor, so the only state one test can leave behind for the next is the
// value window singleton, which the last test deletes.
class TestContainerControl1 : public QObject {
    Q_OBJECT
private slots:
    // Creation builds the form and binds its handlers, and nothing more: the
    // editor covers its area and takes no focus itself, no Open handler has
    // run and the document is bare until start-up writes into it.
    void creationRunsNoOpenHandler()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        // The size is fixed at construction, before any Open handler has run.
        QCOMPARE(e.size(), QSize(1920, 1080));
        QCOMPARE(e.focusPolicy(), Qt::NoFocus);
        QVERIFY(!e.isOpened());
        QCOMPARE(e.LabelCurrentBay->text(), QString());
        QCOMPARE(e.GridListPatchPoints->ListCount(), 0);
        QCOMPARE(e.GridListPatchPoints2->ListCount(), 0);
        QCOMPARE(e.GridList->ListCount(), 0);
        QVERIFY(!e.MergedLBEF1->isHidden());
        // MergedLBEF1 is still visible and its LB pointer is unset: binding the field to its strip
        // and hiding it are left to the Open handlers (see
        // openRunsTheOpenHandlersThenEventOpenOnce).
        QVERIFY(!e.MergedLBEF1->LB);
        // Equal to a default ValueGrid, so no cell has been written yet.
        QCOMPARE(e.valueGrid(), ValueGrid());
    }

    // A new editor has nothing to undo or redo, no current cell and no
    // changes: the history's commands and those that act on the current
    // cell find nothing to act on and leave the project clean.
    void aNewEditorsHistoryAndCellCommandsChangeNothing()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        // open() runs first, so the commands act on a started editor rather than a bare form.
        e.open();
        // MessageBoxScript records every message box; the empty list checked below means none was
        // shown.
        MessageBoxScript boxes;
        // A copy, so the later comparison can tell whether any command wrote a cell.
        const ValueGrid started = e.valueGrid();
        // Undo and redo on an empty history leave both toolbar buttons disabled.
        e.UndoRecallFromTempfile();
        e.RedoRecallFromTempfile();
        QVERIFY(!e.ToolbuttonUndo->isEnabled());
        QVERIFY(!e.ToolbuttonRedo->isEnabled());
        // Bold, Draw and CenterMerge need a current cell; with none, none of them writes anything.
        e.Bold();
        e.Draw();
        e.CenterMerge();
        QCOMPARE(e.valueGrid(), started);
        QCOMPARE(boxes.texts(), QStringList());
        // The title carries no unsaved mark, which matches FileIsDirty being 0.
        QCOMPARE(e.FileIsDirty(), 0);
        QCOMPARE(e.windowTitle(), QStringLiteral("Ombix Version 3.5"));
    }

    // The patchbay pop-up starts on patchbay 1, the one shown, and its
    // Copy Label entry puts it back there.
    void theCopyLabelEntryOfANewEditorGoesBackToPatchbayOne()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        QCOMPARE(e.PatchbayInventoryCombo->ListIndex(), 0);
        // Index 19 is the Copy Label entry (see thePatchbayPopUpMarksPatchbaysWithoutAFont).
        // Choosing it shows the Copy Label canvas and sends the pop-up back to index 0, so the bay
        // label still reads Patchbay 1.
        e.PatchbayInventoryCombo->setListIndex(19);
        QCOMPARE(e.PatchbayInventoryCombo->ListIndex(), 0);
        QVERIFY(!e.CanvasCopyLabel->isHidden());
        QCOMPARE(e.LabelCurrentBay->text(), QStringLiteral("Patchbay 1"));
    }

    // Until a longer file name widens it, the recent-files list opens 500
    // pixels wide.
    void aNewEditorsRecentFilesListOpensFiveHundredWide()
    {
        ScopedDataFolder data;
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        // The list shows only after the File dropdown is open and the pointer enters the Open
        // Recent button; /a.lbl is too short to widen it.
        e.showRecentFiles({QStringLiteral("/a.lbl")}, 1);
        e.showFileDropdown();
        e.ToolButtonOpenRecent_MouseEnter();
        QVERIFY(!e.RecentFilesListbox->isHidden());
        QCOMPARE(e.RecentFilesListbox->width(), 500);
    }

    // The opened signal carries each step's name as its first argument, so the spy records the
    // order in which open() runs the six Open handlers and then Event_Open.
    void openRunsTheOpenHandlersThenEventOpenOnce()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        QSignalSpy steps(&e, &ContainerControl1::opened);
        e.open();
        QStringList order;
        for (const QList<QVariant> &step : steps)
            order << step.at(0).toString();
        QCOMPARE(order, QStringList({"ColourPaletteControls", "PatchbayAreaControls", "ToolbarControls", "SpacingDropdownControls",
                                     "DebugPanelControls", "FileDropdownControls", "Event_Open"}));

        // What the controls' Open handlers did.
        QCOMPARE(e.LabelCurrentBay->text(), QStringLiteral("Patchbay 1"));
        // After open, both merged fields are hidden and disabled, and each LB points at its own
        // strip.
        for (ListboxModule::MergedLBEF *field : {e.MergedLBEF1, e.MergedLBEF2}) {
            QVERIFY(field->isHidden());
            QVERIFY(!field->isEnabled());
        }
        QCOMPARE(e.MergedLBEF1->LB.data(), e.GridList);
        QCOMPARE(e.MergedLBEF2->LB.data(), e.GridList2);

        // A second open() emits no step and adds no rows: the strips keep 2 rows and the jack list
        // keeps 1, so the handlers run once per editor.
        e.open();
        QCOMPARE(steps.count(), order.size());
        QCOMPARE(e.GridList->ListCount(), 2);
        QCOMPARE(e.GridListPatchPoints->ListCount(), 1);
    }

    // Start-up writes six defaults into columns 0 to 5 of row 9: height 7, width 7, 48 points,
    // gaps 10, font Arial and size 10.
    void startUpStoresTheDefaultSpacingAndFont()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        const QStringList expected{"7", "7", "48", "10", "Arial", "10"};
        for (int column = 0; column < expected.size(); ++column)
            QCOMPARE(e.valueGrid().Cell(9, column), expected.at(column));
        // Nothing else of the block is written.
        QCOMPARE(e.valueGrid().Cell(9, 6), QString());
        // Row 59 is patchbay 2's settings row, 50 rows further on, and start-up leaves it empty.
        QCOMPARE(e.valueGrid().Cell(59, 0), QString());
        // Writing the defaults does not count as a change: the file is clean and the title
        // unmarked.
        QCOMPARE(e.FileIsDirty(), 0);
        QCOMPARE(e.CurrentBay, 1);
        QCOMPARE(e.CurrentValueRows, 0);
        QCOMPARE(e.windowTitle(), QStringLiteral("Ombix Version 3.5"));
    }

    void startUpLaysTheStripsOutForFortyEightPointsAndTheGroupSpace()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        // Columns of 7 mm at 5.4 pixels each, the group space of 10 mm after
        // the first 24 points; the label is centred on the label area.
        const int length = 54 + 37 * 48;
        const int left = 5 + 950 - length / 2 + 1;
        for (Listbox *list : QList<Listbox *>{e.GridList, e.GridList2, e.GridListPatchPoints,
                                                e.GridListPatchPoints2}) {
            // There are 49 columns because index 24 is the wider group space: points 1 to 24 sit
            // in columns 0 to 23 and points 25 to 48 in columns 25 to 48.
            QCOMPARE(list->ColumnCount(), 49);
            QCOMPARE(list->Column(0).WidthActual(), 37);
            QCOMPARE(list->Column(23).WidthActual(), 37);
            QCOMPARE(list->Column(24).WidthActual(), 54);
            QCOMPARE(list->Column(48).WidthActual(), 37);
            const QRect r = localToEditor(list);
            QCOMPARE(r.left(), left);
            QCOMPARE(r.width(), length);
        }
        // GroupSpacingLocation records that column, 24.
        QCOMPARE(e.GroupSpacingLocation, 24);
        for (ListboxMergable *strip : {e.GridList, e.GridList2}) {
            QCOMPARE(strip->height(), 38);
            QCOMPARE(strip->RowHeight(), 18);
            QCOMPARE(strip->ListCount(), 2);
            for (int column = 0; column < 49; ++column) {
                QCOMPARE(strip->CellAlignment(0, column), 2);
                QCOMPARE(strip->CellAlignment(1, column), 2);
            }
            QCOMPARE(strip->CellType(0, 0), 3);
            QCOMPARE(strip->CellType(0, 1), 0);
        }
        // Each jack list sits 47 pixels below its strip (190 to 237, 305 to 352), and the second
        // strip sits 115 pixels below the first.
        QCOMPARE(localToEditor(e.GridList).top(), 190);
        QCOMPARE(localToEditor(e.GridList2).top(), 305);
        QCOMPARE(localToEditor(e.GridListPatchPoints).top(), 237);
        QCOMPARE(localToEditor(e.GridListPatchPoints2).top(), 352);
        for (PlainList *jacks : {e.GridListPatchPoints, e.GridListPatchPoints2}) {
            QCOMPARE(jacks->ListCount(), 1);
            QCOMPARE(jacks->RowHeight(), 30);
            QCOMPARE(jacks->height(), 30);
        }
    }

    void startUpFillsTheSpacingFieldsAndSelectsTheDefaultFont()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        QCOMPARE(QStringList({e.TextFieldHeight->text(), e.TextFieldWidth->text(), e.TextFieldPoints->text(),
                              e.TextFieldGaps->text()}),
                 QStringList({"7", "7", "48", "10"}));
        // Arial is found among the fonts loaded into FontMenu, whose entry count MasterFontCount
        // keeps.
        QCOMPARE(e.FontMenu->Text(), QStringLiteral("Arial"));
        QVERIFY(e.MasterFontCount > 0);
        QCOMPARE(e.MasterFontCount, e.FontMenu->ListCount());
        QCOMPARE(e.ComboFontSize->Text(), QStringLiteral("10"));
        QCOMPARE(e.shownFont().name, QStringLiteral("Arial"));
        QCOMPARE(e.shownFont().size, QStringLiteral("10"));
        // The strips draw 3 larger than the size stored.
        for (ListboxMergable *strip : {e.GridList, e.GridList2}) {
            QCOMPARE(strip->TextFont(), QStringLiteral("Arial"));
            QCOMPARE(strip->TextSize(), 13.0);
        }
    }

    void thePatchbayPopUpMarksPatchbaysWithoutAFont()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        PopupMenu *combo = e.PatchbayInventoryCombo;
        // There are 21 entries: patchbays 1 to 19 at indexes 0 to 18, then Copy Label at 19 and
        // Import Label at 20.
        QCOMPARE(combo->ListCount(), 21);
        QCOMPARE(combo->ListIndex(), 0);
        // Start-up gave patchbay 1 its font; the others have none yet.
        QCOMPARE(combo->List(0), QStringLiteral("Patchbay 1"));
        // One-digit numbers get two more spaces before the mark (four against two for Patchbay
        // 10), so the marks line up.
        QCOMPARE(combo->List(8), QStringLiteral("Patchbay 9    *empty"));
        QCOMPARE(combo->List(9), QStringLiteral("Patchbay 10  *empty"));
        QCOMPARE(combo->List(18), QStringLiteral("Patchbay 19  *empty"));
        QCOMPARE(combo->List(19), QStringLiteral("   ***  Copy Label  ***"));
        QCOMPARE(combo->List(20), QStringLiteral("   *** Import Label ***"));

        // Texts follow the grid; the selection stays on its index.
        combo->setListIndex(11);
        // Row 11 × 50 + 9 = 559 is patchbay 12's settings row, and column 4 is its font; clearing
        // column 4 of row 9 takes patchbay 1's font away.
        e.document().setCell(11 * 50 + 9, 4, QStringLiteral("Arial"));
        e.document().setCell(9, 4, QString());
        // RebuildDropdown rewrites all 21 texts from the grid but keeps index 11 selected.
        e.RebuildDropdown();
        QCOMPARE(combo->ListCount(), 21);
        QCOMPARE(combo->ListIndex(), 11);
        QCOMPARE(combo->List(11), QStringLiteral("Patchbay 12"));
        QCOMPARE(combo->List(0), QStringLiteral("Patchbay 1    *empty"));
    }

    // Every change of the document rebuilds the pop-ups; putting their
    // selections back is no choice, and runs none of their change handlers.
    void aChangeOfTheDocumentRunsNoPopUpChange()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        // The Copy Label panel is opened so that its FROM and TO pop-ups are in play as well.
        e.showCopyLabelPanel();
        int changes = 0;
        // A counter on every pop-up's Change handler catches any handler the rebuild would run.
        for (PopupMenu *popup : {e.PatchbayInventoryCombo, e.PatchbayInventoryCopyFROM, e.PatchbayInventoryCopyTO})
            popup->handlers.Change = [&changes] { ++changes; };
        // showRow sets TO's selection without making a choice; TitleUnsavedChanges is the change
        // that must then rebuild the pop-ups.
        e.PatchbayInventoryCopyTO->showRow(4);
        e.TitleUnsavedChanges();
        QCOMPARE(changes, 0);
        // Both selections come back as they were: TO on row 4 and the main pop-up on patchbay 1.
        QCOMPARE(e.PatchbayInventoryCopyTO->ListIndex(), 4);
        QCOMPARE(e.PatchbayInventoryCombo->ListIndex(), 0);
    }

    void aMultiSelectionSwapsMergeDrawAndBoldForTheirLookAlikes()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        // With shift set to 1, Merge, Draw and Bold hide and their disabled look-alikes take their
        // place along the toolbar at y 15.
        const QList<PictureButton *> real{e.ToolButtonMerge, e.ToolButtonDraw, e.ToolButtonBold};
        const QList<PictureButton *> lookAlikes{e.ToolButtonMergeDisabled, e.ToolButtonDrawDisabled,
                                                e.ToolButtonBoldDisabled};
        e.shift = 1;
        e.EnableDisableMenuItems();
        // The expected left edges of the three look-alikes, in editor coordinates.
        const int lefts[] = {902, 952, 1007};
        for (int i = 0; i < 3; ++i) {
            QVERIFY(real[i]->isHidden());
            QVERIFY(!lookAlikes[i]->isHidden());
            QCOMPARE(localToEditor(lookAlikes[i]).topLeft(), QPoint(lefts[i], 15));
        }
        e.shift = 2; // no flag value: nothing changes
        e.EnableDisableMenuItems();
        QVERIFY(real[0]->isHidden());
        // Setting shift back to 0 brings the real buttons back and hides the look-alikes.
        e.shift = 0;
        e.EnableDisableMenuItems();
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!real[i]->isHidden());
            QVERIFY(lookAlikes[i]->isHidden());
        }
    }

    void anEditorGoesWithAFieldThatHasTheFocus()
    {
        RecordingEditorHost host;
        // Made on the heap so the test can delete it while a child field still holds the focus.
        auto *e = new ContainerControl1(host);
        e->open();
        e->show();
        // Activating the window and waiting make TextClientName the actual focus widget, so
        // deleting the editor produces a real focus-out.
        QApplication::setActiveWindow(e);
        e->TextClientName->setFocus();
        QTest::keyClicks(e->TextClientName, "Room");
        QVERIFY(QTest::qWaitForWindowActive(e));
        QCOMPARE(QApplication::focusWidget(), e->TextClientName);
        // Its loss of focus reaches an editor that is still whole: the name
        // goes to its cell as the focus leaves.
        QSignalSpy gone(e, &QObject::destroyed);
        // The pointer is taken before deletion; the lambda reads it as the field is destroyed,
        // while the editor is being taken apart.
        const ValueGrid *grid = &e->valueGrid();
        bool stored = false;
        // Column 6 of row 9 is the cell that receives the client name.
        QObject::connect(e->TextClientName, &QObject::destroyed, [&] { stored = grid->Cell(9, 6) == "Room"; });
        delete e;
        QCOMPARE(gone.count(), 1);
        QVERIFY(stored);
    }

    void aValueViewLetsGoOfTheGridOfAnEditorThatGoes()
    {
        RecordingEditorHost host;
        auto *e = new ContainerControl1(host);
        // The shared value window is pointed at this editor's grid; deleting the editor must clear
        // that pointer.
        ValueWindow::instance()->setGrid(&e->valueGrid());
        delete e;
        QCOMPARE(ValueWindow::instance()->grid(), nullptr);
        // The singleton is deleted so it does not outlive this test.
        delete ValueWindow::existing();
    }
};

QTEST_MAIN(TestContainerControl1)
#include "tst_ContainerControl1.moc"
