/*
 * Tests JackStripPainter's static helpers and the two patch-point strips it paints. readSpacing
 * turns two size texts, the Points text and the group spacing text into a Spacing. From that
 * Spacing, numbers, hasJack and centredColumns give each column's label, whether it draws a jack,
 * and how many columns are centred. The geometry rows pin the pixel offsets that jackX and
 * backdropY return. The widget tests grab or show the editor to check the painted jacks, and they
 * check that painting settles after a single pass.
 */
#include "OpenedEditorTest.h"

#include "editor/strips/JackStripPainter.h"
#include "editor/widgets/PlainList.h"
#include "platform/CellCodes.h"

#include <QImage>
#include <QPaintEvent>

namespace {

using Spacing = JackStripPainter::Spacing;

// The numbers first to last, as texts.
QStringList run(qint64 first, qint64 last)
{
    QStringList texts;
    for (qint64 n = first; n <= last; ++n)
        texts << QString::number(n);
    return texts;
}

// A column that is never written.
QStringList gap() { return QStringList{QString()}; }

// Reads row 0 of a strip, one entry per column, so a whole strip can be compared with a single
// list.
QStringList texts(const PlainList *strip)
{
    QStringList result;
    for (int c = 0; c < strip->ColumnCount(); ++c)
        result << strip->Cell(0, c);
    return result;
}

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    // Returning false lets every event still reach the viewport; the filter only counts paints.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

class TestJackStripPainter : public OpenedEditorTest {
    Q_OBJECT
private slots:
    void init() { openEditor(); }
    void cleanup() { closeEditor(); }

    void numbers_data()
    {
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("groupSpacing");
        QTest::addColumn<int>("strip");
        QTest::addColumn<int>("columnCount");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("centred");

        // With a group space, the upper strip numbers 1..24, leaves column 24 blank, then
        // continues 25..48. The lower strip carries on from points + 1, here 49..72 and 73..96.
        QTest::newRow("48, group space, upper") << "48" << "10" << 1 << 49 << run(1, 24) + gap() + run(25, 48) << 49;
        QTest::newRow("48, group space, lower") << "48" << "10" << 2 << 49 << run(49, 72) + gap() + run(73, 96) << 49;
        QTest::newRow("48, empty spacing text") << "48" << "" << 2 << 49 << run(49, 72) + gap() + run(73, 96) << 49;
        QTest::newRow("48, no group space, upper") << "48" << "0" << 1 << 48 << run(1, 48) << 48;
        QTest::newRow("48, no group space, lower") << "48" << "0" << 2 << 48 << run(49, 96) << 48;
        // 47 points on 48 columns split as 23 before the gap and 24 after it. On the lower strip
        // that gives 48..70 and 71..94.
        QTest::newRow("47, upper") << "47" << "10" << 1 << 48 << run(1, 23) + gap() + run(24, 47) << 48;
        QTest::newRow("47, lower") << "47" << "10" << 2 << 48 << run(48, 70) + gap() + run(71, 94) << 48;
        QTest::newRow("24, no group space, lower") << "24" << "0" << 2 << 24 << run(25, 48) << 24;
        // In these rows only "0" removes the gap; "8", "10" and even an empty spacing text keep
        // it.
        QTest::newRow("24, group space") << "24" << "8" << 1 << 25 << run(1, 12) + gap() + run(13, 24) << 25;
        // Typed, not applied: the strip keeps the columns it was given.
        QTest::newRow("more points than columns") << "48" << "10" << 1 << 30 << run(1, 24) + gap() + run(25, 29) << 30;
        // 20 points on 49 columns fill 21 columns as 10 numbers, the gap and 10 more. The
        // remaining 28 columns stay blank, and only the first 21 count as centred.
        QTest::newRow("fewer points than columns") << "20" << "10" << 1 << 49
                                                   << run(1, 10) + gap() + run(11, 20) + QStringList(28, QString())
                                                   << 21;
        // With a huge count, the upper strip's 49 columns read 1..49 with no gap, because the gap
        // position lies far beyond the strip. The lower strip still starts at points + 1, which is
        // 1000000000.
        QTest::newRow("huge points, upper") << "999999999" << "10" << 1 << 49 << run(1, 49) << 49;
        QTest::newRow("huge points, lower") << "999999999" << "0" << 2 << 49 << run(1000000000, 1000000048) << 49;
        // An empty or negative Points text writes no number. centredColumns still gives 1 for the
        // empty text and 0 for -6.
        QTest::newRow("no points") << "" << "10" << 1 << 49 << QStringList(49, QString()) << 1;
        QTest::newRow("negative points") << "-6" << "10" << 2 << 49 << QStringList(49, QString()) << 0;
    }

    void numbers()
    {
        QFETCH(QString, points);
        QFETCH(QString, groupSpacing);
        QFETCH(int, strip);
        QFETCH(int, columnCount);
        QFETCH(QStringList, expected);
        QFETCH(int, centred);

        // Both size texts are "7" in every row, so only points and group spacing vary. hasJack is
        // checked against each column having a non-null number, which ties the two helpers
        // together.
        const Spacing spacing = JackStripPainter::readSpacing(QStringLiteral("7"), QStringLiteral("7"), points,
                                                              groupSpacing);
        const QStringList numbers = JackStripPainter::numbers(spacing, strip, columnCount);
        QCOMPARE(numbers, expected);
        for (int c = 0; c < columnCount; ++c)
            QCOMPARE(JackStripPainter::hasJack(spacing, c), !numbers.at(c).isNull());
        QCOMPARE(JackStripPainter::centredColumns(spacing, columnCount), centred);
    }

    void geometry_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("jackX");
        QTest::addColumn<int>("upperY");
        QTest::addColumn<int>("lowerY");
        // In these rows the upper strip's backdrop stays at -75 whatever the height. The lower one
        // moves with it, from -170 at height 0 to -213 at height 8; jackX runs from -12 at width 0
        // to 20 at 12.2.
        QTest::newRow("7 x 8") << 7.0 << 8.0 << 6 << -75 << -213;
        QTest::newRow("6.65 x 5") << 6.65 << 5.0 << 5 << -75 << -197;
        QTest::newRow("12.2 x 7") << 12.2 << 7.0 << 20 << -75 << -207;
        QTest::newRow("0 x 0") << 0.0 << 0.0 << -12 << -75 << -170;
    }

    void geometry()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(int, jackX);
        QFETCH(int, upperY);
        QFETCH(int, lowerY);
        QCOMPARE(JackStripPainter::jackX(width), jackX);
        QCOMPARE(JackStripPainter::backdropY(1, height), upperY);
        QCOMPARE(JackStripPainter::backdropY(2, height), lowerY);
    }

    void stripsShowTheirJacks()
    {
        // The first built-in spacing: 48 points, 7 mm apart, a group space.
        PlainList *upper = m_editor->GridListPatchPoints;
        PlainList *lower = m_editor->GridListPatchPoints2;
        // Only the upper strip's pixels are inspected. The lower strip is grabbed as well, so it
        // is painted before its numbers are read.
        const QImage image = upper->grab().toImage().convertToFormat(QImage::Format_RGB32);
        lower->grab();

        QCOMPARE(texts(upper), run(1, 24) + QStringList{QString()} + run(25, 48));
        QCOMPARE(texts(lower), run(49, 72) + QStringList{QString()} + run(73, 96));
        for (int c = 0; c < 49; ++c)
            QCOMPARE(upper->CellAlignment(0, c), int(Align::Centre));

        // Columns at both ends and on each side of the group space are checked. For each, a 16x16
        // square past jackX must hold both black and near-white pixels, and the rim point 15 px
        // down must be light; the group space column shows neither.
        const int x = JackStripPainter::jackX(7);
        for (int c : {0, 23, 24, 25, 48}) {
            const QRect cell = upper->cellRect(0, c);
            const QPoint rim = cell.topLeft() + QPoint(x, 15);
            const QRect inside(cell.topLeft() + QPoint(x + 4, 7), QSize(16, 16));
            bool black = false;
            bool white = false;
            for (int py = inside.top(); py <= inside.bottom(); ++py) {
                for (int px = inside.left(); px <= inside.right(); ++px) {
                    const QColor p = image.pixelColor(px, py);
                    black = black || p == Qt::black;
                    white = white || (p.red() > 240 && p.green() > 240 && p.blue() > 240);
                }
            }
            if (c == 24) {
                // The group space: the backdrop only.
                QVERIFY(!black && !white);
            } else {
                QVERIFY2(black && white, qPrintable(QStringLiteral("column %1").arg(c)));
                const QColor outline = image.pixelColor(rim);
                QVERIFY(outline.red() > 100 && outline.green() > 100 && outline.blue() > 100);
            }
        }
    }

    void numbersFollowTheTypedFieldsWithoutARepaintLoop()
    {
        ContainerControl1 &e = *m_editor;
        // Showing the window at full size lets the viewport receive real paint events for the
        // counter.
        e.resize(1920, 1080);
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        PlainList *lower = e.GridListPatchPoints2;
        QCoreApplication::processEvents();
        QCOMPARE(lower->Cell(0, 25), QStringLiteral("73"));

        PaintCounter counter;
        lower->viewport()->installEventFilter(&counter);
        // Typed, not applied: the strip keeps its 49 columns.
        e.TextFieldGaps->setText(QStringLiteral("0"));
        // The gaps text is typed but not applied, so the strip keeps 49 columns. The repaint
        // renumbers them without a gap, 49..96 in the first 48 columns, and the 49th is expected
        // to read 96 again.
        lower->viewport()->repaint();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        // A single paint after five event passes shows that writing numbers during a paint does
        // not schedule another one.
        QCOMPARE(counter.paints, 1);
        QCOMPARE(texts(lower), run(49, 96) + QStringList{QStringLiteral("96")});

        // A second paint finds every number in place and writes nothing.
        lower->viewport()->repaint();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        // The second repaint adds exactly one paint, so finding every number already in place
        // triggers no further paint.
        QCOMPARE(counter.paints, 2);
    }
};

QTEST_MAIN(TestJackStripPainter)
#include "tst_JackStripPainter.moc"
