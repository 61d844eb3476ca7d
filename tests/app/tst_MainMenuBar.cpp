#include "app/App.h"
#include "app/HelpWindow.h"
#include "app/MainEditingWindow.h"
#include "app/MainMenuBar.h"
#include "bays/UserPatchbays.h"
#include "core/DataFolder.h"
#include "editor/widgets/Canvas.h"
#include "editor/form/ContainerControl1.h"
#include "editor/widgets/PlainList.h"
#include "listcontrol/ListboxMergable.h"
#include "listcontrol/MergedLBEF.h"
#include "platform/PopupMenu.h"
#include "platform/TextEdit.h"
#include "print/PrintPreviewWindow.h"
#include "support/MessageBoxScript.h"
#include "support/ScopedDataFolder.h"

#include "app/ContainerControlHelp.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

// Writes down every editor operation the menu handlers ask for (a colour
// with the colour code standing at that moment) and every Escape, and runs
// the operation itself only when asked to.
class RecordingApp : public App {
public:
    using App::App;
    QStringList operations;
    bool passThrough = false;

    void forwardToEditor(EditorOperation operation) override
    {
        static const std::pair<EditorOperation, const char *> names[] = {
            {&ContainerControl1::NewFile, "NewFile"},
            {&ContainerControl1::OpeningFiles, "OpeningFiles"},
            {&ContainerControl1::SavingFiles, "SavingFiles"},
            {&ContainerControl1::SavingAsFiles, "SavingAsFiles"},
            {&ContainerControl1::PrintPreview, "PrintPreview"},
            {&ContainerControl1::ExitProgram, "ExitProgram"},
            {&ContainerControl1::Copy, "Copy"},
            {&ContainerControl1::Paste, "Paste"},
            {&ContainerControl1::CenterMerge, "CenterMerge"},
            {&ContainerControl1::Draw, "Draw"},
            {&ContainerControl1::RedoRecallFromTempfile, "RedoRecallFromTempfile"},
            {&ContainerControl1::UndoRecallFromTempfile, "UndoRecallFromTempfile"},
            {&ContainerControl1::Bold, "Bold"},
            {&ContainerControl1::Insert, "Insert"},
            {&ContainerControl1::Help, "Help"},
        };
        QString name = QStringLiteral("unknown");
        if (operation == &ContainerControl1::ColorSelect)
            name = QStringLiteral("ColorSelect %1").arg(MainEditingWindow::instance()->ContainerControl11->ColorClick);
        for (const auto &[known, text] : names) {
            if (operation == known)
                name = QLatin1String(text);
        }
        operations << name;
        if (passThrough)
            App::forwardToEditor(operation);
    }

    bool Escape_Action() override
    {
        operations << QStringLiteral("Escape");
        return App::Escape_Action();
    }
};

class TestMainMenuBar : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<ScopedDataFolder> m_data;

    static RecordingApp &app() { return *static_cast<RecordingApp *>(App::instance()); }
    static MainEditingWindow *window() { return MainEditingWindow::existing(); }
    static ContainerControl1 *editor() { return window()->ContainerControl11; }
    static MainMenuBar *bar() { return MainMenuBar::existing(); }

    static bool activate(QWidget *w)
    {
        w->show();
        w->raise();
        w->activateWindow();
        return QTest::qWaitForWindowActive(w);
    }

    // The upper strip's column the clipboard tests type into.
    static constexpr int LabelColumn = 12;

    // A left click on a label of the upper strip: it becomes the current
    // cell and the start of a range.
    static void clickLabel(int column)
    {
        ListboxModule::ListboxMergable *strip = editor()->GridList;
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, {},
                          strip->viewport()->mapFrom(strip, strip->cellRect(0, column).center()));
    }

    // "Kick", two jacks before LabelColumn, copied with the editor's Copy,
    // then "Tom" typed into an edit of LabelColumn (a merged label's or a
    // plain one's) and left open: the edit, or null.
    static TextEdit *openLabelEdit(bool merged)
    {
        ContainerControl1 *e = editor();
        const StripSide upper = e->side(1);
        app().passThrough = true;
        e->commitOpenEdits();
        for (int column = LabelColumn - 2; column <= LabelColumn + 2; ++column) {
            upper.writeText(0, column, QString());
            upper.writeSpan(0, column, QString());
        }
        upper.writeText(0, LabelColumn - 2, QStringLiteral("Kick"));
        if (merged)
            upper.writeSpan(0, LabelColumn, QStringLiteral("1"));
        clickLabel(LabelColumn - 2);
        e->Copy();
        clickLabel(LabelColumn);
        e->EditCurrentCell(0, LabelColumn);
        TextEdit *edit = e->GridList->ActiveCell();
        if (!edit || !edit->Visible()
            || bool(qobject_cast<ListboxModule::MergedLBEF *>(edit->widget())) != merged)
            return nullptr;
        QTest::keyClicks(edit->widget(), "Tom");
        app().operations.clear();
        return edit;
    }

    // No window of the program is active, as when no window manager runs
    // after a dialog has closed: the keys still reach the main window.
    static bool leaveNoWindowActive()
    {
        {
            QWidget other;
            if (!activate(&other))
                return false;
        }
        return !QApplication::activeWindow();
    }

private slots:
    void initTestCase()
    {
        m_data = std::make_unique<ScopedDataFolder>();
        QVERIFY(DataFolder::ensure().ok());
        MainEditingWindow *w = MainEditingWindow::instance();
        app().attachMenuBar(*w);
        QVERIFY(activate(w));
    }

    void init()
    {
        app().operations.clear();
        app().passThrough = false;
        if (HelpWindow *help = HelpWindow::existing())
            delete help;
        QVERIFY(activate(window()));
    }

    void cleanupTestCase()
    {
        delete HelpWindow::existing();
        delete MainEditingWindow::existing();
        m_data.reset();
    }

    void menusHoldTheirItemsInOrder()
    {
        QCOMPARE(window()->menuWidget(), bar());
        QStringList shown;
        for (QAction *menuItem : bar()->actions()) {
            QStringList items;
            for (QAction *item : menuItem->menu()->actions())
                items << (item->isSeparator() ? QStringLiteral("-") : item->text());
            shown << menuItem->text() + ": " + items.join(", ");
        }
        QCOMPARE(shown, QStringList({
                            "&File: New Label Project, Open, Save, Save As, Print, Exit",
                            "&Edit: Copy, Paste, Merge, Draw, Redo, Undo, Bold, -, Insert",
                            "Color: White, Yellow, Orange, Green, Blue, Purple, Red",
                            "About: Help, Debug",
                        }));
        QCOMPARE(bar()->ColorSelect->objectName(), QStringLiteral("ColorSelect"));
    }

    // Each item reaches its editor operation from its menu and with its key,
    // here pressed in a text field, whose own use of the key gives way.
    void itemsReachTheirOperations_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<QString>("operation");
        QTest::newRow("New") << "NewMenu" << "Ctrl+N" << "NewFile";
        QTest::newRow("Open") << "OpenMenu" << "Ctrl+O" << "OpeningFiles";
        QTest::newRow("Save") << "SaveMenu" << "Ctrl+S" << "SavingFiles";
        QTest::newRow("Save As") << "SaveAsMenu" << "" << "SavingAsFiles";
        QTest::newRow("Print") << "PrintMenu" << "Ctrl+P" << "PrintPreview";
        QTest::newRow("Exit") << "FileExit" << "Ctrl+Q" << "ExitProgram";
        QTest::newRow("Copy") << "Copy" << "Ctrl+C" << "Copy";
        QTest::newRow("Paste") << "Paste" << "Ctrl+V" << "Paste";
        QTest::newRow("Merge") << "Merge" << "Ctrl+F" << "CenterMerge";
        QTest::newRow("Draw") << "Draw" << "Ctrl+D" << "Draw";
        QTest::newRow("Redo") << "Redo" << "Ctrl+Y" << "RedoRecallFromTempfile";
        QTest::newRow("Undo") << "Undo" << "Ctrl+Z" << "UndoRecallFromTempfile";
        QTest::newRow("Bold") << "Bold" << "Ctrl+B" << "Bold";
        QTest::newRow("Insert") << "Insert" << "Ctrl+I" << "Insert";
        QTest::newRow("White") << "WhiteColor" << "Ctrl+1" << "ColorSelect 0";
        QTest::newRow("Yellow") << "YellowColor" << "Ctrl+2" << "ColorSelect 1";
        QTest::newRow("Orange") << "OrangeColor" << "Ctrl+3" << "ColorSelect 2";
        QTest::newRow("Green") << "GreenColor" << "Ctrl+4" << "ColorSelect 3";
        QTest::newRow("Blue") << "BlueColor" << "Ctrl+5" << "ColorSelect 4";
        QTest::newRow("Purple") << "PurpleColor" << "Ctrl+6" << "ColorSelect 5";
        QTest::newRow("Red") << "RedColor" << "Ctrl+7" << "ColorSelect 6";
        QTest::newRow("Help") << "Help" << "Alt+H" << "Help";
    }
    void itemsReachTheirOperations()
    {
        QFETCH(QString, item);
        QFETCH(QString, shortcut);
        QFETCH(QString, operation);
        QAction *action = bar()->findChild<QAction *>(item);
        QVERIFY(action);
        QCOMPARE(action->shortcut(), QKeySequence(shortcut));
        QVERIFY(action->isEnabled());
        QVERIFY(action->isVisible());

        editor()->ColorClick = -1;
        action->trigger();
        QCOMPARE(app().operations, QStringList{operation});
        if (shortcut.isEmpty())
            return;

        app().operations.clear();
        editor()->ColorClick = -1;
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
        QLineEdit *field = editor()->TextClientName;
        field->setFocus();
        const QKeyCombination key = QKeySequence(shortcut)[0];
        QTest::keyClick(field, key.key(), key.keyboardModifiers());
        QCOMPARE(app().operations, QStringList{operation});
        QCOMPARE(field->text(), QString()); // the field's own paste did not run
    }

    // The keys work with the help window in front, in its text area too.
    void keysWorkFromTheHelpWindow()
    {
        app().passThrough = true;
        QTest::keyClick(editor()->TextClientName, Qt::Key_H, Qt::AltModifier);
        HelpWindow *help = HelpWindow::existing();
        QVERIFY(help);
        QVERIFY(QTest::qWaitForWindowActive(help));
        app().passThrough = false;

        PlainTextField *agreement = help->ContainerControlHelp1->TextEULA;
        const QString text = agreement->toPlainText();
        agreement->setFocus();
        QTest::keyClicks(agreement, "abc");
        QTest::keyClick(agreement, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(agreement, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(app().operations, QStringList({"Help", "UndoRecallFromTempfile", "SavingFiles"}));
        QCOMPARE(agreement->toPlainText(), text); // read-only: took no typing, and no undo of its own ran

        // Escape puts away dialogs only: the help window stays.
        QTest::keyClick(agreement, Qt::Key_Escape);
        QCOMPARE(app().operations.last(), QStringLiteral("Escape"));
        QVERIFY(help->isVisible());
    }

    // Ctrl+Z in the notes field is the editor's Undo: it takes back what was
    // typed in this visit to the field, leaves what was typed before, and
    // keeps the label edit made in between; Ctrl+Y brings the typing back.
    void undoKeyInTheNotesTakesBackTheTypingFirst()
    {
        ContainerControl1 *e = editor();
        QPlainTextEdit *notes = e->TextPatchbayNotes;
        app().passThrough = true;
        notes->setFocus();
        notes->moveCursor(QTextCursor::End);
        QTest::keyClicks(notes, "Patch A");
        const QString before = notes->toPlainText();
        notes->clearFocus();
        e->TempFileUndoMethod();
        e->side(1).writeText(0, 4, QStringLiteral("X1"));

        notes->setFocus();
        notes->moveCursor(QTextCursor::End);
        QTest::keyClicks(notes, " Drums");
        QTest::keyClick(notes, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(app().operations, QStringList{"UndoRecallFromTempfile"});
        QCOMPARE(notes->toPlainText(), before);
        QCOMPARE(e->GridList->Cell(0, 4), QStringLiteral("X1"));
        QTest::keyClick(notes, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(notes->toPlainText(), before + QStringLiteral(" Drums"));
        QCOMPARE(e->GridList->Cell(0, 4), QStringLiteral("X1"));
    }

    // Ctrl+Z in a label's open edit is the editor's Undo too: the edit ends
    // first and becomes a step of its own, the one the key takes back, so
    // the labels typed before it stay; Ctrl+Y brings the typed label back.
    void undoKeyInAnOpenLabelEditTakesBackThatLabel()
    {
        ContainerControl1 *e = editor();
        ListboxModule::ListboxMergable *strip = e->GridList;
        app().passThrough = true;
        const StripSide upper = e->side(1);
        for (const auto &[column, text] : {std::pair{0, "Kick"}, std::pair{1, "Snare"}}) {
            e->TempFileUndoMethod();
            upper.writeText(0, column, QString::fromLatin1(text));
        }
        e->GridSelected = 1;
        e->EditCurrentCell(0, 2);
        TextEdit *field = strip->ActiveCell();
        QVERIFY(field && field->Visible());
        QTest::keyClicks(field->widget(), "Tom");
        QTest::keyClick(field->widget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(app().operations, QStringList{"UndoRecallFromTempfile"});
        QVERIFY(!strip->ActiveCell() || !strip->ActiveCell()->Visible());
        const auto labels = [&] {
            return QStringList{upper.gridText(StripSide::Attribute::Text, 0, 0),
                               upper.gridText(StripSide::Attribute::Text, 0, 1), strip->Cell(0, 2)};
        };
        QCOMPARE(labels(), (QStringList{"Kick", "Snare", ""}));
        QTest::keyClick(strip, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(labels(), (QStringList{"Kick", "Snare", "Tom"}));
    }

    // A cell's in-place editor keeps Escape, which ends the edit; the other
    // menu keys still reach their commands from it.
    void inPlaceEditorKeepsOnlyEscape()
    {
        ListboxModule::ListboxMergable *strip = editor()->GridList;
        strip->EditCell(0, 0);
        TextEdit *field = strip->ActiveCell();
        QVERIFY(field && field->Visible());
        QPointer<QWidget> fieldWidget = field->widget();
        fieldWidget->setFocus();
        QTest::keyClick(fieldWidget, Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(app().operations, QStringList{"Bold"});
        QTest::keyClick(fieldWidget, Qt::Key_Escape);
        QCOMPARE(app().operations, QStringList{"Bold"});
        QVERIFY(!fieldWidget || !fieldWidget->isVisible());

        // Anywhere else Escape is the menu's.
        editor()->TextClientName->setFocus();
        QTest::keyClick(editor()->TextClientName, Qt::Key_Escape);
        QCOMPARE(app().operations, QStringList({"Bold", "Escape"}));
    }

    // The clipboard keys in a label's open edit are the editor's Copy and
    // Paste (the editor has no Cut: that key does nothing), with the main
    // window active or no window active at all (no window manager): the
    // Edit menu's keys reach the menu only while a window of the program is
    // active, the platform's other clipboard keys never. No key uses the
    // system clipboard, in a plain label's edit or a merged label's.
    void clipboardKeysInALabelEditAreTheEditorsCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<bool>("merged");
        QTest::addColumn<bool>("windowActive");
        const std::pair<QKeySequence::StandardKey, const char *> commands[] = {
            {QKeySequence::Copy, "Copy"}, {QKeySequence::Cut, "Cut"}, {QKeySequence::Paste, "Paste"}};
        for (const auto &[command, name] : commands) {
            for (const QKeySequence &key : QKeySequence::keyBindings(command)) {
                for (const bool merged : {false, true}) {
                    for (const bool active : {true, false}) {
                        QTest::addRow("%s, %s label, %s", qPrintable(key.toString()), merged ? "merged" : "plain",
                                      active ? "main window active" : "no window active")
                            << QString::fromLatin1(name) << key << merged << active;
                    }
                }
            }
        }
    }
    void clipboardKeysInALabelEditAreTheEditorsCommands()
    {
        QFETCH(QString, command);
        QFETCH(QKeySequence, key);
        QFETCH(bool, merged);
        QFETCH(bool, windowActive);
        ContainerControl1 *e = editor();
        auto clean = qScopeGuard([e] { e->document().markClean(); });
        TextEdit *edit = openLabelEdit(merged);
        QVERIFY(edit);
        edit->setSelStart(0);
        edit->setSelLength(3);
        QGuiApplication::clipboard()->setText(QStringLiteral("Elsewhere"));
        if (!windowActive)
            QVERIFY(leaveNoWindowActive());

        QTest::keyClick(edit->widget(), key[0].key(), key[0].keyboardModifiers());
        const bool menuKey = key == bar()->Copy->shortcut() || key == bar()->Paste->shortcut();
        QCOMPARE(app().operations, windowActive && menuKey ? QStringList{command} : QStringList());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Elsewhere"));
        const StripSide upper = e->side(1);
        const auto label = [&](int column) { return upper.gridText(StripSide::Attribute::Text, 0, column); };
        if (command == QLatin1String("Cut")) {
            QVERIFY(edit->Visible());
            QCOMPARE(edit->Text(), QStringLiteral("Tom"));
            QCOMPARE(label(LabelColumn), QString());
            e->commitOpenEdits();
            return;
        }
        // The edit ended, its label stored, before the command.
        QVERIFY(!edit->Visible());
        if (command == QLatin1String("Paste")) {
            QCOMPARE(label(LabelColumn), QStringLiteral("Kick"));
        } else {
            QCOMPARE(label(LabelColumn), QStringLiteral("Tom"));
            clickLabel(LabelColumn + 2);
            e->Paste();
            QCOMPARE(label(LabelColumn + 2), QStringLiteral("Tom"));
        }
    }

    // Ctrl+V in a merged label's edit with no window active reached Qt's own
    // paste, which reads the first format of the system clipboard's data
    // unchecked: with no program holding the clipboard there is none, and
    // the program crashed. It is the editor's Paste.
    void pasteKeyWithNothingOnTheSystemClipboard()
    {
        ContainerControl1 *e = editor();
        auto clean = qScopeGuard([e] { e->document().markClean(); });
        TextEdit *edit = openLabelEdit(true);
        QVERIFY(edit);
        QGuiApplication::clipboard()->setMimeData(new QMimeData);
        QVERIFY(leaveNoWindowActive());
        QTest::keyClick(edit->widget(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(!edit->Visible());
        QCOMPARE(e->side(1).gridText(StripSide::Attribute::Text, 0, LabelColumn), QStringLiteral("Kick"));
    }

    // Escape opens nothing: with no dialog shown it changes nothing.
    void escapeWithNothingOpenChangesNothing()
    {
        QList<QWidget *> shownBefore;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible())
                shownBefore << w;
        }
        QVERIFY(app().Escape_Action());
        QList<QWidget *> shownAfter;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible())
                shownAfter << w;
        }
        QCOMPARE(shownAfter, shownBefore);
        QVERIFY(!HelpWindow::existing());
        QVERIFY(!PrintPreviewWindow::existing());
    }

    // Print opens the preview over the editor; Escape closes it, the
    // command and the key in the preview alike, also with the debug panel
    // shown; the toolbar's button opens it as well.
    void escapeClosesThePrintPreview_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("debugPanel");
        QTest::newRow("print, command") << "print" << false;
        QTest::newRow("print, key") << "print key" << false;
        QTest::newRow("print, key, debug panel") << "print key" << true;
        QTest::newRow("toolbar, key") << "toolbar key" << false;
        QTest::newRow("debug button, key, debug panel") << "debug key" << true;
    }
    void escapeClosesThePrintPreview()
    {
        QFETCH(QString, road);
        QFETCH(bool, debugPanel);
        ContainerControl1 *e = editor();
        if (debugPanel)
            e->Debug();
        auto hidePanel = qScopeGuard([&] {
            if (debugPanel)
                e->Debug();
        });
        app().passThrough = true;
        if (road.startsWith(QLatin1String("print")))
            QTest::keyClick(e->TextClientName, Qt::Key_P, Qt::ControlModifier);
        else if (road.startsWith(QLatin1String("toolbar")))
            e->ToolButtonPrint_MouseDown(0, 0);
        else
            QTest::mouseClick(e->ButtonPrintPreviewtemp, Qt::LeftButton);
        QPointer<PrintPreviewWindow> preview = PrintPreviewWindow::existing();
        QVERIFY(preview);
        QVERIFY(preview->isVisible());
        QCOMPARE(preview->parentWidget(), e);

        if (road.endsWith(QLatin1String("key"))) {
            QVERIFY(activate(preview));
            QTest::keyClick(preview, Qt::Key_Escape);
        } else {
            QVERIFY(app().Escape_Action());
        }
        QVERIFY(!preview->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!preview);
    }

    // The user types dialog is hidden, never closed: its rows stay, and the
    // spacing panel's pop-up lists them again.
    void escapeHidesTheUserTypesDialogWithItsRows()
    {
        UserPatchbays *dialog = &window()->editorHost().userBaysDialog();
        PlainList *rows = dialog->GridlistUserBays;
        window()->editorHost().userBays().appendRow(QStringList{"Studio A", "8", "9", "48", "0"});
        const int count = rows->ListCount();
        dialog->showModal();

        QVERIFY(app().Escape_Action());
        QCOMPARE(window()->editorHost().existingUserBaysDialog(), dialog);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(rows->ListCount(), count);
        QCOMPARE(rows->Cell(count - 1, 0), QStringLiteral("Studio A"));
        editor()->ensureSpacingDropdown();
        PopupMenu *combo = editor()->UserBayCombo;
        QCOMPARE(combo->ListCount(), count);
        QCOMPARE(combo->itemText(count - 1), QStringLiteral("Studio A"));

        // The modal dialog's own Escape puts it away just the same.
        dialog->showModal();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(rows->ListCount(), count);
    }

    // Debug shows the prompt and its caption for good, without focusing or
    // clearing the field; a second Debug changes nothing.
    void debugShowsThePrompt()
    {
        ContainerControl1 *e = editor();
        QVERIFY(!e->DebugPrompt->isVisible());
        QSignalBlocker quiet(e->DebugPrompt);
        e->DebugPrompt->setText(QStringLiteral("x"));
        QLineEdit *field = e->TextClientName;
        field->setFocus();
        for (int time = 0; time < 2; ++time) {
            QTest::keyClick(field, Qt::Key_M, Qt::AltModifier);
            QVERIFY(e->DebugPrompt->isVisible());
            QVERIFY(e->LabelDebugPrompt->isVisible());
            QCOMPARE(e->LabelDebugPrompt->text(), QStringLiteral("Debug Code:"));
            QCOMPARE(e->DebugPrompt->text(), QStringLiteral("x"));
            QVERIFY(field->hasFocus());
            QVERIFY(!e->debugPanelShown());
        }
    }

    // File > Exit runs the editor's exit: a dirty document asks first, and
    // Cancel keeps the program running.
    void exitAsksAboutUnsavedChanges()
    {
        ContainerControl1 *e = editor();
        int quits = 0;
        window()->editorHost().replaceQuit([&] { ++quits; });
        e->document().markDirty();
        app().passThrough = true;
        MessageBoxScript script;
        script.queueAnswer(MessageBoxService::CancelCode);
        QTest::keyClick(e->TextClientName, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(script.texts(),
                 QStringList{"Your file has UNSAVED CHANGES.  Do you wish to save your file before continuing?"});
        QCOMPARE(quits, 0);
        QVERIFY(e->CancelClicked);
        e->document().markClean();
        e->CancelClicked = false;
        window()->editorHost().replaceQuit([] {});
    }
};

int main(int argc, char **argv)
{
    RecordingApp app(argc, argv);
    TestMainMenuBar test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_MainMenuBar.moc"
