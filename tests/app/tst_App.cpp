#include "app/App.h"
#include "app/MainEditingWindow.h"
#include "app/SplashScreen.h"
#include "app/Startup.h"
#include "editor/commands/OpenCommands.h"
#include "editor/form/ContainerControl1.h"
#include "editor/pictures/PictureConstants.h"
#include "platform/Listbox.h"
#include "platform/MessageBoxService.h"
#include "support/MessageBoxScript.h"
#include "support/MouseDrag.h"

#include <QDir>
#include <QFileOpenEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// A file of that name in a folder of the test's own: what is handed over
// must be there to be opened (nothing here reads what it holds).
QString labelFile(const QString &name)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(name);
    if (QFile file(path); !file.exists() && file.open(QIODevice::WriteOnly))
        file.write("x");
    return path;
}

// What holds the user while a file is handed over.
enum class InTheWay { Box, Menu, Drag, CouldNotOpen };
Q_DECLARE_METATYPE(InTheWay)

// Records the documents the application opens instead of opening them.
class RecordingApp : public App {
public:
    using App::App;
    QStringList opened;
    std::function<void(const QString &)> duringOpen;

    void Event_OpenDocument(const QString &file) override
    {
        opened << file;
        if (duringOpen)
            duringOpen(file);
    }
};

class TestApp : public QObject {
    Q_OBJECT
private:
    static RecordingApp &app() { return *static_cast<RecordingApp *>(App::instance()); }

    // Runs what is given while a box, a menu or a drag holds the user, then
    // ends it: the box is closed, the menu hidden, the drag's button let go.
    static void whileInTheWay(InTheWay inTheWay, const std::function<void()> &meanwhile)
    {
        switch (inTheWay) {
        case InTheWay::Box: {
            QWidget box;
            box.setWindowModality(Qt::ApplicationModal);
            box.show();
            meanwhile();
            return;
        }
        case InTheWay::Menu: {
            QMenu menu;
            menu.addAction(QStringLiteral("Item"));
            menu.popup(QPoint(0, 0));
            QTRY_VERIFY(QApplication::activePopupWidget());
            meanwhile();
            menu.hide();
            return;
        }
        case InTheWay::Drag: {
            // A row drag, through the seam that stands for QDrag's own loop.
            Listbox list;
            list.resize(100, 60);
            list.setEnableDrag(true);
            list.AddRow({QStringLiteral("a")});
            list.handlers.DragRow = [](ListDragItem &, int) { return true; };
            int drags = 0;
            list.dragStarter = [&](const ListDragItem &) {
                ++drags;
                QVERIFY(Listbox::dragRunning());
                meanwhile();
            };
            list.show();
            QVERIFY(QTest::qWaitForWindowExposed(&list));
            pressMoveRelease(list.viewport(), QPoint(10, 5), QPoint(60, 8));
            QCOMPARE(drags, 1);
            return;
        }
        case InTheWay::CouldNotOpen: {
            // The message of a handed-over file that cannot be read, shown
            // by the round that opens the waiting files.
            QStringList boxes;
            const auto previous = MessageBoxService::setAnswerSource([&](const MessageBoxService::Message &box) {
                boxes << box.text;
                meanwhile();
                return MessageBoxService::OkCode;
            });
            const auto restore = qScopeGuard([&] { MessageBoxService::setAnswerSource(previous); });
            app().handOver(labelFile("gone.lbl") + QStringLiteral(".gone"));
            QTRY_COMPARE(boxes, QStringList{OpenCommands::couldNotOpen()});
            return;
        }
        }
    }

    static int threadsInProcess()
    {
        return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
    }

private slots:
    // First, before any other paint has started painting threads: the
    // window-wide scroll bar's lines are a fill Qt splits across threads.
    void paintingStartsAtMostOneHelperThread()
    {
        QScrollBar bar(Qt::Horizontal);
        bar.setRange(0, 100);
        bar.resize(1416, 16);
        QImage picture(bar.size(), QImage::Format_ARGB32_Premultiplied);
        const int before = threadsInProcess();
        QPainter painter(&picture);
        bar.render(&painter);
        painter.end();
        QVERIFY2(threadsInProcess() <= before + 1, qPrintable(QString::number(threadsInProcess() - before)));
    }

    void argumentsGiveTheLabelFiles_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("files");
        const QString here = QDir::currentPath();
        QTest::newRow("none") << QStringList{"ombix"} << QStringList{};
        QTest::newRow("absolute") << QStringList{"ombix", "/home/a/Studio.lbl"} << QStringList{"/home/a/Studio.lbl"};
        QTest::newRow("relative") << QStringList{"ombix", "b.lbl"} << QStringList{here + "/b.lbl"};
        QTest::newRow("options skipped, order kept")
            << QStringList{"ombix", "--child=ombix", "/x/1.lbl", "-v", "/x/2.lbl"}
            << QStringList{"/x/1.lbl", "/x/2.lbl"};
        QTest::newRow("after --") << QStringList{"ombix", "--", "-odd.lbl"} << QStringList{here + "/-odd.lbl"};
        QTest::newRow("file URL") << QStringList{"ombix", "file:///home/a/My%20Bay.lbl"}
                                  << QStringList{"/home/a/My Bay.lbl"};
        QTest::newRow("remote URL and empty text") << QStringList{"ombix", "file://server/x.lbl", ""}
                                                   << QStringList{};
    }
    void argumentsGiveTheLabelFiles()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, files);
        QCOMPARE(App::documentArguments(arguments), files);
    }

    // Files handed over before the editor is ready wait for it; then each
    // opens once, in order, from the event loop.
    void handedOverFilesWaitForTheEditor()
    {
        RecordingApp &a = app();
        QVERIFY(!a.documentsOpenNow());
        a.handOver(labelFile("1.lbl"));
        QFileOpenEvent event(labelFile("2.lbl"));
        QVERIFY(QCoreApplication::sendEvent(&a, &event));
        a.handOver(QString());
        QCoreApplication::sendPostedEvents();
        QVERIFY(a.opened.isEmpty());
        QCOMPARE(a.waitingDocuments(), QStringList({labelFile("1.lbl"), labelFile("2.lbl")}));

        a.documentsCanOpen();
        QVERIFY(a.opened.isEmpty()); // not inside the caller
        QCoreApplication::sendPostedEvents();
        QCOMPARE(a.opened, QStringList({labelFile("1.lbl"), labelFile("2.lbl")}));
        QVERIFY(a.waitingDocuments().isEmpty());
    }

    // A file handed over while another one opens (its message box running the
    // event loop) opens after it, not inside it.
    void aFileHandedOverDuringAnOpenWaitsForIt()
    {
        RecordingApp &a = app();
        a.opened.clear();
        QStringList log;
        a.duringOpen = [&](const QString &file) {
            log << "begin " + file;
            if (file == labelFile("3.lbl")) {
                a.handOver(labelFile("4.lbl"));
                QCoreApplication::sendPostedEvents();
            }
            log << "end " + file;
        };
        a.handOver(labelFile("3.lbl"));
        QCoreApplication::sendPostedEvents();
        a.duringOpen = nullptr;
        QCOMPARE(log, QStringList({"begin " + labelFile("3.lbl"), "end " + labelFile("3.lbl"), "begin " + labelFile("4.lbl"), "end " + labelFile("4.lbl")}));
        QCOMPARE(a.opened, QStringList({labelFile("3.lbl"), labelFile("4.lbl")}));
    }

    // Files handed over while a box or dialog awaits its answer, a menu is
    // open or a drag holds the button down open once it is gone, not inside
    // the command that asked or the drag's own loop; so do the files of a
    // later start, which come in all at once. Files that come while an
    // unreadable file's message shows open once it is closed, with no other
    // file to wake them.
    void handedOverFilesWaitForWhatIsInTheWay_data()
    {
        QTest::addColumn<InTheWay>("inTheWay");
        QTest::addColumn<bool>("laterStart");
        QTest::newRow("box") << InTheWay::Box << false;
        QTest::newRow("menu") << InTheWay::Menu << false;
        QTest::newRow("drag") << InTheWay::Drag << false;
        QTest::newRow("box, a later start's files") << InTheWay::Box << true;
        QTest::newRow("could-not-open message") << InTheWay::CouldNotOpen << false;
    }
    void handedOverFilesWaitForWhatIsInTheWay()
    {
        QFETCH(InTheWay, inTheWay);
        QFETCH(bool, laterStart);
        RecordingApp &a = app();
        a.opened.clear();
        const QStringList files{labelFile("5.lbl"), labelFile("6.lbl")};
        QStringList openedMeanwhile{QStringLiteral("nothing looked at")};
        QStringList waitingMeanwhile;
        whileInTheWay(inTheWay, [&] {
            if (laterStart) {
                a.startedAgain(files);
            } else {
                for (const QString &file : files)
                    a.handOver(file);
            }
            QTest::qWait(300); // time enough to look again more than once
            openedMeanwhile = a.opened;
            waitingMeanwhile = a.waitingDocuments();
        });
        QCOMPARE(openedMeanwhile, QStringList());
        QCOMPARE(waitingMeanwhile, files);
        QTRY_COMPARE(a.opened, files);
    }

    // A later start's call for the window alone waits, as files do, while a
    // box or a drag holds the user, also one an open shows: should the
    // program end from it, the next program shows the window. Once nothing
    // is in the way the call is served and waits no more.
    void aCallForTheWindowWaitsForWhatIsInTheWay_data()
    {
        QTest::addColumn<InTheWay>("inTheWay");
        QTest::addColumn<bool>("duringAnOpen");
        QTest::newRow("box") << InTheWay::Box << false;
        QTest::newRow("drag") << InTheWay::Drag << false;
        QTest::newRow("an open's box") << InTheWay::Box << true;
    }
    void aCallForTheWindowWaitsForWhatIsInTheWay()
    {
        QFETCH(InTheWay, inTheWay);
        QFETCH(bool, duringAnOpen);
        RecordingApp &a = app();
        a.documentsCanOpen();
        bool waitingMeanwhile = false;
        const auto call = [&] {
            a.startedAgain({});
            QTest::qWait(300); // time enough to look again more than once
            waitingMeanwhile = a.windowCallWaiting();
        };
        if (duringAnOpen) {
            a.duringOpen = [&](const QString &) { whileInTheWay(inTheWay, call); };
            a.handOver(labelFile("10.lbl"));
            QCoreApplication::sendPostedEvents();
            a.duringOpen = nullptr;
        } else {
            whileInTheWay(inTheWay, call);
        }
        QVERIFY(waitingMeanwhile);
        QTRY_VERIFY(!a.windowCallWaiting());
        // With nothing in the way it does not wait at all.
        a.startedAgain({});
        QVERIFY(!a.windowCallWaiting());
    }

    // An ending program that cannot start the next one for the files it
    // was handed names them in a message before it ends, the first ones
    // and how many more.
    void filesThatCannotBeHandedOnAreNamed()
    {
        const MessageBoxScript boxes;
        QStringList files;
        for (int i = 1; i <= 12; ++i)
            files << QStringLiteral("/studio/%1.lbl").arg(i);
        Startup::handOn(files, QStringLiteral("/nowhere/ombix"));
        QCOMPARE(boxes.texts().size(), 1);
        const QString text = boxes.texts().first();
        QCOMPARE(text, Startup::notStartedAgainMessage(files));
        QVERIFY(text.contains(QStringLiteral("\n/studio/1.lbl\n")));
        QVERIFY(text.contains(QStringLiteral("\n/studio/10.lbl\n")));
        QVERIFY(!text.contains(QStringLiteral("/studio/11.lbl")));
        QVERIFY(text.endsWith(QStringLiteral("\nand 2 more.")));
    }

    // Files that cannot be opened raise one message between them, however
    // many come at once; those that can be opened open, in order.
    void filesThatCannotBeOpenedRaiseOneMessage()
    {
        RecordingApp &a = app();
        a.opened.clear();
        QStringList boxes;
        const auto previous = MessageBoxService::setAnswerSource([&boxes](const MessageBoxService::Message &box) {
            boxes << box.text;
            return MessageBoxService::OkCode;
        });
        const QString gone = labelFile("8.lbl") + QStringLiteral(".gone");
        a.startedAgain({gone, labelFile("8.lbl"), QDir::tempPath(), gone, labelFile("9.lbl")});
        QTRY_COMPARE(a.opened, QStringList({labelFile("8.lbl"), labelFile("9.lbl")}));
        MessageBoxService::setAnswerSource(previous);
        QCOMPARE(boxes, QStringList{OpenCommands::couldNotOpen()});
    }

    // The splash, modal while the program starts, holds no file back: files
    // given at start-up open while it shows.
    void theSplashHoldsNoFileBack()
    {
        RecordingApp &a = app();
        a.opened.clear();
        SplashScreen::showModal();
        QCOMPARE(QApplication::activeModalWidget(), SplashScreen::existing());
        a.handOver(labelFile("7.lbl"));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(a.opened, QStringList{labelFile("7.lbl")});
        delete SplashScreen::existing();
    }

    // The application's own open keeps the file in FileItem for the editor's
    // open; no file changes nothing.
    void openDocumentKeepsTheFileForTheEditor()
    {
        App &a = app();
        a.FileItem = QStringLiteral("/x/earlier.lbl");
        a.App::Event_OpenDocument(QString());
        QCOMPARE(HandedOverFile::FileItem(), QStringLiteral("/x/earlier.lbl"));
        QVERIFY(!MainEditingWindow::existing()); // nothing was built for it
        a.FileItem.clear();
    }

    // Every window shows the program's own icon, drawn in the sizes a
    // title bar and a task bar ask for.
    void windowsShowTheProgramsIcon()
    {
        const QIcon icon = QApplication::windowIcon();
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
        QCOMPARE(icon.pixmap(QSize(48, 48)).cacheKey(), Pictures::OmbixIcon48().cacheKey());
        QWidget window;
        QCOMPARE(window.windowIcon().cacheKey(), icon.cacheKey());
    }
};

int main(int argc, char **argv)
{
    RecordingApp app(argc, argv);
    TestApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_App.moc"
