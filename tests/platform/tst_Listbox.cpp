/*
 * Tests the Listbox widget through Qt Test, one private slot per behaviour and a _data slot
 * wherever a table of cases drives it. Most tests build a list, often a RecordingList whose
 * overridden hooks log what the list raises, then show it, click, type or drag, and compare the
 * list's state or the logged hooks. Other tests plug lambdas into the list's handlers table, or
 * into dragStarter, which stands in for starting a real drag. The makeBare helper takes the frame
 * and scroll bars away so that pixel and width arithmetic has no offsets. The dragAndDrop helper
 * feeds drag enter and drop events straight into the viewport.
 */
#include "core/ExceptionGuard.h"
#include "core/Exceptions.h"
#include "platform/Graphics.h"
#include "platform/Listbox.h"
#include "support/MouseDrag.h"
#include "support/ScopedReporter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSet>
#include <QTest>

namespace {

// A list that records the hooks it is given.
class RecordingList : public Listbox {
public:
    using Listbox::Listbox;
    // Cell, selection and expand hooks each append one formatted line, in call order, so tests
    // compare the whole sequence.
    QStringList events;
    // Kept apart from events so the open and close test sees only those two hooks.
    QStringList lifecycle;
    // Sets, so a cell painted twice still counts once and the paint test counts distinct cells.
    QSet<QPair<int, int>> backgrounds;
    QSet<QPair<int, int>> texts;
    // What onDragRow answers, and so whether a row drag may start.
    bool allowDrag = false;
    // Rows that onExpandRow adds while a folder expands.
    QStringList childrenToAdd;

protected:
    // Answering false leaves the rest of the cell's painting to the list.
    bool onCellBackgroundPaint(Graphics &, int row, int column) override
    {
        backgrounds.insert({row, column});
        return false;
    }
    bool onCellTextPaint(Graphics &, int row, int column, int, int) override
    {
        texts.insert({row, column});
        return false;
    }
    void onCellGotFocus(int row, int column) override { events << QStringLiteral("got %1,%2").arg(row).arg(column); }
    void onCellAction(int row, int column) override
    {
        // Reads the cell when the hook runs, so the editing test can show that the edited text is
        // stored before the action is raised.
        events << QStringLiteral("action %1,%2 %3").arg(row).arg(column).arg(Cell(row, column));
    }
    void onCellLostFocus(int row, int column) override { events << QStringLiteral("lost %1,%2").arg(row).arg(column); }
    // Only "#" is claimed. The editing test types "ne#w", and the claimed key never reaches the
    // editor, which leaves "new".
    bool onCellKeyDown(int, int, const QString &key) override { return key == QStringLiteral("#"); }
    // Logs ListIndex as it is when the change is raised, which is after the selection moved.
    void onChange() override { events << QStringLiteral("change %1").arg(ListIndex()); }
    bool onCellClick(int row, int column, int x, int y) override
    {
        events << QStringLiteral("click %1,%2 at %3,%4").arg(row).arg(column).arg(x).arg(y);
        return false;
    }
    // Rows added here, during expansion, are the ones the folder test expects to land below the
    // folder as its children.
    void onExpandRow(int row) override
    {
        events << QStringLiteral("expand %1").arg(row);
        for (const QString &child : childrenToAdd)
            AddRow({child});
    }
    void onCollapseRow(int row) override { events << QStringLiteral("collapse %1").arg(row); }
    bool onDragRow(ListDragItem &, int) override { return allowDrag; }
    void onOpen() override { lifecycle << QStringLiteral("open"); }
    void onClose() override { lifecycle << QStringLiteral("close"); }
};

// Neither frame nor scroll bars: the columns share exactly the list's width.
void makeBare(Listbox &list, int width, int height)
{
    // Without the frame, viewport and list coordinates match, and the full width goes to the
    // columns.
    list.setBorder(false);
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.resize(width, height);
}

// Drags a mime item over the list's rows and drops it at (x, y): whether the
// list took the drop.
bool dragAndDrop(Listbox &list, const QMimeData &mime, QPoint at)
{
    // Offers both copy and move, so the list's answer depends on the mime data and not on the
    // action.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &enter);
    // A refused enter ends the drag there, as it would in Qt, and no drop is sent.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &drop);
    return drop.isAccepted();
}

} // namespace

// Each private slot is one test case, and a slot named with _data supplies the rows for the slot
// of the same name.
class TestListbox : public QObject {
    Q_OBJECT
private slots:
    void cellsPastTheColumnCountAreKept()
    {
        Listbox list;
        list.setColumnCount(2);
        // Three values go into a two-column list, and the third is still stored.
        list.AddRow({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        // Columns 5 and 7 lie past the column count, yet the test expects both to be written and
        // read back.
        list.setCell(0, 5, QStringLiteral("far"));
        list.setCellBold(0, 7, true);
        QCOMPARE(list.Cell(0, 2), QStringLiteral("c"));
        QCOMPARE(list.Cell(0, 5), QStringLiteral("far"));
        QVERIFY(list.CellBold(0, 7));
        // A cell never written reads as an empty string, not an exception.
        QCOMPARE(list.Cell(0, 9), QString());

        // Shrinking to one column and growing back to four loses no stored cell.
        list.setColumnCount(1);
        list.setColumnCount(4);
        QCOMPARE(list.Cell(0, 1), QStringLiteral("b"));
        QCOMPARE(list.Cell(0, 5), QStringLiteral("far"));
        // Column -1 joins the row's cells across the current four columns with a tab after each.
        // Column 3 is empty, so the result ends in a tab, and "far" in column 5 lies outside the
        // join.
        QCOMPARE(list.Cell(0, -1), QStringLiteral("a\tb\tc\t"));
    }

    void openAndCloseAreRaisedOnce()
    {
        QWidget window;
        auto *list = new RecordingList(&window);
        // Show, hide, show again and close: the test expects only one open and one close, however
        // often the window is shown or closed, including the explicit raiseClose.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.hide();
        window.show();
        window.close();
        list->raiseClose();
        QCOMPARE(list->lifecycle, QStringList({"open", "close"}));
    }

    void badRowsRaise()
    {
        Listbox list;
        list.AddRow({QStringLiteral("x")});
        // Row 1 does not exist in a one-row list, so reading it throws.
        QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, list.Cell(1, 0));
        // Row -1 with a real column is out of bounds. Only -1,-1 means the whole list, as
        // wholeListText shows.
        QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, list.setCell(-1, 0, QString()));
        QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, list.Column(3));
        // Selected answers false for a missing row instead of throwing.
        QVERIFY(!list.Selected(5));
    }

    void rowsInsertAndRemove()
    {
        Listbox list;
        list.AddRow({QStringLiteral("0")});
        list.AddRow({QStringLiteral("2")});
        // InsertRow puts "1" between "0" and "2", and LastIndex reports the row it went into.
        list.InsertRow(1, QStringLiteral("1"));
        QCOMPARE(list.LastIndex(), 1);
        list.setRowTag(2, 42);
        // Removing row 0 shifts the others up, and the tag set on row 2 follows its row to index
        // 1.
        list.RemoveRow(0);
        QCOMPARE(list.ListCount(), 2);
        QCOMPARE(list.Cell(0, 0), QStringLiteral("1"));
        QCOMPARE(list.RowTag(1).value().toInt(), 42);
        list.DeleteAllRows();
        QCOMPARE(list.ListCount(), 0);
    }

    void columnWidthsShareTheRest_data()
    {
        QTest::addColumn<int>("listWidth");
        QTest::addColumn<QString>("expressions");
        QTest::addColumn<QList<int>>("widths");
        // 25% of 340 is 85 and the fixed column takes 40, which leaves 215 for three shares. One
        // share floors to 71, and the 2* column takes the remaining 144, so the rest is used
        // exactly.
        QTest::newRow("pixels, shares, percentage") << 340 << "40,*,2*,25%" << QList<int>{40, 71, 144, 85};
        // Shares of 1.5 and 1 total 2.5, so each share is 100 of the 250.
        QTest::newRow("fractional shares") << 250 << "1.5*,*" << QList<int>{150, 100};
        // 330 less 30 leaves 300 for 1.5 shares, 200 each, so the half share gets 100.
        QTest::newRow("half a share beside pixels") << 330 << "30,0.5*,*" << QList<int>{30, 100, 200};
        // An empty expression counts as one share, so the two columns split 200 equally.
        QTest::newRow("empty counts as a share") << 200 << ",*" << QList<int>{100, 100};
    }
    void columnWidthsShareTheRest()
    {
        QFETCH(int, listWidth);
        QFETCH(QString, expressions);
        QFETCH(QList<int>, widths);
        Listbox list;
        makeBare(list, listWidth, 100);
        // The column count must be set before the expressions, which are read one per column.
        list.setColumnCount(int(widths.size()));
        list.setColumnWidths(expressions);
        list.show();
        // Widths are taken after the list is exposed, once it has its real size to share out.
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QList<int> actual;
        for (int c = 0; c < list.ColumnCount(); ++c)
            actual << list.Column(c).WidthActual();
        QCOMPARE(actual, widths);
    }

    void settingAWidthFixesIt()
    {
        Listbox list;
        makeBare(list, 340, 100);
        list.setColumnCount(4);
        list.setColumnWidths(QStringLiteral("40,*,2*,25%"));
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Setting a pixel width also rewrites that column's expression to plain pixels.
        list.Column(1).setWidthActual(30);
        QCOMPARE(list.Column(1).WidthExpression(), QStringLiteral("30"));
        // Column 2, the only share left, now takes 340 - 40 - 30 - 85 = 185.
        QCOMPARE(list.Column(2).WidthActual(), 340 - 40 - 30 - 85);
    }

    void paintRaisesTheHooksForEveryVisibleCell()
    {
        RecordingList list;
        makeBare(list, 300, 100);
        list.setColumnCount(3);
        list.setRowHeight(20);
        list.AddRow({QStringLiteral("a")});
        list.AddRow({QStringLiteral("b")});
        // grab paints off screen into a pixmap, so every hook runs without showing the list.
        list.grab();
        // Five rows fit: two real ones, three empty ones below them.
        QCOMPARE(list.backgrounds.size(), 15);
        QVERIFY(list.backgrounds.contains({4, 2}));
        // Text hooks run only for the two real rows, 2 × 3 = 6 cells, so row 2 has a background
        // but no text.
        QCOMPARE(list.texts.size(), 6);
        QVERIFY(!list.texts.contains({2, 0}));
    }

    void ownDrawingReadsTheStoredCell()
    {
        // A subclass whose getters answer for another cell, as a merged block
        // answers for the cells it covers.
        struct RedirectingList : Listbox {
            int CellType(int, int) const override { return 2; }
            int CellState(int, int) const override { return 1; }
            QString Cell(int, int) const override { return QStringLiteral("WWW"); }
        } list;
        makeBare(list, 100, 60);
        list.setRowHeight(20);
        list.AddRow({QString()});
        list.AddRow({QString()});
        // Base-qualified calls reach the stored cell past the overrides. Only row 0, column 0 is
        // given type 2 in storage.
        list.Listbox::setCellType(0, 0, 2);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const QImage image = list.grab().toImage();
        // Row 0 draws the stored type's box in the colour the test expects.
        QCOMPARE(image.pixelColor(4, 4), QColor(0x70, 0x70, 0x70)); // the stored check box
        // Row 1 stays light, although the overrides claim a type, a state and the text "WWW" for
        // it.
        for (int y = 20; y < 40; ++y)
            for (int x = 0; x < 100; ++x)
                QVERIFY2(image.pixelColor(x, y).lightness() > 200, "row 1 draws nothing");
        // A click in row 1 leaves its stored state 0, because its stored type is plain.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(8, 30));
        QCOMPARE(list.Listbox::CellState(1, 0), 0);
        // A click on row 0's box toggles the stored state to 1.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(8, 10));
        QCOMPARE(list.Listbox::CellState(0, 0), 1);
    }

    // The list lays its white ground first; a hook that answers False may
    // paint over it and still gets the selection's highlight on top.
    void backgroundHooksPaintOverTheGround_data()
    {
        QTest::addColumn<QColor>("hookFill"); // invalid: the hook paints nothing
        QTest::addColumn<bool>("handled");
        QTest::addColumn<bool>("selected");
        // The expected pixel is chosen by name and built after the grab, since the highlight
        // colour comes from the list's palette.
        QTest::addColumn<QString>("shown"); // "ground", "hook" or "highlight"
        const QColor grey(242, 242, 242);
        QTest::newRow("no hook") << QColor() << false << false << "ground";
        QTest::newRow("no hook, selected") << QColor() << false << true << "highlight";
        QTest::newRow("fill left to the list") << grey << false << false << "hook";
        QTest::newRow("fill left to the list, selected") << grey << false << true << "highlight";
        // A hook that answers true handles the cell, so no highlight is laid over its fill even on
        // a selected row.
        QTest::newRow("fill handled, selected") << grey << true << true << "hook";
    }

    void backgroundHooksPaintOverTheGround()
    {
        QFETCH(QColor, hookFill);
        QFETCH(bool, handled);
        QFETCH(bool, selected);
        QFETCH(QString, shown);
        struct FillingList : Listbox {
            QColor fill;
            bool answer = false;
            // Fills the whole cell rectangle that Graphics covers, when a valid colour was given.
            bool onCellBackgroundPaint(Graphics &g, int, int) override
            {
                if (fill.isValid()) {
                    g.setForeColor(fill);
                    g.FillRect(0, 0, g.Width(), g.Height());
                }
                return answer;
            }
        } list;
        list.fill = hookFill;
        list.answer = handled;
        makeBare(list, 100, 40);
        list.setRowHeight(20);
        list.AddRow({QString()});
        list.AddRow({QString()});
        if (selected)
            list.setListIndex(0);
        const QImage image = list.grab().toImage();
        const QColor expected = shown == QStringLiteral("ground") ? QColor(Qt::white)
                                : shown == QStringLiteral("hook") ? hookFill
                                                                  : list.palette().color(QPalette::Inactive, QPalette::Highlight);
        // The point 50,10 is inside row 0, the row that gets selected.
        QCOMPARE(image.pixelColor(50, 10), expected);
    }

    void paintFailureIsReportedLater()
    {
        // Throws from inside paint, to check that the exception leaves the paint event.
        struct ThrowingList : Listbox {
            bool onCellBackgroundPaint(Graphics &, int, int) override { throw OutOfBoundsException(QStringLiteral("bad paint")); }
        } list;
        list.resize(100, 60);
        list.AddRow({QStringLiteral("a")});
        QStringList reported;
        // The reporter receives the exception as an exception_ptr, rethrows it and logs its class
        // name and message.
        const ScopedReporter reporter([&](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const RuntimeException &error) {
                reported << error.className() + QLatin1Char(' ') + error.message();
            }
        });
        list.grab();
        // Nothing is reported during the grab itself.
        QVERIFY(reported.isEmpty()); // not inside the paint
        // QTRY_COMPARE spins the event loop until the report shows up, which proves the report
        // comes after the paint and not from inside it.
        QTRY_COMPARE(reported, QStringList({"OutOfBoundsException bad paint"}));
    }

    void rowAndColumnFromAPoint()
    {
        Listbox list;
        list.setBorder(true);
        list.setHasHeading(true);
        list.setHeaderHeight(16);
        list.setRowHeight(20);
        list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A 202 by 118 list with a one-pixel frame leaves 200 by 116 inside. The 16-pixel heading
        // leaves 100, or five 20-pixel rows.
        list.resize(202, 118);
        list.setColumnCount(2);
        list.setColumnWidths(QStringLiteral("50,*"));
        for (int i = 0; i < 10; ++i)
            list.AddRow({QString::number(i)});
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // y 10 falls inside the heading, which spans from 1 to 16 below the frame, so no row is
        // hit.
        QCOMPARE(list.RowFromXY(5, 10), -1); // heading
        // Row 0 starts at 1 + 16 = 17.
        QCOMPARE(list.RowFromXY(5, 17), 0);
        QCOMPARE(list.RowFromXY(5, 37), 1);
        // Column 0 spans x 1 to 50, so 51 is the first pixel of column 1 and 50 is the last of
        // column 0.
        QCOMPARE(list.ColumnFromXY(51, 40), 1);
        QCOMPARE(list.ColumnFromXY(50, 40), 0);
        // Ten rows with five visible allow scrolling up to 5, so 3 is kept as given.
        list.setScrollPosition(3);
        QCOMPARE(list.ScrollPosition(), 3);
        QCOMPARE(list.RowFromXY(5, 17), 3);
        // The cell rectangle is in list coordinates: it starts after the frame and the 50-pixel
        // column and keeps the star column's 150 width.
        QCOMPARE(list.cellRect(3, 1), QRect(51, 17, 150, 20));

        // Columns wider than the list scroll sideways, up to their right edge.
        list.setColumnWidths(QStringLiteral("150,150"));
        // The columns now total 300 against 200 visible, so up to 100 of horizontal scroll is
        // allowed.
        list.setScrollPositionX(40);
        QCOMPARE(list.ScrollPositionX(), 40);
        // Column 1 starts at 1 + 150 - 40 = 111.
        QCOMPARE(list.ColumnFromXY(110, 40), 0);
        QCOMPARE(list.ColumnFromXY(111, 40), 1);
        QCOMPARE(list.cellRect(3, 1), QRect(111, 17, 150, 20));
        list.setScrollPositionX(500);
        // A scroll past the right edge clamps to 300 - 200 = 100.
        QCOMPARE(list.ScrollPositionX(), 100);
    }

    void editingStoresTheTextOnReturn()
    {
        RecordingList list;
        list.setColumnCount(2);
        list.AddRow({QStringLiteral("a"), QStringLiteral("old")});
        list.resize(200, 100);
        list.show();
        QVERIFY(QTest::qWaitForWindowActive(&list));
        // Opening the editor selects its text, so the keys typed next replace "old".
        list.EditCell(0, 1);
        QVERIFY(list.ActiveCell()->widget()->isVisible());
        QCOMPARE(list.ActiveCell()->Text(), QStringLiteral("old"));
        QTest::keyClicks(list.ActiveCell()->widget(), QStringLiteral("ne#w"));
        QTest::keyClick(list.ActiveCell()->widget(), Qt::Key_Return);
        // Return stores the text and hides the editor.
        QVERIFY(!list.ActiveCell()->widget()->isVisible());
        QCOMPARE(list.Cell(0, 1), QStringLiteral("new"));
        // Focus, action and lost focus come in that order, and the action already sees "new".
        QCOMPARE(list.events, QStringList({"got 0,1", "action 0,1 new", "lost 0,1"}));
    }

    void editingKeepsALongTextWhole()
    {
        RecordingList list;
        // Forty thousand characters, enough to check the editor does not truncate long text.
        const QString text(40000, QLatin1Char('t'));
        list.AddRow({text});
        list.resize(200, 100);
        list.show();
        QVERIFY(QTest::qWaitForWindowActive(&list));
        list.EditCell(0, 0);
        // End moves the cursor past the selected text, so "!" is appended and replaces nothing.
        QTest::keyClick(list.ActiveCell()->widget(), Qt::Key_End);
        QTest::keyClicks(list.ActiveCell()->widget(), QStringLiteral("!"));
        QTest::keyClick(list.ActiveCell()->widget(), Qt::Key_Return);
        QCOMPARE(list.Cell(0, 0), text + QLatin1Char('!'));
    }

    void escapeRestoresTheText()
    {
        RecordingList list;
        list.AddRow({QStringLiteral("keep")});
        list.resize(200, 100);
        list.show();
        QVERIFY(QTest::qWaitForWindowActive(&list));
        list.EditCell(0, 0);
        QTest::keyClicks(list.ActiveCell()->widget(), QStringLiteral("zzz"));
        // Escape discards the typing and ends the edit, keeping the stored text.
        QTest::keyClick(list.ActiveCell()->widget(), Qt::Key_Escape);
        QCOMPARE(list.Cell(0, 0), QStringLiteral("keep"));
        QVERIFY(!list.isEditing());
    }

    // Text the keyboard composes reaches a list that takes it as its keys
    // would, a character each (no control character), until a key opens an
    // edit: the rest goes into that edit. Other lists get none.
    void composedTextTypesAsItsKeys_data()
    {
        QTest::addColumn<bool>("accepts");
        QTest::addColumn<QString>("composed");
        QTest::addColumn<QString>("opener"); // the key whose handler opens an edit
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("edited"); // the open edit's text; "" none open
        // The literal is split after \x01 because a hex escape would otherwise take in the b. The
        // test expects the control character dropped and the emoji, which is a surrogate pair, to
        // come through as one key.
        QTest::newRow("a key each") << true << "a🎤\x01" "b" << QString() << QStringList({"a", "🎤", "b"})
                                    << QString();
        // The handler opens an edit on "日", so "本語" goes into the editor after the cursor and
        // gives "日本語".
        QTest::newRow("the rest into the edit") << true << "x日本語" << "日" << QStringList({"x", "日"}) << "日本語";
        QTest::newRow("not taken") << false << "a" << QString() << QStringList() << QString();
    }
    void composedTextTypesAsItsKeys()
    {
        QFETCH(bool, accepts);
        QFETCH(QString, composed);
        QFETCH(QString, opener);
        QFETCH(QStringList, keys);
        QFETCH(QString, edited);
        Listbox list;
        list.AddRow({QString()});
        list.resize(200, 100);
        if (accepts)
            list.AcceptComposedText();
        QStringList heard;
        // Every key is logged and claimed. The opener key also writes itself into the cell, opens
        // an edit and puts the cursor after it.
        list.handlers.KeyDown = [&](const QString &key) {
            heard << key;
            if (key == opener) {
                list.setCell(0, 0, key);
                list.EditCell(0, 0);
                list.ActiveCell()->setSelStart(int(key.size()));
            }
            return true;
        };
        list.show();
        QVERIFY(QTest::qWaitForWindowActive(&list));
        list.setFocus();
        // An input method shows its composition over the cell pressed.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.viewport()->mapFrom(&list, list.cellRect(0, 0).center()));
        QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImCursorRectangle);
        QApplication::sendEvent(&list, &query);
        // The list asks for input method text only when it accepts composed text.
        QCOMPARE(query.value(Qt::ImEnabled).toBool(), accepts);
        if (accepts)
            QCOMPARE(query.value(Qt::ImCursorRectangle).toRect(), list.cellRect(0, 0));
        // A commit string with no preedit is what a finished composition delivers.
        QInputMethodEvent commit;
        commit.setCommitString(composed);
        QApplication::sendEvent(&list, &commit);
        QCOMPARE(heard, keys);
        QCOMPARE(list.isEditing() ? list.ActiveCell()->Text() : QString(), edited);
    }

    // A list that keeps its edits off the system clipboard hands its
    // editor's clipboard keys to CellClipboardKey, and neither they, a drop
    // nor the middle button (the X11 selection's paste) bring text in, put
    // any on the clipboard or end the edit. Another list's editor pastes and
    // takes drops as a line edit does.
    void editsOffTheSystemClipboard_data()
    {
        QTest::addColumn<bool>("keptOff");
        QTest::addColumn<QString>("road"); // a clipboard key's command, "drop" or "middle click"
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QStringList>("heard");
        // Kept off: each clipboard key reaches the handler with the edited cell, and the text and
        // the clipboard both stay as they were.
        QTest::newRow("copy") << true << "Copy" << "ab" << "outside" << QStringList{"Copy 0,1"};
        QTest::newRow("cut") << true << "Cut" << "ab" << "outside" << QStringList{"Cut 0,1"};
        QTest::newRow("paste") << true << "Paste" << "ab" << "outside" << QStringList{"Paste 0,1"};
        QTest::newRow("drop") << true << "drop" << "ab" << "outside" << QStringList();
        QTest::newRow("middle click") << true << "middle click" << "ab" << "outside" << QStringList();
        // A normal editor pastes the clipboard over the selected "ab".
        QTest::newRow("other list, paste") << false << "Paste" << "outside" << "outside" << QStringList();
        // A drop after the text is appended to it.
        QTest::newRow("other list, drop") << false << "drop" << "abdropped" << "outside" << QStringList();
    }
    void editsOffTheSystemClipboard()
    {
        QFETCH(bool, keptOff);
        QFETCH(QString, road);
        QFETCH(QString, edited);
        QFETCH(QString, clipboard);
        QFETCH(QStringList, heard);
        // Maps each standard clipboard key to the name the handler logs and the data rows use.
        const std::pair<QKeySequence::StandardKey, QString> commands[] = {
            {QKeySequence::Copy, QStringLiteral("Copy")},
            {QKeySequence::Cut, QStringLiteral("Cut")},
            {QKeySequence::Paste, QStringLiteral("Paste")},
        };
        Listbox list;
        list.setColumnCount(2);
        list.AddRow({QString(), QStringLiteral("ab")});
        list.resize(200, 100);
        if (keptOff)
            list.KeepEditsOffSystemClipboard();
        QStringList heardKeys;
        // Claims every key, and logs the ones found in the commands table with the cell they were
        // pressed in.
        list.handlers.CellClipboardKey = [&](int row, int column, QKeySequence::StandardKey command) {
            for (const auto &[known, name] : commands) {
                if (command == known)
                    heardKeys << QStringLiteral("%1 %2,%3").arg(name).arg(row).arg(column);
            }
            return true;
        };
        list.show();
        QVERIFY(QTest::qWaitForWindowActive(&list));
        // Editing column 1 selects "ab", which is what a cut or a paste would replace.
        list.EditCell(0, 1); // its text selected
        QWidget *editor = list.ActiveCell()->widget();
        // A known clipboard text, so any copy, cut or paste that goes through shows as a change.
        QGuiApplication::clipboard()->setText(QStringLiteral("outside"));

        if (road == QLatin1String("drop")) {
            QMimeData dragged;
            dragged.setText(QStringLiteral("dropped"));
            // A point at the right edge and mid-height lands after the text, so an accepted drop
            // appends.
            const QPoint at(editor->width() - 1, editor->height() / 2); // after the text
            QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(editor, &enter);
            QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(editor, &drop);
        } else if (road == QLatin1String("middle click")) {
            QTest::mouseClick(editor, Qt::MiddleButton);
        } else {
            for (const auto &[command, name] : commands) {
                if (name == road) {
                    // Uses the first key combination the platform binds to the command, so the
                    // test follows the platform's shortcuts.
                    const QKeyCombination key = QKeySequence(command)[0];
                    QTest::keyClick(editor, key.key(), key.keyboardModifiers());
                }
            }
        }
        // None of the routes may end the edit.
        QVERIFY(list.isEditing());
        QCOMPARE(list.ActiveCell()->Text(), edited);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
        QCOMPARE(heardKeys, heard);
    }

    void clickSelectsTheRow()
    {
        RecordingList list;
        list.setBorder(false);
        list.setRowHeight(20);
        list.setColumnCount(2);
        list.setColumnWidths(QStringLiteral("100,100"));
        list.resize(200, 100);
        list.AddRow({QStringLiteral("a")});
        list.AddRow({QStringLiteral("b")});
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // With no border and 100-pixel columns, x 130 and y 25 give row 1, column 1, at 30,5
        // inside the cell.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(130, 25));
        QCOMPARE(list.ListIndex(), 1);
        // The click hook comes first, and the change follows because the hook answered false.
        QCOMPARE(list.events, QStringList({"click 1,1 at 30,5", "change 1"}));
    }

    // A click whose hook refills the list ends there: the row it was on is
    // gone, or another row now, and the list selects nothing of it.
    void aClickEndsWhereItsHookRefillsTheRows_data()
    {
        QTest::addColumn<int>("rowsAfter");
        QTest::newRow("refilled shorter") << 1;
        QTest::newRow("refilled as long") << 3;
    }

    void aClickEndsWhereItsHookRefillsTheRows()
    {
        QFETCH(int, rowsAfter);
        Listbox list;
        makeBare(list, 100, 60);
        list.setRowHeight(20);
        for (const char *text : {"a", "b", "c"})
            list.AddRow({QString::fromLatin1(text)});
        int clicks = 0;
        // The hook empties the list and adds rowsAfter new rows during the click itself.
        list.handlers.CellClick = [&](int, int, int, int) {
            ++clicks;
            list.DeleteAllRows();
            for (int row = 0; row < rowsAfter; ++row)
                list.AddRow({QStringLiteral("new %1").arg(row)});
            return false;
        };
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // y 50 is in row 2. After the refill that row is either gone or holds a different row.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(20, 50));
        QCOMPARE(clicks, 1);
        QCOMPARE(list.ListCount(), rowsAfter);
        // Even with three rows again, row 2 is not selected, since the click ended when its hook
        // refilled the list.
        QCOMPARE(list.ListIndex(), -1);
    }

    void shiftAndCtrlClicksInAMultipleList()
    {
        RecordingList list;
        list.setBorder(false);
        list.setSelectionType(1);
        list.setRowHeight(20);
        list.resize(200, 140);
        for (int i = 0; i < 5; ++i)
            list.AddRow({QString::number(i)});
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // y 25 is row 1, and a shift-click at y 65 reaches row 3.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(10, 25));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 65));
        // The shift-click selects rows 1 to 3, while ListIndex stays on the anchor, row 1.
        QCOMPARE(list.SelCount(), 3);
        QCOMPARE(list.ListIndex(), 1);
        // A control-click at y 45 toggles row 2 off and leaves rows 1 and 3.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(10, 45));
        QCOMPARE(list.SelCount(), 2);
        QVERIFY(!list.Selected(2));
        // A plain arrow key moves to row 2 and drops the rest of the selection.
        QTest::keyClick(&list, Qt::Key_Down);
        QCOMPARE(list.ListIndex(), 2);
        QCOMPARE(list.SelCount(), 1);
    }

    void checkBoxClickToggles()
    {
        RecordingList list;
        list.setBorder(false);
        list.setRowHeight(20);
        list.setColumnType(0, 2);
        list.resize(200, 100);
        list.AddRow({QStringLiteral("x")});
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // x 8, y 10 is inside row 0, column 0, whose column was given type 2 above.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(8, 10));
        QVERIFY(list.CellCheck(0, 0));
        // Toggling raises the cell action, which logs the cell's text "x".
        QVERIFY(list.events.contains(QStringLiteral("action 0,0 x")));
    }

    void mouseHooksFollowATakenPress()
    {
        struct MouseList : Listbox {
            bool take = false;
            QStringList seen;
            // What onMouseDown answers decides whether the list keeps the press for itself or
            // hands it on.
            bool onMouseDown(int x, int y) override
            {
                seen << QStringLiteral("down %1,%2").arg(x).arg(y);
                return take;
            }
            void onMouseDrag(int x, int y) override { seen << QStringLiteral("drag %1,%2").arg(x).arg(y); }
            void onMouseUp(int x, int y) override { seen << QStringLiteral("up %1,%2").arg(x).arg(y); }
        } list;
        list.setBorder(true);
        list.resize(200, 100);
        list.AddRow({QStringLiteral("x")});
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(10, 5));
        // The viewport point 10,5 arrives as 11,6, shifted by the one-pixel frame.
        QCOMPARE(list.seen, QStringList({"down 11,6"})); // list coordinates, inside the frame
        // An untaken press falls through to the list and selects row 0.
        QCOMPARE(list.ListIndex(), 0);
        list.seen.clear();
        list.setListIndex(-1);
        list.take = true;
        pressMoveRelease(list.viewport(), QPoint(10, 5), QPoint(20, 5));
        // A taken press also gets the drag and the release, in list coordinates.
        QCOMPARE(list.seen, QStringList({"down 11,6", "drag 21,6", "up 21,6"}));
        QCOMPARE(list.ListIndex(), -1); // the taken press selects nothing
    }

    void wholeListText()
    {
        Listbox list;
        list.setColumnCount(2);
        list.AddRow({QStringLiteral("a"), QStringLiteral("b")});
        list.AddRow({QStringLiteral("c"), QStringLiteral("d")});
        // The whole list joins columns with tabs and rows with newlines.
        QCOMPARE(list.Cell(-1, -1), QStringLiteral("a\tb\nc\td"));
        // Writing -1,-1 splits the text the same way, filling rows and columns.
        list.setCell(-1, -1, QStringLiteral("1\t2\n3\t4"));
        QCOMPARE(list.Cell(1, 0), QStringLiteral("3"));
    }

    void foldersExpandAndCollapse()
    {
        RecordingList list;
        list.setHierarchical(true);
        list.AddFolder(QStringLiteral("folder"));
        list.AddRow({QStringLiteral("after")});
        list.childrenToAdd = {QStringLiteral("c1"), QStringLiteral("c2")};
        // Expanding raises onExpandRow, and the rows it adds land after the folder at depth 1.
        // LastIndex points at the last child added.
        list.setExpanded(0, true);
        QCOMPARE(list.ListCount(), 4);
        QCOMPARE(list.Cell(1, 0), QStringLiteral("c1"));
        QCOMPARE(list.Cell(2, 0), QStringLiteral("c2"));
        QCOMPARE(list.RowDepth(2), 1);
        QCOMPARE(list.LastIndex(), 2);
        QCOMPARE(list.Cell(3, 0), QStringLiteral("after"));
        // Collapsing removes the children again and leaves the folder and "after".
        list.setExpanded(0, false);
        QCOMPARE(list.ListCount(), 2);
        QCOMPARE(list.Cell(1, 0), QStringLiteral("after"));
        QCOMPARE(list.events, QStringList({"expand 0", "collapse 0"}));
    }

    void rowDragGoesThroughTheSeam()
    {
        RecordingList list;
        list.setBorder(false);
        list.setEnableDrag(true);
        list.allowDrag = true;
        list.setColumnCount(2);
        list.resize(200, 100);
        list.AddRow({QStringLiteral("L"), QStringLiteral("R")});
        QStringList carried;
        // dragStarter takes the place of a real drag. It gets the row's cells joined by tabs and a
        // picture of the row.
        list.dragStarter = [&](const ListDragItem &item) {
            carried << item.text;
            QVERIFY(!item.picture.isNull());
        };
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Pressing at 10,5 and moving 50 pixels starts a drag from row 0.
        pressMoveRelease(list.viewport(), QPoint(10, 5), QPoint(60, 8));
        QCOMPARE(carried, QStringList({"L\tR"}));
    }

    // A holder hears a row drag start, text dragged over and dropped, once the
    // list accepts text.
    void aHolderHearsDragsOfText_data()
    {
        QTest::addColumn<bool>("acceptsText");
        QTest::addColumn<bool>("refuses");
        QTest::addColumn<QStringList>("heard");
        QTest::newRow("text not accepted") << false << false << QStringList();
        // Text over 30,25 is heard by DragOver and then by DropObject with the same point.
        QTest::newRow("accepted") << true << false << QStringList({"over 30,25 label", "drop label 30,25"});
        // DragOver answering true refuses the text, so the drop is neither accepted nor heard.
        QTest::newRow("refused by DragOver") << true << true << QStringList({"over 30,25 label"});
    }
    void aHolderHearsDragsOfText()
    {
        QFETCH(bool, acceptsText);
        QFETCH(bool, refuses);
        QFETCH(QStringList, heard);
        Listbox list;
        makeBare(list, 100, 60);
        list.AddRow({QStringLiteral("a")});
        list.AddRow({QStringLiteral("b")});
        QStringList seen;
        list.handlers.DragOver = [&](int x, int y, const QMimeData *item, int) {
            seen << QStringLiteral("over %1,%2 %3").arg(x).arg(y).arg(item->text());
            return refuses;
        };
        list.handlers.DropObject = [&](const QMimeData *item, int x, int y, int) {
            seen << QStringLiteral("drop %1 %2,%3").arg(item->text()).arg(x).arg(y);
        };
        if (acceptsText)
            list.AcceptTextDrop();
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QMimeData mime;
        mime.setText(QStringLiteral("label"));
        // Without AcceptTextDrop the list turns the drag down, and no handler runs.
        QCOMPARE(dragAndDrop(list, mime, QPoint(30, 25)), acceptsText && !refuses);
        QCOMPARE(seen, heard);
    }

    void theHolderStartsARowDrag()
    {
        Listbox list;
        makeBare(list, 100, 60);
        list.setEnableDrag(true);
        list.AddRow({QStringLiteral("a")});
        list.AddRow({QStringLiteral("b")});
        // The handler relabels the dragged row and answers true to let the drag go ahead.
        list.handlers.DragRow = [](ListDragItem &item, int row) {
            item.text = QStringLiteral("row %1").arg(row);
            return true;
        };
        QStringList carried;
        list.dragStarter = [&](const ListDragItem &item) { carried << item.text; };
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // The press at y 25 falls in row 1 of the bare list, the row named in the label.
        pressMoveRelease(list.viewport(), QPoint(10, 25), QPoint(60, 28));
        QCOMPARE(carried, QStringList{QStringLiteral("row 1")});
    }

    // While a row drag runs the program knows it; when it has returned the
    // list raises DragEnded, and the drag carries the holder's private type.
    void aRowDragRunsUntilItEnds()
    {
        Listbox list;
        makeBare(list, 100, 60);
        list.setEnableDrag(true);
        list.AddRow({QStringLiteral("a")});
        list.handlers.DragRow = [](ListDragItem &item, int) {
            // The handler sets a private format and its bytes, which dragMimeData puts into the
            // mime data.
            item.privateFormat = QStringLiteral("application/x-test-mark");
            item.privateData = "mine";
            return true;
        };
        QStringList heard;
        list.dragStarter = [&](const ListDragItem &item) {
            // The test takes ownership of the mime data built for the item.
            std::unique_ptr<QMimeData> mime(list.dragMimeData(item));
            // Inside the drag, dragRunning reports 1.
            heard << QStringLiteral("drag %1 %2").arg(Listbox::dragRunning()).arg(
                QString::fromLatin1(mime->data(QStringLiteral("application/x-test-mark"))));
        };
        // DragEnded is raised after dragStarter returns, when dragRunning has dropped to 0.
        list.handlers.DragEnded = [&] { heard << QStringLiteral("ended %1").arg(Listbox::dragRunning()); };
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        pressMoveRelease(list.viewport(), QPoint(10, 5), QPoint(60, 8));
        QCOMPARE(heard, QStringList({"drag 1 mine", "ended 0"}));
    }

    // With reordering on, a row dropped back on its list moves there unless
    // the holder takes the drop; another list's row is no reorder.
    void rowsReorderWhenSwitchedOn_data()
    {
        QTest::addColumn<bool>("reorder");
        QTest::addColumn<bool>("holderDrops");
        QTest::addColumn<bool>("ownRow");
        QTest::addColumn<QString>("order");
        QTest::newRow("off") << false << false << true << "a b c";
        QTest::newRow("on") << true << false << true << "b c a";
        QTest::newRow("on, holder takes the drop") << true << true << true << "a b c";
        QTest::newRow("on, another list's row") << true << false << false << "a b c";
    }
    void rowsReorderWhenSwitchedOn()
    {
        QFETCH(bool, reorder);
        QFETCH(bool, holderDrops);
        QFETCH(bool, ownRow);
        QFETCH(QString, order);
        Listbox list, other;
        makeBare(list, 100, 60);
        for (const char *text : {"a", "b", "c"})
            list.AddRow({QString::fromLatin1(text)});
        list.setEnableDragReorder(reorder);
        int drops = 0;
        if (holderDrops)
            list.handlers.DropObject = [&](const QMimeData *, int, int, int) { ++drops; };
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        ListDragItem item;
        item.row = 0;
        item.text = QStringLiteral("a");
        // The mime data is built by this list or by the other one, so the list can tell its own
        // rows from foreign ones.
        std::unique_ptr<QMimeData> mime((ownRow ? list : other).dragMimeData(item));
        // The drop is accepted only with reordering on and a row from this list. The holder's own
        // drop still counts as accepted.
        QCOMPARE(dragAndDrop(list, *mime, QPoint(10, 45)), reorder && ownRow);
        // The rows are read back through the whole-list text, newlines turned into spaces. The
        // "on" row moves "a" after "c".
        QCOMPARE(list.Cell(-1, -1).split(QLatin1Char('\n')).join(QLatin1Char(' ')), order);
        QCOMPARE(drops, holderDrops ? 1 : 0);
    }
};

// Builds a Qt application, since the tests show widgets, and runs every slot of TestListbox.
QTEST_MAIN(TestListbox)
#include "tst_Listbox.moc"
