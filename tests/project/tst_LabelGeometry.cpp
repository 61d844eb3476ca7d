/*
 * Table-driven QTest cases for LabelGeometry. compute turns height, width, points and
 * group-spacing strings plus a temporary flag into a Layout. whole and floorWhole convert doubles
 * to int with saturation. checkSpacing returns an optional Refusal for settings it will not take.
 * Each *_data slot declares columns and rows, and the slot of the same name without the suffix
 * reads them by column name through QFETCH and QTEST, so a renamed or retyped column must change
 * in both places.
 */
#include "project/LabelGeometry.h"

#include <QTest>

#include <limits>

using LabelGeometry::Layout;

class TestLabelGeometry : public QObject {
    Q_OBJECT
private slots:
    // In these rows each width and group-spacing figure is scaled by 5.4 and the column width
    // truncated: width 7 gives 37.8, kept as 37, and group spacing 10 gives a middle column of 54,
    // so 48 points make 48 × 37 + 54 = 1830. With a group column the count is points + 1 and
    // middle is points / 2 in integer division, so 47 points give 23.
    void layout_data()
    {
        QTest::addColumn<QStringList>("fields"); // height, width, points, group spacing
        QTest::addColumn<bool>("temporary");
        QTest::addColumn<int>("columnWidth");
        QTest::addColumn<double>("length");
        QTest::addColumn<int>("columnCount");
        QTest::addColumn<QString>("middleWidth"); // the width list at M
        QTest::addColumn<bool>("groupSpaceSet");
        QTest::addColumn<int>("middle");
        QTest::addColumn<int>("labelHeight");
        QTest::addColumn<int>("rowHeight");
        QTest::addColumn<int>("jackTop");
        // In every row jackTop2 lies 115 below jackTop.
        QTest::addColumn<int>("jackTop2");
        // Across the rows left matches (1902 − length) / 2 truncated toward zero: 1830 gives 36,
        // 1901 gives 0 and 2118 gives −108. The temporary row adds 5 at the same length.
        QTest::addColumn<int>("left"); // right of the label area's left edge
        QTest::addColumn<bool>("fits");

        QTest::newRow("System Spacing") << QStringList{"7", "7", "48", "10"} << false << 37 << 1830.0 << 49
                                        << "54" << true << 24 << 38 << 18 << 237 << 352 << 36 << true;
        QTest::newRow("System Spacing, temporary") << QStringList{"7", "7", "48", "10"} << true << 37 << 1830.0
                                                   << 49 << "54" << true << 24 << 39 << 18 << 237 << 352 << 41
                                                   << true;
        QTest::newRow("Redco 96point") << QStringList{"5", "6.65", "48", "8"} << false << 35 << 35 * 48 + 43.2
                                       << 49 << "43.2" << true << 24 << 28 << 13 << 227 << 342 << 89 << true;
        QTest::newRow("Switchcraft (old)") << QStringList{"5", "6.58", "48", "6"} << false << 35
                                           << 35 * 48 + 6 * 5.4 << 49 << "32.4" << true << 24
                                           << 28 << 13 << 227 << 342 << 94 << true;
        // Group spacing "0" drops the group column: 24 points give 24 columns, all 65 wide, and
        // middle index 12 lands on an ordinary column.
        QTest::newRow("Video Bay: no group column") << QStringList{"8", "12.2", "24", "0"} << false << 65 << 1560.0
                                                    << 24 << "65" << false << 12 << 44 << 21 << 243 << 358 << 171
                                                    << true;
        // 9.63 × 5.4 = 52.002 gives column width 52, and 35 × 52 + 15 × 5.4 = 1901, the longest
        // length these rows accept; the 2118 of the next row is refused.
        QTest::newRow("exactly 1901 accepted") << QStringList{"7", "9.63", "35", "15"} << false << 52 << 1901.0
                                               << 36 << "81" << true << 17 << 38 << 18 << 237 << 352 << 0 << true;
        QTest::newRow("2118 refused") << QStringList{"7", "8", "48", "10"} << false << 43 << 2118.0 << 49 << "54"
                                      << true << 24 << 38 << 18 << 237 << 352 << -108 << false;
        QTest::newRow("width 5 is exactly 27") << QStringList{"7", "5", "48", "10"} << false << 27 << 1350.0 << 49
                                               << "54" << true << 24 << 38 << 18 << 237 << 352 << 276 << true;
        // Unlike "0", an empty or "0.0" group spacing keeps 49 columns, but the middle column gets
        // the ordinary width 37, groupSpaceSet is false and the length is 48 × 37 = 1776.
        QTest::newRow("empty group spacing keeps a column") << QStringList{"8", "7", "48", ""} << false << 37
                                                            << 1776.0 << 49 << "37" << false << 24 << 44 << 21
                                                            << 243 << 358 << 63 << true;
        QTest::newRow("0.0 reads as 0 but keeps the column") << QStringList{"7", "7", "48", "0.0"} << false << 37
                                                             << 1776.0 << 49 << "37" << false << 24 << 38 << 18
                                                             << 237 << 352 << 63 << true;
        QTest::newRow("21 points") << QStringList{"7", "7", "21", "10"} << false << 37 << 37 * 21 + 54.0 << 22
                                   << "54" << true << 10 << 38 << 18 << 237 << 352 << 535 << true;
        QTest::newRow("47 points") << QStringList{"7", "7", "47", "10"} << false << 37 << 37 * 47 + 54.0 << 48
                                   << "54" << true << 23 << 38 << 18 << 237 << 352 << 54 << true;
        // A negative group space shortens the label; its column cannot be
        // narrower than nothing.
        QTest::newRow("negative group spacing") << QStringList{"7", "7", "48", "-10"} << false << 37 << 1722.0
                                                << 49 << "0" << true << 24 << 38 << 18 << 237 << 352 << 90 << true;
        // Group spacing 1e300 pushes the length far past the int range, so left saturates at the
        // int minimum and the middle width is written in exponent form.
        QTest::newRow("huge group spacing") << QStringList{"7", "7", "48", "1e300"} << false << 37 << 1776 + 5.4e300
                                            << 49 << "5.4e+300" << true << 24 << 38 << 18 << 237 << 352
                                            << std::numeric_limits<int>::min() << false;
    }

    void layout()
    {
        QFETCH(QStringList, fields);
        QFETCH(bool, temporary);
        const Layout l = LabelGeometry::compute(fields[0], fields[1], fields[2], fields[3], temporary);
        QTEST(l.columnWidth, "columnWidth");
        QTEST(l.length, "length");
        QTEST(l.columnCount, "columnCount");
        QTEST(l.groupSpaceSet, "groupSpaceSet");
        QTEST(l.middle, "middle");
        // widths holds strings, so the middle width is compared as text; value() yields an empty
        // string rather than failing if middle were outside the list.
        QTEST(l.widths.value(l.middle), "middleWidth");
        QTEST(l.labelHeight, "labelHeight");
        QTEST(l.labelRowHeight, "rowHeight");
        QTEST(l.jackTop, "jackTop");
        QTEST(l.jackTop2, "jackTop2");
        QTEST(LabelGeometry::whole(l.left), "left");
        QTEST(l.fitsOnePatchbay(), "fits");
        // The width list has WidthListEntries items however many columns are shown, and stripWidth
        // must stay non-negative even when the length is negative or huge.
        QCOMPARE(l.widths.size(), LabelGeometry::WidthListEntries);
        QVERIFY(l.stripWidth >= 0);
    }

    void columnsSumToTheStripWidth()
    {
        // With a group space every shown column together is the strip.
        const Layout l = LabelGeometry::compute("7", "7", "48", "10");
        double sum = 0;
        for (int column = 0; column < l.columnCount; ++column)
            sum += l.widths[column].toDouble();
        QCOMPARE(sum, l.length);
        QCOMPARE(l.stripWidth, 1830);
        // columnWidths joins the shown widths with commas: 24 columns of 37, the 54 group column
        // at index 24, then 24 more of 37, 49 in all.
        QCOMPARE(l.columnWidths(), QStringList(24, "37").join(',') + ",54," + QStringList(24, "37").join(','));
    }

    // whole truncates toward zero and floorWhole rounds down, so −0.5 gives 0 and −1. Both clamp
    // to the int range, map infinity to the int maximum and NaN to 0.
    void wholeSaturates_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("truncated");
        QTest::addColumn<int>("floored");
        QTest::newRow("positive fraction") << 37.8 << 37 << 37;
        QTest::newRow("negative fraction") << -0.5 << 0 << -1;
        QTest::newRow("too large") << 1e12 << std::numeric_limits<int>::max() << std::numeric_limits<int>::max();
        QTest::newRow("too small") << -1e12 << std::numeric_limits<int>::min() << std::numeric_limits<int>::min();
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << std::numeric_limits<int>::max()
                                  << std::numeric_limits<int>::max();
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0 << 0;
    }

    void wholeSaturates()
    {
        QFETCH(double, value);
        QTEST(LabelGeometry::whole(value), "truncated");
        QTEST(LabelGeometry::floorWhole(value), "floored");
    }

    void hugeOrNegativeCountsStayInRange_data()
    {
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("width");
        QTest::addColumn<int>("columnCount");
        // Points of 1e20 cap the column count at WidthListEntries, negative points give no
        // columns, and a negative width still leaves 49 columns for 48 points.
        QTest::newRow("huge points") << "1e20" << "7" << LabelGeometry::WidthListEntries;
        QTest::newRow("negative points") << "-30" << "7" << 0;
        QTest::newRow("negative width") << "48" << "-7" << 49;
    }

    void hugeOrNegativeCountsStayInRange()
    {
        QFETCH(QString, points);
        QFETCH(QString, width);
        const Layout l = LabelGeometry::compute("7", width, points, "10");
        QTEST(l.columnCount, "columnCount");
        QVERIFY(l.stripWidth >= 0);
    }

    // settingsColumn names the refused field: 0 height, 1 width, 2 points, 3 group spacing. The
    // accepted ranges are inclusive: height 1 to 14, width at least 4, points 20 to 48, group
    // spacing not negative.
    void checks_data()
    {
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("gaps");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::addColumn<int>("column");

        const QString more = " You cannot have a label with more than 48 points across.";
        const QString less = " You cannot have a label with less than 20 points across.";
        const QString narrow = " You cannot have a label with less than 4 milimeters TT Point Size.";
        const QString low = " You cannot have a label with a height less than 1.";
        const QString high = " You cannot have a label with a height greater than 14.";
        const QString negativeGap = " You cannot have a label with a negative group spacing.";
        QTest::newRow("bounds pass") << "1" << "4" << "48" << "6" << "" << 0;
        QTest::newRow("upper bounds pass") << "14" << "4" << "20" << "6" << "" << 0;
        QTest::newRow("48.5 points") << "7" << "7" << "48.5" << "6" << more << 2;
        QTest::newRow("19.5 points") << "7" << "7" << "19.5" << "6" << less << 2;
        // An empty field reads as 0 and is refused as too small, while the last row shows that a
        // leading number such as "7mm" is read and the trailing text ignored.
        QTest::newRow("empty points") << "7" << "7" << "" << "6" << less << 2;
        QTest::newRow("width 3.99") << "7" << "3.99" << "48" << "6" << narrow << 1;
        QTest::newRow("empty width") << "7" << "" << "48" << "6" << narrow << 1;
        QTest::newRow("height 0.5") << "0.5" << "7" << "48" << "6" << low << 0;
        QTest::newRow("empty height") << "" << "7" << "48" << "6" << low << 0;
        QTest::newRow("height 14.5") << "14.5" << "7" << "48" << "6" << high << 0;
        // With several fields wrong only one refusal comes back: points are checked before height,
        // width before height, and height before group spacing.
        QTest::newRow("points first, then height") << "20" << "7" << "50" << "6" << more << 2;
        QTest::newRow("width before height") << "20" << "2" << "48" << "6" << narrow << 1;
        QTest::newRow("no group space") << "7" << "7" << "48" << "0" << "" << 0;
        QTest::newRow("negative group space") << "7" << "7" << "24" << "-100" << negativeGap << 3;
        QTest::newRow("height before group space") << "15" << "7" << "24" << "-1" << high << 0;
        QTest::newRow("leading number counts") << "7mm" << "7abc" << "48 pts" << "6" << "" << 0;
    }

    void checks()
    {
        QFETCH(QString, height);
        QFETCH(QString, width);
        QFETCH(QString, points);
        QFETCH(QString, gaps);
        QFETCH(QString, message);
        QFETCH(int, column);
        const std::optional<LabelGeometry::Refusal> refusal = LabelGeometry::checkSpacing(height, width, points, gaps);
        // An empty message in the row means the settings must pass with no Refusal at all.
        if (message.isEmpty()) {
            QVERIFY(!refusal);
        } else {
            QVERIFY(refusal);
            QCOMPARE(refusal->message, message);
            QCOMPARE(refusal->settingsColumn, column);
        }
    }
};

QTEST_GUILESS_MAIN(TestLabelGeometry)
#include "tst_LabelGeometry.moc"
