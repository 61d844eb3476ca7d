/*
 * Data-driven test that ReplaceLineEndings turns CR LF, a lone CR and a lone LF into the ending
 * EndOfLine gives, and leaves text without endings as it is.
 */
#include "core/LineEndings.h"

#include <QTest>

class tst_LineEndings : public QObject {
    Q_OBJECT
private slots:
    void everyEndingBecomesThePlatformOne_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        const QString eol = LineEndings::EndOfLine();
        QTest::newRow("CR LF") << "a\r\nb" << "a" + eol + "b";
        QTest::newRow("CR") << "a\rb" << "a" + eol + "b";
        QTest::newRow("LF") << "a\nb" << "a" + eol + "b";
        QTest::newRow("CR LF twice, not four lines") << "a\r\n\r\nb" << "a" + eol + eol + "b";
        // LF followed by CR is not a pair, so each counts as an ending of its own.
        QTest::newRow("LF CR: two endings") << "a\n\rb" << "a" + eol + eol + "b";
        QTest::newRow("none") << "ab" << "ab";
    }

    void everyEndingBecomesThePlatformOne()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QCOMPARE(LineEndings::ReplaceLineEndings(text), stored);
    }
};

QTEST_GUILESS_MAIN(tst_LineEndings)
#include "tst_LineEndings.moc"
