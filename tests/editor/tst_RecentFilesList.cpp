#include "editor/widgets/RecentFilesList.h"
#include "platform/Graphics.h"

#include <QApplication>
#include <QTest>

// The recent-files list keeps the one handler set of the event contract: its
// own events extend the platform list's set, so what a holder sets or clears
// through a Listbox& is what the list raises.
class TestRecentFilesList : public QObject {
    Q_OBJECT
private slots:
    void aHandlerSetThroughThePlainListIsRaised()
    {
        RecentFilesList list;
        list.setColumnWidths(QStringLiteral("200"));
        list.setRowHeight(40);
        list.AddRow({QStringLiteral("/home/user/a.lbl")});
        Listbox &plain = list;

        QStringList seen;
        plain.handlers.Open = [&] { seen << QStringLiteral("open"); };
        plain.handlers.CellClick = [&](int row, int column, int, int) {
            seen << QStringLiteral("click %1,%2").arg(row).arg(column);
            return true;
        };
        list.handlers.MouseExit = [&] { seen << QStringLiteral("exit"); };
        list.raiseOpen();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&list, &leave);
        QCOMPARE(seen, QStringList({"open", "click 0,0", "exit"}));
    }

    // A holder's teardown clears the list's whole set through the plain list.
    void clearingThroughThePlainListEmptiesTheWholeSet()
    {
        RecentFilesList list;
        list.handlers.Open = [] {};
        list.handlers.CellClick = [](int, int, int, int) { return false; };
        list.handlers.CellBackgroundPaint = [](Graphics &, int, int) { return false; };
        list.handlers.MouseMove = [](int, int) {};
        list.handlers.MouseExit = [] {};
        static_cast<Listbox &>(list).clearHandlers();
        QVERIFY(!list.handlers.Open && !list.handlers.CellClick);
        QVERIFY(!list.handlers.CellBackgroundPaint && !list.handlers.MouseMove && !list.handlers.MouseExit);
    }
};

QTEST_MAIN(TestRecentFilesList)
#include "tst_RecentFilesList.moc"
