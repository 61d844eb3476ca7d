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
#include "core/DataFolder.h"
#include "editor/form/ContainerControl1.h"
#include "listcontrol/ListboxMergable.h"
#include "listcontrol/MergedLBEF.h"
#include "platform/TextEdit.h"
#include "support/ScopedDataFolder.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QGuiApplication>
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

    // The field a row names, "abc" typed into it where it takes typing.
    static QAbstractScrollArea *field(const QString &name)
    {
        if (name == QLatin1String("licence")) {
            HelpWindow *help = HelpWindow::existing();
            if (!help) {
                editor()->Help();
                help = HelpWindow::existing();
            }
            return help ? help->ContainerControlHelp1->TextEULA : nullptr;
        }
        if (name == QLatin1String("merged label")) {
            TextEdit *edit = openLabelEdit(true, "abc");
            return edit ? qobject_cast<QAbstractScrollArea *>(edit->widget()) : nullptr;
        }
        QPlainTextEdit *notes = editor()->TextPatchbayNotes;
        notes->clear();
        notes->setFocus();
        QTest::keyClicks(notes, "abc");
        return notes;
    }

    static QString textOf(const QWidget *w) { return w->property("plainText").toString(); }

    // A drop of `dragged` onto the middle of the field, as a drag that
    // enters, moves and is let go.
    static void drop(QAbstractScrollArea *target, const QMimeData &dragged)
    {
        QWidget *viewport = target->viewport();
        const QPoint at = viewport->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QDropEvent dropped(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &dropped);
    }

    // A road by which text comes into a field from outside: a paste key,
    // the field's paste(), the middle button (the X11 selection) or a drop
    // of `dragged`.
    static void bringIn(QAbstractScrollArea *target, const QString &road, const QMimeData &dragged)
    {
        if (road == QLatin1String("Ctrl+V"))
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        else if (road == QLatin1String("Shift+Insert"))
            QTest::keyClick(target, Qt::Key_Insert, Qt::ShiftModifier);
        else if (road == QLatin1String("paste()"))
            QMetaObject::invokeMethod(target, "paste");
        else if (road == QLatin1String("middle click"))
            QTest::mouseClick(target->viewport(), Qt::MiddleButton, {}, target->viewport()->rect().center());
        else if (road == QLatin1String("drop"))
            drop(target, dragged);
        else
            QFAIL(qPrintable(QStringLiteral("unknown road ") + road));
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

    void cleanup()
    {
        editor()->commitOpenEdits();
        editor()->document().markClean();
    }

    void cleanupTestCase()
    {
        if (HelpWindow *help = HelpWindow::existing())
            help->close();
        editor()->document().markClean();
    }

    // Every field built on Qt's text control, from every road, with
    // nothing on the clipboard or the selection: the program goes on, and
    // nothing comes in. The licence text is the program's own and takes
    // no typing at all.
    void nothingToPasteBringsNothingIn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("road");
        for (const char *name : {"notes", "merged label", "licence"}) {
            for (const char *road : {"Ctrl+V", "Shift+Insert", "paste()", "middle click", "drop"})
                QTest::addRow("%s, %s", name, road) << QString::fromLatin1(name) << QString::fromLatin1(road);
        }
    }

    void nothingToPasteBringsNothingIn()
    {
        QFETCH(QString, name);
        QFETCH(QString, road);
        QAbstractScrollArea *target = field(name);
        QVERIFY(target);
        const QString before = textOf(target);
        QVERIFY(name == QLatin1String("licence") ? !before.isEmpty() : before == QLatin1String("abc"));
        // A label edit's paste keys are the editor's Paste, heard here.
        QStringList heard;
        auto *labelEdit = qobject_cast<ListboxModule::MergedLBEF *>(target);
        if (labelEdit) {
            labelEdit->handlers.ClipboardKey = [&heard](QKeySequence::StandardKey) {
                heard << QStringLiteral("key");
                return true;
            };
        }
        const auto unhook = qScopeGuard([labelEdit] {
            if (labelEdit)
                labelEdit->handlers.ClipboardKey = nullptr;
        });
        leaveNothingOnTheClipboards();

        bringIn(target, road, QMimeData());
        QCOMPARE(textOf(target), before);
        if (labelEdit)
            QCOMPARE(heard, road.endsWith(QLatin1String("Insert")) || road == QLatin1String("Ctrl+V")
                                ? QStringList{"key"}
                                : QStringList());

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
        QAbstractScrollArea *notes = field(QStringLiteral("notes"));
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
