/*
 * Checks how PageRenderer draws a patchbay sheet from a SheetInput: strip edges, colour fills,
 * dividers, centred and bold labels, the header, line breaks and the two text offsets. Most tests
 * draw onto a RecordingGraphics, which logs each line, fill and text with its coordinates. They
 * compare those records with numbers worked out from the Sheet fixture's geometry. Two tests draw
 * onto a QImage through Graphics and check single pixels. The fixture's cell callback logs every
 * grid read, so tests can check which columns each layer reads and that damaged input never reads
 * past the grid.
 */
#include "core/TextNumber.h"
#include "listcontrol/RecordingGraphics.h"
#include "platform/Graphics.h"
#include "print/PageRenderer.h"
#include "print/SheetGeometry.h"
#include "project/PatchbayBlock.h"
#include "project/ValueGrid.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <memory>
#include <optional>

namespace {

// Patchbay 2 of a grid, on a sheet whose geometry comes out whole: width
// 10 and group spacing 20 give cells 37 wide and a group space 74 wide,
// height 10 a strip from 61 to 98 around its centre line 80. Every read of
// the grid is logged.
struct Sheet {
    // Block rows are offsets from this grid row: set() adds it and the cell callback subtracts it,
    // so reads are logged in block coordinates.
    static constexpr int FirstRow = 50;
    ValueGrid grid;
    // Every cell the renderer asks for, in the order asked, repeats included; reads from every
    // record() call pile up here.
    QList<QPair<int, int>> reads; // block row, column
    SheetInput input;

    Sheet()
    {
        input.width = 10;
        input.height = 10;
        input.points = 20;
        input.groupSpacing = 20;
        input.clientName = QStringLiteral("Studio A");
        input.patchbayNumber = 2;
        input.fontName = QStringLiteral("Arial");
        input.fontSize = 12;
        // These offsets give the default baselines below: 61 + 12 - 2 = 71 for the upper text row
        // and 98 - 2 = 96 for the lower one.
        input.tweakTop = 2;
        input.tweakBottom = -2;
        input.firstRow = FirstRow;
        // The callback captures this, so the Sheet must stay where it is, uncopied, for as long as
        // input is drawn from.
        input.cell = [this](int row, int column) {
            reads << qMakePair(row - FirstRow, column);
            return grid.Cell(row, column);
        };
    }

    void set(int blockRow, int column, const QString &text) { grid.setCell(FirstRow + blockRow, column, text); }

    // Each call draws the whole sheet once on a fresh 792 by 612 recorder, and the caller owns the
    // result.
    std::unique_ptr<RecordingGraphics> record()
    {
        auto g = std::make_unique<RecordingGraphics>(792, 612);
        PageRenderer(input).draw(*g);
        return g;
    }

    // The columns read of one block row, in order, a column read several
    // times in a row counted once.
    QList<int> columnsRead(int blockRow) const
    {
        // Rows are filtered before repeats collapse: reads (3,0), (3,0), (3,1), (4,2), (3,1) give
        // [0, 1] for block row 3.
        QList<int> columns;
        for (const auto &[row, column] : reads)
            if (row == blockRow && (columns.isEmpty() || columns.last() != column))
                columns << column;
        return columns;
    }
};

// Both ends are included, so range(22, 48) holds 27 columns.
QList<int> range(int from, int to)
{
    QList<int> columns;
    for (int c = from; c <= to; ++c)
        columns << c;
    return columns;
}

// The recorder's text height is 12: the upper text row of strip piece 1
// stands on 61 + 12 - 2, the lower one on 98 - 2.
constexpr int UpperBaseline = 71;
constexpr int LowerBaseline = 96;

// Gives the first draw of exactly this text, or nullopt; callers that dereference it rely on the
// text having been drawn.
std::optional<RecordingGraphics::Text> firstText(const RecordingGraphics &g, const QString &text)
{
    for (const RecordingGraphics::Text &t : g.texts)
        if (t.text == text)
            return t;
    return std::nullopt;
}

} // namespace

class TestPageRenderer : public QObject {
    Q_OBJECT
private slots:
    // With no cells set, no dividers are drawn. The only lines are two black edges per strip, at
    // 61 and 98, moved 80 down for each of the six strips.
    void everySheetStripHasItsEdgesEightyBelowTheLast()
    {
        Sheet sheet;
        const std::unique_ptr<RecordingGraphics> recorded = sheet.record();
        const RecordingGraphics &g = *recorded;
        QList<QLineF> edges;
        for (const RecordingGraphics::Line &l : g.lines) {
            QCOMPARE(l.color, QColor(Qt::black));
            edges << QLineF(l.x1, l.y1, l.x2, l.y2);
        }
        QList<QLineF> expected;
        for (int strip = 0; strip < 6; ++strip)
            for (int y : {61, 98})
                expected << QLineF(37, y + 80 * strip, 1000, y + 80 * strip);
        // Comparing whole lists also checks the order: strip by strip, top edge before bottom.
        QCOMPARE(edges, expected);
    }

    // In each piece the divider layer reads one column past the fill layer, and the text layers
    // one past the dividers. The second piece starts at points / 2 - 2: 22 for 48 points.
    void eachLayerReadsItsColumns_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<QList<int>>("fills");    // colour row
        QTest::addColumn<QList<int>>("dividers"); // drawn-line rows
        QTest::addColumn<QList<int>>("texts");    // text, merge and bold rows
        QTest::newRow("48") << 48.0 << range(0, 26) + range(22, 48) << range(0, 27) + range(22, 48)
                            << range(0, 28) + range(22, 48);
        // The second piece's dividers and texts start at 47/2 - 2 made whole,
        // so its group space is column 23 as in the first piece.
        QTest::newRow("47") << 47.0 << range(0, 25) + range(21, 47) << range(0, 26) + range(21, 47)
                            << range(0, 27) + range(21, 47);
        // 20 / 2 - 2 = 8, so columns 8 to 14 are read by both pieces.
        QTest::newRow("20") << 20.0 << range(0, 12) + range(8, 20) << range(0, 13) + range(8, 20)
                            << range(0, 14) + range(8, 20);
    }
    void eachLayerReadsItsColumns()
    {
        QFETCH(double, points);
        QFETCH(QList<int>, fills);
        QFETCH(QList<int>, dividers);
        QFETCH(QList<int>, texts);
        Sheet sheet;
        sheet.input.points = points;
        sheet.record();
        // Strips 1 and 2 of block 0 must read the same column lists.
        for (int strip : {1, 2}) {
            const auto row = [strip](int attribute, int textRow) {
                return PatchbayBlock::row(0, attribute, strip, textRow);
            };
            // The colour code has one row per strip, so only text row 0 is checked for it.
            QCOMPARE(sheet.columnsRead(row(PatchbayBlock::ColourCode, 0)), fills);
            for (int textRow : {0, 1}) {
                QCOMPARE(sheet.columnsRead(row(PatchbayBlock::DrawnLine, textRow)), dividers);
                for (int attribute : {PatchbayBlock::LabelText, PatchbayBlock::MergeSpan, PatchbayBlock::Bold})
                    QCOMPARE(sheet.columnsRead(row(attribute, textRow)), texts);
            }
        }
        // Nothing else of the block: not the colour copies, the settings or
        // the italics.
        for (int blockRow : {8, 9, 18, 19, 20, 21, 23, 25})
            QVERIFY(sheet.columnsRead(blockRow).isEmpty());
    }

    // The group space is the one column as wide as the group spacing, in
    // both pieces of a strip and in every layer.
    void groupSpaceIsTheSameColumnInBothPieces_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("group");
        // The group column is points / 2 made whole: 47 gives 23.
        QTest::newRow("48") << 48.0 << 24;
        QTest::newRow("47") << 47.0 << 23;
        QTest::newRow("20") << 20.0 << 10;
    }
    void groupSpaceIsTheSameColumnInBothPieces()
    {
        QFETCH(double, points);
        QFETCH(int, group);
        Sheet sheet;
        sheet.input.points = points;
        for (int column = 0; column <= 48; ++column) {
            // Every column of the colour row and the drawn-line row is set, so each column gives
            // one fill and one divider.
            sheet.set(PatchbayBlock::ColourCode, column, QStringLiteral("1"));
            sheet.set(PatchbayBlock::DrawnLine, column, QStringLiteral("1"));
        }
        const std::unique_ptr<RecordingGraphics> recorded = sheet.record();
        const RecordingGraphics &g = *recorded;
        const int secondStart = SheetGeometry::secondPieceStart(points);
        for (int piece : {0, 1}) {
            // The second piece lies on the next strip, whose top edge is 80 lower, at 141.
            const int top = 61 + 80 * piece;
            // For these rows group - 2 is the second piece's first column: 24 - 2 = 22 for 48
            // points.
            const int firstColumn = piece == 0 ? 0 : group - 2;
            int column = firstColumn;
            for (const RecordingGraphics::Rect &fill : g.fills) {
                // Fills start 2 above their strip's top edge, so this picks out one piece's fills.
                if (fill.y != top - 2)
                    continue;
                // A fill is one unit wider than its column: 38 for a 37-wide cell, 75 for the
                // 74-wide group space.
                QCOMPARE(fill.w, column == group ? 75.0 : 38.0);
                ++column;
            }
            // Dividers: the step after the group-space column's line is the
            // group space's width.
            QList<double> xs;
            for (const RecordingGraphics::Line &line : g.lines)
                if (line.x1 == line.x2 && line.y1 == top)
                    xs << line.x1;
            const int dividerStart = piece == 0 ? 0 : secondStart;
            // The dividers of piece 1 are indexed from its own first column. For 48 points that is
            // xs[2] and xs[3], since 24 - 22 = 2.
            QCOMPARE(xs.at(group - dividerStart + 1) - xs.at(group - dividerStart), 74.0);
        }
    }

    // Only the exact texts "1" to "6" pick a colour. "0", empty, "7", a leading blank or a leading
    // zero draw no fill at all.
    void fillsTakeTheColourOfTheirCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QColor>("colour"); // invalid: nothing filled
        QTest::newRow("1 Yellow") << "1" << QColor(252, 238, 33);
        QTest::newRow("2 Orange") << "2" << QColor(251, 176, 59);
        QTest::newRow("3 Green") << "3" << QColor(140, 198, 63);
        QTest::newRow("4 Blue") << "4" << QColor(41, 171, 226);
        QTest::newRow("5 Purple") << "5" << QColor(128, 128, 192);
        QTest::newRow("6 Red") << "6" << QColor(255, 0, 0);
        QTest::newRow("0 White") << "0" << QColor();
        QTest::newRow("empty") << "" << QColor();
        QTest::newRow("7") << "7" << QColor();
        QTest::newRow("blank 1") << " 1" << QColor();
        QTest::newRow("01") << "01" << QColor();
    }
    void fillsTakeTheColourOfTheirCode()
    {
        QFETCH(QString, code);
        QFETCH(QColor, colour);
        Sheet sheet;
        sheet.set(PatchbayBlock::ColourCode, 3, code);
        const std::unique_ptr<RecordingGraphics> recorded = sheet.record();
        const RecordingGraphics &g = *recorded;
        if (!colour.isValid()) {
            QVERIFY(g.fills.isEmpty());
            return;
        }
        QCOMPARE(g.fills.size(), 1);
        const RecordingGraphics::Rect &fill = g.fills.first();
        // Column 3 at 15 + 4 x 37, from 2 above the top edge, a unit wider
        // than the column and 5 taller than the strip.
        QCOMPARE(QRectF(fill.x, fill.y, fill.w, fill.h), QRectF(163, 59, 38, 42));
        QCOMPARE(fill.color, colour);
    }

    // Column 0's divider is at x 52, the column's left side. It runs from its row's edge to the
    // centre line at 80.
    void dividersReachFromTheirEdgeToTheCentreLine_data()
    {
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QList<QLineF>>("lines");
        QTest::newRow("upper row") << "1" << "" << QList<QLineF>{{52, 61, 52, 80}};
        QTest::newRow("lower row") << "0" << "1" << QList<QLineF>{{52, 98, 52, 80}};
        QTest::newRow("both") << "1" << "1" << QList<QLineF>{{52, 61, 52, 80}, {52, 98, 52, 80}};
        // Only the exact text "1" draws a divider: "1.0" and " 1" draw none.
        QTest::newRow("other texts") << "1.0" << " 1" << QList<QLineF>{};
    }
    void dividersReachFromTheirEdgeToTheCentreLine()
    {
        QFETCH(QString, upper);
        QFETCH(QString, lower);
        QFETCH(QList<QLineF>, lines);
        Sheet sheet;
        sheet.set(PatchbayBlock::DrawnLine, 0, upper);
        // DrawnLine + 1 is the lower text row's drawn-line row.
        sheet.set(PatchbayBlock::DrawnLine + 1, 0, lower);
        QList<QLineF> dividers;
        const std::unique_ptr<RecordingGraphics> recorded = sheet.record();
        for (const RecordingGraphics::Line &l : recorded->lines)
            if (l.x1 == l.x2)
                dividers << QLineF(l.x1, l.y1, l.x2, l.y2);
        QCOMPARE(dividers, lines);
    }

    // "abc" is 18 wide in the recorder, 21 in bold: it is centred by half of
    // the width it is drawn in.
    void labelsAreCentredOnTheirColumnOrSpan_data()
    {
        // x is the column's left side, minus half the drawn width, plus half the span's width. A
        // span of "0" or "abc" adds nothing, which gives 52 - 9 = 43.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("span");
        QTest::addColumn<QString>("bold");
        QTest::addColumn<int>("x");
        // The half is dropped: 61.5 is recorded as 61.
        QTest::newRow("not merged") << 0 << "" << "" << 61; // 52 - 9 + 18.5
        QTest::newRow("span 2") << 0 << "2" << "" << 80;
        QTest::newRow("span 1") << 0 << "1" << "" << 61;
        QTest::newRow("span 0") << 0 << "0" << "" << 43;
        QTest::newRow("span abc") << 0 << "abc" << "" << 43;
        QTest::newRow("from the group space") << 10 << "2" << "" << 487; // 422 - 9 + 74
        // Column 11 starts 74 after column 10's 422, at 496, so 496 - 9 + 18.5 gives 505.
        QTest::newRow("after the group space") << 11 << "" << "" << 505;
        QTest::newRow("bold") << 0 << "" << "1" << 60; // 52 - 10.5 + 18.5
        QTest::newRow("bold, span 2") << 0 << "2" << "1" << 78; // 52 - 10.5 + 37
        QTest::newRow("bold 0") << 0 << "" << "0" << 61;
        QTest::newRow("bold blank 1") << 0 << "" << " 1" << 61;
    }
    void labelsAreCentredOnTheirColumnOrSpan()
    {
        QFETCH(int, column);
        QFETCH(QString, span);
        QFETCH(QString, bold);
        QFETCH(int, x);
        Sheet sheet;
        sheet.set(PatchbayBlock::LabelText, column, QStringLiteral("abc"));
        sheet.set(PatchbayBlock::MergeSpan, column, span);
        sheet.set(PatchbayBlock::Bold, column, bold);
        const std::optional<RecordingGraphics::Text> text = firstText(*sheet.record(), QStringLiteral("abc"));
        QVERIFY(text);
        QCOMPARE(text->x, x);
        QCOMPARE(text->y, UpperBaseline);
        QCOMPARE(text->color, QColor(Qt::black));
        // Bold only when the Bold cell is exactly "1".
        QCOMPARE(text->font.bold, bold == QLatin1String("1"));
        QCOMPARE(text->font.name, QStringLiteral("Arial"));
        QCOMPARE(text->font.size, 12.0);
    }

    void printOffsetsMoveTheTextRows_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        QTest::newRow("2 and -2") << 2 << -2;
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("-3 and 3") << -3 << 3;
    }
    void printOffsetsMoveTheTextRows()
    {
        QFETCH(int, top);
        QFETCH(int, bottom);
        Sheet sheet;
        sheet.input.tweakTop = qint8(top);
        sheet.input.tweakBottom = qint8(bottom);
        // Column 8 prints in both pieces of the upper strip.
        sheet.set(PatchbayBlock::LabelText, 8, QStringLiteral("up"));
        sheet.set(PatchbayBlock::LabelText + 1, 8, QStringLiteral("down"));
        QList<double> ups;
        QList<double> downs;
        const std::unique_ptr<RecordingGraphics> recorded = sheet.record();
        for (const RecordingGraphics::Text &t : recorded->texts) {
            if (t.text == QLatin1String("up"))
                ups << t.y;
            if (t.text == QLatin1String("down"))
                downs << t.y;
        }
        // A larger top offset lifts the upper row and a larger bottom offset lowers the lower one.
        // For -3 and 3 that gives 76 and 101.
        const double upper = 61 + 12 - top;
        const double lower = 98 + bottom;
        // The second piece's copy sits 80 lower, on the next strip.
        QCOMPARE(ups, (QList<double>{upper, upper + 80}));
        QCOMPARE(downs, (QList<double>{lower, lower + 80}));
    }

    void headerNamesTheClientAndThePatchbay()
    {
        Sheet sheet;
        sheet.set(PatchbayBlock::LabelText, 0, QStringLiteral("abc"));
        const std::unique_ptr<RecordingGraphics> recorded = sheet.record();
        const RecordingGraphics &g = *recorded;
        const QStringList drawn = g.textsDrawn();
        QCOMPARE(drawn.mid(0, 4), (QStringList{QStringLiteral("Client Project Name:  "), QStringLiteral("Studio A"),
                                               QStringLiteral("Patchbay Number: "), QStringLiteral("2")}));
        // Captions at x 35, values at x 135, one header line at y 40 and the next at 50; only the
        // values are bold.
        const QList<QPointF> at{{35, 40}, {135, 40}, {35, 50}, {135, 50}};
        for (int i = 0; i < 4; ++i) {
            const RecordingGraphics::Text &t = g.texts.at(i);
            QCOMPARE(QPointF(t.x, t.y), at.at(i));
            QCOMPARE(t.font.bold, i % 2 == 1);
            QCOMPARE(t.font.name, QStringLiteral("System"));
            QCOMPARE(t.font.size, 8.0);
        }
        // The fifth text, the first label, must not keep the header's bold font.
        QVERIFY(!g.texts.at(4).font.bold);
    }

    // A line end in a label is a new line within its row, growing away from
    // the strip's edge.
    void lineEndsInALabelBreakItsLines()
    {
        Sheet sheet;
        sheet.set(PatchbayBlock::LabelText, 0, QStringLiteral("A\u2028B"));
        sheet.set(PatchbayBlock::LabelText + 1, 0, QStringLiteral("C\u2028D"));
        const std::unique_ptr<RecordingGraphics> recorded = sheet.record();
        const RecordingGraphics &g = *recorded;
        QCOMPARE(firstText(g, "A")->y, UpperBaseline);
        QCOMPARE(firstText(g, "B")->y, UpperBaseline + 12);
        QCOMPARE(firstText(g, "C")->y, LowerBaseline - 12);
        QCOMPARE(firstText(g, "D")->y, LowerBaseline);
        // The lines of one label start at the same x.
        QCOMPARE(firstText(g, "B")->x, firstText(g, "A")->x);
        for (const RecordingGraphics::Text &t : g.texts)
            QVERIFY(!t.text.contains(QChar(0x2028)));
    }

    // On a real surface: the edges, a fill and a label land on their pixels.
    void sheetLandsOnItsPixels()
    {
        Sheet sheet;
        sheet.set(PatchbayBlock::ColourCode, 3, QStringLiteral("6"));
        sheet.set(PatchbayBlock::LabelText, 0, QStringLiteral("Kick"));
        QImage image(792, 612, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            Graphics g(&painter, image.rect());
            PageRenderer(sheet.input).draw(g);
        }
        // Edges of strips 0, 1 and 5 are black from x 37 to the page's last column, 791; the pixel
        // just above each edge stays white.
        for (int y : {61, 98, 141, 178, 461, 498}) {
            QCOMPARE(image.pixel(37, y), qRgb(0, 0, 0));
            QCOMPARE(image.pixel(791, y), qRgb(0, 0, 0));
            QCOMPARE(image.pixel(500, y - 1), qRgb(255, 255, 255));
        }
        // The red fill covers 163 to 200 and 59 to 100: 163 + 38 - 1 and 59 + 42 - 1, so 201 is
        // already white.
        QCOMPARE(image.pixel(163, 59), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(200, 100), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(201, 100), qRgb(255, 255, 255));
        bool inked = false;
        // Row 68 lies a few units above the upper baseline of 71, inside column 0, which spans 52
        // to 88.
        for (int x = 52; x < 89 && !inked; ++x)
            inked = image.pixel(x, 68) != qRgb(255, 255, 255);
        QVERIFY(inked);
    }

    // A damaged file can leave any value in the fields and cells: the sheet
    // is drawn all the same, and no column past the grid's last is read.
    void damagedValuesEndTheSheet_data()
    {
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("span");
        QTest::newRow("points empty") << "" << "10" << "12" << "";
        QTest::newRow("points 2") << "2" << "10" << "12" << "";
        QTest::newRow("points 60") << "60" << "10" << "12" << "";
        QTest::newRow("points 1e9") << "1e9" << "10" << "12" << "";
        QTest::newRow("points 1e999") << "1e999" << "10" << "12" << "";
        QTest::newRow("points -1e12") << "-1e12" << "10" << "12" << "";
        QTest::newRow("width 1e9") << "48" << "1e9" << "12" << "";
        QTest::newRow("size 99999999") << "48" << "10" << "99999999" << "";
        QTest::newRow("span 99999999999") << "48" << "10" << "12" << "99999999999";
    }
    void damagedValuesEndTheSheet()
    {
        QFETCH(QString, points);
        QFETCH(QString, width);
        QFETCH(QString, size);
        QFETCH(QString, span);
        Sheet sheet;
        // Each text is turned into a number as a file's text would be, so empty, huge, negative or
        // overflowing values reach the renderer.
        sheet.input.points = TextNumber::toNumber(points);
        sheet.input.width = TextNumber::toNumber(width);
        sheet.input.fontSize = TextNumber::toNumber(size);
        // Every column holds a label, a span, a colour and a line, so any layer whose geometry
        // runs away has cells to read.
        for (int column = 0; column < ValueGrid::ColumnTotal; ++column) {
            sheet.set(PatchbayBlock::LabelText, column, QStringLiteral("In%1").arg(column));
            sheet.set(PatchbayBlock::MergeSpan, column, span);
            sheet.set(PatchbayBlock::ColourCode, column, QStringLiteral("4"));
            sheet.set(PatchbayBlock::DrawnLine, column, QStringLiteral("1"));
        }
        QImage image(792, 612, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            Graphics g(&painter, image.rect());
            PageRenderer(sheet.input).draw(g);
        }
        // Drawing must finish, and every logged read must fall in 0 to ColumnTotal - 1; a failure
        // prints the column read.
        for (const auto &[row, column] : sheet.reads)
            QVERIFY2(column >= 0 && column < ValueGrid::ColumnTotal, qPrintable(QString::number(column)));
    }
};

QTEST_MAIN(TestPageRenderer)
#include "tst_PageRenderer.moc"
