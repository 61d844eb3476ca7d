/*
 * Checks the patchbay area of `ContainerControl1`: the widgets, settings and event bindings the
 * constructor creates, and how the client-name and notes fields behave once the editor is open.
 * Each test builds its own editor on a `RecordingEditorHost`, and most call `open()` first, since
 * label drags are accepted only after it. The field tests cover the comma rule for typed,
 * inserted, pasted and dropped text, and where typed text is stored in the value grid. They also
 * check how that typing interacts with Paste, Import and the undo history.
 */
#include "CurrentCellProbe.h"
#include "editor/widgets/Canvas.h"
#include "editor/commands/DragDropCommands.h"
#include "editor/form/ContainerControl1.h"
#include "editor/form/EditorGeometry.h"
#include "editor/widgets/PictureButton.h"
#include "editor/widgets/PlainList.h"
#include "listcontrol/ListboxMergable.h"
#include "listcontrol/MergedLBEF.h"
#include "platform/PopupMenu.h"
#include "support/MessageBoxScript.h"
#include "support/RecordingEditorHost.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

class TestPatchbayAreaControls : public QObject {
    Q_OBJECT
private:
    // The combo index counts from 0 and patchbays from 1; `RecallButton` shows the chosen
    // patchbay.
    static void showPatchbay(ContainerControl1 &e, int bay)
    {
        e.PatchbayInventoryCombo->setListIndex(bay - 1);
        e.RecallButton();
    }

    // The first label cell of the upper strip copied and pasted beside it:
    // an edit with its undo snapshot, which shows the patchbay again.
    static void pasteFirstCellBeside(ContainerControl1 &e)
    {
        // 1 picks the upper strip.
        e.GridSelected = 1;
        e.chooseCurrentCell(0, 0);
        // With no shift held, the anchor at (0, 0) and no selection end, the copy covers that one
        // cell.
        e.shift = 0;
        e.setSelectionAnchor(0, 0);
        e.clearSelectionEnd();
        e.Copy();
        // Moves the current cell to column 1, so the paste lands beside the copied cell.
        chooseCurrentColumn(e, 1);
        e.Paste();
    }

private slots:
    void controlsAsCreated_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("parentName");
        QTest::addColumn<QRect>("editorRect");
        QTest::addColumn<bool>("enabled");
        // Fonts: -1 for a control whose font the table does not fix.
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");

        // A size of 0: the control keeps the application's default size, compared by point size
        // below.
        const int deflt = 0;
        QTest::newRow("CanvasPatchbay") << "Canvas" << "ContainerControl1" << QRect(5, 148, 1920, 303) << true << -1 << false;
        QTest::newRow("GridList") << "ListboxModule::ListboxMergable" << "CanvasPatchbay" << QRect(115, 190, 1645, 50) << true << 10 << false;
        QTest::newRow("MergedLBEF1") << "ListboxModule::MergedLBEF" << "GridList" << QRect(244, 198, 80, 22) << true << deflt << false;
        QTest::newRow("GridListPatchPoints") << "PlainList" << "CanvasPatchbay" << QRect(115, 240, 1645, 30) << false << deflt << true;
        QTest::newRow("GridList2") << "ListboxModule::ListboxMergable" << "CanvasPatchbay" << QRect(115, 305, 1645, 50) << true << 10 << false;
        QTest::newRow("MergedLBEF2") << "ListboxModule::MergedLBEF" << "GridList2" << QRect(244, 313, 80, 22) << true << deflt << false;
        QTest::newRow("GridListPatchPoints2") << "PlainList" << "CanvasPatchbay" << QRect(115, 355, 1645, 30) << false << deflt << true;
        QTest::newRow("LabelCurrentBay") << "QLabel" << "CanvasPatchbay" << QRect(66, 153, 148, 28) << true << 14 << false;
        QTest::newRow("TextPatchbayNotes") << "PlainTextField" << "ContainerControl1" << QRect(182, 503, 400, 129) << true << deflt << false;
        QTest::newRow("CientNotesLabel") << "QLabel" << "ContainerControl1" << QRect(77, 504, 101, 20) << true << deflt << false;
        QTest::newRow("TextClientName") << "QLineEdit" << "ContainerControl1" << QRect(182, 468, 400, 25) << true << deflt << true;
        QTest::newRow("CientNameLabel") << "QLabel" << "ContainerControl1" << QRect(77, 471, 101, 20) << true << deflt << false;
    }

    void controlsAsCreated()
    {
        QFETCH(QString, className);
        QFETCH(QString, parentName);
        QFETCH(QRect, editorRect);
        QFETCH(bool, enabled);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);

        RecordingEditorHost host;
        ContainerControl1 e(host);
        // The row's data tag is the widget's object name.
        auto *w = e.findChild<QWidget *>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(w);
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), className);
        QCOMPARE(w->parentWidget()->objectName(), parentName);
        // The rectangle is compared in editor coordinates, so controls nested inside a strip, like
        // the merged edit fields, are checked in the same frame as top-level ones.
        QCOMPARE(localToEditor(w), editorRect);
        QCOMPARE(w->isEnabled(), enabled);
        QVERIFY(!w->isHidden());
        // No control in the area takes focus by Tab.
        QVERIFY(w->focusPolicy() != Qt::TabFocus && w->focusPolicy() != Qt::StrongFocus);
        QVERIFY(w->toolTip().isEmpty());

        // Lists keep their font settings themselves, so they are checked through `TextFont`,
        // `TextSize` and `Bold` instead of `QWidget::font`.
        if (auto *list = qobject_cast<Listbox *>(w)) {
            QCOMPARE(list->TextFont(), QStringLiteral("System"));
            QCOMPARE(int(list->TextSize()), pixelSize);
            QCOMPARE(list->Bold(), bold);
        } else if (pixelSize >= 0) {
            const QFont f = w->font();
            QCOMPARE(f.family(), QApplication::font().family());
            // A positive size is fixed in pixels; 0 means the application's point size.
            if (pixelSize > 0)
                QCOMPARE(f.pixelSize(), pixelSize);
            else
                QCOMPARE(f.pointSizeF(), QApplication::font().pointSizeF());
            QCOMPARE(f.bold(), bold);
        }
    }

    void listSettingsAsCreated()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        for (ListboxModule::ListboxMergable *strip : {e.GridList, e.GridList2}) {
            QVERIFY(strip->Border());
            QCOMPARE(strip->ColumnCount(), 48);
            QCOMPARE(strip->GridLinesHorizontal(), 1);
            QCOMPARE(strip->GridLinesVertical(), 1);
            QVERIFY(!strip->HasHeading());
            QVERIFY(strip->EnableDrag());
            QVERIFY(!strip->ColumnsResizable());
            QVERIFY(!strip->Hierarchical());
            QCOMPARE(strip->SelectionType(), 0);
            QCOMPARE(strip->NodeLineColor, QColor(162, 162, 162));
            QVERIFY(strip->ChildrenTakeParentColor);
            // -1 for both means no cell is current yet.
            QCOMPARE(strip->CurrentRow, -1);
            QCOMPARE(strip->CurrentColumn, -1);
        }
        for (PlainList *jacks : {e.GridListPatchPoints, e.GridListPatchPoints2}) {
            QVERIFY(!jacks->Border());
            // Created with no columns, which the list keeps as its one
            // least column until the strip opens.
            QCOMPARE(jacks->ColumnCount(), 1);
            QVERIFY(!jacks->EnableDrag());
        }
        QCOMPARE(e.CientNameLabel->text(), QStringLiteral("Client Project :"));
        QCOMPARE(e.CientNotesLabel->text(), QStringLiteral("Patchbay Notes :"));
        QCOMPARE(e.CientNameLabel->palette().color(QPalette::WindowText), QColor(255, 255, 255));
        QCOMPARE(e.LabelCurrentBay->palette().color(QPalette::WindowText), QColor(205, 205, 205));
        QCOMPARE(e.TextClientName->palette().color(QPalette::Base), QColor(240, 240, 240));
        QCOMPARE(e.TextPatchbayNotes->palette().color(QPalette::Base), QColor(240, 240, 240));
        QVERIFY(!e.CanvasPatchbay->Backdrop().isNull());
    }

    void everyEventOfTheAreaIsBound()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        for (ListboxModule::ListboxMergable *strip : {e.GridList, e.GridList2}) {
            // Each handler is a callable that tests as true only when the editor has bound it.
            const auto &h = strip->handlers;
            QVERIFY(h.CellClick && h.DoubleClick && h.CellBackgroundPaint && h.KeyDown && h.CellKeyDown);
            QVERIFY(h.CellLostFocus && h.ConstructContextualMenu && h.ContextualMenuAction && h.Open);
            QVERIFY(h.MouseDown && h.DragRow && h.DragOver && h.DropObject);
            // Events the editor leaves to the strip.
            QVERIFY(!h.CellTextPaint && !h.Change && !h.MouseUp);
        }
        for (PlainList *jacks : {e.GridListPatchPoints, e.GridListPatchPoints2}) {
            QVERIFY(jacks->handlers.Open && jacks->handlers.CellBackgroundPaint && jacks->handlers.CellTextPaint);
            QVERIFY(!jacks->handlers.CellClick);
        }
        for (ListboxModule::MergedLBEF *field : {e.MergedLBEF1, e.MergedLBEF2}) {
            QVERIFY(field->handlers.KeyDown);
            QVERIFY(!field->handlers.TextChange && !field->handlers.LostFocus);
        }
        QVERIFY(e.CanvasPatchbay->handlers.ConstructContextualMenu && e.CanvasPatchbay->handlers.ContextualMenuAction);
        QVERIFY(!e.CanvasPatchbay->handlers.MouseDown);
    }

    // One binder serves both strips: what a strip raises acts on that strip.
    void eachStripsHandlersActOnThatStrip()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        // Strip 2 goes first, so strip 1's click must overwrite what strip 2 set.
        for (int number : {2, 1}) {
            // A click at column `number + 2`: column 4 on strip 2, then column 3 on strip 1, each
            // read back as the current column.
            e.side(number).strip().handlers.CellClick(1, number + 2, 0, 0);
            QCOMPARE(e.GridSelected, number);
            QCOMPARE(e.mCurrentColumn, number + 2);
        }
    }

    // Once open the strips take a label drag of this editor; any other text
    // they refuse.
    void theLabelStripsTakeLabelDragsOnceOpen()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        // Reordering is on from construction, but label drags are refused until `open()`.
        QVERIFY(e.GridList->EnableDragReorder());
        ListDragItem item;
        item.text = QStringLiteral("L");
        item.privateFormat = DragDropCommands::labelDragFormat();
        item.privateData = DragDropCommands::labelDragIdentity();
        // The drag data of a label item, carrying the editor's private format and identity; the
        // unique pointer owns it.
        const std::unique_ptr<QMimeData> label(e.GridList->dragMimeData(item));
        QMimeData text;
        text.setText(QStringLiteral("L"));
        const auto offer = [&](ListboxModule::ListboxMergable *strip, const QMimeData &mime) {
            // A drag enter sent to the strip's viewport; acceptance of this event is the answer.
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(strip->viewport(), &enter);
            return enter.isAccepted();
        };
        // Before `open()` even a label drag of this editor is refused.
        QVERIFY(!offer(e.GridList, *label));
        e.open();
        QVERIFY(offer(e.GridList, *label));
        QVERIFY(offer(e.GridList2, *label));
        // Plain text without the label format is refused.
        QVERIFY(!offer(e.GridList, text));
    }

    void aTypedCommaIsRefusedWithItsMessage_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("client name") << "TextClientName";
        QTest::newRow("notes") << "TextPatchbayNotes";
    }

    void aTypedCommaIsRefusedWithItsMessage()
    {
        QFETCH(QString, field);

        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        MessageBoxScript boxes;
        auto *w = e.findChild<QWidget *>(field);
        // Three keys are typed; only the comma is dropped, with one message.
        QTest::keyClicks(w, "a,b");
        const QString text = field == "TextClientName" ? e.TextClientName->text()
                                                       : e.TextPatchbayNotes->toPlainText();
        QCOMPARE(text, QStringLiteral("ab"));
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Comma is not allowed")});
    }

    void pastedCommasAreTakenOut()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        MessageBoxScript boxes;
        // Text inserted directly, not typed, is filtered too: the comma goes and the space after
        // it stays.
        e.TextClientName->insert(QStringLiteral("Studio, A"));
        QCOMPARE(e.TextClientName->text(), QStringLiteral("Studio A"));
        e.TextPatchbayNotes->insertPlainText(QStringLiteral("one,two,\nthree"));
        QCOMPARE(e.TextPatchbayNotes->toPlainText(), QStringLiteral("onetwo\nthree"));
        // One message for each insert that held commas, however many commas it had.
        QCOMPARE(boxes.texts().size(), 2);
        QCOMPARE(boxes.texts().at(1), QStringLiteral("Comma is not allowed"));

        // The client name is one line; the notes keep theirs.
        e.TextClientName->clear();
        // Each line break, "\r\n" counting as one, becomes a single space.
        e.TextClientName->insert(QStringLiteral("Room\r\nB\nC"));
        QCOMPARE(e.TextClientName->text(), QStringLiteral("Room B C"));
        // No new message: line breaks are not refused, only replaced.
        QCOMPARE(boxes.texts().size(), 2);
    }

    void theClientNameGoesToTheProjectCellWhenTheFieldLosesFocus()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        e.CurrentValueRows = 100; // another patchbay shown: the name stays project-wide
        e.TextClientName->setText(QStringLiteral("Big Room"));
        // A stale value in the project cell, with the file then marked clean.
        e.document().setCell(9, 6, QStringLiteral("stale"));
        e.document().markClean();
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(e.TextClientName, &out);
        QCOMPARE(e.valueGrid().Cell(9, 6), QStringLiteral("Big Room"));
        QCOMPARE(e.valueGrid().Cell(109, 6), QString());
        // Focus-out writes the cell yet leaves the file clean.
        QVERIFY(!e.FileIsDirty());
    }

    // Typing stores both fields at once, each field's typing one undo step:
    // the client name into the project's cell whatever patchbay is shown,
    // the notes into the shown patchbay's settings row.
    void typingStoresBothFieldsAtEveryChange()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        // Settings rows are 50 apart: patchbay 5's is row 9 + 4 × 50 = 209.
        showPatchbay(e, 5);
        QTest::keyClicks(e.TextClientName, "Big Room");
        QTest::keyClicks(e.TextPatchbayNotes, "one");
        QTest::keyClick(e.TextPatchbayNotes, Qt::Key_Return);
        QTest::keyClicks(e.TextPatchbayNotes, "two");
        QCOMPARE(e.valueGrid().Cell(9, 6), QStringLiteral("Big Room"));
        QCOMPARE(e.valueGrid().Cell(209, 6), QString());
        // A Return in the notes is stored in the cell as U+2028.
        QCOMPARE(e.valueGrid().Cell(209, 8), QStringLiteral("one\u2028two"));
        QCOMPARE(e.valueGrid().Cell(9, 8), QString());
        QVERIFY(e.FileIsDirty());
        // Two undo levels: one for each field's typing, not one per key.
        QCOMPARE(e.document().history().UndoCurrentLevel(), 2);
        QVERIFY(e.ToolbuttonUndo->isEnabled());

        // A deletion is a change too.
        QTest::keyClick(e.TextClientName, Qt::Key_Backspace);
        QCOMPARE(e.valueGrid().Cell(9, 6), QStringLiteral("Big Roo"));
    }

    // A Paste and an Import Label show the patchbay again from the value
    // grid without storing the fields first: what was typed is there.
    void typedFieldsSurviveAPasteAndAnImport()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        QTest::keyClicks(e.TextClientName, "Big Room");
        QTest::keyClicks(e.TextPatchbayNotes, "Drums left");

        // The paste shows the patchbay again from the grid, yet the typed texts are not lost.
        pasteFirstCellBeside(e);
        QCOMPARE(e.TextClientName->text(), QStringLiteral("Big Room"));
        QCOMPARE(e.TextPatchbayNotes->toPlainText(), QStringLiteral("Drums left"));

        // An import onto the patchbay chosen in the pop-up shows the
        // patchbay on screen again.
        e.TextPatchbayNotes->moveCursor(QTextCursor::End);
        QTest::keyClicks(e.TextPatchbayNotes, " and right");
        // Index 2 picks patchbay 3 in the pop-up, while patchbay 1 stays shown, as `CurrentBay`
        // proves after the import.
        e.PatchbayInventoryCombo->setListIndex(2);
        e.setImportGrid(ValueGrid());
        e.ImportCopyLabel(0, 2);
        QCOMPARE(e.CurrentBay, 1);
        QCOMPARE(e.TextClientName->text(), QStringLiteral("Big Room"));
        QCOMPARE(e.TextPatchbayNotes->toPlainText(), QStringLiteral("Drums left and right"));
    }

    // Typing in a field is an undo step of its own: Undo takes the fields'
    // typing back one step at a time, newest first, and the label step
    // between them leaves the fields as they are; Redo brings back the step
    // last undone.
    void undoAndRedoTakeTheTypedFieldsAlong()
    {
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        QTest::keyClicks(e.TextPatchbayNotes, "before");
        pasteFirstCellBeside(e);
        e.TextPatchbayNotes->moveCursor(QTextCursor::End);
        QTest::keyClicks(e.TextPatchbayNotes, " after");
        QTest::keyClicks(e.TextClientName, "Big Room");
        // The levels are the notes "before", the paste, the notes " after" and the client name.
        QCOMPARE(e.document().history().UndoCurrentLevel(), 4);

        // The newest step goes first: the client name is cleared and the notes are untouched.
        e.UndoRecallFromTempfile();
        QCOMPARE(e.TextPatchbayNotes->toPlainText(), QStringLiteral("before after"));
        QCOMPARE(e.TextClientName->text(), QString());
        e.UndoRecallFromTempfile();
        QCOMPARE(e.TextPatchbayNotes->toPlainText(), QStringLiteral("before"));
        e.UndoRecallFromTempfile(); // the paste
        QCOMPARE(e.TextPatchbayNotes->toPlainText(), QStringLiteral("before"));
        // After the paste is undone, patchbay 1's notes cell still holds the typed text.
        QCOMPARE(e.valueGrid().Cell(9, 8), QStringLiteral("before"));
        // Redo brings back the paste; the notes stay as they are.
        e.RedoRecallFromTempfile();
        QCOMPARE(e.TextPatchbayNotes->toPlainText(), QStringLiteral("before"));
        // The first undo takes back the paste again and the second takes back the typing of
        // "before".
        e.UndoRecallFromTempfile();
        e.UndoRecallFromTempfile();
        QCOMPARE(e.TextPatchbayNotes->toPlainText(), QString());
        e.RedoRecallFromTempfile();
        QCOMPARE(e.TextPatchbayNotes->toPlainText(), QStringLiteral("before"));
    }

    // Every way text reaches a field past its keys meets the comma rule.
    void commasPastedOrDroppedAreTakenOut_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("drop");
        QTest::newRow("client name, context menu paste") << "TextClientName" << false;
        QTest::newRow("client name, drop") << "TextClientName" << true;
        QTest::newRow("notes, context menu paste") << "TextPatchbayNotes" << false;
        QTest::newRow("notes, drop") << "TextPatchbayNotes" << true;
    }

    void commasPastedOrDroppedAreTakenOut()
    {
        QFETCH(QString, field);
        QFETCH(bool, drop);
        RecordingEditorHost host;
        ContainerControl1 e(host);
        e.open();
        // The window is shown and exposed so the drag events and the context menu act on a mapped
        // widget.
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        MessageBoxScript boxes;
        const QString text = QStringLiteral("Kick, Snare\nHat");
        const bool notes = field == QLatin1String("TextPatchbayNotes");
        // A plain-text edit takes drops on its viewport; a line edit takes them on itself.
        QWidget *target = notes ? e.TextPatchbayNotes->viewport() : static_cast<QWidget *>(e.TextClientName);
        if (drop) {
            QMimeData data;
            data.setText(text);
            const QPoint at(5, 5);
            // Enter, move and drop in the order a real drag sends them; the enter must be
            // accepted, or the drop would not be delivered.
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            QVERIFY(enter.isAccepted());
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &move);
            QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &dropped);
        } else {
            QApplication::clipboard()->setText(text);
            std::unique_ptr<QMenu> menu(notes ? e.TextPatchbayNotes->createStandardContextMenu()
                                              : e.TextClientName->createStandardContextMenu());
            QAction *paste = nullptr;
            // Looks for the standard menu's Paste entry by its text, mnemonic included; if several
            // match, the last one is used.
            for (QAction *item : menu->actions())
                if (item->text().startsWith(QLatin1String("&Paste")))
                    paste = item;
            QVERIFY(paste && paste->isEnabled());
            paste->trigger();
        }
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Comma is not allowed")});
        if (notes) {
            // The notes keep their line break and store it in the cell as U+2028; only the comma
            // is removed.
            QCOMPARE(e.TextPatchbayNotes->toPlainText(), QStringLiteral("Kick Snare\nHat"));
            QCOMPARE(e.valueGrid().Cell(9, 8), QStringLiteral("Kick Snare\u2028Hat"));
        } else {
            // In the one-line client name the line break becomes a space.
            QCOMPARE(e.TextClientName->text(), QStringLiteral("Kick Snare Hat"));
            QCOMPARE(e.valueGrid().Cell(9, 6), QStringLiteral("Kick Snare Hat"));
        }
    }
};

// `QTEST_MAIN` creates the application and runs each private slot; the moc include is needed
// because the `Q_OBJECT` class is defined in this file.
QTEST_MAIN(TestPatchbayAreaControls)
#include "tst_PatchbayAreaControls.moc"
