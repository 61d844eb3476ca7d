/*
 * Tests how a grid list with merged cell blocks edits through its MergedLBEF field and its own
 * line editor. The Strip fixture builds a shown 2 by 6 grid, registers one field on it and logs
 * the got, action and lost events that edits raise. Each test makes a fresh Strip or TestGrid,
 * merges a block, opens an edit with EditCell and then checks the field's placement, its colours,
 * its text, the key, menu and clipboard handling, and what gets written on commit, cancel or a
 * change to the rows. Later tests cover the drag timer and what closing the grid removes.
 */
#include "GridFixture.h"

#include "listcontrol/MLB_DragTimer.h"
#include "core/Exceptions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QShortcut>
#include <QTextCursor>
#include <QTest>
#include <QWheelEvent>

#include <utility>

using namespace ListboxModule;

namespace {

// A shown, active strip of 2 rows and 6 columns with its edit field, and a
// log of the edit events it raises.
struct Strip {
    // Two rows and six columns; the string gives the column widths in pixels, and the geometry
    // tests below count from them.
    TestGrid grid{2, 6, QStringLiteral("30,40,50,40,40,40")};
    MergedLBEF *field = nullptr;
    QStringList log;

    Strip()
    {
        // Parented to the grid; the first test checks that this alone links the field to the list
        // through LB.
        field = new MergedLBEF(&grid);
        grid.resize(320, 60);
        // Each handler appends one line to log, so tests can compare the exact order of focus,
        // action and loss of focus.
        grid.handlers.CellGotFocus = [this](int r, int c) { log << QStringLiteral("got %1,%2").arg(r).arg(c); };
        grid.handlers.CellAction = [this](int r, int c) { log << QStringLiteral("action %1,%2").arg(r).arg(c); };
        grid.handlers.CellLostFocus = [this](int r, int c) { log << QStringLiteral("lost %1,%2").arg(r).arg(c); };
        // Shown and activated so that ready() can wait for an active window; the key clicks below
        // need the grid's window to have focus.
        grid.show();
        grid.activateWindow();
    }

    // False if the window does not become active within QTest's wait; every test that sends keys
    // or grabs pixels checks it first.
    bool ready() { return QTest::qWaitForWindowActive(&grid); }
    // Visibility relative to the grid, so the answer depends only on the field and not on the
    // grid's own window state.
    bool fieldShown() const { return field->isVisibleTo(&grid); }
};

// The box of the dark pixels of a picture: where its text lies.
QRect inkBox(const QImage &picture)
{
    // Converted to RGB32 so pixel() gives comparable values whatever format the grab produced.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QRect box;
    // Each pixel darker than grey 100 is joined into the box; the default empty QRect means the
    // first dark pixel sets it, and a picture with no dark pixel gives an empty box.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

class tst_ListboxMergable_Edit : public QObject {
    Q_OBJECT
private slots:
    // Registration alone leaves the field hidden and disabled until an edit opens, and gives the
    // grid a drag timer that is not running.
    void fieldRegistersWhenTheListOpens()
    {
        Strip s;
        QVERIFY(s.ready());
        QVERIFY(s.field->LB == &s.grid);
        QVERIFY(!s.fieldShown());
        QVERIFY(!s.field->isEnabled());
        QVERIFY(s.grid.DragTimer());
        QVERIFY(!s.grid.DragTimer()->isActive());
    }

    // Opening an edit through a covered cell puts the field on the whole block and reports the
    // block's top-left cell as Row and column. Return commits the text to that top-left cell only.
    // The field is then emptied, disabled and parked at x -30000.
    void editBlockOpensFieldOverIt()
    {
        Strip s;
        QVERIFY(s.ready());
        s.grid.setCellAlignment(0, 1, 2);
        s.grid.MergeCells(0, 1, 1, 3);
        s.grid.EditCell(0, 3); // a covered cell names the block
        QCOMPARE(s.grid.EditingState(), EditStatus::BlockEditor);
        QVERIFY(s.fieldShown());
        QVERIFY(s.grid.ActiveCell() == s.field);
        QVERIFY(s.grid.block(0, 1)->BeingEdited);
        // Border 1 px, columns 40 + 50 + 40 from x 30, no lines: the field is the block.
        QCOMPARE(s.field->geometry(), QRect(31, 1, 130, 20));
        // The field starts with the block's text, which the fixture gives as "0,1", and keeps a
        // copy in OriginalText for a later cancel.
        QCOMPARE(s.field->Text(), QStringLiteral("0,1"));
        QCOMPARE(s.field->OriginalText, QStringLiteral("0,1"));
        QCOMPARE(s.field->Row, 0);
        QCOMPARE(s.field->column, 1);
        // got fires when the field opens; action and lost come only when the edit ends.
        QCOMPARE(s.log, QStringList{QStringLiteral("got 0,1")});

        QTest::keyClicks(s.field, QStringLiteral("Patch"));
        QTest::keyClick(s.field, Qt::Key_Return);
        QVERIFY(!s.fieldShown());
        // Reading a covered cell gives the block's text, while stored shows that only the top-left
        // cell holds it.
        QCOMPARE(s.grid.Cell(0, 3), QStringLiteral("Patch"));
        QCOMPARE(s.grid.stored(0, 1), QStringLiteral("Patch"));
        QCOMPARE(s.grid.stored(0, 3), QString());
        QCOMPARE(s.log, (QStringList{QStringLiteral("got 0,1"), QStringLiteral("action 0,1"), QStringLiteral("lost 0,1")}));
        QCOMPARE(s.grid.EditingState(), EditStatus::NotEditing);
        QVERIFY(!s.grid.block(0, 1)->BeingEdited);
        QCOMPARE(s.field->Text(), QString());
        QCOMPARE(s.field->x(), -30000);
        QVERIFY(!s.field->isEnabled());
    }

    // Each row gives the block height, a grid line setting for both directions, border codes on
    // the block's top-left cell and the rectangle the field must take so that lines and borders
    // stay visible.
    void fieldLeavesTheBlockLinesShowing_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("grid");
        QTest::addColumn<QList<int>>("codes"); // top, left, right, bottom
        QTest::addColumn<QRect>("field");
        // The block: columns 1-3, x 31 to 160, rows from y 1, 20 px each.
        QTest::newRow("grid lines") << 1 << 2 << QList<int>{0, 0, 0, 0} << QRect(31, 1, 129, 19);
        QTest::newRow("label divider") << 1 << 2 << QList<int>{0, 4, 0, 0} << QRect(33, 1, 127, 19);
        QTest::newRow("lines switched off") << 1 << 2 << QList<int>{1, 1, 1, 1} << QRect(31, 1, 130, 20);
        // The field is inset 3 px on every side: x 31 + 3 = 34, width 130 - 6 = 124, y 1 + 3 = 4,
        // height 20 - 6 = 14.
        QTest::newRow("double borders") << 1 << 0 << QList<int>{5, 5, 5, 5} << QRect(34, 4, 124, 14);
        QTest::newRow("thick top, thin bottom") << 1 << 0 << QList<int>{4, 0, 0, 3} << QRect(31, 3, 130, 17);
        // Two rows give a 40 px tall block; with the grid lines it loses 1 px at the bottom,
        // giving 39.
        QTest::newRow("both rows") << 2 << 2 << QList<int>{0, 0, 0, 0} << QRect(31, 1, 129, 39);
    }

    void fieldLeavesTheBlockLinesShowing()
    {
        QFETCH(int, rows);
        QFETCH(int, grid);
        QFETCH(QList<int>, codes);
        QFETCH(QRect, field);
        Strip s;
        QVERIFY(s.ready());
        s.grid.setGridLinesHorizontal(grid);
        s.grid.setGridLinesVertical(grid);
        // The block always starts at column 1 and spans 3 columns; the row count comes from the
        // data.
        s.grid.MergeCells(0, 1, rows, 3);
        // Borders are set on the block's top-left cell only, and that cell's borders decide the
        // field's insets.
        s.grid.setCellBorderTop(0, 1, 1, 1, codes[0]);
        s.grid.setCellBorderLeft(0, 1, 1, 1, codes[1]);
        s.grid.setCellBorderRight(0, 1, 1, 1, codes[2]);
        s.grid.setCellBorderBottom(0, 1, 1, 1, codes[3]);
        // Opened through the covered middle cell, so the geometry must not depend on which cell of
        // the block was named.
        s.grid.EditCell(0, 2);
        QCOMPARE(s.field->geometry(), field);
    }

    // Each row gives the horizontal scroll before the edit, the block's left column and width in
    // columns, the field rectangle expected in the viewport, and the scroll expected after the
    // edit.
    void fieldBringsTheBlockIntoView_data()
    {
        QTest::addColumn<int>("scrolledTo");
        QTest::addColumn<QList<int>>("block"); // left column, columns
        QTest::addColumn<QRect>("field");
        QTest::addColumn<int>("scrolled");
        // 148 px of columns 30, 40, 50, 40, 40, 40 show, from x 1.
        QTest::newRow("fits") << 0 << QList<int>{0, 2} << QRect(1, 1, 70, 20) << 0;
        // The block covers columns 1 to 3, content x 30 to 160, so it ends at viewport x 161,
        // beyond the last shown pixel 148. Scrolling by 12 brings the right end into view and
        // moves the left end from 31 to 19.
        QTest::newRow("right end hidden") << 0 << QList<int>{1, 3} << QRect(19, 1, 130, 20) << 12;
        // All six columns are 240 px wide, more than the 148 that show; the scroll stays at 0 and
        // the field is clipped to the shown width.
        QTest::newRow("wider than shown") << 0 << QList<int>{0, 6} << QRect(1, 1, 148, 20) << 0;
        // At scroll 80, column 1 (content x 30) lies left of the view; the scroll goes back to 30
        // so that the column starts at x 1.
        QTest::newRow("left end hidden") << 80 << QList<int>{1, 1} << QRect(1, 1, 40, 20) << 30;
    }

    void fieldBringsTheBlockIntoView()
    {
        QFETCH(int, scrolledTo);
        QFETCH(QList<int>, block);
        QFETCH(QRect, field);
        QFETCH(int, scrolled);
        Strip s;
        // Sized before the window becomes active so that only 148 px of content show inside the 1
        // px frame.
        s.grid.resize(150, 60);
        QVERIFY(s.ready());
        s.grid.setScrollPositionX(scrolledTo);
        QCOMPARE(s.grid.ScrollPositionX(), scrolledTo);
        s.grid.MergeCells(0, block[0], 1, block[1]);
        s.grid.EditCell(0, block[0]);
        QCOMPARE(s.field->geometry(), field);
        QCOMPARE(s.grid.ScrollPositionX(), scrolled);
    }

    void textStaysPutWhenTheEditOpens_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("gridLines");
        QTest::addColumn<int>("rowHeight");
        QTest::addColumn<double>("textSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("listEditor"); // the list's own editor instead of the field
        QTest::newRow("plain cell") << 1 << 1 << 0 << 20 << 0.0 << false << false;
        QTest::newRow("block, grid lines") << 1 << 3 << 2 << 20 << 0.0 << false << false;
        QTest::newRow("two-row block") << 2 << 2 << 2 << 20 << 0.0 << false << false;
        QTest::newRow("odd row height") << 1 << 2 << 3 << 23 << 0.0 << false << false;
        QTest::newRow("large bold text") << 1 << 3 << 2 << 24 << 17.4 << true << false;
        QTest::newRow("small text, thick lines") << 2 << 2 << 4 << 19 << 9.0 << false << false;
        QTest::newRow("list editor") << 1 << 1 << 0 << 20 << 0.0 << false << true;
        QTest::newRow("list editor, odd row height") << 1 << 1 << 3 << 23 << 0.0 << false << true;
        QTest::newRow("list editor, large bold text") << 1 << 1 << 2 << 24 << 17.4 << true << true;
        QTest::newRow("list editor, small text") << 1 << 1 << 4 << 19 << 9.0 << false << true;
    }

    // What the strip paints and what its open field shows are one picture,
    // so the text does not move when an edit begins.
    void textStaysPutWhenTheEditOpens()
    {
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(int, gridLines);
        QFETCH(int, rowHeight);
        QFETCH(double, textSize);
        QFETCH(bool, bold);
        QFETCH(bool, listEditor);
        Strip s;
        s.grid.resize(320, 80);
        QVERIFY(s.ready());
        s.grid.BackColor = Qt::white;
        s.grid.setGridLinesHorizontal(gridLines);
        s.grid.setGridLinesVertical(gridLines);
        s.grid.setRowHeight(rowHeight);
        s.grid.setTextSize(textSize);
        s.grid.setBold(bold);
        if (!listEditor)
            s.grid.handlers.EditingMode = [](int, int) { return ListboxMergable::EditingModeFieldForCells; };
        // A block is merged only when it spans more than one cell; otherwise the edit is on a
        // plain cell.
        if (rows * columns > 1)
            s.grid.MergeCells(0, 2, rows, columns);
        s.grid.setCell(0, 2, QStringLiteral("Kg4"));
        // Grabbed before the edit opens; this is the reference picture of the painted text.
        const QImage painted = s.grid.grab().toImage();

        s.grid.EditCell(0, 2);
        QWidget *editor = s.field;
        if (listEditor) {
            // Called on the Listbox base class to reach the list's own editor widget.
            auto *line = qobject_cast<QLineEdit *>(s.grid.Listbox::ActiveCell()->widget());
            QVERIFY(line && line->isVisible());
            // No selection highlight and no text cursor, so only the text itself can differ
            // between the two pictures.
            line->deselect();
            line->setReadOnly(true); // no text cursor in the picture
            editor = line;
        } else {
            QVERIFY(s.fieldShown());
            // A cursor width of 0 and no selection do the same for the field.
            s.field->setCursorWidth(0);
            QTextCursor cursor = s.field->textCursor();
            cursor.clearSelection();
            s.field->setTextCursor(cursor);
        }
        const QImage edited = editor->grab().toImage();
        // The painted picture is cut to the editor's rectangle in grid coordinates, so both ink
        // boxes are measured from the editor's top-left corner.
        const QRect paintedInk = inkBox(painted.copy(QRect(editor->mapTo(&s.grid, QPoint(0, 0)), editor->size())));
        // Without painted ink, two empty boxes would compare equal and the test would pass on
        // nothing.
        QVERIFY(!paintedInk.isEmpty());
        QCOMPARE(inkBox(edited), paintedInk);
    }

    // A failure while the grid quiets its own Change must not leave it quiet.
    void failureDuringAQuietSelectionKeepsChangeGoing()
    {
        // onChange throws once when failNext is set; std::exchange clears the flag first, so only
        // one call fails.
        struct FailingGrid : TestGrid {
            using TestGrid::TestGrid;
            bool failNext = false;
            void onChange() override
            {
                if (std::exchange(failNext, false))
                    throw RuntimeException(QStringLiteral("Change failed"));
                TestGrid::onChange();
            }
            // Gives the test access to the protected onCellClick.
            bool click(int row, int column, int x, int y) { return onCellClick(row, column, x, y); }
        } grid(3, 3);
        int changes = 0;
        grid.handlers.Change = [&] { ++changes; };
        grid.MergeCells(1, 0, 1, 2);
        grid.failNext = true;
        // The throw comes before TestGrid::onChange, so the Change handler is not reached on this
        // click.
        QVERIFY_THROWS_EXCEPTION(RuntimeException, grid.click(1, 0, 10, 5)); // the block's first click
        grid.setListIndex(2);
        // The single count comes from setListIndex(2); the grid must report Change again after the
        // failed quiet selection.
        QCOMPARE(changes, 1);
    }

    // Even rows take back, odd rows take altBack and fall back to back when altBack is invalid; a
    // result of none means the list's own background colour.
    void fieldTakesTheRowColour_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QColor>("back");
        QTest::addColumn<QColor>("altBack");
        QTest::addColumn<QColor>("field"); // invalid: the list's own background
        const QColor grey(0xE0, 0xE0, 0xE0), light(0xF0, 0xF0, 0xF0), none;
        QTest::newRow("even row") << 0 << grey << light << grey;
        QTest::newRow("even row, no colour") << 0 << none << light << none;
        QTest::newRow("odd row") << 1 << grey << light << light;
        QTest::newRow("odd row, no alternate") << 1 << grey << none << grey;
        QTest::newRow("odd row, no colours") << 1 << none << none << none;
    }

    void fieldTakesTheRowColour()
    {
        QFETCH(int, row);
        QFETCH(QColor, back);
        QFETCH(QColor, altBack);
        QFETCH(QColor, field);
        Strip s;
        QVERIFY(s.ready());
        s.grid.BackColor = back;
        s.grid.AltBackColor = altBack;
        s.grid.MergeCells(row, 1, 1, 2);
        s.grid.EditCell(row, 1); // its row is selected now: the field still takes the row colour
        QVERIFY(s.grid.Selected(row));
        // An invalid expected colour is replaced by the list's background, as the data's column
        // comment states.
        const QColor expected = field.isValid() ? field : TestGrid::ListBackgroundColor();
        QCOMPARE(s.field->palette().color(QPalette::Base), expected);
    }

    // While the field is open, Escape goes to the field and not to a shortcut on the grid. It
    // throws away the typed text and ends the edit, still raising lost.
    void escapeRestoresAndTakesThePlaceOfShortcuts()
    {
        Strip s;
        QVERIFY(s.ready());
        int shortcutFired = 0;
        QShortcut escape(QKeySequence(Qt::Key_Escape), &s.grid);
        connect(&escape, &QShortcut::activated, this, [&] { ++shortcutFired; });
        s.grid.MergeCells(1, 0, 1, 2);
        s.grid.EditCell(1, 0);
        QTest::keyClicks(s.field, QStringLiteral("zzz"));
        QTest::keyClick(s.field, Qt::Key_Escape);
        QCOMPARE(shortcutFired, 0);
        QVERIFY(!s.fieldShown());
        // The covered cell (1,1) shows the block's restored text "1,0", so "zzz" was never
        // written.
        QCOMPARE(s.grid.Cell(1, 1), QStringLiteral("1,0"));
        QVERIFY(s.log.contains(QStringLiteral("lost 1,0")));
    }

    // Alt with Return adds a line end inside the text instead of committing. Tab then commits the
    // two-line text.
    void optionReturnInsertsALineEnd()
    {
        Strip s;
        QVERIFY(s.ready());
        s.grid.MergeCells(0, 0, 1, 2);
        s.grid.EditCell(0, 0);
        // End moves the cursor after the existing "0,0", so the line end and "b" follow it.
        QTest::keyClick(s.field, Qt::Key_End);
        QTest::keyClick(s.field, Qt::Key_Return, Qt::AltModifier);
        QTest::keyClicks(s.field, QStringLiteral("b"));
        QVERIFY(s.fieldShown());
        QCOMPARE(s.field->Text(), QStringLiteral("0,0\nb"));
        QTest::keyClick(s.field, Qt::Key_Tab);
        QVERIFY(!s.fieldShown());
        QCOMPARE(s.grid.Cell(0, 1), QStringLiteral("0,0\nb"));
    }

    // A CellKeyDown handler that returns true for a key keeps the edit open. The field's own
    // KeyDown handler runs before it and can take Escape so that no cancel happens.
    void cellKeyDownCanKeepTheFieldOpen()
    {
        Strip s;
        QVERIFY(s.ready());
        s.grid.MergeCells(0, 0, 1, 2);
        QStringList keys;
        s.grid.handlers.CellKeyDown = [&](int r, int c, const QString &key) {
            // Logs the key's character code: Return arrives as "\r", code 13, and the row and
            // column are those of the block's top-left cell even though the edit was opened on
            // (0,1).
            keys << QStringLiteral("%1,%2:%3").arg(r).arg(c).arg(int(key.at(0).unicode()));
            return key == QStringLiteral("\r");
        };
        s.grid.EditCell(0, 1);
        QTest::keyClick(s.field, Qt::Key_Return);
        QVERIFY(s.fieldShown());
        QCOMPARE(keys, QStringList{QStringLiteral("0,0:13")});
        // The field's own handler sees keys first and can take them.
        s.field->handlers.KeyDown = [](const QString &key) { return key == QStringLiteral("\x1b"); };
        QTest::keyClicks(s.field, QStringLiteral("q"));
        QTest::keyClick(s.field, Qt::Key_Escape);
        QVERIFY(s.fieldShown());
        QVERIFY(s.field->Text().endsWith(QLatin1Char('q')));
        // With Escape taken, only an explicit CommitEdit closes the field, and the typed "q" is
        // kept.
        s.grid.CommitEdit();
        QVERIFY(!s.fieldShown());
        QVERIFY(s.grid.Cell(0, 0).endsWith(QLatin1Char('q')));
    }

    // Edits stay open while the rows or merges change; on commit the text goes to where the edited
    // cell has moved, or nowhere when a new merge covers it.
    void openEditLandsWhereItBegan_data()
    {
        QTest::addColumn<QList<int>>("edit");  // row, column; the grid holds a block on (0,1)-(0,2)
        QTest::addColumn<QString>("change");
        // Where the typed text shows afterwards; none where the merge empties
        // the cell, just as when the edit had ended before it.
        QTest::addColumn<QList<int>>("landed");
        // A row inserted above moves the block from row 0 to row 1, so the text lands in (1,1).
        QTest::newRow("field, row inserted above") << QList<int>{0, 1} << "insert" << QList<int>{1, 1};
        QTest::newRow("field, block absorbed") << QList<int>{0, 1} << "merge" << QList<int>{};
        // (1,2) is a plain cell and opens the list editor; the later merge covers it, so its text
        // is dropped.
        QTest::newRow("list editor, cell merged over") << QList<int>{1, 2} << "merge" << QList<int>{};
    }

    void openEditLandsWhereItBegan()
    {
        QFETCH(QList<int>, edit);
        QFETCH(QString, change);
        QFETCH(QList<int>, landed);
        Strip s;
        QVERIFY(s.ready());
        s.grid.MergeCells(0, 1, 1, 2);
        s.grid.EditCell(edit[0], edit[1]);
        auto *editor = s.grid.ActiveCell()->widget();
        // Which editor opened depends on the cell: the block gets the field, the plain cell the
        // QLineEdit.
        if (auto *f = qobject_cast<MergedLBEF *>(editor))
            f->setText(QStringLiteral("typed"));
        else
            qobject_cast<QLineEdit *>(editor)->setText(QStringLiteral("typed"));
        if (change == QLatin1String("insert"))
            s.grid.InsertRow(0, QStringLiteral("new"));
        else
            s.grid.MergeCells(0, 0, 2, 3);
        s.grid.CommitEdit();
        if (!landed.isEmpty())
            QCOMPARE(s.grid.Cell(landed[0], landed[1]), QStringLiteral("typed"));
        // Covered cells hold no text of their own.
        for (int r = 0; r < s.grid.ListCount(); ++r)
            for (int c = 0; c < s.grid.ColumnCount(); ++c)
                if (s.grid.CellTop(r, c) != r || s.grid.CellLeft(r, c) != c)
                    QCOMPARE(s.grid.stored(r, c), QString());
    }

    void staleEditWritesNothing_data()
    {
        QTest::addColumn<bool>("deleteAll");
        QTest::newRow("DeleteAllRows") << true;
        QTest::newRow("RemoveRow") << false;
    }

    // Removing the edited row, or all rows, closes the field and ends editing without raising
    // action or lost. The typed text goes into no cell.
    void staleEditWritesNothing()
    {
        QFETCH(bool, deleteAll);
        Strip s;
        QVERIFY(s.ready());
        s.grid.MergeCells(0, 1, 1, 2);
        s.grid.EditCell(0, 1);
        QTest::keyClicks(s.field, QStringLiteral("stale"));
        if (deleteAll) {
            s.grid.DeleteAllRows();
            // New rows filled after the delete must not receive the stale text either.
            s.grid.fillRow(7);
            s.grid.fillRow(8);
        } else {
            s.grid.RemoveRow(0);
        }
        QVERIFY(!s.fieldShown());
        QCOMPARE(s.grid.EditingState(), EditStatus::NotEditing);
        QCOMPARE(s.log, QStringList{QStringLiteral("got 0,1")});
        for (int c = 0; c < s.grid.ColumnCount(); ++c)
            QVERIFY(!s.grid.Cell(0, c).contains(QStringLiteral("stale")));
        // Focus moving afterwards commits nothing either.
        s.grid.setFocus();
        QCOMPARE(s.log.size(), 1);
    }

    // Plain cells use the list editor unless EditingMode asks for the field; then the field covers
    // exactly the cell's rectangle and raises the same three events.
    void plainCellsUseTheListEditorUnlessAsked()
    {
        Strip s;
        QVERIFY(s.ready());
        s.grid.EditCell(1, 2);
        QCOMPARE(s.grid.EditingState(), EditStatus::ListEditor);
        QVERIFY(qobject_cast<QLineEdit *>(s.grid.ActiveCell()->widget()));
        QVERIFY(s.grid.ActiveCell()->widget()->isVisibleTo(&s.grid));
        s.grid.CommitEdit();
        QCOMPARE(s.grid.EditingState(), EditStatus::NotEditing);

        s.grid.handlers.EditingMode = [](int, int) { return ListboxMergable::EditingModeFieldForCells; };
        s.log.clear();
        s.grid.EditCell(1, 2);
        QCOMPARE(s.grid.EditingState(), EditStatus::CellEditor);
        QVERIFY(s.grid.ActiveCell() == s.field);
        // The field is the cell.
        QCOMPARE(s.field->geometry(), s.grid.cellRect(1, 2));
        QTest::keyClicks(s.field, QStringLiteral("own"));
        QTest::keyClick(s.field, Qt::Key_Return);
        QCOMPARE(s.grid.Cell(1, 2), QStringLiteral("own"));
        QCOMPARE(s.log, (QStringList{QStringLiteral("got 1,2"), QStringLiteral("action 1,2"), QStringLiteral("lost 1,2")}));
        // A scrolling field asked for but not registered: the same field.
        s.grid.handlers.EditingMode = [](int, int) { return ListboxMergable::EditingModeScrollField; };
        s.grid.EditCell(0, 0);
        QCOMPARE(s.grid.EditingState(), EditStatus::CellEditor);
        QVERIFY(s.grid.ActiveCell() == s.field);
        s.grid.CommitEdit();
    }

    // With no field registered, editing a block cannot open an edit and instead selects the
    // block's row.
    void noFieldSelectsTheBlockRow()
    {
        TestGrid grid(2, 4);
        grid.MergeCells(1, 0, 1, 2);
        grid.EditCell(1, 1);
        QCOMPARE(grid.EditingState(), EditStatus::NotEditing);
        QCOMPARE(grid.ListIndex(), 1);
    }

    // A 2 px tall grid shows no row, so EditCell opens nothing, marks no block and raises no
    // event.
    void noVisibleRowNoField()
    {
        Strip s;
        QVERIFY(s.ready());
        s.grid.MergeCells(0, 0, 1, 2);
        s.grid.resize(320, 2); // no row shows
        s.grid.EditCell(0, 1);
        QVERIFY(!s.fieldShown());
        QCOMPARE(s.grid.EditingState(), EditStatus::NotEditing);
        QVERIFY(!s.grid.block(0, 0)->BeingEdited);
        QCOMPARE(s.log, QStringList());
    }

    // Resizing the grid closes the open field, raising lost.
    void aNewSizeEndsTheEdit()
    {
        Strip s;
        QVERIFY(s.ready());
        s.grid.MergeCells(0, 0, 2, 2);
        s.grid.EditCell(0, 0);
        QVERIFY(s.fieldShown());
        s.grid.resize(300, 70);
        QVERIFY(!s.fieldShown());
        QVERIFY(s.log.contains(QStringLiteral("lost 0,0")));
    }

    // With rows 2 to 19 filled the list can scroll, but a wheel step over an open field must leave
    // it at the top.
    void wheelDoesNotScrollUnderAnOpenField()
    {
        Strip s;
        QVERIFY(s.ready());
        for (int r = 2; r < 20; ++r)
            s.grid.fillRow(r);
        s.grid.MergeCells(0, 0, 1, 2);
        s.grid.EditCell(0, 0);
        const QPointF at(20, 30);
        // A delta of -120 is one wheel notch downwards.
        QWheelEvent wheel(at, s.grid.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(s.grid.viewport(), &wheel);
        QCOMPARE(s.grid.ScrollPosition(), 0);
        // The event is accepted, so it is not passed on to a parent to scroll there instead.
        QVERIFY(wheel.isAccepted());
    }

    // A context menu on the field goes through the list's ConstructContextualMenu and
    // ContextualMenuAction, with the point given in grid coordinates. Afterwards the field clears
    // its stored position and item.
    void fieldMenusReachTheList()
    {
        Strip s;
        QVERIFY(s.ready());
        s.grid.MergeCells(0, 2, 1, 2);
        s.grid.EditCell(0, 2);
        QPoint seen;
        QMenu *menuSeen = nullptr;
        s.grid.handlers.ConstructContextualMenu = [&](QMenu *base, int x, int y) {
            menuSeen = base;
            seen = QPoint(x, y);
            base->addAction(QStringLiteral("Bold"));
            return true;
        };
        QString chosen;
        s.grid.handlers.ContextualMenuAction = [&](QAction *item) {
            chosen = item ? item->text() : QStringLiteral("none");
            return true;
        };
        // Returns the first action at once instead of showing a popup, so the test does not block.
        s.field->ExecMenu = [](QMenu *menu, const QPoint &) { return menu->actions().value(0); };
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 6), s.field->mapToGlobal(QPoint(5, 6)));
        QApplication::sendEvent(s.field->viewport(), &request);
        QVERIFY(menuSeen);
        // The field-local point (5,6) plus the field's offset in the grid.
        QCOMPARE(seen, QPoint(5 + s.field->x(), 6 + s.field->y()));
        QCOMPARE(chosen, QStringLiteral("Bold"));
        QCOMPARE(s.field->XPos, -1);
        QCOMPARE(s.field->YPos, -1);
        QVERIFY(s.field->aMenuItem.isNull());
    }

    // The field takes no text from outside the program: its clipboard keys
    // reach the list's CellClipboardKey, and neither they, the text edit's
    // own paste, a drop nor the middle button (the X11 selection's paste)
    // bring text in or put any on the system clipboard; the edit stays open.
    void fieldKeepsOffTheSystemClipboard()
    {
        Strip s;
        QVERIFY(s.ready());
        QStringList heard;
        s.grid.handlers.CellClipboardKey = [&](int row, int column, QKeySequence::StandardKey command) {
            heard << QStringLiteral("%1 %2,%3").arg(int(command)).arg(row).arg(column);
            return true;
        };
        s.grid.MergeCells(0, 2, 1, 2);
        s.grid.EditCell(0, 2);
        s.field->setPlainText(QStringLiteral("ab"));
        s.field->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("outside"));

        QStringList expected;
        for (const QKeySequence::StandardKey command : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste}) {
            // Uses the platform's first key binding for each standard command.
            const QKeyCombination key = QKeySequence(command)[0];
            QTest::keyClick(s.field, key.key(), key.keyboardModifiers());
            // Each command is expected in order, reported with the block's top-left cell (0,2).
            expected << QStringLiteral("%1 0,2").arg(int(command));
        }
        QCOMPARE(heard, expected);
        s.field->paste();
        QMimeData dragged;
        dragged.setText(QStringLiteral("dropped"));
        const QPoint at = s.field->viewport()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(s.field->viewport(), &enter);
        // The drag is refused at entry; the drop that follows must not insert text either.
        QVERIFY(!enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(s.field->viewport(), &drop);
        // The middle button is clicked in the field's centre, the same point as the drop.
        QTest::mouseClick(s.field->viewport(), Qt::MiddleButton, {}, at);
        QVERIFY(s.fieldShown());
        QCOMPARE(s.field->toPlainText(), QStringLiteral("ab"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("outside"));
    }

    // A press on a row starts the drag timer bound to the grid. While the button is down, each
    // Action records the list index and selection count. Once the button is up, Action stops the
    // timer and drops its link to the grid.
    void dragTimerFollowsThePress()
    {
        Strip s;
        QVERIFY(s.ready());
        MLB_DragTimer *timer = s.grid.DragTimer();
        QVERIFY(timer);
        bool buttonDown = true;
        // Lets the test decide what the timer sees as the button state, in place of the real
        // mouse.
        timer->MouseButtonDown = [&] { return buttonDown; };
        const QRect cell = s.grid.cellRect(1, 0);
        QTest::mousePress(s.grid.viewport(), Qt::LeftButton, {}, s.grid.viewport()->mapFrom(&s.grid, cell.center()));
        QVERIFY(timer->isActive());
        QVERIFY(timer->LBM == &s.grid);
        QCOMPARE(timer->ListIdx, 1);
        timer->Action(); // the selection changed: seen and recorded
        QCOMPARE(timer->ListIdx, s.grid.ListIndex());
        QCOMPARE(timer->SelCount, s.grid.SelCount());
        buttonDown = false;
        timer->Action();
        QVERIFY(!timer->isActive());
        QVERIFY(timer->LBM.isNull());
        // Releases the real press so that the grid's mouse state is left balanced.
        QTest::mouseRelease(s.grid.viewport(), Qt::LeftButton, {}, s.grid.viewport()->mapFrom(&s.grid, cell.center()));
    }

    // Raising Close calls the Close handler and removes the drag timer and the registered field.
    void closingDropsFieldsAndTimer()
    {
        Strip s;
        QVERIFY(s.ready());
        bool closed = false;
        s.grid.handlers.Close = [&] { closed = true; };
        s.grid.raiseClose();
        QVERIFY(closed);
        QVERIFY(!s.grid.DragTimer());
        s.grid.MergeCells(0, 0, 1, 2);
        s.grid.EditCell(0, 0); // no field any more: the block's row is selected
        QCOMPARE(s.grid.EditingState(), EditStatus::NotEditing);
    }
};

// Creates the application and runs every private slot in order; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_ListboxMergable_Edit)
#include "tst_ListboxMergable_Edit.moc"
