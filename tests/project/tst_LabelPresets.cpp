/*
 * Checks the fixed preset table in LabelPresets. names() gives each preset's title and
 * texts(preset) its label texts. Cell(preset, column) is a table view with the name in column 0,
 * the texts in columns 1 to count, and empty strings past them or for any preset outside 0 to
 * PresetCount − 1.
 */
#include "project/LabelPresets.h"

#include <QTest>

class TestLabelPresets : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the preset's expected text count; ends holds all texts when the preset has
    // that few, otherwise just its first and last.
    void presetsHoldTheirTexts_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("ends"); // first and last texts, or all of a short one

        QTest::newRow("0") << 0 << "L-R" << 2 << QStringList{"L", "R"};
        QTest::newRow("1") << 1 << "in" << 1 << QStringList{"in"};
        QTest::newRow("2") << 2 << "out" << 1 << QStringList{"out"};
        QTest::newRow("3") << 3 << "Mic" << 1 << QStringList{"Mic"};
        QTest::newRow("4") << 4 << "Line" << 1 << QStringList{"Line"};
        QTest::newRow("5") << 5 << "1-8" << 8 << QStringList{"1", "8"};
        QTest::newRow("6") << 6 << "1-16" << 16 << QStringList{"1", "16"};
        QTest::newRow("7") << 7 << "1-24" << 24 << QStringList{"1", "24"};
        QTest::newRow("8") << 8 << "1-32" << 32 << QStringList{"1", "32"};
        QTest::newRow("9") << 9 << "1-48" << 48 << QStringList{"1", "48"};
        QTest::newRow("10") << 10 << "9-16" << 8 << QStringList{"9", "16"};
        QTest::newRow("11") << 11 << "17-24" << 8 << QStringList{"17", "24"};
        QTest::newRow("12") << 12 << "25-32" << 8 << QStringList{"25", "32"};
        QTest::newRow("13") << 13 << "25-40" << 16 << QStringList{"25", "40"};
        QTest::newRow("14") << 14 << "25-48" << 24 << QStringList{"25", "48"};
        QTest::newRow("15") << 15 << "L,R,C,LFE,LC,RS" << 6 << QStringList{"L", "R", "C", "LFE", "LC", "RS"};
        QTest::newRow("16") << 16 << "L,C,R,LFE,LC,RS" << 6 << QStringList{"L", "C", "R", "LFE", "LC", "RS"};
        QTest::newRow("17") << 17 << "1LR-12LR" << 24 << QStringList{"1L", "12R"};
        QTest::newRow("18") << 18 << "13LR-24LR" << 24 << QStringList{"13L", "24R"};
    }
    void presetsHoldTheirTexts()
    {
        QFETCH(int, preset);
        QFETCH(QString, name);
        QFETCH(int, count);
        QFETCH(QStringList, ends);

        QCOMPARE(LabelPresets::names().at(preset), name);
        const QStringList texts = LabelPresets::texts(preset);
        QCOMPARE(texts.size(), count);
        // ends covers the whole preset only when its size equals count, so long presets are
        // checked at their two ends here and in the middle by
        // numbersRunWithoutGapsAndPairsAlternate.
        if (ends.size() == count) {
            QCOMPARE(texts, ends);
        } else {
            QCOMPARE(texts.constFirst(), ends.constFirst());
            QCOMPARE(texts.constLast(), ends.constLast());
        }
        // The table view: the name, the texts, then empty cells. A text with
        // a comma would split the label file's row.
        QCOMPARE(LabelPresets::Cell(preset, 0), name);
        for (int j = 1; j <= count; ++j) {
            QCOMPARE(LabelPresets::Cell(preset, j), texts.at(j - 1));
            QVERIFY(!texts.at(j - 1).isEmpty());
            QVERIFY(!texts.at(j - 1).contains(QLatin1Char(',')));
        }
        QCOMPARE(LabelPresets::Cell(preset, count + 1), QString());
    }

    void numbersRunWithoutGapsAndPairsAlternate()
    {
        // Preset 13 runs from 25, so index 5 is 25 + 5 = 30. In preset 17 each number gives an L
        // then an R text, so indices 18 and 19 belong to number 18 / 2 + 1 = 10.
        QCOMPARE(LabelPresets::texts(13).at(5), QStringLiteral("30"));
        const QStringList pairs = LabelPresets::texts(17);
        QCOMPARE(pairs.mid(0, 4), QStringList({"1L", "1R", "2L", "2R"}));
        QCOMPARE(pairs.mid(18, 2), QStringList({"10L", "10R"}));
    }

    void outsideTheTableIsEmpty()
    {
        QCOMPARE(LabelPresets::names().size(), LabelPresets::PresetCount);
        // −1 and PresetCount sit just outside the valid range on either side.
        for (int preset : {-1, LabelPresets::PresetCount}) {
            QVERIFY(LabelPresets::texts(preset).isEmpty());
            QCOMPARE(LabelPresets::Cell(preset, 0), QString());
        }
        // Preset 9 has 48 texts in columns 1 to 48, so columns −1 and 49 both fall outside it.
        QCOMPARE(LabelPresets::Cell(9, -1), QString());
        QCOMPARE(LabelPresets::Cell(9, 49), QString());
    }
};

QTEST_GUILESS_MAIN(TestLabelPresets)

#include "tst_LabelPresets.moc"
