// Pastes and drops into the program's text fields from every road, and from
// a clipboard or selection with nothing on it, as after a fresh login or once
// the program that copied has ended. The Qt here crashed on such a paste.
//
// It runs twice: offscreen, and under an X server of its own
// (tests/support/run-under-xvfb), where the middle button pastes the X11
// selection, which the offscreen platform does not have.

#include "app/App.h"
#include "app/ContainerControlHelp.h"
#include "app/HelpWindow.h"
#include "app/MainEditingWindow.h"
#include "bays/UserPatchbays.h"
#include "core/DataFolder.h"
#include "editor/form/ContainerControl1.h"
#include "editor/widgets/Canvas.h"
#include "editor/widgets/PlainList.h"
#include "listcontrol/ListboxMergable.h"
#include "listcontrol/MergedLBEF.h"
#include "platform/TextEdit.h"
#include "print/PrintPreviewWindow.h"
#include "project/PatchbayTypes.h"
#include "support/ScopedDataFolder.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>

class TestTextFieldPaste : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<ScopedDataFolder> m_data;

    static constexpr int LabelColumn = 12;

    static ContainerControl1 *editor() { return MainEditingWindow::existing()->ContainerControl11; }

    static bool underX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

    // Nothing on the clipboard, nor on the selection where there is one.
    // Under X nobody owns them, as after a fresh login; offscreen, where
    // a cleared clipboard has no data at all, it holds data with no formats,
    // which is what an unowned X clipboard gives.
    static void leaveNothingOnTheClipboards()
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        for (const QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
            if (mode == QClipboard::Selection && !clipboard->supportsSelection())
                continue;
            if (underX())
                clipboard->clear(mode);
            else
                clipboard->setMimeData(new QMimeData, mode);
        }
    }

    // An edit of the upper strip's LabelColumn, a merged label's or a plain
    // one's, with `typed` typed into it: the edit, or null.
    static TextEdit *openLabelEdit(bool merged, const char *typed)
    {
        ContainerControl1 *e = editor();
        e->commitOpenEdits();
        const StripSide upper = e->side(1);
        for (int column = LabelColumn; column <= LabelColumn + 1; ++column) {
            upper.writeText(0, column, QString());
            upper.writeSpan(0, column, QString());
        }
        if (merged)
            upper.writeSpan(0, LabelColumn, QStringLiteral("1"));
        e->GridSelected = 1;
        e->chooseCurrentCell(0, LabelColumn);
        e->EditCurrentCell(0, LabelColumn);
        TextEdit *edit = e->GridList->ActiveCell();
        if (!edit || !edit->Visible()
            || bool(qobject_cast<ListboxModule::MergedLBEF *>(edit->widget())) != merged)
            return nullptr;
        QTest::keyClicks(edit->widget(), typed);
        return edit;
    }

    // Every field the user can type or paste into, as the rows name them.
    static QStringList fieldNames()
    {
        // The debug panel's state fields are all alike: its recent row stands
        // for them. The Import Label dialog has none, only pop-ups.
        return {"client name", "notes", "label height", "label width", "patch points", "group spacing",
                "plain label", "merged label", "debug prompt", "debug recent row", "top offset", "bottom offset",
                "user type cell", "licence"};
    }

    // What a row types into its field to show that the field takes typing:
    // the number fields take digits alone, the licence nothing.
    static QString typedInto(const QString &name)
    {
        if (name == QLatin1String("licence"))
            return QString();
        if (name.endsWith(QLatin1String("offset")) || name.startsWith(QLatin1String("label "))
            || name == QLatin1String("patch points") || name == QLatin1String("group spacing"))
            return QStringLiteral("7");
        return QStringLiteral("abc");
    }

    // The field a row names, shown, emptied and given the focus; a label's
    // edit opened with the row's text typed into it.
    static QWidget *field(const QString &name)
    {
        ContainerControl1 *e = editor();
        if (name == QLatin1String("licence")) {
            e->Help();
            HelpWindow *help = HelpWindow::existing();
            return help ? help->ContainerControlHelp1->TextEULA : nullptr;
        }
        if (name.endsWith(QLatin1String(" label"))) {
            TextEdit *edit = openLabelEdit(name == QLatin1String("merged label"), qPrintable(typedInto(name)));
            return edit ? edit->widget() : nullptr;
        }
        QWidget *target = nullptr;
        if (name == QLatin1String("client name")) {
            target = e->TextClientName;
        } else if (name == QLatin1String("notes")) {
            target = e->TextPatchbayNotes;
        } else if (name == QLatin1String("debug prompt")) {
            e->showDebugPrompt();
            target = e->DebugPrompt;
        } else if (name == QLatin1String("debug recent row")) {
            if (!e->debugPanelShown())
                e->toggleDebugPanel();
            target = e->TextRecentRow;
        } else if (name.endsWith(QLatin1String("offset"))) {
            PrintPreviewWindow &preview = PrintPreviewWindow::showFor(*e);
            target = name.startsWith(QLatin1String("top")) ? preview.TextPrintingTweakTop
                                                            : preview.TextPrintingTweakBottom;
        } else if (name == QLatin1String("user type cell")) {
            UserPatchbays &bays = MainEditingWindow::existing()->editorHost().userBaysDialog();
            bays.types().setRows({{"Studio", "8", "7", "48", ""}});
            bays.showModal();
            bays.EditCurrentCell(0, PatchbayTypes::Name);
            target = bays.GridlistUserBays->ActiveCell()->widget();
        } else {
            e->ensureSpacingDropdown();
            e->CanvasSpacingDropdown->show();
            const QStringList names{"label height", "label width", "patch points", "group spacing"};
            const QList<QLineEdit *> fields{e->TextFieldHeight, e->TextFieldWidth, e->TextFieldPoints,
                                            e->TextFieldGaps};
            target = fields.value(names.indexOf(name));
        }
        QMetaObject::invokeMethod(target, "clear");
        target->setFocus();
        QTest::keyClicks(target, qPrintable(typedInto(name)));
        return target;
    }

    // Where the mouse and a drop land on a field: a text area's viewport,
    // a line edit itself.
    static QWidget *surface(QWidget *field)
    {
        auto *area = qobject_cast<QAbstractScrollArea *>(field);
        return area ? area->viewport() : field;
    }

    static QString textOf(const QWidget *w)
    {
        if (auto *line = qobject_cast<const QLineEdit *>(w))
            return line->text();
        return w->property("plainText").toString();
    }

    // A drop of `dragged` onto the middle of the field, as a drag that
    // enters, moves and is let go.
    static void drop(QWidget *target, const QMimeData &dragged)
    {
        QWidget *on = surface(target);
        const QPoint at = on->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(on, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(on, &move);
        QDropEvent dropped(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(on, &dropped);
    }

    // The paste keys a row may press.
    static QKeySequence pasteKey(const QString &road) { return QKeySequence(road, QKeySequence::PortableText); }
    static bool isKeyRoad(const QString &road) { return road.contains(QLatin1Char('+')); }

    // A road by which text comes into a field from outside: a paste key,
    // the field's paste() (what its context menu's Paste runs), the middle
    // button (the X11 selection) or a drop of `dragged`.
    static void bringIn(QWidget *target, const QString &road, const QMimeData &dragged)
    {
        if (isKeyRoad(road)) {
            const QKeyCombination key = pasteKey(road)[0];
            QTest::keyClick(target, key.key(), key.keyboardModifiers());
        } else if (road == QLatin1String("paste()")) {
            QMetaObject::invokeMethod(target, "paste");
        } else if (road == QLatin1String("middle click")) {
            QTest::mouseClick(surface(target), Qt::MiddleButton, {}, surface(target)->rect().center());
        } else if (road == QLatin1String("drop")) {
            drop(target, dragged);
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown road ") + road));
        }
    }

private slots:
    void initTestCase()
    {
        m_data = std::make_unique<ScopedDataFolder>();
        QVERIFY(DataFolder::ensure().ok());
        // No menu is attached: its keys (Ctrl+V) reach the fields themselves,
        // as they do when no window of the program is active.
        MainEditingWindow *w = MainEditingWindow::instance();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }

    // Each row leaves the program as it found it: no edit open, no panel,
    // dialog or window of a row showing.
    void cleanup()
    {
        ContainerControl1 *e = editor();
        e->commitOpenEdits();
        if (e->CanvasSpacingDropdown)
            e->hideSpacingDropdown();
        if (e->debugPanelShown())
            e->toggleDebugPanel();
        e->DebugPrompt->hide();
        e->LabelDebugPrompt->hide();
        if (PrintPreviewWindow *preview = PrintPreviewWindow::existing())
            preview->close();
        if (UserPatchbays *bays = MainEditingWindow::existing()->editorHost().existingUserBaysDialog())
            bays->ButtonCancel_Action();
        if (HelpWindow *help = HelpWindow::existing())
            help->close();
        e->document().markClean();
    }

    // Every field of the program, from every road, with nothing on the
    // clipboard or the selection: the program goes on, and nothing comes
    // in. Qt's text control crashed on such a paste; the line edits read
    // the clipboard's text alone. A label's edit hands its paste keys to
    // the editor's Paste, and the licence takes no typing at all.
    void nothingToPasteBringsNothingIn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("road");
        for (const QString &name : fieldNames()) {
            for (const char *road : {"Ctrl+V", "Shift+Ins", "Ctrl+Shift+Ins", "paste()", "middle click", "drop"})
                QTest::addRow("%s, %s", qPrintable(name), road) << name << QString::fromLatin1(road);
        }
    }

    void nothingToPasteBringsNothingIn()
    {
        QFETCH(QString, name);
        QFETCH(QString, road);
        QWidget *target = field(name);
        QVERIFY(target);
        QVERIFY(target->isVisible());
        const QString before = textOf(target);
        QVERIFY(name == QLatin1String("licence") ? !before.isEmpty() : before == typedInto(name));
        // A label's paste keys are the editor's Paste, heard here.
        const bool label = name.endsWith(QLatin1String(" label"));
        QStringList heard;
        const auto hear = [&heard](QKeySequence::StandardKey command) {
            heard << QString::number(int(command));
            return true;
        };
        ListboxModule::ListboxMergable *strip = editor()->GridList;
        auto *mergedEdit = qobject_cast<ListboxModule::MergedLBEF *>(target);
        const auto stripHandler = strip->handlers.CellClipboardKey;
        if (mergedEdit)
            mergedEdit->handlers.ClipboardKey = hear;
        else if (label)
            strip->handlers.CellClipboardKey = [hear](int, int, QKeySequence::StandardKey command) {
                return hear(command);
            };
        const auto unhook = qScopeGuard([=] {
            if (mergedEdit)
                mergedEdit->handlers.ClipboardKey = nullptr;
            strip->handlers.CellClipboardKey = stripHandler;
        });
        leaveNothingOnTheClipboards();

        bringIn(target, road, QMimeData());
        QCOMPARE(textOf(target), before);
        if (label) {
            const bool isPaste = isKeyRoad(road)
                && QKeySequence::keyBindings(QKeySequence::Paste).contains(pasteKey(road));
            QCOMPARE(heard, isPaste ? QStringList{QString::number(int(QKeySequence::Paste))} : QStringList());
            QVERIFY(editor()->GridList->ActiveCell()->Visible());
        }

        // Typing changes nothing in the licence text either.
        if (name == QLatin1String("licence")) {
            QTest::keyClicks(target, "abc");
            QCOMPARE(textOf(target), before);
        }
    }

    // The notes take another program's text, as plain text, from the
    // clipboard and from a drop.
    void notesTakeAnotherProgramsText_data()
    {
        QTest::addColumn<QString>("road");
        for (const char *road : {"Ctrl+V", "Shift+Insert", "paste()", "drop"})
            QTest::newRow(road) << QString::fromLatin1(road);
    }

    void notesTakeAnotherProgramsText()
    {
        QFETCH(QString, road);
        QWidget *notes = field(QStringLiteral("notes"));
        QVERIFY(notes);
        auto *offered = new QMimeData;
        offered->setHtml(QStringLiteral("<b>Drums</b>"));
        offered->setText(QStringLiteral("Drums"));
        QMimeData dragged;
        dragged.setHtml(offered->html());
        dragged.setText(offered->text());
        QGuiApplication::clipboard()->setMimeData(offered);

        bringIn(notes, road, dragged);
        QCOMPARE(textOf(notes), QStringLiteral("abcDrums"));
    }

    // Under X, with text on the selection: a middle click into a label's
    // edit, plain or merged, brings none in (the labels take no text from
    // other programs); the notes and the client name, ordinary fields,
    // take it.
    void middleClickPastesTheSelection_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain label") << "plain label" << "ab";
        QTest::newRow("merged label") << "merged label" << "ab";
        QTest::newRow("notes") << "notes" << "abselected";
        QTest::newRow("client name") << "client name" << "abselected";
    }

    void middleClickPastesTheSelection()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        if (!QGuiApplication::clipboard()->supportsSelection())
            QSKIP("This platform has no selection; the test's run under X covers it.");

        QWidget *target = nullptr;
        QPoint at;
        if (name.endsWith(QLatin1String("label"))) {
            TextEdit *edit = openLabelEdit(name == QLatin1String("merged label"), "ab");
            QVERIFY(edit);
            target = edit->widget();
            if (auto *area = qobject_cast<QAbstractScrollArea *>(target))
                target = area->viewport();
            at = target->rect().center();
        } else if (name == QLatin1String("notes")) {
            QPlainTextEdit *notes = editor()->TextPatchbayNotes;
            notes->clear();
            QTest::keyClicks(notes, "ab");
            target = notes->viewport();
            at = target->rect().bottomRight() - QPoint(4, 4); // after the text
        } else {
            QLineEdit *clientName = editor()->TextClientName;
            clientName->clear();
            QTest::keyClicks(clientName, "ab");
            target = clientName;
            at = QPoint(target->width() - 4, target->height() / 2); // after the text
        }
        // Put there after the typing, which may have taken the selection.
        QGuiApplication::clipboard()->setText(QStringLiteral("selected"), QClipboard::Selection);

        QTest::mouseClick(target, Qt::MiddleButton, {}, at);
        TextEdit *edit = editor()->GridList->ActiveCell();
        const QString text = name.endsWith(QLatin1String("label")) ? edit->Text()
            : name == QLatin1String("notes")                       ? editor()->TextPatchbayNotes->toPlainText()
                                                                   : editor()->TextClientName->text();
        QCOMPARE(text, expected);
        if (name.endsWith(QLatin1String("label")))
            QVERIFY(edit->Visible());
    }
};

int main(int argc, char **argv)
{
    App app(argc, argv);
    TestTextFieldPaste test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_TextFieldPaste.moc"
