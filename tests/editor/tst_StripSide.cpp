/*
 * Checks StripSide, the per-strip view that ContainerControl1 hands out for side 1 or 2, over an
 * opened editor. A side maps strip rows to rows of the value grid within the current patchbay's
 * block. Its write methods change strip and grid together without taking an undo snapshot or the
 * dirty mark. The tests cover line-end handling between strip and grid, writes dropped outside the
 * strip, label starts, colour copying, and committing open edits. switchTo picks the patchbay, and
 * CurrentValueRows holds that block's first grid row.
 */
#include "OpenedEditorTest.h"

#include "editor/widgets/PlainList.h"
#include "editor/strips/StripSide.h"
#include "listcontrol/ListboxMergable.h"
#include "listcontrol/MergedLBEF.h"
#include "platform/CellCodes.h"
#include "platform/TextEdit.h"
#include "project/PatchbayBlock.h"

using ListboxModule::ListboxMergable;
using Attribute = StripSide::Attribute;

// Needed so Attribute can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(StripSide::Attribute)

class TestStripSide : public OpenedEditorTest {
    Q_OBJECT

    ContainerControl1 &e() { return *m_editor; }

private slots:
    void init() { openEditor(); }
    void cleanup() { closeEditor(); }

    void controlsOfEachSide()
    {
        QCOMPARE(&e().side(1).strip(), e().GridList);
        QCOMPARE(&e().side(1).editField(), e().MergedLBEF1);
        QCOMPARE(&e().side(1).jackStrip(), e().GridListPatchPoints);
        QCOMPARE(&e().side(2).strip(), e().GridList2);
        QCOMPARE(&e().side(2).editField(), e().MergedLBEF2);
        QCOMPARE(&e().side(2).jackStrip(), e().GridListPatchPoints2);
    }

    void selectedSideFollowsGridSelected()
    {
        // Only 1 and 2 name a side, so 0 and 3 both give an empty optional.
        e().GridSelected = 0;
        QVERIFY(!e().selectedSide().has_value());
        e().GridSelected = 2;
        QCOMPARE(e().selectedSide()->number(), 2);
        e().GridSelected = 1;
        QVERIFY(*e().selectedSide() == e().side(1));
        e().GridSelected = 3;
        QVERIFY(!e().selectedSide().has_value());
    }

    void gridRows_data()
    {
        QTest::addColumn<int>("bay");
        QTest::addColumn<int>("side");
        QTest::addColumn<Attribute>("attribute");
        QTest::addColumn<int>("stripRow");
        QTest::addColumn<int>("gridRow");
        // Patchbay 1 starts at row 0, patchbay 19 at row 900.
        QTest::newRow("bay 1, upper text, top") << 1 << 1 << Attribute::Text << 0 << 0;
        QTest::newRow("bay 1, lower text, bottom") << 1 << 2 << Attribute::Text << 1 << 3;
        QTest::newRow("bay 1, upper span, bottom") << 1 << 1 << Attribute::Span << 1 << 5;
        QTest::newRow("bay 1, lower span, top") << 1 << 2 << Attribute::Span << 0 << 6;
        QTest::newRow("bay 1, upper line, top") << 1 << 1 << Attribute::Line << 0 << 10;
        QTest::newRow("bay 1, lower line, bottom") << 1 << 2 << Attribute::Line << 1 << 13;
        QTest::newRow("bay 1, upper bold, bottom") << 1 << 1 << Attribute::Bold << 1 << 15;
        QTest::newRow("bay 1, lower bold, top") << 1 << 2 << Attribute::Bold << 0 << 16;
        QTest::newRow("bay 1, upper colour, top") << 1 << 1 << Attribute::Colour << 0 << 22;
        QTest::newRow("bay 1, lower colour, bottom") << 1 << 2 << Attribute::Colour << 1 << 25;
        QTest::newRow("bay 19, upper text, top") << 19 << 1 << Attribute::Text << 0 << 900;
        QTest::newRow("bay 19, lower span, bottom") << 19 << 2 << Attribute::Span << 1 << 907;
        QTest::newRow("bay 19, upper line, bottom") << 19 << 1 << Attribute::Line << 1 << 911;
        QTest::newRow("bay 19, lower bold, bottom") << 19 << 2 << Attribute::Bold << 1 << 917;
        QTest::newRow("bay 19, lower colour, top") << 19 << 2 << Attribute::Colour << 0 << 924;
    }

    void gridRows()
    {
        QFETCH(int, bay);
        QFETCH(int, side);
        QFETCH(Attribute, attribute);
        QFETCH(int, stripRow);
        QFETCH(int, gridRow);
        switchTo(bay);
        // After the switch, the side's rows are counted from this bay's first row.
        QCOMPARE(e().CurrentValueRows, PatchbayBlock::firstRow(bay));
        QCOMPARE(e().side(side).gridRow(attribute, stripRow), gridRow);
    }

    // Each paired write leaves strip and grid agreeing, and takes neither an
    // undo snapshot nor the dirty mark.
    void pairedWritesAgree_data()
    {
        QTest::addColumn<int>("bay");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("stripRow");
        QTest::newRow("bay 1, upper, top") << 1 << 1 << 0;
        QTest::newRow("bay 1, lower, bottom") << 1 << 2 << 1;
        QTest::newRow("bay 19, upper, bottom") << 19 << 1 << 1;
        QTest::newRow("bay 19, lower, top") << 19 << 2 << 0;
    }

    void pairedWritesAgree()
    {
        QFETCH(int, bay);
        QFETCH(int, side);
        QFETCH(int, stripRow);
        switchTo(bay);
        // Clean mark and undo level are recorded first, so the end of the test can show that no
        // write touched them.
        e().document().markClean();
        const int levels = e().document().history().UndoCurrentLevel();
        // A const StripSide still writes, since the writes go to the strip and the grid it refers
        // to.
        const StripSide s = e().side(side);
        ListboxMergable &strip = s.strip();
        const int first = e().CurrentValueRows;

        QVERIFY(s.writeText(stripRow, 3, QStringLiteral("Kick")));
        QCOMPARE(strip.Cell(stripRow, 3), QStringLiteral("Kick"));
        QCOMPARE(e().valueGrid().Cell(s.gridRow(Attribute::Text, stripRow), 3), QStringLiteral("Kick"));

        QVERIFY(s.writeBold(stripRow, 3, true));
        QVERIFY(strip.CellBold(stripRow, 3));
        QCOMPARE(s.gridText(Attribute::Bold, stripRow, 3), QStringLiteral("1"));
        QVERIFY(s.writeBold(stripRow, 3, false));
        QVERIFY(!strip.CellBold(stripRow, 3));
        QCOMPARE(s.gridText(Attribute::Bold, stripRow, 3), QStringLiteral("0"));

        QVERIFY(s.writeLine(stripRow, 4, true));
        // A drawn line shows as a thick left border and stores "1". A removed one goes back to the
        // default border, with the grid text given, here "0".
        QCOMPARE(strip.CellBorderLeft(stripRow, 4), int(BorderCode::Thick));
        QCOMPARE(s.gridText(Attribute::Line, stripRow, 4), QStringLiteral("1"));
        QVERIFY(s.writeLine(stripRow, 4, false, QStringLiteral("0")));
        QCOMPARE(strip.CellBorderLeft(stripRow, 4), int(BorderCode::Default));
        QCOMPARE(s.gridText(Attribute::Line, stripRow, 4), QStringLiteral("0"));

        QVERIFY(s.writeSpan(stripRow, 5, QStringLiteral("3")));
        // Span "3" at column 5 covers columns 5 to 7, so column 6 reports LeftColumn 5 and 3
        // columns. An empty span undoes it, leaving 1 column.
        QCOMPARE(strip.CellInfo(stripRow, 6).LeftColumn, 5);
        QCOMPARE(strip.CellInfo(stripRow, 6).Columns, 3);
        QCOMPARE(s.gridText(Attribute::Span, stripRow, 5), QStringLiteral("3"));
        QVERIFY(s.writeSpan(stripRow, 5, QString()));
        QCOMPARE(strip.CellInfo(stripRow, 6).Columns, 1);
        QCOMPARE(s.gridText(Attribute::Span, stripRow, 5), QString());

        // A colour belongs to the column: both colour rows of this strip,
        // none of the other strip's.
        QVERIFY(s.writeColour(7, QStringLiteral("4")));
        QCOMPARE(s.gridText(Attribute::Colour, 0, 7), QStringLiteral("4"));
        QCOMPARE(s.gridText(Attribute::Colour, 1, 7), QStringLiteral("4"));
        // 3 - side turns 1 into 2 and 2 into 1.
        const StripSide other = e().side(3 - side);
        QCOMPARE(other.gridText(Attribute::Colour, 0, 7), QString());

        // Nothing of the other strip's rows, nor of another patchbay, moved.
        QCOMPARE(other.gridText(Attribute::Text, stripRow, 3), QString());
        // The same offset within another bay's block must stay empty. Bay 1 is checked against bay
        // 2, and bay 19 against bay 1.
        const int elsewhere = bay == 1 ? PatchbayBlock::firstRow(2) : PatchbayBlock::firstRow(1);
        QCOMPARE(e().valueGrid().Cell(elsewhere + (s.gridRow(Attribute::Text, stripRow) - first), 3), QString());

        QVERIFY(!e().document().isDirty());
        QCOMPARE(e().document().history().UndoCurrentLevel(), levels);
    }

    // The strip shows a label's line ends as line feeds, the grid keeps each
    // as U+2028, whichever form the text comes in, and neither keeps blanks
    // at the label's ends; the text read back from the strip is the grid's.
    void textLineEndsBetweenStripAndGrid_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("line feed") << QStringLiteral("Kick\nIn");
        QTest::newRow("return and line feed") << QStringLiteral("Kick\r\nIn");
        QTest::newRow("U+2028") << QStringLiteral("Kick\u2028In");
        QTest::newRow("blanks at the ends") << QStringLiteral(" \tKick\nIn ");
    }

    void textLineEndsBetweenStripAndGrid()
    {
        QFETCH(QString, text);
        const QString shown = QStringLiteral("Kick\nIn");
        const QString kept = QStringLiteral("Kick\u2028In");
        const StripSide s = e().side(2);
        QVERIFY(s.writeText(1, 6, text));
        QCOMPARE(s.gridText(Attribute::Text, 1, 6), kept);
        QCOMPARE(s.stripText(1, 6), kept);
        QCOMPARE(s.strip().Cell(1, 6), shown);

        // The recall shows the grid's text with line feeds; the grid takes
        // the strip's text back in its own form.
        s.strip().setCell(1, 6, QString());
        s.showGridText(1, 6);
        QCOMPARE(s.strip().Cell(1, 6), shown);
        // The grid is cleared first, so storeStripText must have taken the text from the strip and
        // turned its line feed back into U+2028.
        s.setGridText(Attribute::Text, 1, 6, QString());
        QVERIFY(s.storeStripText(1, 6));
        QCOMPARE(s.gridText(Attribute::Text, 1, 6), kept);
    }

    // A cell the strip does not have is written nowhere, so no label is
    // stored that no cell shows; a colour needs only a grid column.
    void writesOutsideTheStripAreDropped()
    {
        const StripSide s = e().side(1);
        // The strip has 2 rows and ColumnCount columns. Row 2, column -1 and column ColumnCount
        // all fall outside, and each write returns false.
        const int columns = s.strip().ColumnCount();
        const ValueGrid before = e().valueGrid();
        QVERIFY(!s.writeText(0, columns, QStringLiteral("x")));
        QVERIFY(!s.writeText(0, -1, QStringLiteral("x")));
        QVERIFY(!s.writeText(2, 0, QStringLiteral("x")));
        QVERIFY(!s.writeBold(0, columns, true));
        QVERIFY(!s.writeLine(-1, 0, true));
        QVERIFY(!s.writeSpan(0, columns, QStringLiteral("2")));
        // Colour columns 50 and -1 are refused as well. The grid must be unchanged, and the strip
        // must not have grown columns.
        QVERIFY(!s.writeColour(50, QStringLiteral("1")));
        QVERIFY(!s.writeColour(-1, QStringLiteral("1")));
        QVERIFY(e().valueGrid() == before);
        QCOMPARE(s.strip().ColumnCount(), columns);
    }

    // A covered cell names its label's first column; any other cell, and a
    // cell the strip does not have, its own.
    void labelStartOfACell()
    {
        const StripSide s = e().side(2);
        // Span "3" at column 10 covers 10 to 12, so column 12 names 10. Row 0 has no span, so its
        // column 12 names itself.
        QVERIFY(s.writeSpan(1, 10, QStringLiteral("3")));
        QCOMPARE(s.labelStart(1, 12), 10);
        QCOMPARE(s.labelStart(1, 10), 10);
        QCOMPARE(s.labelStart(0, 12), 12);
        QCOMPARE(s.labelStart(1, s.lastColumn() + 1), s.lastColumn() + 1);
    }

    // Each colour row passes its own code on; the other strip's stay.
    void copyColourKeepsEachRowsCode()
    {
        const StripSide s = e().side(1);
        // Different codes in the two colour rows show that each row copies its own code, not one
        // shared value.
        e().document().setCell(s.gridRow(Attribute::Colour, 0), 4, QStringLiteral("2"));
        e().document().setCell(s.gridRow(Attribute::Colour, 1), 4, QStringLiteral("5"));
        QVERIFY(s.copyColour(4, 9));
        QCOMPARE(s.gridText(Attribute::Colour, 0, 9), QStringLiteral("2"));
        QCOMPARE(s.gridText(Attribute::Colour, 1, 9), QStringLiteral("5"));
        QCOMPARE(e().side(2).gridText(Attribute::Colour, 0, 9), QString());
        // A source or target column outside the grid makes copyColour return false.
        QVERIFY(!s.copyColour(4, 50));
        QVERIFY(!s.copyColour(-1, 9));
    }

    void commitOpenEditsEndsEitherStrip_data()
    {
        QTest::addColumn<int>("side");
        QTest::newRow("upper") << 1;
        QTest::newRow("lower") << 2;
    }

    void commitOpenEditsEndsEitherStrip()
    {
        QFETCH(int, side);
        const StripSide s = e().side(side);
        // The window is shown and exposed so the strip's edit field can become visible.
        e().window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(e().window()));
        // The cell is made editable before EditCell, which opens the field that commitOpenEdits
        // must close.
        s.strip().setCellType(0, 2, CellTypeCode::Editable);
        s.strip().EditCell(0, 2);
        TextEdit *field = s.strip().ActiveCell();
        QVERIFY(field && field->Visible());
        field->setText(QStringLiteral("Snare"));
        e().commitOpenEdits();
        // After the commit, the field either no longer exists or is hidden, and its text has
        // reached the strip cell.
        QVERIFY(!s.strip().ActiveCell() || !s.strip().ActiveCell()->Visible());
        QCOMPARE(s.strip().Cell(0, 2), QStringLiteral("Snare"));
    }
};

QTEST_MAIN(TestStripSide)
#include "tst_StripSide.moc"
