/*
 * Tests the editor's window of saved and tracked values. instance() hands out one shared window,
 * built hidden with a fixed grid geometry and legend texts. The window shows a ValueGrid's cells,
 * keeps them across close and show, and empties when it is given no grid.
 */
#include "editor/widgets/ValueWindow.h"
#include "platform/Listbox.h"
#include "project/ValueGrid.h"

#include <QLabel>
#include <QTest>

class TestValueWindow : public QObject {
    Q_OBJECT
private slots:
    // Deleting the window after each test means the next test's instance() call builds a new one,
    // so the hidden-on-creation check sees a new window.
    void cleanup() { delete ValueWindow::existing(); }

    void formIsHiddenWithItsLegends()
    {
        ValueWindow *window = ValueWindow::instance();
        // A second call returns the same pointer, so the window is one shared object.
        QCOMPARE(ValueWindow::instance(), window);
        QVERIFY(window->isHidden());
        QCOMPARE(window->windowTitle(), QStringLiteral("Saved and Tracked Values"));
        QCOMPARE(window->GridlistMerged->geometry(), QRect(120, 0, 1693, 994));
        QCOMPARE(window->GridlistMerged->ColumnCount(), 49);

        const QStringList legend = window->HiddenMergedCellsLabel->text().split(QLatin1Char('\n'));
        // split keeps empty parts, so blank legend entries such as index 44 still hold their place
        // and the indexes stay aligned.
        QCOMPARE(legend.size(), 50);
        QCOMPARE(legend.at(0), QStringLiteral("Text Top 1"));
        QCOMPARE(legend.at(9), QStringLiteral("BAY STYLE #'S:"));
        QCOMPARE(legend.at(25), QStringLiteral("Color Bottom 2"));
        QCOMPARE(legend.at(44), QString());
        QCOMPARE(legend.at(49), QStringLiteral("Paste Color"));
        const QStringList numbers = window->HiddenRow->text().split(QLatin1Char('\n'));
        QCOMPARE(numbers.size(), 79);
        QCOMPARE(numbers.last(), QStringLiteral("78"));
    }

    void showsTheGridAsItIsWhenShown()
    {
        ValueGrid grid;
        grid.setCell(0, 3, QStringLiteral("Kick"));
        ValueWindow *window = ValueWindow::instance();
        window->setGrid(&grid);
        window->show();
        // Setting one cell is enough to get all 960 rows once the window is shown.
        QCOMPARE(window->GridlistMerged->ListCount(), 960);
        QCOMPARE(window->GridlistMerged->Cell(8, 0), QStringLiteral("Height"));
        QCOMPARE(window->GridlistMerged->Cell(0, 3), QStringLiteral("Kick"));

        // Closing only hides the view; the grid and the window stay.
        QVERIFY(window->close());
        QCOMPARE(ValueWindow::existing(), window);
        QVERIFY(window->isHidden());

        // The grid changes while the window is hidden, and the next show reads it again.
        grid.setCell(959, 49, QStringLiteral("tail"));
        window->show();
        QCOMPARE(window->GridlistMerged->Cell(959, 49), QStringLiteral("tail"));
        QCOMPARE(grid.Cell(0, 3), QStringLiteral("Kick"));

        // A view without a grid shows nothing, and never reads a grid gone.
        window->setGrid(nullptr);
        // With no grid set, the list is emptied at once, without waiting for a show.
        QCOMPARE(window->GridlistMerged->ListCount(), 0);
    }
};

QTEST_MAIN(TestValueWindow)
#include "tst_ValueWindow.moc"
