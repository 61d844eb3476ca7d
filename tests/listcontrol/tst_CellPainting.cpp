/*
 * Tests how ListboxClass colours and draws cells through its background and text hooks.
 * RecordingGraphics records fills, lines and texts in place of pixels. initTestCase fixes the
 * palette's highlight colours so selection fills compare exactly. Two data-driven tests cover the
 * contrasting text colour and the row background rules. The remaining tests drive paintBackground
 * and paintText on a TestList, grab the real widget to see the hooks reach the screen, and count
 * repaints after settings change.
 */
#include "ListBesideField.h"
#include "RecordingGraphics.h"
#include "TestList.h"

#include "core/Exceptions.h"

#include <QApplication>
#include <QTest>

#include <functional>

using namespace ListboxModule;

namespace {

// These two distinct highlights let a selection fill be told apart from any background, and the
// active case from the inactive one.
const QColor ActiveSelection(10, 20, 200);
const QColor InactiveSelection(150, 150, 160);
// ContrastingColor returns this near-white on dark backgrounds, and the tests compare against it
// exactly.
const QColor NearWhite(0xFF, 0xFF, 0xFE);

} // namespace

class TestCellPainting : public QObject {
    Q_OBJECT
private slots:
    // Runs once before every test, so widgets made later take these highlight colours from the
    // application palette.
    void initTestCase()
    {
        QPalette palette = QApplication::palette();
        palette.setColor(QPalette::Active, QPalette::Highlight, ActiveSelection);
        palette.setColor(QPalette::Inactive, QPalette::Highlight, InactiveSelection);
        QApplication::setPalette(palette);
    }

    void contrastingColour_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("expected");
        // 0x80 grey gives near-white but 0x81 gives black, so the switch lies between them. Pure
        // green and pure red share the same channel mean (85), yet they get opposite results, so
        // the test expects the channels to be weighted rather than averaged.
        QTest::newRow("808080 just below the threshold") << QColor(0x80, 0x80, 0x80) << NearWhite;
        QTest::newRow("818181") << QColor(0x81, 0x81, 0x81) << QColor(0, 0, 0);
        QTest::newRow("white") << QColor(255, 255, 255) << QColor(0, 0, 0);
        QTest::newRow("black") << QColor(0, 0, 0) << NearWhite;
        QTest::newRow("pure green") << QColor(0, 255, 0) << QColor(0, 0, 0);
        QTest::newRow("pure red") << QColor(255, 0, 0) << NearWhite;
        QTest::newRow("node line grey") << QColor(0xA2, 0xA2, 0xA2) << QColor(0, 0, 0);
    }
    void contrastingColour()
    {
        QFETCH(QColor, background);
        QFETCH(QColor, expected);
        QCOMPARE(TestList::ContrastingColor(background), expected);
    }

    void rowColours_data()
    {
        QTest::addColumn<QColor>("back");
        QTest::addColumn<QColor>("alt");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QColor>("expected");
        // Black stands for "not set" here: with neither colour set, every row is white.
        const QColor unset(0, 0, 0);
        const QColor white(255, 255, 255);
        const QColor e0(0xE0, 0xE0, 0xE0);
        const QColor f0(0xF0, 0xF0, 0xF0);
        // Odd rows take the alternate colour when one is set and otherwise fall back to the back
        // colour. Even rows take the back colour, or white. A selected row takes the palette
        // highlight for its active state.
        QTest::newRow("nothing set, even") << unset << unset << 0 << false << true << white;
        QTest::newRow("nothing set, odd") << unset << unset << 1 << false << true << white;
        QTest::newRow("back only, odd") << e0 << unset << 3 << false << false << e0;
        QTest::newRow("back only, even") << e0 << unset << 2 << false << false << e0;
        QTest::newRow("alt only, odd") << unset << f0 << 1 << false << false << f0;
        QTest::newRow("alt only, even") << unset << f0 << 2 << false << false << white;
        QTest::newRow("both, odd") << e0 << f0 << 5 << false << false << f0;
        QTest::newRow("selected, active") << e0 << f0 << 1 << true << true << ActiveSelection;
        QTest::newRow("selected, inactive") << e0 << f0 << 2 << true << false << InactiveSelection;
    }
    void rowColours()
    {
        QFETCH(QColor, back);
        QFETCH(QColor, alt);
        QFETCH(int, row);
        QFETCH(bool, selected);
        QFETCH(bool, active);
        QFETCH(QColor, expected);
        TestList list;
        list.BackColor = back;
        list.AltBackColor = alt;
        // The background is chosen from the row number, the selection and whether the list is
        // active.
        QCOMPARE(list.BackgroundColor(row, selected, active), expected);
    }

    // When the handler paints the cell and returns true, the list adds no fill of its own. It
    // still records the handler's last colour in TmpBkgColor and draws text in that colour's
    // contrast.
    void backgroundHandlerPaintsItself()
    {
        TestList list;
        list.AddRow({QStringLiteral("x")});
        list.handlers.CellBackgroundPaint = [](Graphics &g, int, int, bool) {
            g.setForeColor(QColor(255, 0, 0));
            g.FillRect(0, 0, g.Width(), g.Height());
            return true;
        };
        RecordingGraphics g(40, 20);
        QVERIFY(list.paintBackground(g, 0, 0));
        QCOMPARE(g.fills.size(), 1); // no default fill on top
        QCOMPARE(list.TmpBkgColor, QColor(255, 0, 0));
        // Red gives near-white in the contrasting-colour table above.
        QVERIFY(!list.paintText(g, 0, 0, 4, 13)); // plain text: the list draws it...
        QCOMPARE(g.ForeColor(), NearWhite);        // ...in the contrasting colour
    }

    // When the handler returns false, it only picks the colour. It is offered white, the default
    // for row 0, and the list's single fill uses its choice.
    void backgroundHandlerOnlyChoosesTheColour()
    {
        TestList list;
        list.AddRow({QStringLiteral("x")});
        QColor offered;
        list.handlers.CellBackgroundPaint = [&](Graphics &g, int, int, bool) {
            offered = g.ForeColor();
            g.setForeColor(QColor(1, 2, 3));
            return false;
        };
        RecordingGraphics g(40, 20);
        list.paintBackground(g, 0, 0);
        QCOMPARE(offered, QColor(255, 255, 255));
        QCOMPARE(g.fills.size(), 1);
        QCOMPARE(g.fills[0].color, QColor(1, 2, 3));
        QCOMPARE(list.TmpBkgColor, QColor(1, 2, 3));
    }

    void selectionColourFollowsTheCellEditor()
    {
        // An unfocused list paints its selection in the inactive colour,
        // except while its own cell editor is open.
        ListBesideField fixture;
        TestList *list = fixture.list;
        list->AddRow({QStringLiteral("x")});
        list->setSelected(0, true);
        QVERIFY(fixture.show());
        fixture.field->setFocus();
        RecordingGraphics idle(40, 20);
        list->paintBackground(idle, 0, 0);
        QCOMPARE(idle.fills[0].color, InactiveSelection);
        // Opening the editor does not make the list active, yet the selection is now painted in
        // the active colour.
        list->EditCell(0, 0);
        QVERIFY(!list->IsActive());
        RecordingGraphics editing(40, 20);
        list->paintBackground(editing, 0, 0);
        QCOMPARE(editing.fills[0].color, ActiveSelection);
    }

    // Row 3 lies below the only row. Being odd, it gets the alternate colour, and no connector
    // lines are drawn even though the folder has children.
    void emptyAreaGetsNoConnectorLines()
    {
        TestList list;
        list.setHierarchical(true);
        list.AltBackColor = QColor(0xF0, 0xF0, 0xF0);
        list.AddFolder(QStringLiteral("F"));
        list.rowInfo(0)->HasChildren = true;
        RecordingGraphics below(40, 20);
        list.paintBackground(below, 3, 0);
        QVERIFY(below.lines.isEmpty());
        QCOMPARE(below.fills[0].color, QColor(0xF0, 0xF0, 0xF0));
    }

    // The flag makes the next paintText return true with nothing drawn and clears itself; the
    // second call draws the text.
    void suppressedTextIsSkippedOnce()
    {
        TestList list;
        list.AddRow({QStringLiteral("text")});
        list.SupressTextPaint = true;
        RecordingGraphics g(40, 40);
        QVERIFY(list.paintText(g, 0, 0, 4, 13));
        QVERIFY(!list.SupressTextPaint);
        QVERIFY(g.texts.isEmpty());
        QVERIFY(list.paintText(g, 0, 0, 4, 13)); // 40 high: wrapped, the list draws
        QCOMPARE(g.textsDrawn(), QStringList({"text"}));
    }

    // The handler is offered a line spacing of -1. A false answer leaves plain text to the
    // platform, while an empty cell counts as handled.
    void textPaintHandsPlainTextToThePlatform()
    {
        TestList list;
        list.AddRow({QStringLiteral("text"), QString()});
        RecordingGraphics exact(60, 24); // two lines high exactly: one line
        int spacing = -5;
        list.handlers.CellTextPaint = [&](Graphics &, int, int, int, int, bool, int &, int &, int &ls) {
            spacing = ls;
            return false;
        };
        QVERIFY(!list.paintText(exact, 0, 0, 4, 13));
        QCOMPARE(spacing, -1);
        QVERIFY(list.paintText(exact, 0, 1, 4, 13)); // empty cell: handled, nothing drawn
        QVERIFY(exact.texts.isEmpty());

        list.handlers.CellTextPaint = [&](Graphics &, int, int, int, int, bool, int &, int &, int &ls) {
            ls = 2;
            return false;
        };
        RecordingGraphics low(60, 26);
        QVERIFY(!list.paintText(low, 0, 0, 4, 13)); // spacing put back to one line
    }

    // Row height 20 fits one 12-pixel line, so only "ab" is drawn, with an ellipsis in place of
    // the second line.
    void twoLinesInOneRow()
    {
        TestList list;
        list.setRowHeight(20);
        list.AddRow({QStringLiteral("ab\ncd")});
        RecordingGraphics g(60, 20);
        QVERIFY(list.paintText(g, 0, 0, 4, 13));
        QCOMPARE(g.textsDrawn(), QStringList({QStringLiteral("ab") + QChar(0x2026)}));
    }

    // Alignment 4 lines up the decimal point: with offset -20, the text up to and including the
    // point ends at 79. For "3.25" that is 2 characters (12 pixels) from x 67, and "7", having no
    // point, ends there whole. A 2-pixel strip at x 98 is filled in TmpBkgColor.
    void decimalAlignment()
    {
        TestList list;
        list.setRowHeight(20);
        list.AddRow({QStringLiteral("3.25")});
        list.AddRow({QStringLiteral("12.5")});
        list.AddRow({QStringLiteral("7")});
        list.setCellAlignment(-1, 0, 4);
        list.setCellAlignmentOffset(-1, 0, -20);
        list.TmpBkgColor = QColor(0xE0, 0xE0, 0xE0);
        list.handlers.CellTextPaint = [](Graphics &, int, int, int, int, bool, int &va, int &, int &) {
            va = 1;
            return false;
        };
        for (int row = 0; row < 3; ++row) {
            RecordingGraphics g(100, 20);
            list.TmpBkgColor = QColor(0xE0, 0xE0, 0xE0);
            QVERIFY(list.paintText(g, row, 0, 4, 13));
            QCOMPARE(g.texts.size(), 1);
            const QString text = g.texts[0].text;
            const int point = int(text.indexOf(QLatin1Char('.'))) + 1;
            const int width = 6 * (point > 0 ? point : int(text.size()));
            QCOMPARE(int(g.texts[0].x) + width, 100 - 21);
            // y 9 is the font's ascent, from the top alignment the handler asks for.
            QCOMPARE(g.texts[0].y, 9.0);
            QCOMPARE(g.fills.size(), 1);
            QCOMPARE(g.fills[0].x, 98.0);
            QCOMPARE(g.fills[0].w, 2.0);
            QCOMPARE(g.fills[0].color, QColor(0xE0, 0xE0, 0xE0));
        }
        list.handlers.CellTextPaint = nullptr;
        RecordingGraphics plain(100, 20);
        // Without a handler, this text goes to the platform.
        QVERIFY(!list.paintText(plain, 0, 0, 4, 13));
    }

    // "abc" is 18 wide and ends at 56, 4 short of the 60-pixel surface, and it is drawn condensed
    // in a 56-pixel width. The 156-pixel alphabet, wider than the cell, starts at 0 despite the
    // alignment.
    void oneLineAlignment()
    {
        TestList list;
        list.setColumnCount(2);
        list.AddRow({QStringLiteral("abc"), QStringLiteral("abcdefghijklmnopqrstuvwxyz")});
        list.setCellAlignment(0, -1, 3);
        list.handlers.CellTextPaint = [](Graphics &, int, int, int, int, bool, int &va, int &, int &) {
            va = 1;
            return false;
        };
        RecordingGraphics g(60, 20);
        QVERIFY(list.paintText(g, 0, 0, 4, 13));
        QCOMPARE(g.texts[0].x + 18, 56.0);
        QCOMPARE(g.texts[0].width, 56.0);
        QVERIFY(g.texts[0].condense);
        QVERIFY(list.paintText(g, 0, 1, 4, 13));
        QCOMPARE(g.texts[1].x, 0.0);
    }

    // A vertical code of 7 is not defined. paintText throws OutOfBoundsException before drawing
    // anything.
    void undefinedVerticalCode()
    {
        TestList list;
        list.AddRow({QStringLiteral("abc")});
        list.handlers.CellTextPaint = [](Graphics &, int, int, int, int, bool, int &va, int &, int &) {
            va = 7;
            return false;
        };
        RecordingGraphics g(60, 20);
        try {
            list.paintText(g, 0, 0, 4, 13);
            QFAIL("no exception");
        } catch (const OutOfBoundsException &e) {
            QCOMPARE(e.message(), QStringLiteral("ListboxModule.ListboxClass.CellTextPaint: undefined value for VertAlign: 7"));
        }
        QVERIFY(g.texts.isEmpty());
    }

    // Type 2 cells are passed x 24 and plain cells x 4. Wrapped text is drawn 4 to the left of the
    // given x: 20 and 0.
    void wrappedTextStartsAfterTheCheckBox()
    {
        TestList list;
        list.setColumnCount(2);
        list.AddRow({QStringLiteral("boxed"), QStringLiteral("plain")});
        list.setCellType(0, 0, 2);
        RecordingGraphics g(100, 40);
        QVERIFY(list.paintText(g, 0, 0, 24, 13));
        QVERIFY(list.paintText(g, 0, 1, 4, 13));
        QCOMPARE(g.textsDrawn(), QStringList({"boxed", "plain"}));
        QCOMPARE(g.texts[0].x, 20.0);
        QCOMPARE(g.texts[1].x, 0.0);
    }

    // The base offset is 4, and cell type 2 adds 20. At depth 2 with a row picture, column 0
    // reaches 84. Hierarchy leaves column 1 at 4 until its column type is 2.
    void textStart()
    {
        TestList list;
        list.setColumnCount(2);
        list.AddRow({QStringLiteral("a"), QStringLiteral("b")});
        QCOMPARE(list.TextXOffset(0, 0), 4);
        list.setCellType(0, 0, 2);
        QCOMPARE(list.TextXOffset(0, 0), 24);
        list.setHierarchical(true);
        list.InsertRow(1, QStringLiteral("deep"), 2);
        list.setRowPicture(1, QImage(16, 16, QImage::Format_ARGB32));
        list.setCellType(1, 0, 2);
        QCOMPARE(list.TextXOffset(1, 0), 84);
        QCOMPARE(list.TextXOffset(1, 1), 4);
        list.setColumnType(1, 2);
        QCOMPARE(list.TextXOffset(1, 1), 24);
    }

    // With no border and no scroll bars, widget pixels map straight onto cells: row 0 spans y 0 to
    // 39 and row 1 spans y 40 to 79.
    void widgetPaintsThroughTheHooks()
    {
        TestList list;
        list.setBorder(false);
        list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list.setColumnCount(2);
        list.setColumnWidths(QStringLiteral("100,100"));
        list.setRowHeight(40);
        list.setTextSize(14);
        list.BackColor = QColor(0xE0, 0xE0, 0xE0);
        list.resize(200, 120);
        list.AddRow({QStringLiteral("WWW"), QString()});
        list.AddRow({QString(), QString()});
        list.setSelected(1, true);
        list.handlers.CellBackgroundPaint = [](Graphics &g, int row, int column, bool) {
            if (row == 0 && column == 1) {
                g.setForeColor(QColor(255, 0, 0));
                g.FillRect(0, 0, g.Width(), g.Height());
                return true;
            }
            return false;
        };
        const QImage image = list.grab().toImage();
        // Cell (0,1) is red from the handler. Row 1 is selected while the list has no focus, so it
        // gets the inactive highlight.
        QCOMPARE(image.pixelColor(95, 2), QColor(0xE0, 0xE0, 0xE0));
        QCOMPARE(image.pixelColor(150, 20), QColor(255, 0, 0));
        QCOMPARE(image.pixelColor(50, 60), InactiveSelection);
        QCOMPARE(image.pixelColor(50, 100), QColor(0xE0, 0xE0, 0xE0)); // below the last row
        // The text of cell (0, 0) is drawn in black on the grey.
        bool dark = false;
        // Looks for any dark pixel in cell (0,0), which can only come from the "WWW" text.
        for (int y = 0; y < 40 && !dark; ++y)
            for (int x = 0; x < 100 && !dark; ++x)
                dark = image.pixelColor(x, y).lightness() < 60;
        QVERIFY(dark);
    }
    // The colour and line settings are fields a holder assigns; the rows show
    // a new value at once.
    void settingsRepaintWhenTheyChange()
    {
        // Counts paint events on the viewport. Returning false lets each paint go ahead.
        struct PaintCounter : QObject {
            int paints = 0;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::Paint)
                    ++paints;
                return false;
            }
        } counter;
        TestList list;
        list.setColumnCount(1);
        list.AddRow({QStringLiteral("a")});
        list.resize(100, 60);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.viewport()->installEventFilter(&counter);
        // Pending paints are drained before the count is reset, so only repaints caused by the
        // change are counted.
        auto repaints = [&](const std::function<void()> &change) {
            QCoreApplication::processEvents();
            counter.paints = 0;
            change();
            QCoreApplication::processEvents();
            return counter.paints > 0;
        };
        const QColor grey(0xE0, 0xE0, 0xE0);
        QVERIFY(repaints([&] { list.BackColor = grey; }));
        QVERIFY(repaints([&] { list.AltBackColor = grey; }));
        QVERIFY(repaints([&] { list.NodeLineColor = grey; }));
        QVERIFY(repaints([&] { list.DrawNodeLines = false; }));
        QVERIFY(repaints([&] { list.WrapByDefault = false; }));
        // Assigning the value the field already holds causes no repaint.
        QVERIFY(!repaints([&] { list.BackColor = grey; })); // the same value again
        // BackColor converts to QColor and keeps the assigned value.
        QCOMPARE(QColor(list.BackColor), grey);
        QVERIFY(!list.DrawNodeLines);
    }
};

QTEST_MAIN(TestCellPainting)
#include "tst_CellPainting.moc"
