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
#include "support/FileDialogScript.h"
#include "support/MessageBoxScript.h"
#include "support/ScopedDataFolder.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString UnsavedQuestion =
    QStringLiteral("Your file has UNSAVED CHANGES.  Do you wish to save your file before continuing?");

// What a run leaves behind, as the user finds it.
struct Outcome {
    QStringList boxes;      // the texts of the message boxes shown
    QByteArray labelRow;    // the saved file's row of the upper strip's first labels
    QStringList shown;      // jacks 1-6 of the upper strip's first row, "grid/strip"
    int dirty = 0;
    int quits = 0;
    bool editOpen = false;
    bool operator==(const Outcome &) const = default;
};

QDebug operator<<(QDebug debug, const Outcome &o)
{
    return debug << o.boxes << o.labelRow << o.shown << "dirty" << o.dirty << "quits" << o.quits << "edit open"
                 << o.editOpen;
}

char *toString(const Outcome &o)
{
    QString text;
    QDebug(&text) << o;
    return qstrdup(qPrintable(text));
}

// The line of the saved label file that holds the upper strip's first row of
// labels: the one with "Src".
QByteArray labelRowOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("(no file)");
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.contains("Src"))
            return line.trimmed();
    return QByteArrayLiteral("(no label row)");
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
    // A saved project with "Src" on jack 6; jack 3 clicked and "L" typed
    // into it, the edit left open (or ended with Return first); then the
    // command run by its road, the question answered.
    Outcome run(const QString &road, int answer, bool returnFirst)
    {
        Outcome outcome;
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
        ListboxModule::ListboxMergable *strip = e->GridList;

        {
            FileDialogScript dialogs;
            dialogs.queuePath(path);
            e->side(1).writeText(0, 5, QStringLiteral("Src"));
            e->SavingAsFiles();
        }
        const QPoint jack3 = strip->viewport()->mapFrom(strip, strip->cellRect(0, 2).center());
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, jack3);
        QTest::keyClick(strip, 'L');
        TextEdit *field = strip->ActiveCell();
        if (!field || !field->Visible())
            qWarning("No edit is open");
        QWidget *fieldWidget = field ? field->widget() : strip;
        if (returnFirst)
            QTest::keyClick(fieldWidget, Qt::Key_Return);

        MessageBoxScript boxes;
        boxes.queueAnswer(answer);
        FileDialogScript dialogs;
        dialogs.queuePath(path);
        MainMenuBar *bar = MainMenuBar::existing();
        const auto key = [&](Qt::Key k) {
            QWidget *target = returnFirst ? static_cast<QWidget *>(strip) : fieldWidget;
            QTest::keyClick(target, k, Qt::ControlModifier);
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
            w->close();
        else
            qWarning("Unknown road %s", qPrintable(road));
        QCoreApplication::sendPostedEvents();

        outcome.boxes = boxes.texts();
        outcome.labelRow = labelRowOf(path);
        for (int column = 0; column < 6; ++column)
            outcome.shown << e->side(1).gridText(StripSide::Attribute::Text, 0, column) + QLatin1Char('/') +
                                 strip->Cell(0, column);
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
        for (const char *road : roads) {
            QTest::addRow("%s, Yes", road) << QString::fromLatin1(road) << int(MessageBoxService::YesCode);
            QTest::addRow("%s, No", road) << QString::fromLatin1(road) << int(MessageBoxService::NoCode);
        }
    }
    void anOpenEditEndsBeforeTheProjectIsLeft()
    {
        QFETCH(QString, road);
        QFETCH(int, answer);
        const Outcome left = run(road, answer, false);
        const Outcome afterReturn = run(road, answer, true);
        QCOMPARE(left, afterReturn);

        // What that is: the question, and the typed label saved or dropped.
        QCOMPARE(left.boxes, QStringList{UnsavedQuestion});
        const bool yes = answer == MessageBoxService::YesCode;
        QVERIFY2(left.labelRow.startsWith(yes ? ",,L,,,Src," : ",,,,,Src,"), left.labelRow.constData());
        QVERIFY(!left.editOpen);
        const bool exits = road.startsWith(QLatin1String("Exit")) || road == QLatin1String("the close box");
        QCOMPARE(left.quits, exits ? 1 : 0);
        if (road.startsWith(QLatin1String("Open")))
            QCOMPARE(left.shown, (QStringList{"/", "/", yes ? "L/L" : "/", "/", "/", "Src/Src"}));
        if (road.startsWith(QLatin1String("New")))
            QCOMPARE(left.shown, QStringList(6, QStringLiteral("/")));
    }
};

int main(int argc, char **argv)
{
    App app(argc, argv);
    TestLeavingTheProject test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_LeavingTheProject.moc"
