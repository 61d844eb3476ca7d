/*
 * Tests the rule that keeps commas out of label fields. A single typed comma key is refused with a
 * message. Pasted or set text is cleaned of commas, its line ends are kept, turned to spaces or
 * dropped, and the cursor is moved to match. The table slots call refusesKey, refuseTypedKey and
 * clean directly, while the field slots run cleanField on a real QLineEdit and PlainTextField
 * under a MessageBoxScript that records message texts. The last pair folds multi-line text into
 * one cell with line separators and unfolds it back with line feeds.
 */
#include "platform/FieldTextRule.h"
#include "platform/KeyCode.h"
#include "platform/PlainTextField.h"
#include "support/MessageBoxScript.h"

#include <QLineEdit>
#include <QTest>

using FieldTextRule::LineEnds;

// Registers LineEnds as a metatype so QTest can carry it in a data column and QFETCH can read it
// back.
Q_DECLARE_METATYPE(FieldTextRule::LineEnds)

class TestFieldTextRule : public QObject {
    Q_OBJECT
private slots:
    void typedKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("refused");
        // Only a lone comma key is refused.
        QTest::newRow("comma") << "," << true;
        QTest::newRow("letter") << "a" << false;
        // A quotation mark that looks like a comma is a different character, so it is not refused.
        QTest::newRow("low quote stand-in") << QString(QChar(0x201A)) << false;
        QTest::newRow("return") << QString(QChar(KeyCode::Return)) << false;
        // Two characters are not one key, so a comma inside them is not refused here; cleaning
        // such text is clean's job.
        QTest::newRow("comma in typed text") << "a," << false;
        QTest::newRow("no key") << "" << false;
    }
    void typedKeys()
    {
        QFETCH(QString, key);
        QFETCH(bool, refused);
        QCOMPARE(FieldTextRule::refusesKey(key), refused);
        // Boxes are recorded only from here on, so the texts compared below come from
        // refuseTypedKey alone, which shows exactly one message when it refuses.
        MessageBoxScript boxes;
        QCOMPARE(FieldTextRule::refuseTypedKey(key), refused);
        QCOMPARE(boxes.texts(), refused ? QStringList{QStringLiteral("Comma is not allowed")} : QStringList());
        QCOMPARE(FieldTextRule::commaMessage(), QStringLiteral("Comma is not allowed"));
    }

    // (cursor) stands in the old text; (kept) and (at) are the cleaned text
    // and where that cursor stands in it.
    void pastedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<LineEnds>("lineEnds");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("at");
        QTest::addColumn<bool>("comma");
        const QString lineSeparator(QChar(0x2028));
        const QString paragraphSeparator(QChar(0x2029));

        QTest::newRow("clean") << "Studio A" << 3 << LineEnds::Space << "Studio A" << 3 << false;
        // Each comma taken out before the cursor moves it back by one: 11 characters with two
        // commas leave 9, and a cursor at the end stays at the end. The space after the first
        // comma stays, so the result is "Studio AB".
        QTest::newRow("commas") << "Studio, A,B" << 11 << LineEnds::Keep << "Studio AB" << 9 << true;
        // A comma after the cursor leaves the cursor where it is; one before it, as in the next
        // row, moves it back from 3 to 2.
        QTest::newRow("comma after the cursor") << "ab,c" << 1 << LineEnds::Drop << "abc" << 1 << true;
        QTest::newRow("comma before the cursor") << "a,bc" << 3 << LineEnds::Drop << "abc" << 2 << true;
        QTest::newRow("only commas") << ",,," << 3 << LineEnds::Drop << "" << 0 << true;
        // With Keep, CR LF, a lone CR and a lone LF all stay, so nothing changes and no comma is
        // reported.
        QTest::newRow("kept line ends") << "one\r\ntwo\rthree\nfour" << 5 << LineEnds::Keep
                                        << "one\r\ntwo\rthree\nfour" << 5 << false;
        // Each line end becomes one space, CR LF counting as one and U+2028 and U+2029 counting as
        // line ends. The cursor at 13 stands before the paragraph separator, and only the CR LF
        // before it shrinks, from two characters to one, so it lands at 12.
        QTest::newRow("line ends as spaces") << "Room\r\nB\nC\rD" + lineSeparator + "E" + paragraphSeparator + "F"
                                             << 13 << LineEnds::Space << "Room B C D E F" << 12 << false;
        // A cursor between CR and LF lands after the single space that replaces the pair: 2 in the
        // old text is 2 in "a b".
        QTest::newRow("CR LF as one space, cursor inside it")
            << "a\r\nb" << 2 << LineEnds::Space << "a b" << 2 << false;
        // The cursor at 7 stands between the line separator and the last LF; the three line-end
        // characters before it go, so it falls to 4, the end of "Room", and the LF after it goes
        // too.
        QTest::newRow("line ends dropped") << "Ro\r\nom" + lineSeparator + "\n" << 7 << LineEnds::Drop << "Room" << 4
                                           << false;
        // A comma anywhere is enough to set commaTakenOut, whatever happens to the line ends.
        QTest::newRow("line end and comma") << "x\n,y" << 1 << LineEnds::Drop << "xy" << 1 << true;
        // A cursor beyond the text is held to its end: 9 becomes 2, the length of "ab".
        QTest::newRow("cursor past the end") << "a,b" << 9 << LineEnds::Drop << "ab" << 2 << true;
        QTest::newRow("empty") << "" << 0 << LineEnds::Space << "" << 0 << false;
    }
    void pastedText()
    {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(LineEnds, lineEnds);
        QFETCH(QString, kept);
        QFETCH(int, at);
        QFETCH(bool, comma);
        const FieldTextRule::Cleaned cleaned = FieldTextRule::clean(text, cursor, lineEnds);
        QCOMPARE(cleaned.text, kept);
        QCOMPARE(cleaned.cursor, at);
        QCOMPARE(cleaned.commaTakenOut, comma);
        // changed must follow the text alone: it is true exactly when the cleaned text differs
        // from the input.
        QCOMPARE(cleaned.changed, kept != text);
    }

    void oneLineField()
    {
        QLineEdit field;
        MessageBoxScript boxes;
        field.setText(QStringLiteral("Big Room"));
        // Text with nothing to clean reports false and shows no message.
        QVERIFY(!FieldTextRule::cleanField(&field, LineEnds::Space));
        QVERIFY(boxes.texts().isEmpty());

        field.setText(QStringLiteral("Big, Room\r\nTwo"));
        // Cursor 6 sits after "Big, R"; the one comma before it moves the cursor to 5, and Space
        // turns the CR LF into one space.
        field.setCursorPosition(6);
        QVERIFY(FieldTextRule::cleanField(&field, LineEnds::Space));
        QCOMPARE(field.text(), QStringLiteral("Big Room Two"));
        QCOMPARE(field.cursorPosition(), 5);
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Comma is not allowed")});

        // Line ends alone take no message.
        field.setText(QStringLiteral("A\nB"));
        // The text still changes and true is returned, but the count stays at the one message from
        // the comma.
        QVERIFY(FieldTextRule::cleanField(&field, LineEnds::Drop));
        QCOMPARE(field.text(), QStringLiteral("AB"));
        QCOMPARE(boxes.texts().size(), 1);
    }

    void multiLineField()
    {
        PlainTextField field;
        MessageBoxScript boxes;
        field.setPlainText(QStringLiteral("one\ntwo"));
        // This cleanField takes no LineEnds: line feeds stay, and text with no comma is reported
        // unchanged.
        QVERIFY(!FieldTextRule::cleanField(&field));
        QVERIFY(boxes.texts().isEmpty());

        field.setPlainText(QStringLiteral("one,two,\nthree"));
        QVERIFY(FieldTextRule::cleanField(&field));
        // Both commas go and the line feed stays.
        QCOMPARE(field.toPlainText(), QStringLiteral("onetwo\nthree"));
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Comma is not allowed")});
        field.undo(); // the commas went in one step
        QCOMPARE(field.toPlainText(), QStringLiteral("one,two,\nthree"));
    }

    void linesInOneCell_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("back");
        const QChar separator(0x2028);
        QTest::newRow("one line") << "notes" << "notes" << "notes";
        // Each LF becomes one U+2028 in the cell, and cellToLines turns each one back into LF.
        QTest::newRow("LF") << "a\nb" << QStringLiteral("a%1b").arg(separator) << "a\nb";
        // CR LF and a lone CR both come back as LF, so the round trip is exact only for LF.
        QTest::newRow("CR LF and CR") << "a\r\nb\rc" << QStringLiteral("a%1b%1c").arg(separator) << "a\nb\nc";
        // Empty lines keep their count: two LFs give two separators and back.
        QTest::newRow("empty lines") << "\n\n" << QString(2, separator) << "\n\n";
        // Commas pass through this pair untouched.
        QTest::newRow("comma stays") << "a,b" << "a,b" << "a,b";
    }
    void linesInOneCell()
    {
        QFETCH(QString, lines);
        QFETCH(QString, cell);
        QFETCH(QString, back);
        QCOMPARE(FieldTextRule::linesToCell(lines), cell);
        QCOMPARE(FieldTextRule::cellToLines(cell), back);
    }
};

QTEST_MAIN(TestFieldTextRule)
#include "tst_FieldTextRule.moc"
