/*
 * Tests TestList::PaintText on a RecordingGraphics surface and compares each recorded drawText as
 * text@x,y, joined by |. Judging by the expected positions, vertAlign 0, 1 and 3 centre, top and
 * bottom the text, and horizAlign 1, 2 and 3 place it left, centre and right. A lineSpacing of -1
 * takes a single-line path, and other values add that many pixels between wrapped lines. Text is
 * laid out in the width minus 4 px, and each case's numbers trace back to these rules. Unknown
 * codes raise OutOfBoundsException before anything is drawn.
 */
#include "RecordingGraphics.h"
#include "TestList.h"

#include "core/Exceptions.h"

#include <QTest>

// Text layout on a recording surface: 6 px per character, lines 12 high,
// ascent 9.
class TestPaintText : public QObject {
    Q_OBJECT
private:
    struct Drawn {
        QString text;
        int x;
        int y;
    };
    static QVector<Drawn> paint(const QString &text, int width, int height, int vertAlign, int horizAlign,
                                int lineSpacing, int horizOffset = 0, int vertOffset = 0)
    {
        RecordingGraphics g(width, height);
        // indexOf gives -1 when there is no line end, so eol is 0 then. For "ab\ncd" it is 3, one
        // past the line end.
        const int eol = int(text.indexOf(QLatin1Char('\n'))) + 1;
        TestList::PaintText(g, text, width, height, vertAlign, horizAlign, lineSpacing, horizOffset, vertOffset, eol);
        QVector<Drawn> drawn;
        for (const auto &t : g.texts)
            drawn.push_back({t.text, int(t.x), int(t.y)});
        return drawn;
    }
    static QString describe(const QVector<Drawn> &drawn)
    {
        QStringList parts;
        for (const Drawn &d : drawn)
            parts << QStringLiteral("%1@%2,%3").arg(d.text).arg(d.x).arg(d.y);
        return parts.join(QLatin1Char('|'));
    }

private slots:
    void layout_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("vertAlign");
        QTest::addColumn<int>("horizAlign");
        QTest::addColumn<int>("lineSpacing");
        QTest::addColumn<int>("horizOffset");
        QTest::addColumn<int>("vertOffset");
        QTest::addColumn<QString>("expected");
        const QString ell = QString(QChar(0x2026));

        // 8 characters at 6 px is 48, which fits the 60 usable px. The top baseline is the ascent,
        // 9.
        QTest::newRow("fits on one line") << "abcdefgh" << 64 << 40 << 1 << 1 << 0 << 0 << 0 << "abcdefgh@0,9";
        // "the quick " is 10 characters, exactly 60 px, and one more letter would need 66. The
        // break therefore falls after the space, and the next baseline is 9 + 12.
        QTest::newRow("wraps after the space") << "the quick brown fox" << 64 << 40 << 1 << 1 << 0 << 0 << 0
                                               << "the quick @0,9|brown fox@0,21";
        // A height of 20 holds only one 12 px line, so the first paragraph ends with the ellipsis.
        QTest::newRow("too low for two lines: first line and ellipsis")
            << "ab\ncd" << 64 << 20 << 1 << 1 << 0 << 0 << 0 << "ab" + ell + "@0,9";
        QTest::newRow("leading line end in one line") << "\nab" << 64 << 20 << 1 << 1 << 0 << 0 << 0 << ell + "@0,9";
        // 24 px holds two lines, so the second line is drawn with an ellipsis because a third
        // paragraph follows.
        QTest::newRow("height runs out: ellipsis") << "aaa\nbbb\nccc" << 64 << 24 << 1 << 1 << 0 << 0 << 0
                                                   << "aaa@0,9|bbb" + ell + "@0,21";
        QTest::newRow("last paragraph fits: no ellipsis") << "aaa\nbbb" << 64 << 24 << 1 << 1 << 0 << 0 << 0
                                                          << "aaa@0,9|bbb@0,21";
        // With no break point, the word is cut at 10 characters, 60 px.
        QTest::newRow("long word cut") << "abcdefghijklmno" << 64 << 40 << 1 << 1 << 0 << 0 << 0
                                       << "abcdefghij@0,9|klmno@0,21";
        // 52 minus 4 leaves 48 px, 8 characters. The 10-character "well-known" breaks after its
        // hyphen, and "known words" at 66 px breaks after the space.
        QTest::newRow("break after hyphen") << "well-known words" << 52 << 40 << 1 << 1 << 0 << 0 << 0
                                            << "well-@0,9|known @0,21|words@0,33";
        // The pitch is 12 + 2 = 14. At the bottom, the last baseline is 40 minus the 3 px descent,
        // 37, and the one above it is 37 − 14 = 23.
        QTest::newRow("bottom, line spacing 2") << "aaaaa bbbbb" << 40 << 40 << 3 << 1 << 2 << 0 << 0
                                                << "aaaaa @0,23|bbbbb@0,37";
        // The trailing space is trimmed, so each line is 30 px: (36 − 30) / 2 = 3. Two lines take
        // 24 of 40 px, so the top is 8 and the baseline 17.
        QTest::newRow("centre, trimmed lines") << "aaaaa bbbbb" << 40 << 40 << 0 << 2 << 0 << 0 << 0
                                               << "aaaaa@3,17|bbbbb@3,29";
        // x uses the full 36 px: 36 − 18 = 18 for "aaa" and 36 − 24 = 12 for "bbbb", while the
        // offset only reduces the width available for wrapping.
        QTest::newRow("right, offset narrows only") << "aaa bbbb" << 40 << 40 << 1 << 3 << 0 << 10 << 0
                                                    << "aaa@18,9|bbbb@12,21";
        QTest::newRow("negative top keeps the first baseline") << "aaaaa bbbbb" << 40 << 40 << 1 << 1 << 0 << 0 << -5
                                                               << "aaaaa @0,9|bbbbb@0,21";
        // Centring gives (60 − 18) / 2 = 21 across and (20 − 12) / 2 + 9 = 13 down.
        QTest::newRow("one line centred") << "abc" << 64 << 20 << 0 << 2 << -1 << 0 << 0 << "abc@21,13";
        // Right alignment gives 60 − 18 = 42, shifted by the −2 offset to 40. At the bottom, the
        // baseline is 20 − 3 = 17.
        QTest::newRow("one line right with offset") << "abc" << 64 << 20 << 3 << 3 << -1 << -2 << 0 << "abc@40,17";
        QTest::newRow("trailing line end adds an empty line") << "aaa\n" << 64 << 40 << 0 << 1 << 0 << 0 << 0
                                                               << "aaa@0,17|@0,29";
        // With 2 px wide, minus 4, no width is left. Each paragraph still draws its line, the
        // empty one as an empty string, and the last line "b" ends with the ellipsis.
        QTest::newRow("empty paragraph, no width left ends") << "a\n\nb" << 2 << 40 << 1 << 1 << 0 << 0 << 0
                                                              << "a@0,9|@0,21|b" + ell + "@0,33";
    }
    void layout()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, vertAlign);
        QFETCH(int, horizAlign);
        QFETCH(int, lineSpacing);
        QFETCH(int, horizOffset);
        QFETCH(int, vertOffset);
        QFETCH(QString, expected);
        QCOMPARE(describe(paint(text, width, height, vertAlign, horizAlign, lineSpacing, horizOffset, vertOffset)),
                 expected);
    }

    // The single line is drawn with the usable width, 64 − 4 = 60, and the condense flag set.
    void oneLineKeepsWidthForCondensing()
    {
        RecordingGraphics g(64, 40);
        TestList::PaintText(g, QStringLiteral("abcdefgh"), 64, 40, 1, 1, 0, 0, 0, 0);
        QCOMPARE(g.texts.size(), 1);
        QCOMPARE(g.texts[0].width, 60.0);
        QVERIFY(g.texts[0].condense);
    }

    // Both the one-line path, spacing −1, and the wrapped path, spacing 0, reject unknown codes.
    // The exception carries error number 0, and nothing is drawn first.
    void undefinedCodes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("vertAlign");
        QTest::addColumn<int>("horizAlign");
        QTest::addColumn<int>("lineSpacing");
        QTest::addColumn<QString>("message");
        QTest::newRow("vertical, one line") << "abc" << 40 << 7 << 1 << -1
                                            << "ListboxModule.ListboxClass.PaintText: undefined value for VertAlign: 7";
        QTest::newRow("horizontal, one line") << "abc" << 40 << 1 << 4 << -1
                                              << "ListboxModule.ListboxClass.PaintText: undefined value for HorizAlign: 4";
        QTest::newRow("horizontal, wrapped") << "aaaaa bbbbb ccccc ddddd" << 40 << 1 << 4 << 0
                                             << "ListboxModule.ListboxClass.PaintText: undefined value for HorizAlign: 4";
        QTest::newRow("vertical, wrapped") << "aaaaa bbbbb ccccc ddddd" << 40 << 9 << 1 << 0
                                           << "ListboxModule.ListboxClass.PaintText: undefined value for VertAlign: 9";
    }
    void undefinedCodes()
    {
        QFETCH(QString, text);
        QFETCH(int, height);
        QFETCH(int, vertAlign);
        QFETCH(int, horizAlign);
        QFETCH(int, lineSpacing);
        QFETCH(QString, message);
        RecordingGraphics g(40, height);
        try {
            TestList::PaintText(g, text, 40, height, vertAlign, horizAlign, lineSpacing, 0, 0, 0);
            QFAIL("no exception");
        } catch (const OutOfBoundsException &e) {
            QCOMPARE(e.message(), message);
            QCOMPARE(e.errorNumber(), 0);
        }
        QVERIFY(g.texts.isEmpty());
    }

    // A height of 12 equals one line, so codes 7 and 9 are never checked and the text sits at x 0,
    // baseline 9.
    void lowCellIgnoresTheCodes()
    {
        // A cell no taller than a line draws at the ascent whatever the codes.
        RecordingGraphics g(64, 12);
        TestList::PaintText(g, QStringLiteral("abc"), 64, 12, 7, 9, -1, 0, 0, 0);
        QCOMPARE(g.texts.size(), 1);
        QCOMPARE(g.texts[0].y, 9.0);
        QCOMPARE(g.texts[0].x, 0.0);
    }
};

QTEST_MAIN(TestPaintText)
#include "tst_PaintText.moc"
