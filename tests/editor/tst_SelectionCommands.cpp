/*
 * Drives a shown editor with plain clicks, Shift-clicks and right presses in its label strips,
 * then reads back what the editor keeps from them: the selected strip, the current cell, the
 * anchor and end of the selection, the selected row count, the merge buttons and the colour
 * palette. Each test gets a fresh editor from init and loses it in cleanup, which Qt Test runs
 * around every test function, so no selection carries over between tests. Strip 1 is GridList and
 * strip 2 is GridList2, as the focus checks show.
 */
#include "CurrentCellProbe.h"
#include "ShownEditorTest.h"
#include "editor/widgets/Canvas.h"
#include "editor/widgets/PictureButton.h"
#include "support/ScopedKeyboardSource.h"

#include <QLineEdit>
#include <QTest>

// Clicks and Shift-clicks in the label strips: the current cell, the
// multi-selection, the toolbar and the palette that follow them.
class TestSelectionCommands : public ShownEditorTest {
    Q_OBJECT
private slots:
    void init() { showEditor(); }
    void cleanup() { closeEditor(); }

    // A plain click (strip 0: none) and then a Shift-click.
    void clickAndShiftClick_data()
    {
        QTest::addColumn<int>("plainStrip");
        QTest::addColumn<int>("plainRow");
        QTest::addColumn<int>("plainColumn");
        QTest::addColumn<int>("endStrip");
        QTest::addColumn<int>("endRow");
        QTest::addColumn<int>("endColumn");
        QTest::addColumn<int>("current");     // mColumn afterwards
        QTest::addColumn<QString>("anchor");  // TextRow,TextColumn
        QTest::addColumn<int>("rows");        // RowsSelected

        // A plain click at column 3 and a Shift-click at column 7 in the same row: the current
        // column stays at 3 and the anchor at 0,3, while the end column 7 goes only to
        // mCurrentColumn and the end fields.
        QTest::newRow("one row") << 1 << 0 << 3 << 1 << 0 << 7 << 3 << "0,3" << 1;
        // Shift-clicking left of the plain click still leaves the current column at 7 and the
        // anchor at 1,7, so the anchor is never reordered to the smaller column.
        QTest::newRow("reversed") << 1 << 1 << 7 << 1 << 1 << 2 << 7 << "1,7" << 1;
        // Ending on the next row makes RowsSelected 2 while the current cell stays at row 0,
        // column 3.
        QTest::newRow("both rows") << 1 << 0 << 3 << 1 << 1 << 5 << 3 << "0,3" << 2;
        // The empty anchor row differs from the end row "0".
        QTest::newRow("shift-click first") << 0 << 0 << 0 << 2 << 0 << 6 << 0 << "," << 2;
        // Shift-clicking the other strip moves GridSelected to strip 2 but keeps column 4 from the
        // plain click in strip 1 as both the current column and the anchor.
        QTest::newRow("other strip") << 1 << 0 << 4 << 2 << 0 << 9 << 4 << "0,4" << 1;
    }
    void clickAndShiftClick()
    {
        QFETCH(int, plainStrip);
        QFETCH(int, plainRow);
        QFETCH(int, plainColumn);
        QFETCH(int, endStrip);
        QFETCH(int, endRow);
        QFETCH(int, endColumn);
        QFETCH(int, current);
        QFETCH(QString, anchor);
        QFETCH(int, rows);
        ContainerControl1 &e = *m_editor;
        // Strip 0 in the data means no plain click, so the Shift-click meets an editor with no
        // anchor.
        if (plainStrip)
            click(plainStrip, plainRow, plainColumn);
        shiftClick(endStrip, endRow, endColumn);

        QCOMPARE(e.GridSelected, endStrip);
        QCOMPARE(currentRow(e), plainRow);
        QCOMPARE(currentColumn(e), current);
        const DebugPanelState &state = e.debugState();
        QCOMPARE(state.anchorRow + QLatin1Char(',') + state.anchorColumn, anchor);
        QCOMPARE(state.endRow, QString::number(endRow));
        QCOMPARE(state.endColumn, QString::number(endColumn));
        // The Shift-click's row is kept in two fields, and both must match.
        QCOMPARE(state.shiftClickRow, QString::number(endRow));
        QCOMPARE(e.RowsSelected, rows);
        // shift stays 1 after a Shift-click; endMultiSelection and a plain click set it back to 0,
        // as the tests below check.
        QCOMPARE(e.shift, 1);
        QCOMPARE(e.mCurrentColumn, endColumn);
        // While a multi-selection is open, the merge button is hidden and its disabled twin is
        // shown; selecting never marks the document dirty.
        QVERIFY(e.ToolButtonMerge->isHidden() && !e.ToolButtonMergeDisabled->isHidden());
        QVERIFY(!e.FileIsDirty());
    }

    void plainClickEndsTheSelectionAndTakesTheFocus()
    {
        ContainerControl1 &e = *m_editor;
        click(1, 0, 2);
        shiftClick(1, 1, 8);
        click(2, 1, 5);
        QCOMPARE(e.GridSelected, 2);
        QCOMPARE(currentRow(e), 1);
        QCOMPARE(currentColumn(e), 5);
        QCOMPARE(e.shift, 0);
        QVERIFY(!e.hasSelectionEnd());
        QCOMPARE(e.RowsSelected, 2); // kept from the last Shift-click
        QVERIFY(!e.ToolButtonMerge->isHidden() && e.ToolButtonMergeDisabled->isHidden());
        // The clicked strip takes the focus and GridList's focus policy drops to NoFocus.
        QVERIFY(e.GridList2->hasFocus());
        QCOMPARE(e.GridList->focusPolicy(), Qt::NoFocus);
    }

    void rightPressLeavesTheCurrentCell()
    {
        ContainerControl1 &e = *m_editor;
        click(1, 0, 2);
        // cellRect is in GridList2's own coordinates, but mouse events go to the viewport, so the
        // cell centre is mapped into the viewport first.
        const QPoint at = e.GridList2->viewport()->mapFrom(e.GridList2, e.GridList2->cellRect(1, 7).center());
        QTest::mousePress(e.GridList2->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(e.GridList2->viewport(), Qt::RightButton, {}, at);
        // A right press in the other strip changes neither the selected strip, the current column
        // nor the focus.
        QCOMPARE(e.GridSelected, 1);
        QCOMPARE(currentColumn(e), 2);
        QVERIFY(e.GridList->hasFocus());
    }

    void clickInsideAMergedLabelSelectsItsFirstCell()
    {
        label(1, 0, 4, QStringLiteral("Mic"), QStringLiteral("3"));
        // The label written at column 4 covers column 6, so clicking there makes column 4 both the
        // current column and the anchor.
        click(1, 0, 6);
        QCOMPARE(currentColumn(*m_editor), 4);
        QCOMPARE(m_editor->debugState().anchorColumn, QStringLiteral("4"));
    }

    void colouredColumnOpensThePalette()
    {
        ContainerControl1 &e = *m_editor;
        e.side(2).writeColour(3, QStringLiteral("4"));
        click(2, 0, 1);
        // The palette does not exist until a coloured column is first clicked, so after a white
        // column the pointer is still null.
        QVERIFY(!e.CanvasColorDropdown); // built when first shown
        click(2, 1, 3);
        QVERIFY(e.CanvasColorDropdown->isVisible());
        QVERIFY(e.ToolButtonColorsClicked);
        click(2, 0, 1); // a white column leaves it open
        QVERIFY(e.CanvasColorDropdown->isVisible());
    }

    void endingTheSelectionKeepsTheColumnInTheStrip_data()
    {
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("column");
        QTest::newRow("inside") << 9 << 10;
        QTest::newRow("last column") << -1 << 0; // one past the strip
    }
    void endingTheSelectionKeepsTheColumnInTheStrip()
    {
        QFETCH(int, end);
        QFETCH(int, column);
        ContainerControl1 &e = *m_editor;
        if (end < 0)
            end = e.GridList->ColumnCount() - 1;
        click(1, 0, 2);
        shiftClick(1, 0, end);
        // Ending the selection moves the current column one past the selection end: ending at 9
        // gives 10, while ending at the last column would leave the strip, so the column wraps to
        // 0.
        e.endMultiSelection();
        QCOMPARE(e.shift, 0);
        QCOMPARE(currentColumn(e), column);
        QVERIFY(!e.hasSelectionEnd());
        QVERIFY(e.ToolButtonMerge->isHidden()); // the toolbar waits for the next click
    }
};

QTEST_MAIN(TestSelectionCommands)
#include "tst_SelectionCommands.moc"
