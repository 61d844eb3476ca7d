#include "bays/SystemPreset.h"
#include "platform/CellCodes.h"
#include "platform/Listbox.h"

#include <QTest>

class TestSystemPreset : public QObject {
    Q_OBJECT
private slots:
    // The holder is built hidden with its 19 presets and the blank row; the
    // 48th text of "1-48" sits past the declared columns and reads like any
    // other cell.
    void holderListsThePresetsAndABlankRow()
    {
        SystemPreset *holder = SystemPreset::instance();
        QVERIFY(!holder->isVisible());
        Listbox &list = *holder->GridlistSystemPreset;
        QCOMPARE(list.ListCount(), 20);
        QCOMPARE(list.Heading(0), QStringLiteral("Name:              Patchpoint:"));
        QCOMPARE(list.Cell(0, 0), QStringLiteral("L-R"));
        QCOMPARE(list.Cell(18, 0), QStringLiteral("13LR-24LR"));
        QCOMPARE(list.Cell(9, 48), QStringLiteral("48"));
        QCOMPARE(list.Cell(1, 1), QStringLiteral("in"));
        QCOMPARE(list.Cell(1, 2), QString());
        for (int column = 0; column <= 48; ++column)
            QCOMPARE(list.Cell(19, column), QString());
        QCOMPARE(list.ColumnAlignment(4), int(Align::Centre));
        QCOMPARE(SystemPreset::existing(), holder);
        delete holder;
    }
};

QTEST_MAIN(TestSystemPreset)

#include "tst_SystemPreset.moc"
