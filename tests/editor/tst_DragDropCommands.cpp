#include "LabelDragTest.h"

#include "editor/strips/LabelColours.h"
#include "platform/CellCodes.h"
#include "platform/Listbox.h"
#include "project/JackColumns.h"
#include "project/PatchbayBlock.h"
#include "support/MessageBoxScript.h"
#include "support/ScopedKeyboardSource.h"

#include <QApplication>
#include <QMimeData>
#include <QTest>

#include <memory>

namespace {

const QString DropOutside = QStringLiteral(
    "You are thrying to drop outside the borders of the patchbay label. This drop event has been aborted.");

} // namespace

class TestDragDropCommands : public LabelDragTest {
    Q_OBJECT
private:
    // A label with every attribute a drop moves: text, span, bold, line, and
    // its column's colour code.
    void putLabel(Cell at, const QString &text, const QString &span = QString(), const QString &colour = "4")
    {
        setGrid(Attribute::Text, at.strip, at.row, at.column, text);
        setGrid(Attribute::Span, at.strip, at.row, at.column, span);
        setGrid(Attribute::Bold, at.strip, at.row, at.column, "1");
        setGrid(Attribute::Line, at.strip, at.row, at.column, "1");
        setGrid(Attribute::Colour, at.strip, 0, at.column, colour);
        setGrid(Attribute::Colour, at.strip, 1, at.column, colour);
    }
    QStringList labelAt(Cell at)
    {
        return {grid(Attribute::Text, at.strip, at.row, at.column), grid(Attribute::Span, at.strip, at.row, at.column),
                grid(Attribute::Bold, at.strip, at.row, at.column), grid(Attribute::Line, at.strip, at.row, at.column)};
    }
    QStringList coloursAt(int strip, int column)
    {
        return {grid(Attribute::Colour, strip, 0, column), grid(Attribute::Colour, strip, 1, column)};
    }
    static QStringList label(const QString &text, const QString &span = QString())
    {
        return {text, span, "1", "1"};
    }

    // A multi-selection from anchor to end, the press of a drag on it and a
    // drop with Shift held: its range is carried.
    void shiftDrop(Cell anchor, Cell end, Cell target, int control)
    {
        focus(anchor.strip, anchor.row, anchor.column);
        extendTo(end.row, end.column);
        press(anchor.strip);
        e().Dragging = 1;
        e().Control = control;
        QVERIFY(drop(target));
    }

    // A drop that must be refused: the message, the grid as before, one
    // undo step taken back and Redo available.
    void expectRefused(const std::function<void()> &dropIt)
    {
        const ValueGrid before = e().valueGrid();
        const int level = undoLevel();
        MessageBoxScript boxes;
        dropIt();
        QCOMPARE(boxes.texts(), QStringList{DropOutside});
        QCOMPARE(boxes.shown().constFirst().icon, MessageBoxService::Icon::Caution);
        QVERIFY(e().valueGrid() == before);
        QCOMPARE(undoLevel(), level);
        QVERIFY(e().document().history().canRedo());
        QVERIFY(e().FileIsDirty());
    }

private slots:
    // Shown, so that the strips have their cells where a drag finds them.
    void init()
    {
        // The distance a press must move to start a drag, not the desktop's.
        QApplication::setStartDragDistance(10);
        openEditor();
        e().show();
        QVERIFY(QTest::qWaitForWindowExposed(&e()));
        layout(QStringLiteral("8"));
        recall();
    }
    void cleanup() { closeEditor(); }

    // A label dropped anywhere on a merged label lands on its first column,
    // where the merged label's text lives: nothing is lost under it.
    void aDropOnAMergedLabelLandsOnItsFirstColumn()
    {
        putLabel({1, 0, 3}, QStringLiteral("cc"));
        putLabel({1, 0, 9}, QStringLiteral("merged"), QStringLiteral("3"));
        recall();
        focus(1, 0, 3);
        press(1);
        QVERIFY(drop({1, 0, 10}));
        QCOMPARE(grid(Attribute::Text, 1, 0, 9), QStringLiteral("cc"));
        QCOMPARE(grid(Attribute::Text, 1, 0, 10), QString());
        QCOMPARE(grid(Attribute::Text, 1, 0, 3), QString());
    }

    // A label's line ends travel as the grid keeps them, U+2028, whether it
    // goes alone or in a range, never as the line ends the strip shows.
    void aMultiLineLabelKeepsItsLineEndsAlone()
    {
        const QString cell = QStringLiteral("Kick") + QChar(0x2028) + QStringLiteral("In");
        putLabel({1, 0, 3}, cell);
        recall();
        focus(1, 0, 3);
        press(1);
        QVERIFY(drop({1, 1, 7}));
        QCOMPARE(grid(Attribute::Text, 1, 1, 7), cell);
    }

    void aMultiLineLabelKeepsItsLineEndsInARange()
    {
        const QString cell = QStringLiteral("Kick") + QChar(0x2028) + QStringLiteral("In");
        putLabel({1, 0, 3}, cell);
        putLabel({1, 0, 4}, QStringLiteral("x"));
        recall();
        shiftDrop({1, 0, 3}, {1, 0, 4}, {1, 0, 10}, 0);
        QCOMPARE(grid(Attribute::Text, 1, 0, 10), cell);
    }

    // The range of a drop comes from the selection fields, which the debug
    // panel can set by hand: columns the strip does not have are neither
    // read nor cleared, and nothing of the range moves.
    void aRangeFromSelectionFieldsPastTheStripMovesNothing()
    {
        putLabel({1, 0, 40}, QStringLiteral("Keep"));
        recall();
        focus(1, 0, 40);
        e().shift = 1;
        e().ensureDebugPanel();
        e().TextColumn->setText(QStringLiteral("40"));
        e().TextColumn1->setText(QStringLiteral("55"));
        press(1);
        e().Dragging = 1;
        e().GridList_DropObject(labelDrag().get(), 0, 0, 0);
        QCOMPARE(grid(Attribute::Text, 1, 0, 40), QStringLiteral("Keep"));
        QCOMPARE(grid(Attribute::Text, 1, 0, 0), QString());
    }

    // One cell, in the four source and target combinations; Ctrl makes it
    // a copy. The text is what the source strip shows, the colour codes go
    // as a pair and stay behind on a move.
    void aSingleCellMovesOrCopies_data()
    {
        QTest::addColumn<Cell>("from");
        QTest::addColumn<Cell>("to");
        QTest::addColumn<int>("control");
        for (const int control : {0, 1}) {
            const char *kind = control ? "copy" : "move";
            QTest::addRow("upper to upper, %s", kind) << Cell{1, 0, 3} << Cell{1, 1, 7} << control;
            QTest::addRow("lower to upper, %s", kind) << Cell{2, 1, 3} << Cell{1, 0, 7} << control;
            QTest::addRow("upper to lower, %s", kind) << Cell{1, 0, 3} << Cell{2, 0, 3} << control;
            QTest::addRow("lower to lower, %s", kind) << Cell{2, 0, 10} << Cell{2, 1, 2} << control;
        }
    }
    void aSingleCellMovesOrCopies()
    {
        QFETCH(Cell, from);
        QFETCH(Cell, to);
        QFETCH(int, control);
        putLabel(from, "Kick");
        putLabel(to, "Old", QString(), "2");
        setGrid(Attribute::Text, to.strip, 1 - to.row, to.column, "Neighbour");
        recall();
        focus(from.strip, from.row, from.column);
        press(from.strip);
        e().Control = control;
        const int level = undoLevel();

        QVERIFY(drop(to));
        QCOMPARE(labelAt(to), label("Kick"));
        QCOMPARE(coloursAt(to.strip, to.column), QStringList({"4", "4"}));
        QCOMPARE(grid(Attribute::Text, to.strip, 1 - to.row, to.column), QStringLiteral("Neighbour"));
        QCOMPARE(labelAt(from), control ? label("Kick") : QStringList({"", "", "", ""}));
        QCOMPARE(coloursAt(from.strip, from.column), QStringList({"4", "4"}));
        QCOMPARE(strip(to.strip).Cell(to.row, to.column), QStringLiteral("Kick"));
        QCOMPARE(undoLevel(), level + 1);
        QVERIFY(e().FileIsDirty());
        QCOMPARE(QList<int>({e().Control, e().Dragging, e().shift, e().RowsSelectedDrag}), QList<int>({0, 0, 0, 0}));
    }

    // A drop after an earlier step is an undo step of its own: one Undo
    // takes the drop back and leaves the label typed before it.
    void aDropAfterAnEarlierStepIsItsOwnUndoStep()
    {
        putLabel({1, 0, 3}, "Kick");
        recall();
        QVERIFY(openEdit(2, 1, 20, QStringLiteral("Tom")));
        e().commitOpenEdits();
        QCOMPARE(grid(Attribute::Text, 2, 1, 20), QStringLiteral("Tom"));
        const int level = undoLevel();
        QCOMPARE(level, 1);

        QVERIFY(dragLabel({1, 0, 3}, {1, 0, 7}));
        QCOMPARE(labelAt({1, 0, 7}), label("Kick"));
        QCOMPARE(undoLevel(), level + 1);
        e().UndoRecallFromTempfile();
        QCOMPARE(labelAt({1, 0, 3}), label("Kick"));
        QCOMPARE(labelAt({1, 0, 7}), QStringList({"", "", "", ""}));
        QCOMPARE(QStringList({strip(1).Cell(0, 3), strip(1).Cell(0, 7)}), QStringList({"Kick", ""}));
        QCOMPARE(grid(Attribute::Text, 2, 1, 20), QStringLiteral("Tom"));
        QCOMPARE(strip(2).Cell(1, 20), QStringLiteral("Tom"));
        QCOMPARE(undoLevel(), level);
    }

    // An empty cell's drag carries text too: it moves its emptiness.
    void anEmptyCellIsDroppedLikeAnyOther()
    {
        putLabel({1, 0, 9}, "Snare");
        recall();
        focus(1, 0, 4);
        press(1);
        QVERIFY(drop({1, 0, 9}));
        QCOMPARE(grid(Attribute::Text, 1, 0, 9), QString());
    }

    // A cell dropped back on itself does nothing at all.
    void aCellDroppedOnItselfChangesNothing()
    {
        putLabel({1, 1, 5}, "Tom");
        recall();
        focus(1, 1, 5);
        extendTo(1, 8);
        press(1);
        const ValueGrid before = e().valueGrid();
        const int level = undoLevel();
        QVERIFY(drop({1, 1, 5}));
        QVERIFY(e().valueGrid() == before);
        QCOMPARE(undoLevel(), level);
        QVERIFY(!e().FileIsDirty());
        QCOMPARE(e().shift, 1);
    }

    // A release with no cell under it copies nothing, yet is one undo step
    // and marks the document.
    void aDropOffTheCellsWritesNothing()
    {
        putLabel({1, 0, 3}, "Hat");
        recall();
        focus(1, 0, 3);
        press(1);
        const ValueGrid before = e().valueGrid();
        const int level = undoLevel();
        const std::unique_ptr<QMimeData> mime = labelDrag();
        QVERIFY(enterOn({2, 0, 12}, *mime));
        e().mNewRow = -1; // the pointer last seen below the rows
        QVERIFY(releaseOn({2, 0, 12}, *mime));
        QVERIFY(e().valueGrid() == before);
        QCOMPARE(undoLevel(), level + 1);
        QVERIFY(e().FileIsDirty());
    }

    // One row or both rows of a range, carried with Shift held; Ctrl copies.
    void aRangeMovesOrCopies_data()
    {
        QTest::addColumn<Cell>("anchor");
        QTest::addColumn<Cell>("end");
        QTest::addColumn<Cell>("target");
        QTest::addColumn<int>("control");
        for (const int control : {0, 1}) {
            const char *kind = control ? "copy" : "move";
            QTest::addRow("one row, upper to upper, %s", kind) << Cell{1, 1, 2} << Cell{1, 1, 4} << Cell{1, 0, 20} << control;
            QTest::addRow("one row, lower to upper, %s", kind) << Cell{2, 0, 2} << Cell{2, 0, 4} << Cell{1, 1, 30} << control;
            QTest::addRow("two rows, upper to lower, %s", kind) << Cell{1, 0, 2} << Cell{1, 1, 4} << Cell{2, 1, 20} << control;
            QTest::addRow("two rows, lower to lower, %s", kind) << Cell{2, 1, 2} << Cell{2, 0, 4} << Cell{2, 0, 40} << control;
        }
    }
    void aRangeMovesOrCopies()
    {
        QFETCH(Cell, anchor);
        QFETCH(Cell, end);
        QFETCH(Cell, target);
        QFETCH(int, control);
        for (int row = 0; row < 2; ++row)
            for (int c = 2; c <= 4; ++c)
                putLabel({anchor.strip, row, c}, QStringLiteral("L%1%2").arg(row).arg(c), QString(), QString::number(c));
        recall();
        shiftDrop(anchor, end, target, control);

        const bool bothRows = anchor.row != end.row;
        const QList<int> rows = bothRows ? QList<int>{0, 1} : QList<int>{anchor.row};
        for (int i = 0; i < 3; ++i) {
            const int c = 2 + i;
            for (const int row : rows) {
                const int targetRow = bothRows ? row : target.row;
                QCOMPARE(labelAt({target.strip, targetRow, target.column + i}), label(QStringLiteral("L%1%2").arg(row).arg(c)));
                QCOMPARE(labelAt({anchor.strip, row, c}),
                         control ? label(QStringLiteral("L%1%2").arg(row).arg(c)) : QStringList({"", "", "", ""}));
            }
            QCOMPARE(coloursAt(target.strip, target.column + i), QStringList({QString::number(c), QString::number(c)}));
            QCOMPARE(coloursAt(anchor.strip, c), QStringList({QString::number(c), QString::number(c)}));
        }
        if (!bothRows) // the other row of the source stays
            QCOMPARE(grid(Attribute::Text, anchor.strip, 1 - anchor.row, 3), QStringLiteral("L%1%2").arg(1 - anchor.row).arg(3));
        QCOMPARE(e().mNewColumn, target.column + 3);
    }

    // Without Shift at the drop a multi-selection is not carried: a
    // Shift-press leaves it selected and moves nothing.
    void aRangeWithoutShiftMovesNothing()
    {
        putLabel({1, 0, 2}, "A");
        recall();
        focus(1, 0, 2);
        extendTo(0, 4);
        press(1);
        e().Dragging = 0;
        const ValueGrid before = e().valueGrid();
        QVERIFY(drop({1, 0, 20}));
        QVERIFY(e().valueGrid() == before);
    }

    // A merged label inside a range travels whole; what the columns it
    // covers held is not carried, as a Merge clears them.
    void coveredColumnsLoseTheirOwnText()
    {
        putLabel({1, 0, 5}, "Wide", "3");
        setGrid(Attribute::Text, 1, 0, 6, "own6");
        setGrid(Attribute::Text, 1, 0, 7, "own7");
        recall();
        QCOMPARE(strip(1).Cell(0, 6), QStringLiteral("Wide"));
        shiftDrop({1, 0, 5}, {1, 0, 7}, {1, 0, 20}, 0);
        QCOMPARE(QStringList({grid(Attribute::Text, 1, 0, 20), grid(Attribute::Text, 1, 0, 21),
                              grid(Attribute::Text, 1, 0, 22)}),
                 QStringList({"Wide", "", ""}));
        QCOMPARE(grid(Attribute::Span, 1, 0, 20), QStringLiteral("3"));
        QCOMPARE(strip(1).CellLeft(0, 22), 20);
    }

    // A range counts jacks: the group space (column 24) neither receives a
    // label nor carries one, so the labels stay on consecutive jacks.
    void aRangeAcrossTheGroupSpaceStaysOnConsecutiveJacks_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("target");
        QTest::addColumn<QList<int>>("sources");
        QTest::addColumn<QList<int>>("targets");
        QTest::newRow("copied across the gap, dropped before it")
            << 22 << 26 << 10 << QList<int>{22, 23, 25, 26} << QList<int>{10, 11, 12, 13};
        QTest::newRow("dropped across the gap") << 8 << 11 << 22 << QList<int>{8, 9, 10, 11} << QList<int>{22, 23, 25, 26};
        QTest::newRow("dropped on the gap") << 8 << 9 << 24 << QList<int>{8, 9} << QList<int>{25, 26};
    }
    void aRangeAcrossTheGroupSpaceStaysOnConsecutiveJacks()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, target);
        QFETCH(QList<int>, sources);
        QFETCH(QList<int>, targets);
        for (int c = first; c <= last; ++c)
            putLabel({1, 0, c}, QStringLiteral("J%1").arg(c));
        putLabel({2, 1, 24}, QStringLiteral("gap"));
        recall();
        shiftDrop({1, 0, first}, {1, 0, last}, {2, 1, target}, 1);
        for (int i = 0; i < sources.size(); ++i)
            QCOMPARE(labelAt({2, 1, targets[i]}), label(QStringLiteral("J%1").arg(sources[i])));
        QCOMPARE(grid(Attribute::Text, 2, 1, 24), QStringLiteral("gap"));
        QCOMPARE(grid(Attribute::Text, 2, 1, targets.last() + 1), QString());
        QCOMPARE(e().mNewColumn, targets.last() + 1);
    }

    // A merged pair that lands across the group space covers two jacks: its
    // span takes the group space in, which is cleared.
    void aMergedLabelLandingAcrossTheGroupSpaceKeepsItsJacks()
    {
        putLabel({1, 0, 5}, "Pair", "2");
        putLabel({1, 0, 24}, "gap");
        recall();
        shiftDrop({1, 0, 5}, {1, 0, 6}, {1, 0, 23}, 1);
        QCOMPARE(labelAt({1, 0, 23}), label("Pair", "3"));
        QCOMPARE(labelAt({1, 0, 24}), QStringList({"", "", "", ""}));
        QCOMPARE(strip(1).CellLeft(0, 25), 23);
    }

    // The dragged merged label, moved onto a column its own span covers,
    // lands there with its span; what it now covers is cleared, and the
    // column it left keeps its colours. A copy there is a drop on itself.
    void aMergedLabelMovesOntoItsOwnColumns_data()
    {
        QTest::addColumn<int>("control");
        QTest::addColumn<int>("pointed");
        QTest::newRow("move by one column") << 0 << 6;
        QTest::newRow("move by two columns") << 0 << 7;
        QTest::newRow("copy: nothing changes") << 1 << 6;
    }
    void aMergedLabelMovesOntoItsOwnColumns()
    {
        QFETCH(int, control);
        QFETCH(int, pointed);
        putLabel({1, 0, 5}, "Wide", "3", "2");
        putLabel({1, 0, 8}, "Next", QString(), "5");
        putLabel({1, 0, 10}, "Far");
        recall();
        const ValueGrid before = e().valueGrid();
        focus(1, 0, 5);
        press(1);
        e().Control = control;
        QVERIFY(drop({1, 0, pointed}));
        if (control) {
            QVERIFY(e().valueGrid() == before);
            return;
        }
        QCOMPARE(labelAt({1, 0, pointed}), label("Wide", "3"));
        QCOMPARE(labelAt({1, 0, 5}), QStringList({"", "", "", ""}));
        QCOMPARE(coloursAt(1, 5), QStringList({"2", "2"}));
        for (int c = pointed + 1; c <= pointed + 2; ++c)
            QCOMPARE(labelAt({1, 0, c}), QStringList({"", "", "", ""}));
        QCOMPARE(grid(Attribute::Text, 1, 0, 10), QStringLiteral("Far"));
        QCOMPARE(strip(1).CellLeft(0, pointed + 2), pointed);
    }

    // A range moved over its own columns carries what they held; a move to
    // the left gives the same as column by column.
    void overlappingMovesKeepTheRange_data()
    {
        QTest::addColumn<Cell>("anchor");
        QTest::addColumn<Cell>("end");
        QTest::addColumn<Cell>("target");
        QTest::addColumn<QStringList>("row0");   // texts of columns 3 to 11, row 0
        QTest::addColumn<QStringList>("colours"); // colour codes of columns 3 to 11
        QTest::newRow("right, same row") << Cell{1, 0, 5} << Cell{1, 0, 9} << Cell{1, 0, 7}
                                         << QStringList({"", "", "", "", "a", "b", "c", "d", "e"})
                                         << QStringList({"0", "0", "1", "2", "1", "2", "3", "4", "5"});
        QTest::newRow("left, same row") << Cell{1, 0, 5} << Cell{1, 0, 9} << Cell{1, 0, 3}
                                        << QStringList({"a", "b", "c", "d", "e", "", "", "", ""})
                                        << QStringList({"1", "2", "3", "4", "5", "4", "5", "0", "0"});
        QTest::newRow("two rows in place, through the other row") << Cell{1, 0, 5} << Cell{1, 1, 9} << Cell{1, 1, 5}
                                        << QStringList({"", "", "a", "b", "c", "d", "e", "", ""})
                                        << QStringList({"0", "0", "1", "2", "3", "4", "5", "0", "0"});
    }
    void overlappingMovesKeepTheRange()
    {
        QFETCH(Cell, anchor);
        QFETCH(Cell, end);
        QFETCH(Cell, target);
        QFETCH(QStringList, row0);
        QFETCH(QStringList, colours);
        for (int c = 0; c < 12; ++c) {
            setGrid(Attribute::Colour, 1, 0, c, "0");
            setGrid(Attribute::Colour, 1, 1, c, "0");
        }
        const QStringList texts = {"a", "b", "c", "d", "e"};
        for (int i = 0; i < 5; ++i) {
            putLabel({1, 0, 5 + i}, texts[i], QString(), QString::number(i + 1));
            setGrid(Attribute::Text, 1, 1, 5 + i, texts[i].toUpper());
        }
        recall();
        shiftDrop(anchor, end, target, 0);
        QStringList gotTexts, gotColours;
        for (int c = 3; c <= 11; ++c) {
            gotTexts << grid(Attribute::Text, 1, 0, c);
            gotColours << grid(Attribute::Colour, 1, 0, c);
        }
        QCOMPARE(gotTexts, row0);
        QCOMPARE(gotColours, colours);
    }

    // What would leave the label is refused, the grid put back as before.
    void dropsPastTheEndAreRefused_data()
    {
        QTest::addColumn<QString>("gaps");
        QTest::addColumn<QString>("points");
        QTest::addColumn<Cell>("anchor");
        QTest::addColumn<Cell>("end"); // column < 0: a single cell
        QTest::addColumn<QString>("span");
        QTest::addColumn<Cell>("target");
        QTest::newRow("merged cell on column N") << "8" << "48" << Cell{1, 0, 2} << Cell{1, 0, -1} << "2" << Cell{2, 0, 48};
        QTest::newRow("span of 3 near the end") << "8" << "48" << Cell{1, 0, 2} << Cell{1, 0, -1} << "3" << Cell{1, 1, 47};
        QTest::newRow("range that does not fit") << "8" << "48" << Cell{1, 0, 2} << Cell{1, 0, 6} << "" << Cell{1, 0, 45};
        QTest::newRow("24 points without group space")
            << "0" << "24" << Cell{1, 0, 2} << Cell{1, 1, 6} << "" << Cell{2, 0, 20};
        QTest::newRow("range ending in a span of 3") << "8" << "48" << Cell{1, 0, 0} << Cell{1, 0, 2} << "3" << Cell{1, 0, 45};
    }
    void dropsPastTheEndAreRefused()
    {
        QFETCH(QString, gaps);
        QFETCH(QString, points);
        QFETCH(Cell, anchor);
        QFETCH(Cell, end);
        QFETCH(QString, span);
        QFETCH(Cell, target);
        layout(gaps, points);
        recall();
        for (int c = 0; c < 8; ++c)
            putLabel({anchor.strip, anchor.row, c}, QStringLiteral("P%1").arg(c));
        setGrid(Attribute::Span, anchor.strip, anchor.row, end.column < 0 ? anchor.column : end.column, span);
        recall();
        expectRefused([&] {
            if (end.column < 0) {
                focus(anchor.strip, anchor.row, anchor.column);
                press(anchor.strip);
                QVERIFY(drop(target));
            } else {
                shiftDrop(anchor, end, target, 0);
            }
        });
        QCOMPARE(strip(anchor.strip).Cell(anchor.row, anchor.column), QStringLiteral("P%1").arg(anchor.column));
    }

    // Drags from other programs, or from another copy of this one, are not
    // taken, neither over the strip nor by a drop event made by hand.
    void foreignDragsAreRefused_data()
    {
        QTest::addColumn<bool>("plainText");
        QTest::newRow("plain text") << true;
        QTest::newRow("another copy of the program") << false;
    }
    void foreignDragsAreRefused()
    {
        QFETCH(bool, plainText);
        putLabel({1, 0, 3}, "Bass");
        recall();
        focus(1, 0, 3);
        press(1);
        std::unique_ptr<QMimeData> mime = plainText ? std::make_unique<QMimeData>() : labelDrag("1:2");
        mime->setText(QStringLiteral("Bass"));
        const ValueGrid before = e().valueGrid();
        const int level = undoLevel();
        QVERIFY(!dropOn({1, 0, 9}, *mime));
        releaseOn({1, 0, 9}, *mime);
        QVERIFY(e().valueGrid() == before);
        QCOMPARE(undoLevel(), level);
    }

    // The drag's picture: the strip's width and two rows high, with a bar
    // from the pressed column, as many columns wide as the drag carries, one
    // row or both high.
    void theDragPictureShowsTheDraggedColumns_data()
    {
        QTest::addColumn<int>("rowsSelectedDrag");
        QTest::addColumn<QString>("span");
        QTest::addColumn<int>("rangeEnd");
        QTest::addColumn<int>("columns");
        QTest::newRow("one cell") << 0 << "" << 6 << 1;
        QTest::newRow("merged cell") << 1 << "3" << 6 << 3;
        QTest::newRow("two rows") << 2 << "" << 9 << 4;
    }
    void theDragPictureShowsTheDraggedColumns()
    {
        QFETCH(int, rowsSelectedDrag);
        QFETCH(QString, span);
        QFETCH(int, rangeEnd);
        QFETCH(int, columns);
        putLabel({2, 1, 6}, "Keys", span);
        recall();
        focus(2, 1, 6);
        e().mCurrentColumn = 6;
        e().toColumnDragMultipleStart = 6;
        e().toColumnDragMultipleEnd = rangeEnd;
        e().RowsSelectedDrag = rowsSelectedDrag;
        ListDragItem item;
        QVERIFY(e().GridList2_DragRow(item, 1));

        ListboxModule::ListboxMergable &s = strip(2);
        const int width = s.Column(6).WidthActual();
        const int barHeight = rowsSelectedDrag == 2 ? 2 * s.RowHeight() : s.RowHeight();
        QCOMPARE(item.picture.size(), QSize(s.width(), 2 * s.RowHeight()));
        const QColor bar = LabelColours::selection();
        QCOMPARE(item.picture.pixelColor(6 * width, 0), bar);
        QCOMPARE(item.picture.pixelColor(6 * width + columns * width - 1, barHeight - 1), bar);
        QCOMPARE(item.picture.pixelColor(6 * width - 1, 0).alpha(), 0);
        QCOMPARE(item.picture.pixelColor(6 * width + columns * width, 0).alpha(), 0);
        if (barHeight < item.picture.height())
            QCOMPARE(item.picture.pixelColor(6 * width, barHeight).alpha(), 0);
        QCOMPARE(item.text, QStringLiteral("Keys"));
        std::unique_ptr<QMimeData> mime(s.dragMimeData(item));
        QVERIFY(DragDropCommands::isLabelDrag(mime.get()));
    }

    // A drop heard while the drag still runs waits for it to end, so that no
    // message box opens inside the drag; the key flags are those of the drop.
    void aDropInsideTheDragRunsWhenTheDragEnds()
    {
        putLabel({1, 0, 2}, "Lead", "2");
        recall();
        MessageBoxScript boxes;
        QStringList insideTheDrag;
        int drags = 0;
        strip(1).dragStarter = [&](const ListDragItem &item) {
            ++drags;
            std::unique_ptr<QMimeData> mime(strip(1).dragMimeData(item));
            e().Control = 1;
            QVERIFY(dropOn({1, 1, 48}, *mime));
            e().Control = 0;
            insideTheDrag = boxes.texts();
            QCOMPARE(grid(Attribute::Text, 1, 0, 2), QStringLiteral("Lead"));
        };
        // A merged label is dragged once selected.
        QTest::mouseClick(strip(1).viewport(), Qt::LeftButton, {}, pointOf({1, 0, 2}));
        mouseDrag({1, 0, 2});
        strip(1).dragStarter = nullptr;
        QCOMPARE(drags, 1);
        QCOMPARE(insideTheDrag, QStringList());
        QCOMPARE(boxes.texts(), QStringList{DropOutside}); // a merged label on column N

        // Dropped elsewhere, the copy made with the flags of the drop.
        putLabel({1, 0, 2}, "Lead");
        recall();
        strip(1).dragStarter = [&](const ListDragItem &item) {
            std::unique_ptr<QMimeData> mime(strip(1).dragMimeData(item));
            e().Control = 1;
            QVERIFY(dropOn({1, 1, 10}, *mime));
            e().Control = 0;
        };
        mouseDrag({1, 0, 2});
        strip(1).dragStarter = nullptr;
        QCOMPARE(grid(Attribute::Text, 1, 1, 10), QStringLiteral("Lead"));
        QCOMPARE(grid(Attribute::Text, 1, 0, 2), QStringLiteral("Lead"));
    }

    // A drag belongs to the project it started in. Replaced under the drag
    // (a file handed over, Open, New), the project takes no drop from it,
    // heard before or after: the new project's first label, the current cell
    // once it is open, stays where it is, and the project stays unchanged.
    // A drop lands once: a later drag that drops nothing leaves the labels
    // and the unsaved mark as that drop left them.
    void aReplacedProjectTakesNoDropOfTheLastOne_data()
    {
        QTest::addColumn<bool>("droppedFirst"); // the drop heard before the project is replaced
        QTest::addColumn<bool>("byNew");        // New replaces it, else an open of a saved file
        QTest::addColumn<bool>("laterDrag");    // nothing replaces it: the drop lands, then a drag drops nothing
        QTest::newRow("an open, then the drop") << false << false << false;
        QTest::newRow("the drop, then an open") << true << false << false;
        QTest::newRow("the drop, then New") << true << true << false;
        QTest::newRow("the drop, then a drag released off the strips") << true << false << true;
    }
    void aReplacedProjectTakesNoDropOfTheLastOne()
    {
        QFETCH(bool, droppedFirst);
        QFETCH(bool, byNew);
        QFETCH(bool, laterDrag);
        putLabel({1, 0, 0}, "First");
        recall();
        saveProjectAs(QStringLiteral("other.lbl"));
        putLabel({1, 0, 2}, "Lead");
        recall();

        MessageBoxScript boxes;
        clickOn({1, 1, 40});
        ValueGrid settled; // the project as it must stay
        int drags = 0;
        strip(1).dragStarter = [&](const ListDragItem &item) {
            ++drags;
            std::unique_ptr<QMimeData> mime(strip(1).dragMimeData(item));
            if (droppedFirst)
                QVERIFY(dropOn({1, 1, 10}, *mime));
            if (laterDrag)
                return;
            if (byNew)
                e().NewFile();
            else
                openProject(QStringLiteral("other.lbl"));
            settled = e().valueGrid();
            if (!droppedFirst)
                QVERIFY(dropOn({1, 1, 10}, *mime));
        };
        mouseDrag({1, 0, 2});
        strip(1).dragStarter = nullptr;
        if (laterDrag) {
            QCOMPARE(grid(Attribute::Text, 1, 1, 10), QStringLiteral("Lead"));
            settled = e().valueGrid();
            // The next label is dragged over the strip and let go off it.
            clickOn({1, 1, 40});
            strip(1).dragStarter = [&](const ListDragItem &item) {
                ++drags;
                std::unique_ptr<QMimeData> mime(strip(1).dragMimeData(item));
                QVERIFY(enterOn({1, 1, 20}, *mime));
            };
            mouseDrag({1, 0, 0});
            strip(1).dragStarter = nullptr;
        }

        QCOMPARE(drags, laterDrag ? 2 : 1);
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(grid(Attribute::Text, 1, 0, 0), byNew ? QString() : QStringLiteral("First"));
        QCOMPARE(strip(1).Cell(0, 0), byNew ? QString() : QStringLiteral("First"));
        QCOMPARE(strip(1).Cell(1, 10), laterDrag ? QStringLiteral("Lead") : QString());
        QVERIFY(e().valueGrid() == settled);
        QCOMPARE(e().FileIsDirty(), laterDrag);
    }

    // A merged label is dragged as a plain one is: a press on any of its
    // cells, held and moved, once the row worked in is the other one. The
    // jack pressed lands on the column dropped on, the label's first as many
    // jacks before it (the group space counts for none), in either strip.
    // It carries its text and covers as many jacks where it lands; the
    // label beside it stays.
    void aMergedLabelIsDraggedAndKeepsItsJacks_data()
    {
        QTest::addColumn<Cell>("source"); // the label's first cell
        QTest::addColumn<QString>("span");
        QTest::addColumn<int>("pressed");  // the column pressed
        QTest::addColumn<int>("dropped");  // the column dropped on, in the target's strip and row
        QTest::addColumn<Cell>("target");  // where its first cell lands
        QTest::addColumn<QString>("landed"); // its span where it lands
        QTest::newRow("lower pair on jack 10, first cell")
            << Cell{2, 0, 9} << "2" << 9 << 5 << Cell{2, 0, 5} << "2";
        QTest::newRow("upper pair, lower row, second jack")
            << Cell{1, 1, 9} << "2" << 10 << 6 << Cell{1, 1, 5} << "2";
        QTest::newRow("lower pair across the group space, second jack, to jack 7")
            << Cell{2, 0, 23} << "3" << 25 << 6 << Cell{2, 0, 5} << "2";
        QTest::newRow("upper pair across the group space, pressed on it, to the lower strip")
            << Cell{1, 1, 23} << "3" << 24 << 6 << Cell{2, 1, 5} << "2";
        QTest::newRow("second jack onto jack 25: first on jack 24")
            << Cell{2, 1, 9} << "2" << 10 << 25 << Cell{2, 1, 23} << "3";
        QTest::newRow("third jack of three onto jack 25 of the lower strip")
            << Cell{1, 0, 9} << "3" << 11 << 25 << Cell{2, 0, 22} << "4";
        QTest::newRow("second jack onto the label's first: one jack left")
            << Cell{1, 0, 9} << "2" << 10 << 9 << Cell{1, 0, 8} << "2";
        QTest::newRow("pair onto the group space") << Cell{1, 0, 9} << "2" << 9 << 24 << Cell{1, 0, 24} << "3";
        QTest::newRow("second jack onto jack 2: first on jack 1")
            << Cell{1, 0, 9} << "2" << 10 << 1 << Cell{1, 0, 0} << "2";
        QTest::newRow("third jack of three onto jack 3 of the lower strip: first on jack 1")
            << Cell{1, 1, 9} << "3" << 11 << 2 << Cell{2, 1, 0} << "3";
        QTest::newRow("pair across the group space, second jack onto jack 2: first on jack 1")
            << Cell{2, 0, 23} << "3" << 25 << 1 << Cell{2, 0, 0} << "2";
    }
    void aMergedLabelIsDraggedAndKeepsItsJacks()
    {
        QFETCH(Cell, source);
        QFETCH(QString, span);
        QFETCH(int, pressed);
        QFETCH(int, dropped);
        QFETCH(Cell, target);
        QFETCH(QString, landed);
        putLabel(source, "AB", span);
        putLabel({target.strip, target.row, 7}, "Eight");
        recall();
        // As typing leaves it.
        strip(source.strip).setCellType(source.row, source.column, CellTypeCode::Editable);
        const JackColumns jacks = e().side(source.strip).jackColumns();
        const qsizetype covered = jacks.within(source.column, source.column + span.toInt() - 1).size();

        MessageBoxScript boxes;
        const Cell otherRow{source.strip, 1 - source.row, 40};
        QTest::mouseClick(strip(source.strip).viewport(), Qt::LeftButton, {}, pointOf(otherRow));
        QStringList carried;
        strip(source.strip).dragStarter = [&](const ListDragItem &item) {
            carried << item.text;
            std::unique_ptr<QMimeData> mime(strip(source.strip).dragMimeData(item));
            QVERIFY(dropOn({target.strip, target.row, dropped}, *mime));
        };
        mouseDrag({source.strip, source.row, pressed});
        strip(source.strip).dragStarter = nullptr;

        QCOMPARE(carried, QStringList{"AB"});
        QCOMPARE(boxes.texts(), QStringList());
        QVERIFY(!editOpen(source.strip));
        QCOMPARE(labelAt(target), label("AB", landed));
        QCOMPARE(labelAt(source), QStringList({"", "", "", ""}));
        QCOMPARE(jacks.within(target.column, target.column + landed.toInt() - 1).size(), covered);
        QCOMPARE(strip(target.strip).CellLeft(target.row, target.column + landed.toInt() - 1), target.column);
        QCOMPARE(grid(Attribute::Text, target.strip, target.row, 7), QStringLiteral("Eight"));
    }

    // A press on a merged label that slips a little, still on the jack
    // pressed, before it is released: the drag starts, and its drop there
    // changes nothing, moved or copied, as a cell dropped on itself.
    void aSlipOnThePressedJackChangesNothing_data()
    {
        QTest::addColumn<Cell>("source"); // the label's first cell
        QTest::addColumn<QString>("span");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<int>("control");
        QTest::newRow("upper strip, top row, jack 11") << Cell{1, 0, 9} << "2" << 10 << 0;
        QTest::newRow("upper strip, bottom row, jack 11") << Cell{1, 1, 9} << "2" << 10 << 0;
        QTest::newRow("lower strip, top row, jack 11, a copy") << Cell{2, 0, 9} << "2" << 10 << 1;
        QTest::newRow("lower strip, bottom row, third jack of three") << Cell{2, 1, 9} << "3" << 11 << 0;
        QTest::newRow("across the group space, jack 25") << Cell{1, 0, 23} << "3" << 25 << 0;
        QTest::newRow("first jack") << Cell{2, 0, 9} << "2" << 9 << 0;
    }
    void aSlipOnThePressedJackChangesNothing()
    {
        QFETCH(Cell, source);
        QFETCH(QString, span);
        QFETCH(int, pressed);
        QFETCH(int, control);
        putLabel(source, "WIDE", span);
        recall();
        const Cell at{source.strip, source.row, pressed};
        const QPoint slip(11, 0);
        ListboxModule::ListboxMergable &s = strip(source.strip);
        const QRect cell = s.cellRect(at.row, at.column);
        QVERIFY(cell.contains(cell.center() + slip));
        QVERIFY(slip.manhattanLength() >= QApplication::startDragDistance());

        MessageBoxScript boxes;
        QTest::mouseClick(s.viewport(), Qt::LeftButton, {}, pointOf({source.strip, 1 - source.row, 40}));
        const ValueGrid before = e().valueGrid();
        const int level = undoLevel();
        int drags = 0;
        s.dragStarter = [&](const ListDragItem &item) {
            ++drags;
            std::unique_ptr<QMimeData> mime(s.dragMimeData(item));
            e().Control = control;
            QVERIFY(dropOn(at, *mime, slip));
        };
        mouseDrag(at, slip);
        s.dragStarter = nullptr;

        QCOMPARE(drags, 1);
        QCOMPARE(boxes.texts(), QStringList());
        QVERIFY(e().valueGrid() == before);
        QCOMPARE(undoLevel(), level);
        QVERIFY(!e().FileIsDirty());
        QCOMPARE(s.CellLeft(source.row, source.column + span.toInt() - 1), source.column);
    }

    // A label whose first jack would land before jack 1, since a later jack
    // of it was pressed, is refused as a drop past the strip's end is.
    void aFirstJackBeforeJackOneIsRefused_data()
    {
        QTest::addColumn<Cell>("source"); // the label's first cell
        QTest::addColumn<QString>("span");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<Cell>("dropped");
        QTest::addColumn<int>("control");
        QTest::newRow("pair on jacks 1-2, second jack onto jack 1")
            << Cell{1, 0, 0} << "2" << 1 << Cell{1, 0, 0} << 0;
        QTest::newRow("third jack of three onto jack 2 of the lower strip")
            << Cell{1, 1, 9} << "3" << 11 << Cell{2, 1, 1} << 0;
        QTest::newRow("second jack onto jack 1, a copy") << Cell{2, 0, 30} << "2" << 31 << Cell{2, 1, 0} << 1;
    }
    void aFirstJackBeforeJackOneIsRefused()
    {
        QFETCH(Cell, source);
        QFETCH(QString, span);
        QFETCH(int, pressed);
        QFETCH(Cell, dropped);
        QFETCH(int, control);
        putLabel(source, "WIDE", span);
        recall();
        ListboxModule::ListboxMergable &s = strip(source.strip);
        QTest::mouseClick(s.viewport(), Qt::LeftButton, {}, pointOf({source.strip, 1 - source.row, 40}));
        s.dragStarter = [&](const ListDragItem &item) {
            std::unique_ptr<QMimeData> mime(s.dragMimeData(item));
            e().Control = control;
            QVERIFY(dropOn(dropped, *mime));
        };
        expectRefused([&] { mouseDrag({source.strip, source.row, pressed}); });
        s.dragStarter = nullptr;
        QCOMPARE(labelAt(source), label("WIDE", span));
    }

    // Real presses: the range is recorded from the selection before the
    // press. A Shift-press on the top row of a two-row selection carries both
    // rows; a plain press on a selection carries it when Shift is held at
    // the drop, else only the pressed cell.
    void thePressRecordsTheSelectionBeforeItsClick_data()
    {
        QTest::addColumn<bool>("shiftPress");
        QTest::addColumn<int>("dragging");
        QTest::addColumn<QStringList>("upper");  // row 0 and row 1 texts at columns 20 to 22
        QTest::addColumn<QStringList>("source"); // row 0 and row 1 texts at columns 5 to 7 after
        QTest::newRow("Shift-press on the top row, Shift at the drop")
            << true << 1 << QStringList({"a", "b", "c", "A", "B", "C"}) << QStringList({"", "", "", "", "", ""});
        QTest::newRow("plain press, Shift at the drop")
            << false << 1 << QStringList({"a", "b", "c", "A", "B", "C"}) << QStringList({"", "", "", "", "", ""});
        QTest::newRow("plain press, no Shift at the drop")
            << false << 0 << QStringList({"b", "", "", "", "", ""}) << QStringList({"a", "", "c", "A", "B", "C"});
    }
    void thePressRecordsTheSelectionBeforeItsClick()
    {
        QFETCH(bool, shiftPress);
        QFETCH(int, dragging);
        QFETCH(QStringList, upper);
        QFETCH(QStringList, source);
        const QStringList texts = {"a", "b", "c"};
        for (int i = 0; i < 3; ++i) {
            putLabel({1, 0, 5 + i}, texts[i]);
            putLabel({1, 1, 5 + i}, texts[i].toUpper());
        }
        recall();
        QTest::mouseClick(strip(1).viewport(), Qt::LeftButton, {}, pointOf({1, 0, 5}));
        {
            const ScopedKeyboardSource shift(Qt::ShiftModifier);
            QTest::mouseClick(strip(1).viewport(), Qt::LeftButton, {}, pointOf({1, 1, 7}));
        }
        QCOMPARE(e().RowsSelected, 2);

        std::unique_ptr<QMimeData> mime;
        strip(1).dragStarter = [&](const ListDragItem &item) { mime.reset(strip(1).dragMimeData(item)); };
        {
            const ScopedKeyboardSource keys(shiftPress ? Qt::ShiftModifier : Qt::NoModifier);
            mouseDrag({1, 0, 6});
        }
        strip(1).dragStarter = nullptr;
        QVERIFY(mime);
        QCOMPARE(e().RowsSelectedDrag, 2);
        e().Dragging = dragging;
        QVERIFY(dropOn({1, 0, 20}, *mime));

        QStringList gotUpper, gotSource;
        for (int row = 0; row < 2; ++row)
            for (int c = 0; c < 3; ++c) {
                gotUpper << grid(Attribute::Text, 1, row, 20 + c);
                gotSource << grid(Attribute::Text, 1, row, 5 + c);
            }
        QCOMPARE(gotUpper, upper);
        QCOMPARE(gotSource, source);
    }
};

QTEST_MAIN(TestDragDropCommands)
#include "tst_DragDropCommands.moc"
