#include "app/App.h"
#include "app/MainEditingWindow.h"
#include "app/MainMenuBar.h"
#include "core/DataFolder.h"
#include "editor/PointerEvents.h"
#include "editor/form/ContainerControl1.h"
#include "editor/widgets/PictureButton.h"
#include "editor/widgets/RecentFilesList.h"
#include "listcontrol/ListboxMergable.h"
#include "platform/TextEdit.h"
#include "project/PatchbayBlock.h"
#include "support/FileDialogScript.h"
#include "support/MessageBoxScript.h"
#include "support/ScopedDataFolder.h"
#include "support/ScopedReporter.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace {

const QString UnsavedQuestion =
    QStringLiteral("Your file has UNSAVED CHANGES.  Do you wish to save your file before continuing?");

// Where the label is typed: a strip (1 upper, 2 lower), its text row, and
// whether jacks 3-4 are one merged label there. The text is typed from its
// first key on, the edit left open.
struct Setup {
    int strip = 1;
    int row = 0;
    bool merged = false;
    QString text;
};

// What a run leaves behind, as the user finds it.
struct Outcome {
    QStringList boxes;      // the texts of the message boxes shown
    QByteArray labelRow;    // the saved file's row of the typed labels: the one with "Src"
    QByteArray spanRow;     // the saved file's row of that text row's merge spans
    QStringList shown;      // jacks 1-6 of that text row, "grid/strip"
    QString span;           // jack 3's span in the grid
    int dirty = 0;
    int quits = 0;
    bool editOpen = false;
    int failures = 0;       // exceptions that reached the crash report
    bool operator==(const Outcome &) const = default;
};

QDebug operator<<(QDebug debug, const Outcome &o)
{
    return debug << o.boxes << o.labelRow << o.spanRow << o.shown << "span" << o.span << "dirty" << o.dirty
                 << "quits" << o.quits << "edit open" << o.editOpen << "failures" << o.failures;
}

char *toString(const Outcome &o)
{
    QString text;
    QDebug(&text) << o;
    return qstrdup(qPrintable(text));
}

// One line of the saved label file, by its row in the value grid.
QByteArray fileRow(const QString &path, int row)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("(no file)");
    const QList<QByteArray> lines = file.readAll().split('\n');
    return row < lines.size() ? lines.at(row).trimmed() : QByteArrayLiteral("(no such row)");
}

} // namespace

// Every command that leaves or replaces the project, from every road that
// starts it, ends a label edit still open first: the outcome equals pressing
// Return first and then running the command. The typed label is a change,
// which the question offers to save, and nothing of it reaches the project
// opened next.
class TestLeavingTheProject : public QObject {
    Q_OBJECT
private:
    // A saved project with "Src" on jack 6 of the setup's text row (and
    // jacks 3-4 merged there, if the setup says so); a click on the strip's
    // other text row, then on jack 3, and the setup's text typed there, the
    // edit left open (or ended with Return first); then the command run by
    // its road, the question answered. With Cancel, Return and a label typed
    // on jack 1 show that the strip still works, and a save keeps both.
    Outcome run(const QString &road, int answer, const Setup &setup, bool returnFirst)
    {
        Outcome outcome;
        ScopedReporter reporter([&outcome](std::exception_ptr) { ++outcome.failures; });
        ScopedDataFolder data;
        if (!DataFolder::ensure().ok())
            return outcome;
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("project.lbl"));
        MainEditingWindow *w = MainEditingWindow::instance();
        static_cast<App *>(App::instance())->attachMenuBar(*w);
        w->editorHost().replaceQuit([&outcome] { ++outcome.quits; });
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            qWarning("The window did not become active");
        ContainerControl1 *e = w->ContainerControl11;
        const StripSide side = e->side(setup.strip);
        ListboxModule::ListboxMergable *strip = &side.strip();

        {
            FileDialogScript dialogs;
            dialogs.queuePath(path);
            side.writeText(setup.row, 5, QStringLiteral("Src"));
            if (setup.merged)
                side.writeSpan(setup.row, 2, QStringLiteral("2"));
            e->SavingAsFiles();
        }
        const auto clickJack = [&](int row, int column) {
            const QPoint at = strip->viewport()->mapFrom(strip, strip->cellRect(row, column).center());
            QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, at);
        };
        clickJack(1 - setup.row, 2);
        clickJack(setup.row, 2);
        QTest::keyClick(strip, setup.text.at(0).toLatin1());
        TextEdit *field = strip->ActiveCell();
        if (!field || !field->Visible())
            qWarning("No edit is open");
        QWidget *fieldWidget = field ? field->widget() : strip;
        QTest::keyClicks(fieldWidget, setup.text.mid(1));
        if (returnFirst)
            QTest::keyClick(fieldWidget, Qt::Key_Return);

        MessageBoxScript boxes;
        boxes.queueAnswer(answer);
        FileDialogScript dialogs;
        dialogs.queuePath(path);
        MainMenuBar *bar = MainMenuBar::existing();
        // Keys go where the keyboard focus is, as a keyboard's do.
        const auto key = [&](Qt::Key k) {
            QWidget *target = QApplication::focusWidget();
            QTest::keyClick(target ? target : w, k, Qt::ControlModifier);
        };
        // The File button builds the drop-down on its first press.
        const auto dropDown = [&](const char *entry) {
            PointerEvents::click(e->ToolButtonFile);
            PointerEvents::click(e->findChild<PictureButton *>(QLatin1String(entry)));
        };
        if (road == QLatin1String("New, menu"))
            bar->NewMenu->trigger();
        else if (road == QLatin1String("New, key"))
            key(Qt::Key_N);
        else if (road == QLatin1String("New, File drop-down"))
            dropDown("ToolButtonNew");
        else if (road == QLatin1String("Open, menu"))
            bar->OpenMenu->trigger();
        else if (road == QLatin1String("Open, key"))
            key(Qt::Key_O);
        else if (road == QLatin1String("Open, File drop-down"))
            dropDown("ToolButtonOpen");
        else if (road == QLatin1String("Open, a file handed over"))
            static_cast<App *>(App::instance())->Event_OpenDocument(path);
        else if (road == QLatin1String("Open Recent, the recent-files list")) {
            PointerEvents::click(e->ToolButtonFile);
            PointerEvents::enter(e->ToolButtonOpenRecent);
            QTest::mouseClick(e->RecentFilesListbox->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        } else if (road == QLatin1String("Exit, menu"))
            bar->FileExit->trigger();
        else if (road == QLatin1String("Exit, key"))
            key(Qt::Key_Q);
        else if (road == QLatin1String("Exit, File drop-down"))
            dropDown("ToolButtonExit1");
        else if (road == QLatin1String("the close box"))
            w->windowHandle()->close(); // as the window system closes it
        else
            qWarning("Unknown road %s", qPrintable(road));
        QCoreApplication::sendPostedEvents();

        if (answer == MessageBoxService::CancelCode) {
            // The program goes on: Return where the keys are, a label typed
            // on jack 1, and a save.
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : w, Qt::Key_Return);
            clickJack(setup.row, 0);
            QTest::keyClick(strip, 'K');
            if (TextEdit *next = strip->ActiveCell())
                QTest::keyClick(next->widget(), Qt::Key_Return);
            e->SavingFiles();
        }
        QCoreApplication::sendPostedEvents(); // a failure's report

        outcome.boxes = boxes.texts();
        const int firstRow = PatchbayBlock::firstRow(1);
        outcome.labelRow = fileRow(path, PatchbayBlock::row(firstRow, PatchbayBlock::LabelText, setup.strip, setup.row));
        outcome.spanRow = fileRow(path, PatchbayBlock::row(firstRow, PatchbayBlock::MergeSpan, setup.strip, setup.row));
        for (int column = 0; column < 6; ++column)
            outcome.shown << side.gridText(StripSide::Attribute::Text, setup.row, column) + QLatin1Char('/') +
                                 strip->Cell(setup.row, column);
        outcome.span = side.gridText(StripSide::Attribute::Span, setup.row, 2);
        outcome.dirty = e->FileIsDirty();
        outcome.editOpen = strip->ActiveCell() && strip->ActiveCell()->Visible();
        delete w;
        return outcome;
    }

private slots:
    void anOpenEditEndsBeforeTheProjectIsLeft_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("strip");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("merged");
        QTest::addColumn<QString>("text");
        const char *roads[] = {"New, menu",
                               "New, key",
                               "New, File drop-down",
                               "Open, menu",
                               "Open, key",
                               "Open, File drop-down",
                               "Open, a file handed over",
                               "Open Recent, the recent-files list",
                               "Exit, menu",
                               "Exit, key",
                               "Exit, File drop-down",
                               "the close box"};
        const struct {
            const char *name;
            int answer;
        } answers[] = {{"Yes", MessageBoxService::YesCode},
                       {"No", MessageBoxService::NoCode},
                       {"Cancel", MessageBoxService::CancelCode}};
        const struct {
            const char *name;
            Setup setup;
        } setups[] = {{"upper strip", {1, 0, false, QStringLiteral("L")}},
                      {"upper strip, merged label", {1, 0, true, QStringLiteral("Tom")}},
                      {"lower strip", {2, 0, false, QStringLiteral("L")}},
                      {"lower strip, second row, merged label", {2, 1, true, QStringLiteral("M")}}};
        for (const auto &where : setups)
            for (const char *road : roads)
                for (const auto &answer : answers)
                    QTest::addRow("%s, %s, %s", where.name, road, answer.name)
                        << QString::fromLatin1(road) << answer.answer << where.setup.strip << where.setup.row
                        << where.setup.merged << where.setup.text;
    }
    void anOpenEditEndsBeforeTheProjectIsLeft()
    {
        QFETCH(QString, road);
        QFETCH(int, answer);
        QFETCH(int, strip);
        QFETCH(int, row);
        QFETCH(bool, merged);
        QFETCH(QString, text);
        const Setup setup{strip, row, merged, text};
        const Outcome left = run(road, answer, setup, false);
        const Outcome afterReturn = run(road, answer, setup, true);
        QCOMPARE(left, afterReturn);

        // What that is: the question, and the typed label saved or dropped;
        // after Cancel the program goes on with the label, and saves it with
        // the next one.
        QCOMPARE(left.boxes, QStringList{UnsavedQuestion});
        QVERIFY(!left.editOpen);
        QCOMPARE(left.failures, 0);
        const bool yes = answer == MessageBoxService::YesCode;
        const bool cancel = answer == MessageBoxService::CancelCode;
        const QString typed = yes || cancel ? text : QString();
        const QString savedRow = (cancel ? QStringLiteral("K,,") : QStringLiteral(",,")) + typed + ",,,Src,";
        QVERIFY2(left.labelRow.startsWith(savedRow.toUtf8()), left.labelRow.constData());
        QVERIFY2(left.spanRow.startsWith(merged ? ",,2," : ",,,"), left.spanRow.constData());
        QCOMPARE(left.dirty, 0);
        const bool exits = road.startsWith(QLatin1String("Exit")) || road == QLatin1String("the close box");
        QCOMPARE(left.quits, exits && !cancel ? 1 : 0);
        // A merged label's covered jack shows its text in the strip.
        const auto shownWith = [merged](const QString &first, const QString &third) {
            const auto cell = [](const QString &label) { return label + QLatin1Char('/') + label; };
            return QStringList{cell(first), "/", cell(third), merged ? "/" + third : "/", "/", "Src/Src"};
        };
        if (cancel) {
            QCOMPARE(left.shown, shownWith(QStringLiteral("K"), text));
            QCOMPARE(left.span, merged ? QStringLiteral("2") : QString());
        } else if (road.startsWith(QLatin1String("Open"))) {
            QCOMPARE(left.shown, shownWith(QString(), typed));
            QCOMPARE(left.span, merged ? QStringLiteral("2") : QString());
        } else if (road.startsWith(QLatin1String("New"))) {
            QCOMPARE(left.shown, QStringList(6, QStringLiteral("/")));
            QCOMPARE(left.span, QString());
        }
    }
};

int main(int argc, char **argv)
{
    App app(argc, argv);
    TestLeavingTheProject test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_LeavingTheProject.moc"
