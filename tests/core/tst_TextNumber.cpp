/*
 * Checks the conversions between text and numbers in TextNumber with Qt's data-driven tests: each
 * _data slot fills a table, and the slot of the same name without the suffix runs once per row,
 * fetching the columns by name. Parsing takes the leading decimal number of the text and gives 0
 * when there is none. Whole numbers are cut toward zero and kept within bounds. Text made from a
 * number never shows a minus on zero, and computed values keep 15 significant digits. A last check
 * requires that text made by fromNumber parses back to the same value.
 */
#include "core/TextNumber.h"

#include <QTest>

class TestTextNumber : public QObject {
    Q_OBJECT
private slots:
    void toNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        // A number ends at the first character that cannot continue it, so the trailing letters
        // are ignored.
        QTest::newRow("leading number") << "48abc" << 48.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("no number") << "abc" << 0.0;
        QTest::newRow("negative") << "-2" << -2.0;
        QTest::newRow("decimal") << "6.65" << 6.65;
        QTest::newRow("bare fraction") << ".5" << 0.5;
        // Only the first decimal point belongs to the number, so "7.5.5" reads as 7.5.
        QTest::newRow("second point ends it") << "7.5.5" << 7.5;
        QTest::newRow("leading blanks") << "  12" << 12.0;
        // A sign or a point with no digit next to it is no number at all and gives 0.
        QTest::newRow("lone sign") << "-" << 0.0;
        QTest::newRow("lone point") << "." << 0.0;
        QTest::newRow("exponent") << "2e3" << 2000.0;
        // An "e" with no digits after it is not taken as an exponent, so the value stays 2.
        QTest::newRow("exponent without digits") << "2e" << 2.0;
        // No hexadecimal prefix is read: at most the leading 0 counts, so the result is 0.
        QTest::newRow("no hex") << "0x1A" << 0.0;
        // A word for infinity is not a number here.
        QTest::newRow("no inf") << "inf" << 0.0;
    }
    void toNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        // QCOMPARE on doubles allows a difference in the last digits, so 6.65 need not match bit
        // for bit.
        QCOMPARE(TextNumber::toNumber(text), expected);
    }

    // Cut toward zero, then kept within the bounds; a huge count stops at
    // the limit instead of overflowing an int.
    void toWholeNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("expected");
        // Rows that pass these bounds also run through the overload without bounds.
        const int limit = TextNumber::WholeNumberLimit;
        QTest::newRow("fraction cut") << "7.9" << -limit << limit << 7;
        QTest::newRow("negative fraction cut toward zero") << "-3.7" << -limit << limit << -3;
        QTest::newRow("no number") << "abc" << -limit << limit << 0;
        // 1e12 is past any int; the result stops at the limit instead of wrapping.
        QTest::newRow("huge") << "1e12" << -limit << limit << limit;
        QTest::newRow("huge negative") << "-1e12" << -limit << limit << -limit;
        QTest::newRow("below a column's bounds") << "-2" << 0 << 48 << 0;
        QTest::newRow("past a column's bounds") << "60" << 0 << 48 << 48;
    }
    void toWholeNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(int, expected);
        QCOMPARE(TextNumber::toWholeNumber(text, low, high), expected);
        // With the full bounds, the call without bounds must give the same result, which ties its
        // defaults to plus and minus WholeNumberLimit.
        if (low == -TextNumber::WholeNumberLimit && high == TextNumber::WholeNumberLimit)
            QCOMPARE(TextNumber::toWholeNumber(text), expected);
    }

    void fromNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << 7.0 << "7";
        QTest::newRow("decimal") << 6.65 << "6.65";
        QTest::newRow("negative") << -2.0 << "-2";
        QTest::newRow("zero") << 0.0 << "0";
        // -0.0 compares equal to 0.0, so only the text shows the difference: it must carry no
        // minus sign.
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("spacing") << 0.3125 << "0.3125";
    }
    void fromNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(TextNumber::fromNumber(value), expected);
    }

    // Products of the layout carry noise in their last binary digits: the
    // text keeps 15 significant digits, which drops the noise and nothing
    // that was typed.
    void fromComputedNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("width of 7 mm") << 7 * 5.4 << "37.8";
        QTest::newRow("group space of 6 mm") << 6 * 5.4 << "32.4";
        QTest::newRow("width of 6.58 mm") << 6.58 * 5.4 << "35.532";
        QTest::newRow("label length") << 35 * 48 + 6 * 5.4 << "1712.4";
        QTest::newRow("sum") << 0.1 + 0.2 << "0.3";
        QTest::newRow("whole") << 54.0 << "54";
        QTest::newRow("negative") << -10 * 5.4 << "-54";
        QTest::newRow("negative zero") << -0.0 << "0";
        // 1/3 shows where the cut falls: fifteen threes after the point, the rest dropped.
        QTest::newRow("fifteen digits kept") << 1.0 / 3.0 << "0.333333333333333";
        QTest::newRow("small") << 0.00012 * 5.4 << "0.000648";
        // A value this large comes out in exponent form, with the product's noise dropped as well.
        QTest::newRow("huge") << 1e300 * 5.4 << "5.4e+300";
    }
    void fromComputedNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(TextNumber::fromComputedNumber(value), expected);
    }

    void roundTripKeepsTheValue()
    {
        // Unlike fromComputedNumber, fromNumber must keep enough digits to rebuild each double;
        // 1/3 cut to 15 digits would not read back as 1/3.
        for (double value : {1.0 / 3.0, 0.1, 123456.789, -0.0625})
            QCOMPARE(TextNumber::toNumber(TextNumber::fromNumber(value)), value);
    }
};

// The conversions need no widgets, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestTextNumber)
#include "tst_TextNumber.moc"
