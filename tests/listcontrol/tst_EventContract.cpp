#include "GridFixture.h"

#include "core/Exceptions.h"
#include "listcontrol/MLB_DragTimer.h"
#include "platform/Graphics.h"
#include "platform/PopupMenu.h"
#include "support/ScopedReporter.h"

#include <QCloseEvent>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <memory>

using namespace ListboxModule;

namespace {

// A window that refuses its close while told to, as the main window does
// when the unsaved-changes question is answered Cancel.
class RefusingWindow : public QWidget {
public:
    bool refuse = false;

protected:
    void closeEvent(QCloseEvent *event) override { event->setAccepted(!refuse); }
};

// Counts the spontaneous hides of a window, those the window system makes.
class SpontaneousHides : public QObject {
public:
    explicit SpontaneousHides(QWidget &window) { window.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && event->spontaneous())
            ++count;
        return false;
    }
};

using Log = std::shared_ptr<QStringList>;

// Every holder handler of a grid and its field that can run at a teardown,
// each writing its name into the log.
void logEverything(ListboxMergable &grid, MergedLBEF &field, const Log &log)
{
    auto note = [log](const char *name) { return [log, name](auto &&...) { *log << QLatin1String(name); }; };
    auto &h = grid.handlers;
    h.Close = note("Close");
    h.LostFocus = note("LostFocus");
    h.Change = note("Change");
    h.CellAction = note("CellAction");
    h.CellLostFocus = note("CellLostFocus");
    h.CellTextChange = note("CellTextChange");
    field.handlers.Close = note("field Close");
    field.handlers.LostFocus = note("field LostFocus");
    field.handlers.TextChange = [log] {
        *log << QStringLiteral("field TextChange");
        return false;
    };
}

// A window holding a strip and its field, whose handlers reach into the
// window itself, as the editor's do.
class Holder : public QWidget {
    Q_OBJECT
public:
    explicit Holder(bool clearsFirst) : m_clearsFirst(clearsFirst)
    {
        auto *layout = new QVBoxLayout(this);
        grid = new TestGrid(2, 6);
        layout->addWidget(grid);
        field = new MergedLBEF(grid);
        grid->handlers.CellLostFocus = [this](int r, int c) { edits << QStringLiteral("%1,%2").arg(r).arg(c); };
        grid->handlers.LostFocus = [this] { edits << QStringLiteral("list lost focus"); };
        field->handlers.LostFocus = [this] { edits << QStringLiteral("field lost focus"); };
    }
    ~Holder() override
    {
        if (m_clearsFirst) {
            grid->clearHandlers();
            field->clearHandlers();
        }
        edits.clear();
        *gone = true;
    }

    TestGrid *grid;
    MergedLBEF *field;
    QStringList edits;
    std::shared_ptr<bool> gone = std::make_shared<bool>(false);

private:
    bool m_clearsFirst;
};

} // namespace

class tst_EventContract : public QObject {
    Q_OBJECT
private slots:
    // One handler set: what a holder sets through the platform list or the
    // styled list on a grid is what the grid raises.
    void aHandlerSetThroughABaseReachesTheGrid()
    {
        TestGrid grid(4, 4);
        grid.MergeCells(1, 1, 2, 2);
        Listbox &plain = grid;
        ListboxClass &styled = grid;
        QVERIFY(&plain.handlers == &grid.handlers);
        QVERIFY(&styled.handlers == &grid.handlers);

        QStringList seen;
        plain.handlers.Change = [&] { seen << QStringLiteral("change"); };
        styled.handlers.CellClick = [&](int r, int c, int, int) {
            seen << QStringLiteral("click %1,%2").arg(r).arg(c);
            return true;
        };
        styled.handlers.CellBackgroundPaint = [&](Graphics &, int r, int c, bool selected) {
            seen << QStringLiteral("paint %1,%2 %3").arg(r).arg(c).arg(selected);
            return true;
        };
        grid.setListIndex(2);
        QImage image(100, 100, QImage::Format_RGB32);
        QPainter painter(&image);
        Graphics g(&painter, QRect(0, 0, 40, 20));
        grid.paintBackground(g, 2, 2); // a covered cell: the grid raises its block's anchor
        grid.resize(200, 120);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(2, 2).center());
        QCOMPARE(seen, QStringList({"change", "paint 1,1 1", "click 1,1"}));

        grid.handlers.EditingMode = [](int, int) { return 1; };
        plain.clearHandlers(); // the whole set, through the plain list too
        QVERIFY(!grid.handlers.Change && !grid.handlers.CellClick);
        QVERIFY(!grid.handlers.CellBackgroundPaint && !grid.handlers.EditingMode);
    }

    // A list, its field or its holder going away runs none of the holder's
    // handlers, even with an edit open and the focus on it.
    void noHandlerRunsAtDestruction_data()
    {
        QTest::addColumn<int>("editRow");
        QTest::addColumn<int>("editColumn");
        QTest::newRow("field over a block") << 0 << 1;
        QTest::newRow("list editor over a plain cell") << 1 << 4;
    }
    void noHandlerRunsAtDestruction()
    {
        QFETCH(int, editRow);
        QFETCH(int, editColumn);
        auto log = std::make_shared<QStringList>();
        {
            QWidget window;
            auto *layout = new QVBoxLayout(&window);
            auto *grid = new TestGrid(2, 6);
            layout->addWidget(grid);
            auto *field = new MergedLBEF(grid);
            window.show();
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            grid->MergeCells(0, 1, 1, 3);
            grid->setCellType(1, 4, 3);
            grid->EditCell(editRow, editColumn);
            QVERIFY(grid->ActiveCell()->Visible());
            grid->ActiveCell()->setText(QStringLiteral("typed"));
            logEverything(*grid, *field, log);

            delete field; // the field first, its edit open
            QCOMPARE(log->join(QLatin1Char(' ')), QString());
            grid->EditCell(editRow, editColumn);
            logEverything(*grid, *new MergedLBEF(grid), log);
            log->clear(); // the edit ended by the new one
        } // then the window with the list inside, another edit open
        QCOMPARE(log->join(QLatin1Char(' ')), QString());
    }

    // The field closes with its window, as its list does; not at its end.
    void fieldAndListCloseWithTheirWindow()
    {
        QStringList seen;
        {
            QWidget window;
            auto *layout = new QVBoxLayout(&window);
            auto *grid = new TestGrid(2, 4);
            layout->addWidget(grid);
            auto *field = new MergedLBEF(grid);
            grid->handlers.Close = [&] { seen << QStringLiteral("list"); };
            field->handlers.Close = [&] { seen << QStringLiteral("field"); };
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.close();
            QVERIFY(!field->LB);
            window.show();
            window.close();
        }
        QCOMPARE(seen, QStringList({"list", "field"}));
    }

    // A close the window refuses (the unsaved-changes question answered
    // Cancel) is no close: the field and the list stay whole and open their
    // edits as before, also once the window has been minimised (hidden by
    // the window system, not by a close) and restored; the close the window
    // then accepts closes them.
    void aRefusedCloseClosesNothing_data()
    {
        QTest::addColumn<bool>("byWindowSystem");
        QTest::addColumn<bool>("minimised");
        QTest::newRow("close()") << false << false;
        QTest::newRow("the window system's close") << true << false;
        QTest::newRow("close(), then minimised and restored") << false << true;
    }
    void aRefusedCloseClosesNothing()
    {
        QFETCH(bool, byWindowSystem);
        QFETCH(bool, minimised);
        RefusingWindow window;
        auto *layout = new QVBoxLayout(&window);
        auto *grid = new TestGrid(2, 4);
        layout->addWidget(grid);
        auto *field = new MergedLBEF(grid);
        QStringList seen;
        grid->handlers.Close = [&] { seen << QStringLiteral("list"); };
        field->handlers.Close = [&] { seen << QStringLiteral("field"); };
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        grid->MergeCells(0, 0, 1, 2);
        const auto close = [&] {
            if (byWindowSystem)
                window.windowHandle()->close();
            else
                window.close();
        };

        window.refuse = true;
        close();
        if (minimised) {
            // Qt itself hides a window turned minimised, as one the window
            // system minimises: a spontaneous hide; restored, a show.
            SpontaneousHides hides(window);
            window.showMinimized();
            QCOMPARE(hides.count, 1);
            window.showNormal();
        }
        QVERIFY(window.isVisible());
        QCOMPARE(seen, QStringList());
        QVERIFY(field->LB);
        grid->EditCell(0, 0);
        QCOMPARE(grid->EditingState(), EditStatus::BlockEditor);
        grid->CommitEdit();

        window.refuse = false;
        close();
        QVERIFY(!window.isVisible());
        QCOMPARE(seen, QStringList({"list", "field"}));
        QVERIFY(!field->LB);
    }

    void aHolderGoingAwayHearsNothing_data()
    {
        QTest::addColumn<bool>("clearsFirst");
        QTest::addColumn<int>("column");
        QTest::newRow("clears its controls' handlers, field open") << true << 1;
        QTest::newRow("clears its controls' handlers, list editor open") << true << 4;
        QTest::newRow("leaves them to the controls, field open") << false << 1;
        QTest::newRow("leaves them to the controls, list editor open") << false << 4;
    }
    void aHolderGoingAwayHearsNothing()
    {
        QFETCH(bool, clearsFirst);
        QFETCH(int, column);
        auto *holder = new Holder(clearsFirst);
        holder->show();
        holder->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(holder));
        holder->grid->MergeCells(0, 1, 1, 2);
        holder->grid->setCellType(0, 4, 3);
        holder->grid->EditCell(0, column);
        QVERIFY(holder->grid->ActiveCell()->widget()->hasFocus());
        std::shared_ptr<bool> gone = holder->gone;
        auto heardAfterGone = std::make_shared<int>(0);
        auto wrap = [gone, heardAfterGone](auto handler) {
            return [gone, heardAfterGone, handler](auto &&...args) {
                if (*gone) {
                    ++*heardAfterGone;
                    return decltype(handler(args...))();
                }
                return handler(args...);
            };
        };
        holder->grid->handlers.CellLostFocus = wrap(holder->grid->handlers.CellLostFocus);
        holder->grid->handlers.LostFocus = wrap(holder->grid->handlers.LostFocus);
        holder->field->handlers.LostFocus = wrap(holder->field->handlers.LostFocus);
        delete holder;
        QCOMPARE(*heardAfterGone, 0);
    }

    // Code that holds a grid as a plain list commits its field's edit too.
    void commitThroughThePlainListEndsTheFieldsEdit()
    {
        TestGrid grid(2, 6);
        auto *field = new MergedLBEF(&grid);
        grid.resize(300, 60);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.MergeCells(0, 1, 1, 3);
        grid.EditCell(0, 2);
        field->setText(QStringLiteral("typed"));
        Listbox &plain = grid;
        plain.CommitEdit();
        QVERIFY(!grid.ActiveCell()->Visible());
        QCOMPARE(grid.EditingState(), EditStatus::NotEditing);
        QCOMPARE(grid.Cell(0, 1), QStringLiteral("typed"));
    }

    // The editor the grid hands out is a text editor its holder can set up:
    // one line, the caret after the text, typing over the selection.
    void activeCellIsATextEditor_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("field");
        QTest::newRow("edit field over a block") << 1 << true;
        QTest::newRow("list editor over a plain cell") << 5 << false;
    }
    void activeCellIsATextEditor()
    {
        QFETCH(int, column);
        QFETCH(bool, field);
        TestGrid grid(2, 6);
        auto *f = new MergedLBEF(&grid);
        grid.resize(300, 60);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.MergeCells(0, 1, 1, 3);
        f->setMultiLine(true);
        QVERIFY(!grid.ActiveCell()->Visible());
        grid.setCellType(0, 5, 3);
        grid.EditCell(0, column);
        TextEdit *editor = grid.ActiveCell();
        QVERIFY(editor->Visible());
        QCOMPARE(editor->widget() == f, field);
        editor->setMultiLine(false);
        QVERIFY(!editor->MultiLine());
        QCOMPARE(f->MultiLine(), !field); // only the editor handed out changes
        const QString text = editor->Text();
        QCOMPARE(text, QStringLiteral("0,%1").arg(column));
        QCOMPARE(editor->SelLength(), text.size()); // an edit opens with all selected
        editor->setSelStart(text.size());
        QCOMPARE(editor->SelStart(), text.size());
        QCOMPARE(editor->SelLength(), 0);
        editor->setSelStart(1);
        editor->setSelLength(1);
        QCOMPARE(editor->SelText(), QStringLiteral(","));
        editor->setSelText(QStringLiteral("-"));
        QCOMPARE(editor->Text(), QStringLiteral("0-%1").arg(column));
        grid.CommitEdit();
        QCOMPARE(grid.Cell(0, column), QStringLiteral("0-%1").arg(column));
    }

    // A sort first commits an open edit to the row where it began.
    void sortCommitsTheOpenEditFirst_data()
    {
        QTest::addColumn<int>("column");
        QTest::newRow("edit field") << 1;
        QTest::newRow("list editor") << 0;
    }
    void sortCommitsTheOpenEditFirst()
    {
        QFETCH(int, column);
        TestGrid grid(3, 3);
        auto *field = new MergedLBEF(&grid);
        grid.resize(200, 100);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.handlers.EditingMode = [](int, int) { return ListboxMergable::EditingModeFieldForCells; };
        grid.Listbox::setCell(0, 0, QStringLiteral("c"));
        grid.Listbox::setCell(1, 0, QStringLiteral("b"));
        grid.Listbox::setCell(2, 0, QStringLiteral("a"));
        if (column == 0)
            grid.handlers.EditingMode = nullptr;
        grid.setCellType(0, column, 3);
        grid.EditCell(0, column);
        grid.ActiveCell()->setText(QStringLiteral("typed"));
        QCOMPARE(grid.ActiveCell()->widget() == field, column == 1);
        grid.Sort(0);
        QVERIFY(!grid.ActiveCell()->Visible());
        // Row "c" went last and took the edit with it.
        QCOMPARE(grid.Cell(2, 0), column == 0 ? QStringLiteral("typed") : QStringLiteral("c"));
        QCOMPARE(grid.Cell(2, 1), column == 1 ? QStringLiteral("typed") : QStringLiteral("0,1"));
        QCOMPARE(grid.Cell(0, column), column == 0 ? QStringLiteral("a") : QStringLiteral("2,1"));
    }

    // Whatever escapes a list's, a field's or a pop-up's handler, or a timer,
    // reaches the one reporter later, from the event loop.
    void everyFailureTakesTheOnePath_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("list handler") << "list";
        QTest::newRow("edit field handler") << "field";
        QTest::newRow("pop-up change") << "popup";
        QTest::newRow("drag timer") << "timer";
    }
    void everyFailureTakesTheOnePath()
    {
        QFETCH(QString, source);
        QStringList reported;
        const ScopedReporter reporter([&](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const RuntimeException &error) {
                reported << error.message();
            }
        });
        auto failing = [](auto &&...) -> bool { throw RuntimeException(QStringLiteral("failed")); };
        TestGrid grid(2, 4);
        auto *field = new MergedLBEF(&grid);
        grid.resize(200, 60);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        PopupMenu popup;
        popup.AddRow(QStringLiteral("a"));
        if (source == QLatin1String("list")) {
            grid.handlers.CellClick = failing;
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(0, 0).center());
        } else if (source == QLatin1String("field")) {
            grid.MergeCells(0, 0, 1, 2);
            grid.EditCell(0, 0);
            field->handlers.KeyDown = failing;
            QTest::keyClick(field, Qt::Key_A);
        } else if (source == QLatin1String("popup")) {
            popup.handlers.Change = [] { throw RuntimeException(QStringLiteral("failed")); };
            popup.setListIndex(0);
        } else {
            MLB_DragTimer *timer = grid.DragTimer();
            QVERIFY(timer);
            timer->MouseButtonDown = failing;
            timer->Start(&grid, 0);
            QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
            timer->stop();
        }
        QVERIFY(reported.isEmpty());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(reported, QStringList{QStringLiteral("failed")});
    }

    // A merge commits first: a holder's CellLostFocus that removes rows is
    // seen by the merge's checks, which then refuse the merge.
    void mergeChecksAfterTheCommit()
    {
        TestGrid grid(4, 4);
        new MergedLBEF(&grid);
        grid.resize(200, 120);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.MergeCells(0, 0, 1, 2);
        grid.EditCell(0, 0);
        grid.handlers.CellLostFocus = [&](int, int) {
            grid.RemoveRow(3);
            grid.RemoveRow(2);
        };
        QString refused;
        try {
            grid.MergeCells(1, 0, 3, 2);
        } catch (const OutOfBoundsException &e) {
            refused = e.message();
        }
        QCOMPARE(refused, QStringLiteral("MergeCells: Merged Area too big"));
        QCOMPARE(grid.ListCount(), 2);
        QVERIFY(!grid.block(1, 0));
        QCOMPARE(grid.Cell(1, 0), QStringLiteral("1,0"));
    }
};

QTEST_MAIN(tst_EventContract)
#include "tst_EventContract.moc"
