/*
 * Tests the PopupMenu list widget through its public calls: rows with text and tags, the selected
 * index, the Change handler and the exception reporter of ExceptionGuard. Every slot except
 * theListTakesThePopupsFont builds its own pop-up and checks when the handler runs: always for
 * chooseRow and for user choices, on a real change for setListIndex, and never for filling,
 * inserting, replacing, removing or showRow. Exceptions thrown by the handler do not escape the
 * call that selected. They reach the reporter later, when posted events are delivered.
 */
#include "core/ExceptionGuard.h"
#include "core/Exceptions.h"
#include "platform/PopupMenu.h"

#include <QAbstractItemView>
#include <QTest>

class TestPopupMenu : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function. Clearing the reporter drops the lambda set in
    // anExceptionInTheHandlerStaysInside, which captures a local string that no longer exists once
    // that test returns.
    void cleanup() { ExceptionGuard::setReporter({}); }

    // A font given while the pop-up is built builds no list, and the list
    // shows in it when it opens; a font given to a shown pop-up reaches its
    // list at once.
    void theListTakesThePopupsFont()
    {
        QWidget form;
        // Parented to the form, so the form's destructor also deletes the pop-up.
        auto *popup = new PopupMenu(&form);
        QFont bold = popup->font();
        bold.setBold(true);
        bold.setPointSize(17);
        popup->setFont(bold);
        // No item view exists yet, so the font was stored without making the list.
        QVERIFY(!popup->findChild<QAbstractItemView *>());
        popup->AddRows({QStringLiteral("Patchbay 1"), QStringLiteral("Patchbay 2")});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        popup->showPopup();
        // The list made on opening carries the font given before it existed.
        QCOMPARE(popup->view()->font(), bold);
        popup->hidePopup();

        QFont other = bold;
        other.setPointSize(9);
        // The list now exists, so the new font must reach it directly, without reopening the
        // pop-up.
        popup->setFont(other);
        QCOMPARE(popup->view()->font(), other);
    }

    void fillingNeitherSelectsNorRunsTheHandler()
    {
        PopupMenu popup;
        int runs = 0;
        popup.handlers.Change = [&runs] { ++runs; };
        popup.AddRow(QStringLiteral("Patchbay 1"), 1);
        popup.AddRow(QStringLiteral("Patchbay 2"), 2);
        // Adding rows selects nothing: the index stays at -1 and the text is empty.
        QCOMPARE(popup.ListIndex(), -1);
        QCOMPARE(popup.Text(), QString());

        popup.setListIndex(1);
        popup.InsertRow(0, QStringLiteral("Patchbay 0"));
        // Inserting at 0 pushes the selected row from 1 to 2.
        QCOMPARE(popup.ListIndex(), 2); // the selection follows its row
        popup.DeleteAllRows();
        QCOMPARE(popup.ListIndex(), -1);
        // The single run came from setListIndex(1). The insert that moved the index to 2 and the
        // deletion that cleared it to -1 ran nothing.
        QCOMPARE(runs, 1);
    }

    void codeSelectingARowRunsTheHandlerBeforeReturning()
    {
        PopupMenu popup;
        QList<int> seen;
        // The handler reads the index itself, so each entry in seen shows the selection as it
        // stood while the handler ran.
        popup.handlers.Change = [&] { seen << popup.ListIndex(); };
        for (const char *size : {"6", "7", "8"})
            popup.AddRow(QString::fromLatin1(size));

        popup.setListIndex(2);
        // Recorded before setListIndex returned, with no event loop running, so the handler runs
        // synchronously.
        QCOMPARE(seen, QList<int>{2});
        QCOMPARE(popup.Text(), QStringLiteral("8"));
        popup.setListIndex(2); // no change, no run
        popup.setListIndex(-1);
        // Clearing the selection with -1 is a change too, so it runs the handler with -1.
        QCOMPARE(seen, (QList<int>{2, -1}));
    }

    // chooseRow runs the handler even for the row already selected; showRow
    // never runs it; both ignore rows that do not exist.
    void chooseRunsTheHandlerAlwaysShowNever()
    {
        PopupMenu popup;
        QList<int> seen;
        popup.handlers.Change = [&] { seen << popup.ListIndex(); };
        for (const char *size : {"6", "7", "8"})
            popup.AddRow(QString::fromLatin1(size));

        popup.chooseRow(1);
        popup.chooseRow(1);
        QCOMPARE(seen, (QList<int>{1, 1}));
        popup.showRow(2);
        popup.showRow(-1);
        // showRow(2) selected row 2 and showRow(-1) cleared it again, both silently.
        QCOMPARE(popup.ListIndex(), -1);
        QCOMPARE(seen, (QList<int>{1, 1}));
        popup.chooseRow(3);
        popup.showRow(-2);
        // With three rows only 0 to 2 and -1 are valid, so 3 and -2 leave the index and the
        // handler alone.
        QCOMPARE(popup.ListIndex(), -1);
        QCOMPARE(seen, (QList<int>{1, 1}));
    }

    // replaceRows keeps the selected index where the new rows have it, none
    // where they do not, and never runs the handler.
    void replacingTheRowsKeepsTheSelectionQuietly()
    {
        PopupMenu popup;
        int runs = 0;
        popup.handlers.Change = [&runs] { ++runs; };
        popup.AddRows({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        popup.setListIndex(1);
        popup.replaceRows({QStringLiteral("x"), QStringLiteral("y")});
        // Index 1 exists among the two new rows, so it stays, and the text is now the new row's
        // "y".
        QCOMPARE(popup.ListIndex(), 1);
        QCOMPARE(popup.Text(), QStringLiteral("y"));
        popup.replaceRows({QStringLiteral("z")});
        // One row has no index 1, so the selection is dropped, still without a run.
        QCOMPARE(popup.ListIndex(), -1);
        QCOMPARE(popup.ListCount(), 1);
        QCOMPARE(runs, 1);
    }

    void indexesOutOfRangeAreIgnored_data()
    {
        QTest::addColumn<int>("index");
        // Equal to the row count, so it is one past the last valid index.
        QTest::newRow("count") << 3;
        QTest::newRow("far beyond") << 100;
        // -1 means no selection, so -2 is the first value below the valid range.
        QTest::newRow("below none") << -2;
    }
    void indexesOutOfRangeAreIgnored()
    {
        QFETCH(int, index);
        PopupMenu popup;
        int runs = 0;
        popup.handlers.Change = [&runs] { ++runs; };
        for (const char *name : {"a", "b", "c"})
            popup.AddRow(QString::fromLatin1(name));
        popup.setListIndex(1);

        popup.setListIndex(index);
        QCOMPARE(popup.ListIndex(), 1);
        QCOMPARE(runs, 1);
    }

    void emptyPopupIgnoresASelection()
    {
        PopupMenu popup;
        // There is no row 0 yet, so this is ignored.
        popup.setListIndex(0);
        QCOMPARE(popup.ListIndex(), -1);
        popup.AddRow(QStringLiteral("Arial"));
        // The first added row is not selected automatically.
        QCOMPARE(popup.ListIndex(), -1);
    }

    void refillFromInsideTheHandlerDoesNotRecurse()
    {
        PopupMenu popup;
        int runs = 0;
        // Inside the handler, the deletion sets the index to -1 and setListIndex(keep) sets it
        // back. These nested changes must not start the handler again.
        popup.handlers.Change = [&] {
            ++runs;
            const int keep = popup.ListIndex();
            popup.DeleteAllRows();
            for (int i = 0; i < 3; ++i)
                popup.AddRow(QStringLiteral("Patchbay %1").arg(i + 1));
            popup.setListIndex(keep);
        };
        for (int i = 0; i < 3; ++i)
            popup.AddRow(QStringLiteral("Patchbay %1").arg(i + 1));

        popup.setListIndex(1);
        // One run, even though the index changed twice more while the handler ran.
        QCOMPARE(runs, 1);
        QCOMPARE(popup.ListIndex(), 1);
        QCOMPARE(popup.ListCount(), 3);
    }

    void userChoiceRunsTheHandler()
    {
        PopupMenu popup;
        int runs = 0;
        popup.handlers.Change = [&runs] { ++runs; };
        popup.AddRow(QStringLiteral("a"));
        popup.AddRow(QStringLiteral("b"));
        popup.setListIndex(0);
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        // Key events go to the focused widget, so the pop-up needs focus for the Down key to move
        // its selection.
        popup.setFocus();
        QTest::keyClick(&popup, Qt::Key_Down);
        QCOMPARE(popup.ListIndex(), 1);
        // One run for setListIndex(0) and one for the key press that moved the selection to row 1.
        QCOMPARE(runs, 2);
    }

    void rowsKeepTheirTextAndTags()
    {
        PopupMenu popup;
        // The second argument is stored as the row's tag and read back by RowTag.
        popup.AddRow(QStringLiteral("Patchbay 1"), 1);
        popup.AddRow(QStringLiteral("Patchbay 2"));
        popup.setRowTag(1, QStringLiteral("empty"));
        popup.setRowTag(5, 5); // no such row: ignored
        QCOMPARE(popup.List(0), QStringLiteral("Patchbay 1"));
        QCOMPARE(popup.RowTag(0).toInt(), 1);
        QCOMPARE(popup.RowTag(1).toString(), QStringLiteral("empty"));
        // An index past the last row gives an empty string rather than failing.
        QCOMPARE(popup.List(7), QString());

        popup.setListIndex(1);
        popup.RemoveRow(0);
        // Removing a row above the selection shifts the index down from 1 to 0, keeping the same
        // row selected.
        QCOMPARE(popup.ListIndex(), 0);
        QCOMPARE(popup.Text(), QStringLiteral("Patchbay 2"));
        popup.RemoveRow(0);
        // Removing the selected row itself leaves no selection.
        QCOMPARE(popup.ListIndex(), -1);
    }

    void anExceptionInTheHandlerStaysInside()
    {
        PopupMenu popup;
        QString reported;
        ExceptionGuard::setReporter([&reported](std::exception_ptr exception) {
            try {
                // Rethrowing is the only way to reach the exception object inside an
                // exception_ptr. Catching it as RuntimeException relies on OutOfBoundsException
                // deriving from it.
                std::rethrow_exception(exception);
            } catch (const RuntimeException &e) {
                reported = e.className();
            }
        });
        popup.handlers.Change = [] { throw OutOfBoundsException(QStringLiteral("row 9")); };
        popup.AddRow(QStringLiteral("a"));

        popup.setListIndex(0);
        QVERIFY(reported.isEmpty()); // not inside the combo box's signal delivery
        // The exception was queued, so the reporter sees it only when posted events are delivered.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(reported, QStringLiteral("OutOfBoundsException"));
        // The throwing handler does not undo the selection it was told about.
        QCOMPARE(popup.ListIndex(), 0);
    }
};

QTEST_MAIN(TestPopupMenu)
#include "tst_PopupMenu.moc"
