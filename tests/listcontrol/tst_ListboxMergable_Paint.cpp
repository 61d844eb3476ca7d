/*
 * Tests how merged cell blocks in the list paint, answer clicks, open editors and let columns be
 * resized, using a shown TestGrid or a RecordingGraphics surface. Shown builds a grid of six
 * columns and shows it. Its helpers grab the picture, read the colour at a point of a cell, and
 * send clicks or press-move-release drags to the viewport, with points given in the grid's
 * coordinates. Paint tests either record calls to the background and text handlers, check grabbed
 * pixels, or call paintBackground into a RecordingGraphics and compare its fills and texts with
 * positions worked out from the column widths. inkIn gives the box round a cell's text, so the
 * label test can check that the text stays put when editing begins.
 */
#include "GridFixture.h"
#include "RecordingGraphics.h"

#include "core/Exceptions.h"
#include "platform/Graphics.h"
#include "support/MouseDrag.h"
#include "support/ScopedKeyboardSource.h"

#include <QApplication>
#include <QImage>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

using namespace ListboxModule;

namespace {

// A block over columns 1 to 3 is 40 + 50 + 40 = 130 px wide, the surface width the paint tests
// expect.
const QString widths = QStringLiteral("30,40,50,40,40,40");

// The height is 24 px plus 20 px a row, so the default three rows give 84. Call ready() before
// grabbing or clicking.
struct Shown {
    TestGrid grid;
    explicit Shown(int rows = 3) : grid(rows, 6, widths)
    {
        grid.resize(300, 24 + 20 * rows);
        grid.show();
    }
    // Waits until the window is exposed, so that a grab afterwards sees a painted list.
    bool ready() { return QTest::qWaitForWindowExposed(&grid); }
    // The colour at a point of a cell, in the list's coordinates.
    QColor at(const QImage &image, int row, int column, QPoint inside = QPoint(-1, -1)) const
    {
        const QRect r = grid.cellRect(row, column);
        // Any negative x in inside picks the cell's centre. Otherwise inside is an offset from the
        // cell's top-left, so (5, 5) reads just within its corner.
        const QPoint p = inside.x() < 0 ? r.center() : r.topLeft() + inside;
        return image.pixelColor(p);
    }
    QImage paint()
    {
        // Converting to RGB32 makes every pixel read as an opaque colour, whatever format the grab
        // returns.
        return grid.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    void click(int row, int column, QPoint inside, Qt::KeyboardModifiers modifiers = {})
    {
        const QPoint p = grid.cellRect(row, column).topLeft() + inside;
        // Mouse events go to the viewport, so the grid point is mapped into the viewport's
        // coordinates first.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, grid.viewport()->mapFrom(&grid, p));
    }
    // A press on a cell, moved with the button down far enough to drag, and
    // released.
    void pressAndMove(int row, int column, QPoint by = QPoint(0, 30))
    {
        QWidget *viewport = grid.viewport();
        // The press lands at the cell's centre. By default the move goes 30 px straight down
        // before the release.
        const QPoint at = viewport->mapFrom(&grid, grid.cellRect(row, column).center());
        pressMoveRelease(viewport, at, at + by);
    }
};

// The box round the text in a rectangle: every pixel well apart from the
// colour just inside its top-left corner, lines along its sides left out.
QRect inkIn(const QImage &image, const QRect &area)
{
    // Insetting by 3 px on each side keeps grid lines and borders at the edges out of the search.
    const QRect inner = area.adjusted(3, 3, -3, -3);
    const QColor back = image.pixelColor(inner.topLeft());
    QRect ink;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts as ink when its red, green and blue differences from the background
            // add up to more than 200. Black on white, for example, gives 765.
            if (qAbs(c.red() - back.red()) + qAbs(c.green() - back.green()) + qAbs(c.blue() - back.blue()) > 200)
                ink |= QRect(x, y, 1, 1);
        }
    // Returns an empty QRect when no pixel passes.
    return ink;
}

} // namespace

// Blocks are made with MergeCells(row, column, rows, columns). Each slot builds its own grid, so
// no test depends on another.
class tst_ListboxMergable_Paint : public QObject {
    Q_OBJECT
private slots:
    // A block of 2 rows by 3 columns covers six cells. Each of them paints the whole block from
    // its anchor.
    void everyCellOfABlockPaintsTheWholeBlock()
    {
        Shown s;
        QVERIFY(s.ready());
        s.grid.MergeCells(0, 1, 2, 3);
        QMap<QString, int> calls;
        // Returning false lets the list go on with its own painting. Each call is counted under
        // its anchor, surface size and selection.
        s.grid.handlers.CellBackgroundPaint = [&](Graphics &g, int row, int column, bool selected) {
            calls[QStringLiteral("%1,%2 %3x%4 %5").arg(row).arg(column).arg(g.Width()).arg(g.Height()).arg(selected)]++;
            return false;
        };
        QStringList texts;
        s.grid.handlers.CellTextPaint = [&](Graphics &g, int row, int column, int x, int, bool, int &, int &, int &) {
            texts << QStringLiteral("%1,%2 x%3 w%4").arg(row).arg(column).arg(x).arg(g.Width());
            return false;
        };
        s.paint();
        // Six cells, each given the anchor and a surface as large as the block.
        QCOMPARE(calls.value(QStringLiteral("0,1 130x40 0")), 6);
        // Cell 0,0 is outside the block and gets its own 30 x 20 surface once.
        QCOMPARE(calls.value(QStringLiteral("0,0 30x20 0")), 1);
        // A covered cell is never reported under its own row and column.
        QVERIFY(!calls.contains(QStringLiteral("1,2 40x20 0")));
        // The text surface is 6 px narrower than the block (130 - 6 = 124) and starts at x 0.
        // Every covered cell sees it once.
        QCOMPARE(texts.count(QStringLiteral("0,1 x0 w124")), 6);
        QVERIFY(s.grid.SupressTextPaint == false); // every skip was used up
        QVERIFY(s.grid.CurrentRow >= 0 && s.grid.CurrentColumn >= 0);
    }

    // The anchor's handler fills far beyond the block. Only the block's own cells may turn red.
    void blockSurfaceIsClippedToTheCell()
    {
        Shown s;
        QVERIFY(s.ready());
        s.grid.MergeCells(0, 1, 2, 3);
        s.grid.handlers.CellBackgroundPaint = [](Graphics &g, int row, int column, bool) {
            if (row != 0 || column != 1)
                return false;
            g.setForeColor(QColor(255, 0, 0));
            // Coordinates are relative to the block's surface, so this reaches well outside the
            // block on every side.
            g.FillRect(-100, -100, 1000, 1000); // far past the block
            return true;
        };
        const QImage image = s.paint();
        for (int r = 0; r <= 1; ++r)
            for (int c = 1; c <= 3; ++c)
                QCOMPARE(s.at(image, r, c, QPoint(5, 5)), QColor(255, 0, 0));
        // The cells checked here lie left of the block, right of it in its lower row, and below
        // it.
        QVERIFY(s.at(image, 0, 0, QPoint(5, 5)) != QColor(255, 0, 0));
        QVERIFY(s.at(image, 1, 4, QPoint(5, 5)) != QColor(255, 0, 0));
        QVERIFY(s.at(image, 2, 2, QPoint(5, 5)) != QColor(255, 0, 0));
    }

    void blockTakesTheAnchorRowColour()
    {
        Shown s;
        QVERIFY(s.ready());
        s.grid.BackColor = QColor(0xE0, 0xE0, 0xE0);
        s.grid.AltBackColor = QColor(0xF0, 0xF0, 0xF0);
        s.grid.MergeCells(0, 1, 2, 3);
        const QImage image = s.paint();
        // Cell 1,2 lies in row 1 but is covered by the block, so it shows row 0's BackColor.
        QCOMPARE(s.at(image, 1, 2, QPoint(5, 5)), QColor(0xE0, 0xE0, 0xE0));
        // Cell 1,0 lies outside the block and keeps row 1's AltBackColor. The point is near its
        // top-right corner.
        QCOMPARE(s.at(image, 1, 0, QPoint(27, 3)), QColor(0xF0, 0xF0, 0xF0));
    }

    void blockTextRunsAcrossItsCells()
    {
        Shown s;
        QVERIFY(s.ready());
        s.grid.setCell(0, 1, QStringLiteral("MMMMMMMMMM"));
        // Alignment 2 centres the text, the same code the placement data calls centred.
        s.grid.setCellAlignment(0, 1, 2);
        s.grid.MergeCells(0, 1, 1, 3);
        const QImage image = s.paint();
        // Centred over 130 px, the text crosses the middle cell.
        const QRect middle = s.grid.cellRect(0, 2);
        bool ink = false;
        // Scans the middle cell, 2 px in from its edges, for any pixel darker than mid grey. Such
        // a pixel can only come from the anchor's text running across.
        for (int x = middle.left() + 2; x < middle.right() - 1 && !ink; ++x)
            for (int y = middle.top() + 2; y < middle.bottom() - 1 && !ink; ++y)
                ink = qGray(image.pixel(x, y)) < 128;
        QVERIFY(ink);
        // The covered cells hold no text of their own.
        QCOMPARE(s.grid.stored(0, 2), QString());
    }

    // The block spans columns 2 to 4, which are 30 + 40 + 50 = 120 px wide, so the text area is
    // 114 px from x 4. Five characters take 30 px. Right alignment gives x = 4 + 114 - 30 = 88,
    // and centring gives 4 + (114 - 30) / 2 = 46 with 72 px left. Text 120 px long does not fit,
    // so it is drawn from x 4 across all 114 px. Unless a handler sets the vertical placement, a
    // 12 px line centred in 20 px starts at y 4, which gives baseline 13. For decimals, each extra
    // digit before the point moves x 6 px left: 81 for 3.25, 75 for 12.5.
    void blockTextPlacement_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QList<int>>("vertical"); // VertAlign, VertOffset set by the holder; none: no handler
        QTest::addColumn<QList<int>>("drawn");    // x, baseline, width, condensed, in the anchor cell
        QTest::addColumn<QString>("error");
        const QString longText(20, QLatin1Char('W'));
        const QString bad = QStringLiteral("ListboxModule.ListboxMergable.CellBackgroundPaint: undefined value for ");
        // One row, columns of 30, 40 and 50: the text area is 114 wide from x 4;
        // characters 6 wide, lines 12 high with ascent 9.
        QTest::newRow("right") << "ABCDE" << 3 << 0 << QList<int>{} << QList<int>{4 + 84, 13, 30, 1} << QString();
        QTest::newRow("right, too long") << longText << 3 << 0 << QList<int>{} << QList<int>{4, 13, 114, 1} << QString();
        QTest::newRow("centred") << "ABCDE" << 2 << 0 << QList<int>{} << QList<int>{4 + 42, 13, 72, 1} << QString();
        QTest::newRow("left, offset") << "ABCDE" << 1 << 5 << QList<int>{} << QList<int>{4 + 5, 13, 109, 1} << QString();
        QTest::newRow("top, offset") << "ABCDE" << 1 << 0 << QList<int>{1, 5} << QList<int>{4, 5 + 9, 114, 1} << QString();
        QTest::newRow("bottom, offset") << "ABCDE" << 1 << 0 << QList<int>{3, 5} << QList<int>{4, 8 + 9, 114, 1} << QString();
        QTest::newRow("decimal 3.25") << "3.25" << 4 << -20 << QList<int>{1, 0} << QList<int>{4 + 81, 9, 0, 0} << QString();
        QTest::newRow("decimal 12.5") << "12.5" << 4 << -20 << QList<int>{1, 0} << QList<int>{4 + 75, 9, 0, 0} << QString();
        QTest::newRow("decimal 7") << "7" << 4 << -20 << QList<int>{1, 0} << QList<int>{4 + 87, 9, 0, 0} << QString();
        QTest::newRow("bad VertAlign") << "ABCDE" << 1 << 0 << QList<int>{9, 0} << QList<int>{} << bad + "VertAlign: 9";
        QTest::newRow("bad VertAlign, decimal") << "3.25" << 4 << 0 << QList<int>{7, 0} << QList<int>{} << bad + "VertAlign: 7";
        // HorizAlign 6 is the one reported even though VertAlign 9 is also out of range.
        QTest::newRow("bad HorizAlign") << "ABCDE" << 6 << 0 << QList<int>{9, 0} << QList<int>{} << bad + "HorizAlign: 6";
    }

    void blockTextPlacement()
    {
        QFETCH(QString, text);
        QFETCH(int, alignment);
        QFETCH(int, offset);
        QFETCH(QList<int>, vertical);
        QFETCH(QList<int>, drawn);
        QFETCH(QString, error);
        TestGrid grid(6, 6, QStringLiteral("30,30,30,40,50,30"));
        // Text, alignment and offset are each set through a different cell of the block. The
        // anchor's drawing still uses all three.
        grid.MergeCells(4, 2, 1, 3);
        grid.setCell(4, 3, text);
        grid.setCellAlignment(4, 4, alignment);
        grid.setCellAlignmentOffset(4, 2, offset);
        // With no vertical list no handler is set, so the text is centred vertically.
        if (!vertical.isEmpty())
            grid.handlers.CellTextPaint = [&](Graphics &, int row, int column, int, int, bool, int &VertAlign,
                                              int &VertOffset, int &) {
                // Only the anchor gets the row's VertAlign and VertOffset. Every other cell
                // answers true.
                if (row != 4 || column != 2)
                    return true;
                VertAlign = vertical[0];
                VertOffset = vertical[1];
                return false;
            };
        // The recorder is the size of the anchor cell itself, which is 30 wide and 20 high.
        RecordingGraphics g(30, 20);
        QString raised;
        try {
            // Drawing the anchor's background also draws the whole block's text. For out-of-range
            // alignments it throws OutOfBoundsException, whose message is compared with the row's
            // error.
            QVERIFY(grid.paintBackground(g, 4, 2));
        } catch (const OutOfBoundsException &e) {
            raised = e.message();
        }
        QCOMPARE(raised, error);
        QVERIFY(grid.SupressTextPaint); // the cell's own text step draws nothing
        // A row that throws must have drawn no text.
        if (drawn.isEmpty()) {
            QVERIFY(g.texts.isEmpty());
            return;
        }
        QCOMPARE(g.textsDrawn(), QStringList{text});
        const RecordingGraphics::Text &t = g.texts.first();
        QCOMPARE((QList<int>{int(t.x), int(t.y), int(t.width), int(t.condense)}), drawn);
        if (alignment == 4) // the end of the text area goes back to the background
            QCOMPARE(g.fills.last().x, 4.0 + 114 - 2);
    }

    // Paints covered cell 5,3, one row below and one column right of the anchor 4,2. The holder's
    // handler draws the whole block.
    void holderBackgroundSetsTheTextColour()
    {
        TestGrid grid(6, 6, QStringLiteral("30,30,30,40,50,30"));
        grid.MergeCells(4, 2, 2, 3);
        grid.handlers.CellBackgroundPaint = [](Graphics &g, int, int, bool) {
            g.setForeColor(QColor(255, 0, 0));
            g.FillRect(0, 0, g.Width(), g.Height());
            return true;
        };
        // This surface is the size of column 3 alone: 40 x 20.
        RecordingGraphics g(40, 20);
        QVERIFY(grid.paintBackground(g, 5, 3));
        QCOMPARE(g.fills.size(), 1); // the holder's fill only
        // The holder drew the whole block from its corner, 30 px left of and a row above this cell.
        QCOMPARE((QList<double>{g.fills[0].x, g.fills[0].y, g.fills[0].w, g.fills[0].h}), (QList<double>{-30, -20, 120, 40}));
        QCOMPARE(g.texts.size(), 1);
        // After the holder's red fill, the text is drawn in 0xFFFFFE.
        QCOMPARE(g.texts[0].color, QColor(0xFF, 0xFF, 0xFE));
    }

    void selectedBlockLooksSelectedInEveryCell()
    {
        Shown s;
        QVERIFY(s.ready());
        s.grid.MergeCells(0, 1, 2, 3);
        // Row 1 is the block's lower row, yet selecting it marks the whole block.
        s.grid.setListIndex(1);
        QSet<QString> seen;
        s.grid.handlers.CellBackgroundPaint = [&](Graphics &, int row, int column, bool selected) {
            if (row == 0 && column == 1)
                seen << QString::number(selected);
            return false;
        };
        s.paint();
        // Every time the anchor was painted it came as selected, with no unselected call.
        QCOMPARE(seen, QSet<QString>{QStringLiteral("1")});
        QVERIFY(s.grid.block(0, 1)->isSelected);
    }

    void clickInsideABlockReportsTheAnchor()
    {
        Shown s;
        QVERIFY(s.ready());
        s.grid.MergeCells(0, 1, 2, 3);
        QList<int> got;
        s.grid.handlers.CellClick = [&](int row, int column, int x, int y) {
            got = {row, column, x, y};
            return true;
        };
        s.click(1, 2, QPoint(10, 5));
        // The position is given from the block's corner: one column of 40 px and one row of 20 px
        // are added.
        QCOMPARE(got, (QList<int>{0, 1, 10 + 40, 5 + 20}));
        s.click(0, 1, QPoint(10, 5));
        QCOMPARE(got, (QList<int>{0, 1, 10, 5}));
        s.click(2, 0, QPoint(3, 4));
        // A plain cell reports itself and the point within it, unchanged.
        QCOMPARE(got, (QList<int>{2, 0, 3, 4}));
    }

    void firstClickSelectsSecondClickEdits()
    {
        Shown s;
        // The field is a child of the grid, so the grid owns it and deletes it.
        auto *field = new MergedLBEF(&s.grid);
        QVERIFY(s.ready());
        s.grid.MergeCells(0, 1, 2, 3);
        s.grid.setCellType(0, 1, 3);
        s.grid.setListIndex(2);
        // Clicking a covered cell of the unselected block selects the clicked row, 1, and the
        // block. It does not open an editor.
        s.click(1, 3, QPoint(10, 5));
        auto b = s.grid.block(0, 1);
        QCOMPARE(s.grid.ListIndex(), 1);
        QVERIFY(b->isSelected);
        QCOMPARE(s.grid.SelectedBlockList().size(), size_t(1));
        QVERIFY(!field->isVisibleTo(&s.grid));
        // A second click, this time on another cell of the now selected block, opens the block
        // editor on the anchor 0,1.
        s.click(0, 2, QPoint(10, 5));
        QVERIFY(field->isVisibleTo(&s.grid));
        QCOMPARE(s.grid.EditingState(), EditStatus::BlockEditor);
        QCOMPARE(field->Row, 0);
        QCOMPARE(field->column, 1);
        // A press below the rows ends the edit.
        const QPoint below(10, s.grid.viewport()->height() - 3);
        // Checks that this point really lies below the last row before pressing there.
        QCOMPARE(s.grid.RowFromXY(below.x() + 1, below.y() + 1), -1);
        QTest::mouseClick(s.grid.viewport(), Qt::LeftButton, {}, below);
        QVERIFY(!field->isVisibleTo(&s.grid));
        QCOMPARE(s.grid.EditingState(), EditStatus::NotEditing);
    }

    // The press that selects a block drags the pressed row when held and
    // moved, wherever on the block it lands, as a press on a plain cell
    // does; the press that opens the block's editor drags nothing.
    void thePressThatSelectsABlockDragsItsRow()
    {
        Shown s;
        auto *field = new MergedLBEF(&s.grid);
        QVERIFY(s.ready());
        // Dragging is enabled, and the block starts unselected because row 2 is the current row.
        s.grid.setEnableDrag(true);
        s.grid.MergeCells(0, 1, 1, 3);
        s.grid.setCellType(0, 1, CellTypeCode::Editable);
        s.grid.setListIndex(2);
        // DragRow answering true lets the row drag. dragStarter records which row each drag
        // carried.
        s.grid.handlers.DragRow = [](ListDragItem &, int) { return true; };
        QList<int> dragged;
        s.grid.dragStarter = [&](const ListDragItem &item) { dragged << item.row; };
        // This press on the block's last cell selects the block and drags row 0.
        s.pressAndMove(0, 3);
        QCOMPARE(dragged, QList<int>{0});
        QVERIFY(s.grid.block(0, 1)->isSelected);
        QVERIFY(!field->isVisibleTo(&s.grid));
        // The block is now selected, so this press opens its editor and no second drag starts.
        s.pressAndMove(0, 2);
        QCOMPARE(dragged, QList<int>{0});
        QVERIFY(field->isVisibleTo(&s.grid));
        // dragged is destroyed before s, so the starter that refers to it is cleared first.
        s.grid.dragStarter = nullptr;
    }

    // That press drags nothing until the pointer has gone the drag distance
    // from where it was pressed (counted across and down together).
    void thePressThatSelectsABlockDragsOnlyAtTheDragDistance_data()
    {
        QTest::addColumn<QPoint>("move");
        QTest::addColumn<bool>("drags");
        // The drag distance is set to 10 and counted as across plus down. 9 + 0 and 5 + 4 fall one
        // short, while 6 + 4 reaches it.
        QTest::newRow("one pixel short, across") << QPoint(9, 0) << false;
        QTest::newRow("one pixel short, left and down") << QPoint(-5, 4) << false;
        QTest::newRow("the drag distance, right and up") << QPoint(6, -4) << true;
    }
    void thePressThatSelectsABlockDragsOnlyAtTheDragDistance()
    {
        QFETCH(QPoint, move);
        QFETCH(bool, drags);
        const int distance = QApplication::startDragDistance();
        // The guard puts the application's drag distance back however the test ends, so later
        // tests see the usual value.
        const auto restore = qScopeGuard([distance] { QApplication::setStartDragDistance(distance); });
        QApplication::setStartDragDistance(10);
        Shown s;
        QVERIFY(s.ready());
        s.grid.setEnableDrag(true);
        s.grid.MergeCells(0, 1, 1, 3);
        s.grid.setListIndex(2);
        s.grid.handlers.DragRow = [](ListDragItem &, int) { return true; };
        int dragged = 0;
        s.grid.dragStarter = [&](const ListDragItem &) { ++dragged; };
        s.pressAndMove(0, 2, move);
        // Cleared before the checks, since a failing QCOMPARE returns early and dragged would go
        // out of scope first.
        s.grid.dragStarter = nullptr;
        QVERIFY(s.grid.block(0, 1)->isSelected);
        QCOMPARE(dragged, drags ? 1 : 0);
    }

    void plainEditableCellOpensOnSecondClick()
    {
        Shown s;
        QVERIFY(s.ready());
        s.grid.setCellType(2, 4, 3);
        // The first click only makes row 2 current. It does not edit.
        s.click(2, 4, QPoint(5, 5));
        QCOMPARE(s.grid.EditingState(), EditStatus::NotEditing);
        QCOMPARE(s.grid.ListIndex(), 2);
        {
            // A Shift-click extends a selection; it never edits.
            const ScopedKeyboardSource shift(Qt::ShiftModifier);
            s.click(2, 4, QPoint(5, 5), Qt::ShiftModifier);
            QCOMPARE(s.grid.EditingState(), EditStatus::NotEditing);
        }
        // A plain click on the already current cell opens the list editor. CommitEdit then closes
        // it before the grid is destroyed.
        s.click(2, 4, QPoint(5, 5));
        QCOMPARE(s.grid.EditingState(), EditStatus::ListEditor);
        s.grid.CommitEdit();
    }

    void labelStripPicture_data()
    {
        QTest::addColumn<int>("alignment"); // of the label being edited
        QTest::newRow("left") << 1;
        QTest::newRow("centred") << 2;
        QTest::newRow("right") << 3;
    }

    // A label strip as the editor shows it; OMBIX_GRID_SHOT=<file.png> also
    // saves the picture (with the centred label) to look at.
    void labelStripPicture()
    {
        QFETCH(int, alignment);
        // 49 columns of 28 px each, given as a comma-joined list of widths.
        TestGrid grid(2, 49, QStringList(49, QStringLiteral("28")).join(QLatin1Char(',')));
        grid.setHasHeading(false);
        grid.setRowHeight(27);
        grid.setTextSize(10);
        grid.setGridLinesHorizontal(2);
        grid.setGridLinesVertical(2);
        grid.resize(1400, 60);
        auto *field = new MergedLBEF(&grid);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 49; ++c)
                grid.setCell(r, c, QString::number(r * 49 + c + 1));
        const struct {
            int row, column, rows, columns;
            const char *text;
        } labels[] = {{0, 2, 1, 2, "KICK"}, {0, 6, 1, 4, "OVERHEADS"}, {0, 12, 1, 8, "DRUM SUBGROUP"},
                      {0, 24, 2, 3, "PATCH"}, {1, 40, 1, 6, "VOCALS"}};
        for (const auto &l : labels) {
            grid.setCell(l.row, l.column, QString::fromLatin1(l.text));
            grid.setCellAlignment(l.row, l.column, 2);
            grid.MergeCells(l.row, l.column, l.rows, l.columns);
            grid.setCellBorderLeft(l.row, l.column, 1, 1, 4);
        }
        grid.setCellBold(0, 12, true);
        grid.setCellAlignment(1, 40, alignment);
        grid.setCellType(1, 40, 3);
        grid.setListIndex(1);
        // The label's block runs from its anchor 1,40 to its last cell 1,45.
        const QRect block = grid.cellRect(1, 40).united(grid.cellRect(1, 45));
        // Where the list drew the label's text, taken before any edit begins.
        const QRect painted = inkIn(grid.grab().toImage(), block);

        // Editing a covered cell opens the block field over the whole block.
        grid.EditCell(1, 42);
        QVERIFY(field->isVisibleTo(&grid));
        const QImage image = grid.grab().toImage();
        if (const QByteArray shot = qgetenv("OMBIX_GRID_SHOT"); !shot.isEmpty() && alignment == 2)
            QVERIFY(image.save(QString::fromLocal8Bit(shot)));
        // The field lies over the block inside its lines: the divider on its
        // left, the grid lines on its other sides still show.
        QCOMPARE(field->geometry(), block.adjusted(2, 0, -1, -1));

        // The text stays where the list painted it when the edit begins.
        field->moveCursor(QTextCursor::End);
        // Moving the cursor to the end and hiding it keeps the caret out of the ink box.
        field->setCursorWidth(0);
        const QRect edited = inkIn(grid.grab().toImage(), block);
        QVERIFY2(qAbs(edited.left() - painted.left()) <= 1 && qAbs(edited.top() - painted.top()) <= 1,
                 qPrintable(QStringLiteral("painted at %1,%2, edited at %3,%4")
                                .arg(painted.left()).arg(painted.top()).arg(edited.left()).arg(edited.top())));

        // A plain label is edited in the list's own editor, inside the cell's grid lines too.
        grid.EditCell(0, 45);
        QWidget *editor = grid.ActiveCell()->widget();
        QVERIFY(editor && editor != field && editor->isVisibleTo(&grid));
        // The list's editor covers the cell except its last column and row of pixels.
        QCOMPARE(QRect(editor->mapTo(&grid, QPoint(0, 0)), editor->size()), grid.cellRect(0, 45).adjusted(0, 0, -1, -1));
        grid.CommitEdit();
    }

    void columnResizeStartsNearAnEdge_data()
    {
        QTest::addColumn<int>("fromEdge");
        QTest::addColumn<bool>("resizable");
        // Column 1's right edge is at 71. The list starts its own resize within 3 px of it, but
        // only when one of the blocks here, in column 0, 1 or 2, is at hand. With the block in
        // column 4 the platform handles the press.
        QTest::addColumn<int>("blockColumn"); // a two-row block one column wide
        QTest::addColumn<bool>("listResizes");
        QTest::newRow("3 px left") << -3 << true << 1 << true;
        QTest::newRow("3 px right") << 3 << true << 1 << true;
        QTest::newRow("4 px away") << 4 << true << 1 << false;
        QTest::newRow("not resizable") << 0 << false << 1 << false;
        QTest::newRow("block in the next column") << 0 << true << 2 << true;
        QTest::newRow("block in the column before") << 0 << true << 0 << true;
        QTest::newRow("no block near") << 0 << true << 4 << false;
    }

    void columnResizeStartsNearAnEdge()
    {
        QFETCH(int, fromEdge);
        QFETCH(bool, resizable);
        QFETCH(int, blockColumn);
        QFETCH(bool, listResizes);
        Shown s;
        s.grid.setHasHeading(true);
        s.grid.setColumnsResizable(true);
        s.grid.Column(1).setUserResizable(resizable);
        s.grid.MergeCells(0, blockColumn, 2, 1);
        QVERIFY(s.ready());
        // Column 1's right edge: border 1 + 30 + 40.
        auto at = [&](int x) { return s.grid.viewport()->mapFrom(&s.grid, QPoint(x, 5)); };
        QTest::mousePress(s.grid.viewport(), Qt::LeftButton, {}, at(71 + fromEdge));
        // Moves 10 px to the right with the button held down.
        QTest::mouseMove(s.grid.viewport(), at(71 + fromEdge + 10));
        // The list's own resize shows the splitter; the platform's shows none.
        QCOMPARE(s.grid.viewport()->testAttribute(Qt::WA_SetCursor), listResizes);
        QTest::mouseRelease(s.grid.viewport(), Qt::LeftButton, {}, at(71 + fromEdge + 10));
        // Releasing always clears the cursor again, whichever side handled the drag.
        QVERIFY(!s.grid.viewport()->testAttribute(Qt::WA_SetCursor));
    }

    void columnResizeKeepsItsLimits_data()
    {
        QTest::addColumn<QString>("widths");
        QTest::addColumn<int>("maximum"); // of column 1; -1 none
        QTest::addColumn<int>("dragTo");
        QTest::addColumn<int>("width");
        // Column 1 starts at 1 + 30 = 31, so dragging its edge to 200 makes it 200 - 31 = 169
        // wide.
        QTest::newRow("free") << widths << -1 << 200 << 200 - 31;
        QTest::newRow("its maximum") << widths << 60 << 200 << 60;
        // With a proportional last column, column 1 can only take its neighbour's 50 px: 40 + 50 =
        // 90.
        QTest::newRow("proportional list: up to the neighbour") << QStringLiteral("30,40,50,40,40,*") << -1 << 200 << 90;
    }

    void columnResizeKeepsItsLimits()
    {
        QFETCH(QString, widths);
        QFETCH(int, maximum);
        QFETCH(int, dragTo);
        QFETCH(int, width);
        TestGrid grid(3, 6, widths);
        grid.resize(400, 84);
        grid.setHasHeading(true);
        grid.setColumnsResizable(true);
        grid.Column(1).setMaxWidthActual(maximum);
        grid.MergeCells(0, 1, 2, 2);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        auto at = [&](int x) { return grid.viewport()->mapFrom(&grid, QPoint(x, 5)); };
        QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, at(71));
        QTest::mouseMove(grid.viewport(), at(dragTo));
        QCOMPARE(grid.Column(1).WidthActual(), width);
        QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, at(dragTo));
    }

    void columnResizeRepaintsBlocks()
    {
        Shown s;
        s.grid.setHasHeading(true);
        s.grid.setColumnsResizable(true);
        s.grid.MergeCells(0, 1, 2, 2);
        QVERIFY(s.ready());
        // Column 1's right edge: border 1 + 30 + 40.
        auto at = [&](int x) { return s.grid.viewport()->mapFrom(&s.grid, QPoint(x, 5)); };
        QTest::mousePress(s.grid.viewport(), Qt::LeftButton, {}, at(71));
        // Dragging the edge 20 px right makes column 1 40 + 20 = 60 wide.
        QTest::mouseMove(s.grid.viewport(), at(91));
        QCOMPARE(s.grid.Column(1).WidthActual(), 60);
        QVERIFY(s.grid.viewport()->cursor().shape() == Qt::SplitHCursor);
        // x 10 lies left of the column's start at 31, so the width stops at its minimum, 0.
        QTest::mouseMove(s.grid.viewport(), at(10));
        QCOMPARE(s.grid.Column(1).WidthActual(), 0); // held at the minimum
        QVERIFY(!s.grid.viewport()->testAttribute(Qt::WA_SetCursor)); // no cursor at the limit
        QTest::mouseRelease(s.grid.viewport(), Qt::LeftButton, {}, at(10));
        QCOMPARE(s.grid.Column(1).WidthActual(), 0);
    }
};

// QTEST_MAIN makes the QApplication that the widgets need and runs every slot.
QTEST_MAIN(tst_ListboxMergable_Paint)
#include "tst_ListboxMergable_Paint.moc"
