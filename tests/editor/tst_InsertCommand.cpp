#include "CurrentCellProbe.h"
#include "OpenedEditorTest.h"
#include "editor/form/ContainerControl1.h"
#include "listcontrol/ListboxMergable.h"
#include "platform/MessageBoxService.h"
#include "platform/PopupMenu.h"
#include "project/PatchbayBlock.h"
#include "support/MessageBoxScript.h"

#include <QLineEdit>
#include <QTest>

using ListboxModule::ListboxMergable;

namespace {

constexpr int Columns = 49; // the label columns a commit stores, 0..48
const QString Old = QStringLiteral("x");

QStringList numbers(int first, int last)
{
    QStringList texts;
    for (int k = first; k <= last; ++k)
        texts << QString::number(k);
    return texts;
}

// A text row of the shown block, columns 0..48.
QStringList gridRow(const ContainerControl1 &e, int strip, int line)
{
    const int row = PatchbayBlock::row(e.CurrentValueRows, PatchbayBlock::LabelText, strip, line);
    QStringList texts;
    for (int c = 0; c < Columns; ++c)
        texts << e.valueGrid().Cell(row, c);
    return texts;
}

// A row of old texts with the given texts written over it from a column on,
// one a column but for the group space, which keeps its text.
QStringList oldRowWith(int from, const QStringList &texts, int groupSpace = -1)
{
    QStringList row(Columns, Old);
    int column = from;
    for (const QString &text : texts) {
        if (column == groupSpace)
            ++column;
        row[column++] = text;
    }
    return row;
}

} // namespace

class TestInsertCommand : public OpenedEditorTest {
    Q_OBJECT
private:
    // Every text cell of both strips holds the old text, in the grid and on
    // the screen.
    void fillWithOldTexts()
    {
        ContainerControl1 &e = *m_editor;
        for (int strip = 1; strip <= 2; ++strip)
            for (int line = 0; line < 2; ++line)
                for (int c = 0; c < Columns; ++c)
                    e.document().setCell(PatchbayBlock::row(e.CurrentValueRows, PatchbayBlock::LabelText, strip, line),
                                         c, Old);
        e.RecallPatchbay();
    }

    void focus(int strip, int line, int column)
    {
        m_editor->GridSelected = strip;
        m_editor->chooseCurrentCell(line, column);
    }

private slots:
    void init() { openEditor(); }
    void cleanup() { closeEditor(); }

    void insertWritesThePresetFromTheFocusedCell_data()
    {
        QTest::addColumn<QString>("gaps");   // group spacing applied to the strips
        QTest::addColumn<QString>("points"); // the Points field as typed afterwards; "" leaves it
        QTest::addColumn<int>("strip");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("preset");
        QTest::addColumn<QStringList>("written"); // from start on
        QTest::addColumn<int>("endColumn");
        QTest::addColumn<int>("groupSpace"); // the column skipped, -1 none

        QTest::newRow("L-R, upper strip, top line")
            << "10" << "" << 1 << 0 << 10 << 0 << QStringList{"L", "R"} << 12 << -1;
        QTest::newRow("L-R, lower strip, bottom line")
            << "10" << "" << 2 << 1 << 10 << 0 << QStringList{"L", "R"} << 12 << -1;
        QTest::newRow("cut at column Points, which still gets its text")
            << "10" << "" << 1 << 1 << 40 << 6 << numbers(1, 9) << 48 << -1;
        // The texts go to jacks: the group space has none.
        QTest::newRow("1-48 from the first jack: jack n reads n")
            << "10" << "" << 2 << 0 << 0 << 9 << numbers(1, 48) << 48 << 24;
        QTest::newRow("1-8 from three jacks before the group space")
            << "10" << "" << 1 << 0 << 21 << 5 << numbers(1, 8) << 30 << 24;
        QTest::newRow("from the group space: the next jack on")
            << "10" << "" << 1 << 1 << 24 << 0 << QStringList{"L", "R"} << 27 << 24;
        // A run that ends past the strip leaves the current column at 0.
        QTest::newRow("no group space: 1-48 from the first jack: jack n reads n")
            << "0" << "" << 1 << 0 << 0 << 9 << numbers(1, 48) << 0 << -1;
        QTest::newRow("no group space: the text aimed past the strip is dropped")
            << "0" << "" << 2 << 0 << 40 << 6 << numbers(1, 8) << 0 << -1;
        QTest::newRow("Points typed below the column: the run goes on to its end")
            << "10" << "30" << 1 << 0 << 40 << 6 << numbers(1, 9) << 0 << -1;
        QTest::newRow("Points with a fraction never stops the run")
            << "10" << "47.5" << 2 << 1 << 44 << 5 << numbers(1, 5) << 0 << -1;
    }
    void insertWritesThePresetFromTheFocusedCell()
    {
        QFETCH(QString, gaps);
        QFETCH(QString, points);
        QFETCH(int, strip);
        QFETCH(int, line);
        QFETCH(int, start);
        QFETCH(int, preset);
        QFETCH(QStringList, written);
        QFETCH(int, endColumn);
        QFETCH(int, groupSpace);

        ContainerControl1 &e = *m_editor;
        e.TextFieldGaps->setText(gaps);
        e.LabelLayoutTOValueWindow();
        QCOMPARE(e.GridList->ColumnCount(), gaps == QLatin1String("0") ? 48 : 49);
        fillWithOldTexts();
        if (!points.isEmpty())
            e.TextFieldPoints->setText(points);
        const int levels = e.document().history().UndoCurrentLevel();

        e.SystemPresetCombo->setListIndex(preset);
        focus(strip, line, start);
        {
            MessageBoxScript boxes;
            e.Insert();
            QVERIFY(boxes.shown().isEmpty());
        }

        for (int s = 1; s <= 2; ++s)
            for (int l = 0; l < 2; ++l)
                QCOMPARE(gridRow(e, s, l),
                         s == strip && l == line ? oldRowWith(start, written, groupSpace) : QStringList(Columns, Old));
        ListboxMergable *shown = strip == 1 ? e.GridList : e.GridList2;
        const QStringList expected = oldRowWith(start, written, groupSpace);
        for (int c = 0; c < shown->ColumnCount(); ++c)
            QCOMPARE(shown->Cell(line, c), expected[c]);
        QCOMPARE(currentColumn(e), endColumn);
        QCOMPARE(currentRow(e), line);
        QCOMPARE(e.GridSelected, strip);
        QCOMPARE(e.document().history().UndoCurrentLevel(), levels + 1);
        QCOMPARE(e.FileIsDirty(), 1);
    }

    // Nothing chosen: the message, and nothing else.
    void withoutAPresetOnlyTheMessageShows()
    {
        ContainerControl1 &e = *m_editor;
        QCOMPARE(e.SystemPresetCombo->ListIndex(), -1);
        focus(1, 0, 5);
        const ValueGrid before = e.valueGrid();

        MessageBoxScript boxes;
        e.Insert();
        QCOMPARE(boxes.shown().size(), 1);
        const MessageBoxService::Message &box = boxes.shown().constFirst();
        QCOMPARE(box.text, QStringLiteral("Please select an option from the System Preset Labels dropdown menu."));
        QCOMPARE(box.icon, MessageBoxService::Icon::Caution);
        QCOMPARE(box.buttons, MessageBoxService::Buttons::Ok);
        QVERIFY(!box.plain); // its answer goes to MessageBoxHandler
        QVERIFY(e.valueGrid() == before);
        QCOMPARE(e.document().history().UndoCurrentLevel(), 0);
        QCOMPARE(currentColumn(e), 5);
        QCOMPARE(e.FileIsDirty(), 0);
    }

    // No strip touched yet: still one undoable, dirty commit, and no text.
    void withNoStripTouchedNothingIsWritten()
    {
        ContainerControl1 &e = *m_editor;
        fillWithOldTexts();
        e.SystemPresetCombo->setListIndex(9);
        focus(0, 0, 3);
        e.Insert();
        for (int s = 1; s <= 2; ++s)
            for (int l = 0; l < 2; ++l)
                QCOMPARE(gridRow(e, s, l), QStringList(Columns, Old));
        QCOMPARE(currentColumn(e), 3);
        QCOMPARE(e.document().history().UndoCurrentLevel(), 1);
        QCOMPARE(e.FileIsDirty(), 1);
    }

    // A merged pair takes each text aimed at it and keeps the last; its
    // covered cell gets none, and the pair stays merged.
    void aMergedLabelKeepsTheLastTextAimedAtIt()
    {
        ContainerControl1 &e = *m_editor;
        fillWithOldTexts();
        e.document().setCell(PatchbayBlock::row(e.CurrentValueRows, PatchbayBlock::MergeSpan, 1, 0), 2,
                             QStringLiteral("2"));
        e.document().setCell(PatchbayBlock::row(e.CurrentValueRows, PatchbayBlock::LabelText, 1, 0), 3, QString());
        e.RecallPatchbay();
        QCOMPARE(e.GridList->CellWidth(0, 2), 2);

        e.SystemPresetCombo->setListIndex(5); // "1-8"
        focus(1, 0, 0);
        e.Insert();
        const QStringList expected = oldRowWith(0, {"1", "2", "4", "", "5", "6", "7", "8"});
        QCOMPARE(gridRow(e, 1, 0), expected);
        QCOMPARE(e.GridList->Cell(0, 2), QStringLiteral("4"));
        QCOMPARE(e.GridList->CellWidth(0, 2), 2);
        QCOMPARE(currentColumn(e), 8);
    }

    // A second Insert goes on where the first ended; each is one undo level,
    // and undo brings back the strips with the grid.
    void eachInsertIsOneUndoLevel()
    {
        ContainerControl1 &e = *m_editor;
        fillWithOldTexts();
        const QStringList original = gridRow(e, 2, 0);
        focus(2, 0, 20);
        e.SystemPresetCombo->setListIndex(0);
        e.Insert();
        const QStringList afterFirst = gridRow(e, 2, 0);
        e.SystemPresetCombo->setListIndex(1);
        e.Insert();
        QCOMPARE(gridRow(e, 2, 0), oldRowWith(20, {"L", "R", "in"}));
        QCOMPARE(currentColumn(e), 23);

        e.UndoRecallFromTempfile();
        QCOMPARE(gridRow(e, 2, 0), afterFirst);
        QCOMPARE(e.GridList2->Cell(0, 22), Old);
        e.UndoRecallFromTempfile();
        QCOMPARE(gridRow(e, 2, 0), original);
        QCOMPARE(e.GridList2->Cell(0, 20), Old);
        QCOMPARE(e.document().history().UndoCurrentLevel(), 0);
    }
};

QTEST_MAIN(TestInsertCommand)

#include "tst_InsertCommand.moc"
