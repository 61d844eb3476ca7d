/*
 * Tests text placement. TextPlacement::top and lineBaseline place a 13-pixel line with ascent 10
 * in a cell for each vertical code, and decimalLeft aligns numbers at their point. FixedGraphics
 * gives exact widths for the decimal checks, so the results do not depend on installed fonts.
 * LabelFont::toQFont turns a label's name and size into a QFont, and Graphics builds its font from
 * the same fields and measures in it.
 */
#include "platform/CellCodes.h"
#include "platform/Graphics.h"
#include "platform/LabelFont.h"
#include "platform/TextPlacement.h"

#include <QApplication>
#include <QFont>
#include <QtNumeric>
#include <QTest>

namespace {

// Measures every character 6 pixels wide, the point 2.5.
class FixedGraphics : public Graphics {
public:
    FixedGraphics() : Graphics(100, 20) {}
    // Replaces the real font measurement: "3." measures 6 + 2.5 = 8.5.
    double StringWidth(const QString &text) override
    {
        double w = 0;
        for (QChar c : text)
            w += c == QLatin1Char('.') ? 2.5 : 6;
        return w;
    }
};

} // namespace

class tst_TextPlacement : public QObject {
    Q_OBJECT
private slots:
    void placesALineVertically_data()
    {
        QTest::addColumn<int>("vertAlign");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("baseline"); // line 13 high, ascent 10
        // Centre: (20 - 13) / 2 = 3 for the top, plus ascent 10 gives baseline 13.
        QTest::newRow("centre") << int(VertAlign::Centre) << 20 << 0 << 3 << 13;
        QTest::newRow("middle centres too") << int(VertAlign::Middle) << 20 << 0 << 3 << 13;
        // (22 - 13) / 2 = 4.5; the half pixel is dropped, giving top 4 and baseline 14.
        QTest::newRow("centre drops the half pixel") << int(VertAlign::Centre) << 22 << 0 << 4 << 14;
        QTest::newRow("centre, offset") << int(VertAlign::Centre) << 20 << 5 << 8 << 18;
        QTest::newRow("top") << int(VertAlign::Top) << 40 << 0 << 0 << 10;
        QTest::newRow("top, offset") << int(VertAlign::Top) << 40 << 5 << 5 << 15;
        // Bottom: 40 - 13 = 27, baseline 27 + 10 = 37.
        QTest::newRow("bottom") << int(VertAlign::Bottom) << 40 << 0 << 27 << 37;
        QTest::newRow("bottom, offset up") << int(VertAlign::Bottom) << 40 << -4 << 23 << 33;
        // A cell lower than the line: the line starts at the cell's top.
        QTest::newRow("low cell, centre") << int(VertAlign::Centre) << 9 << 0 << -2 << 10;
        // Here and in the row below, top can be negative, while the baseline never goes above the
        // ascent of 10.
        QTest::newRow("low cell, bottom") << int(VertAlign::Bottom) << 9 << 0 << -4 << 10;
        QTest::newRow("offset above the top") << int(VertAlign::Top) << 40 << -6 << -6 << 10;
    }

    void placesALineVertically()
    {
        QFETCH(int, vertAlign);
        QFETCH(int, height);
        QFETCH(int, offset);
        QFETCH(int, top);
        QFETCH(int, baseline);
        // Both functions return std::optional, so the expected value is wrapped to compare an
        // engaged optional.
        QCOMPARE(TextPlacement::top(vertAlign, height, 13, offset), std::optional<int>(top));
        QCOMPARE(TextPlacement::lineBaseline(vertAlign, height, 13, 10, offset), std::optional<int>(baseline));
    }

    void unknownVerticalCodeHasNoPlace()
    {
        // Codes outside those placed above give an empty optional from both functions rather than
        // a position.
        for (int code : {-1, 4, 7}) {
            QVERIFY(!TextPlacement::top(code, 20, 13, 0));
            QVERIFY(!TextPlacement::lineBaseline(code, 20, 13, 10, 0));
        }
    }

    void placesDecimalText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("left");
        // Right edge 93: the point (or the end of a text without one) ends there.
        QTest::newRow("point") << QStringLiteral("3.25") << 93 - 9;      // 6 + 2.5, rounded up
        QTest::newRow("two digits") << QStringLiteral("12.5") << 93 - 15; // 12 + 2.5
        QTest::newRow("no point") << QStringLiteral("7") << 93 - 6;
        QTest::newRow("first point counts") << QStringLiteral("1.2.3") << 93 - 9;
        QTest::newRow("empty") << QString() << 93;
    }

    void placesDecimalText()
    {
        QFETCH(QString, text);
        QFETCH(int, left);
        FixedGraphics g;
        // decimalLeft returns the x at which the text starts so that its first point, or its end,
        // sits at 93. Widths are rounded up: 8.5 becomes 9.
        QCOMPARE(TextPlacement::decimalLeft(g, text, 93), left);
    }

    void turnsLabelFontsIntoQFonts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("applicationFont");
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("named") << QStringLiteral("DejaVu Sans") << 14.0 << false << 14;
        QTest::newRow("System") << QStringLiteral("System") << 14.0 << true << 14;
        QTest::newRow("system, lower case") << QStringLiteral("system") << 14.0 << true << 14;
        QTest::newRow("SYSTEM") << QStringLiteral("SYSTEM") << 14.0 << true << 14;
        QTest::newRow("no name") << QString() << 14.0 << true << 14;
        // Sizes round half up to whole pixels: 10.4 gives 10, 10.5 gives 11.
        QTest::newRow("fraction rounds down") << QStringLiteral("System") << 10.4 << true << 10;
        QTest::newRow("half rounds up") << QStringLiteral("System") << 10.5 << true << 11;
        QTest::newRow("fraction rounds up") << QStringLiteral("System") << 11.6 << true << 12;
        // A positive size never rounds to 0: 0.3 becomes 1.
        QTest::newRow("tiny stays visible") << QStringLiteral("System") << 0.3 << true << 1;
        QTest::newRow("no size") << QStringLiteral("System") << 0.0 << true << int(LabelFont::DefaultSize);
        QTest::newRow("negative size") << QStringLiteral("System") << -3.0 << true << int(LabelFont::DefaultSize);
        // Zero, negative and NaN sizes all fall back to DefaultSize.
        QTest::newRow("not a number") << QStringLiteral("System") << qQNaN() << true << int(LabelFont::DefaultSize);
        QTest::newRow("huge size") << QStringLiteral("System") << 1e12 << true << int(LabelFont::MaxSize);
    }

    void turnsLabelFontsIntoQFonts()
    {
        QFETCH(QString, name);
        QFETCH(double, size);
        QFETCH(bool, applicationFont);
        QFETCH(int, pixelSize);
        // The three bits of styles give all 8 mixes of bold, italic and underline, so each size
        // row is checked with every style.
        for (int styles = 0; styles < 8; ++styles) {
            LabelFont label{name, size, bool(styles & 1), bool(styles & 2), bool(styles & 4)};
            const QFont f = label.toQFont();
            // "System" in any letter case, or an empty name, gives the application's font family;
            // any other name is used as given.
            QCOMPARE(f.family(), applicationFont ? QApplication::font().family() : name);
            QCOMPARE(f.pixelSize(), pixelSize);
            QCOMPARE(f.bold(), label.bold);
            QCOMPARE(f.italic(), label.italic);
            QCOMPARE(f.underline(), label.underline); // underline is kept
        }
    }

    // A drawing surface measures in the font the rule makes.
    void surfacesMeasureInTheRuleFont()
    {
        Graphics g(100, 20);
        g.setTextFont(QStringLiteral("system"));
        g.setTextSize(13.6);
        g.setUnderline(true);
        // The three setters must give the same QFont as a LabelFont built from the same fields.
        QCOMPARE(g.font(), (LabelFont{QStringLiteral("system"), 13.6, false, false, true}.toQFont()));
        const TextPlacement::LineMetrics line = TextPlacement::lineMetrics(g.font());
        // TextHeight and TextAscent must agree with lineMetrics for that font, so measurement and
        // placement use one set of numbers.
        QCOMPARE(g.TextHeight(), line.height);
        QCOMPARE(g.TextAscent(), line.ascent);
    }
};

QTEST_MAIN(tst_TextPlacement)
#include "tst_TextPlacement.moc"
