/*
 * Checks how a patchbay's block of document rows reaches the editor and comes back.
 * RecallPatchbay, run by switchTo, fills the two strip grids, the notes and client fields and the
 * font controls, and CommitPatchbay writes the strips and notes back into the document. Each test
 * sets cells through LabelDocument directly, recalls, then reads the widgets, the value grid or
 * the document. Rows inside a patchbay are addressed as offsets from block(n).
 */
#include "OpenedEditorTest.h"
#include "editor/form/ContainerControl1.h"
#include "listcontrol/ListboxMergable.h"
#include "platform/CellCodes.h"
#include "platform/PopupMenu.h"
#include "project/PatchbayBlock.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using ListboxModule::ListboxMergable;

namespace {

// Line breaks in a notes cell are this separator: recall shows each as a line end in the field,
// and commit turns both \n and \r\n back into one.
const QChar LineSeparator(u'\u2028');

} // namespace

// Each test gets a freshly opened editor over its own data folder.
class TestRecallCommands : public OpenedEditorTest {
    Q_OBJECT
private slots:
    void init() { openEditor(); }
    void cleanup() { closeEditor(); }

    void recallAndCommitRoundTrip()
    {
        ContainerControl1 &e = *m_editor;
        LabelDocument &d = e.document();
        // From b, rows b + 0 to b + 3 are the upper and lower strips' top and bottom text rows, b
        // + 4 to b + 7 their spans, and b + 9 the settings.
        const int b = block(4);
        d.setCell(b + 0, 0, QStringLiteral("Kick"));
        // Covered by the 2-wide merge at column 0, so recall never shows it and commit empties it.
        d.setCell(b + 0, 1, QStringLiteral("hidden by the merge"));
        d.setCell(b + 4, 0, QStringLiteral("2"));  // upper strip, top row: columns 0-1
        d.setCell(b + 1, 5, QStringLiteral("Snare"));
        d.setCell(b + 3, 47, QStringLiteral("Last"));
        d.setCell(b + 7, 10, QStringLiteral("3"));
        d.setCell(b + 3, 10, QStringLiteral("Toms"));
        d.setCell(b + 6, 2, QStringLiteral("0"));  // no merge: emptied
        d.setCell(b + 11, 5, QStringLiteral("1")); // divider, upper strip bottom row
        d.setCell(b + 16, 3, QStringLiteral("1")); // bold, lower strip top row
        d.setCell(b + 22, 4, QStringLiteral("5"));
        d.setCell(b + 23, 4, QStringLiteral("5"));
        d.setCell(b + 9, PatchbayBlock::Notes, QStringLiteral("line one") + LineSeparator + QStringLiteral("line two"));
        switchTo(4);

        QCOMPARE(e.LabelCurrentBay->text(), QStringLiteral("Patchbay 4"));
        // For patchbay 4 this is 150 and for patchbay 12 it is 550: 50 rows for each patchbay, the
        // length of the block the loop below walks.
        QCOMPARE(e.CurrentValueRows, 150);
        QCOMPARE(e.GridList->Cell(0, 0), QStringLiteral("Kick"));
        QCOMPARE(e.GridList->CellWidth(0, 0), 2);
        QCOMPARE(e.GridList->Cell(1, 5), QStringLiteral("Snare"));
        QCOMPARE(e.GridList2->CellWidth(1, 10), 3);
        QCOMPARE(e.GridList2->Cell(1, 10), QStringLiteral("Toms"));
        QCOMPARE(e.GridList2->Cell(1, 47), QStringLiteral("Last"));
        QCOMPARE(e.GridList->CellBorderLeft(1, 5), int(BorderCode::Thick));
        QVERIFY(e.GridList2->CellBold(0, 3));
        QVERIFY(!e.GridList2->CellBold(0, 4));
        QCOMPARE(e.GridList->CellAlignment(1, 30), int(Align::Centre));
        // A span of 0 is dropped from the document by the recall itself, before any commit.
        QCOMPARE(d.Cell(b + 6, 2), QString());
        QCOMPARE(e.TextPatchbayNotes->toPlainText(), QStringLiteral("line one\nline two"));

        // Commit gives the same block back; the covered text goes.
        const ValueGrid before = e.valueGrid();
        e.TextPatchbayNotes->setPlainText(QStringLiteral("first\nsecond\r\nthird"));
        e.CommitPatchbay();
        QCOMPARE(d.Cell(b + 0, 1), QString());
        QCOMPARE(d.Cell(b + 0, 0), QStringLiteral("Kick"));
        QCOMPARE(d.Cell(b + 3, 47), QStringLiteral("Last"));
        QCOMPARE(d.Cell(b + 4, 0), QStringLiteral("2"));
        QCOMPARE(d.Cell(b + 22, 4), QStringLiteral("5"));
        QCOMPARE(d.Cell(b + 9, PatchbayBlock::Notes),
                 QStringLiteral("first") + LineSeparator + QStringLiteral("second") + LineSeparator +
                     QStringLiteral("third"));
        // Apart from the row losing its covered text and the settings row taking the new notes,
        // commit writes back exactly what recall read.
        for (int row = b; row < b + 50; ++row)
            if (row != b + 0 && row != b + 9)
                QCOMPARE(e.valueGrid().row(row), before.row(row));
        QCOMPARE(e.GridList->CellWidth(0, 0), 2);
        // The field is shown again with the separators as line ends, the \r gone.
        QCOMPARE(e.TextPatchbayNotes->toPlainText(), QStringLiteral("first\nsecond\nthird"));
    }

    // A note with a word far wider than the field (a file's pasted key or
    // junk) is laid out broken anywhere: broken between words, Qt would
    // spend minutes on it. The note itself is kept whole, and other notes,
    // a long line of words included, still break between words.
    void notesWithAHugeWordBreakAnywhere_data()
    {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<int>("wrapMode");
        QTest::newRow("huge word") << QStringLiteral("see ") + QString(300000, QLatin1Char('k'))
                                   << int(QTextOption::WrapAnywhere);
        // No blank at the end, which no cell keeps.
        QTest::newRow("many words") << QStringLiteral("word ").repeated(60000).chopped(1)
                                    << int(QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    void notesWithAHugeWordBreakAnywhere()
    {
        QFETCH(QString, notes);
        QFETCH(int, wrapMode);
        ContainerControl1 &e = *m_editor;
        e.document().setCell(block(2) + 9, PatchbayBlock::Notes, notes);
        switchTo(2);
        // The wrap mode is chosen at each recall from the note being shown.
        QCOMPARE(int(e.TextPatchbayNotes->wordWrapMode()), wrapMode);
        QCOMPARE(e.TextPatchbayNotes->toPlainText(), notes);

        // Back on a patchbay with short notes, the field breaks between
        // words again.
        switchTo(1);
        QCOMPARE(e.TextPatchbayNotes->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        // Leaving patchbay 2 commits its note, and the huge word is stored unbroken.
        QCOMPARE(e.document().Cell(block(2) + 9, PatchbayBlock::Notes), notes);
    }

    void commitLeavesColumnsTheStripDoesNotHave()
    {
        // Patchbay 2 stored with 24 points: its strips have 25 columns.
        ContainerControl1 &e = *m_editor;
        const int b = block(2);
        e.document().setCell(b + 9, PatchbayBlock::Points, QStringLiteral("24"));
        e.document().setCell(b + 9, PatchbayBlock::Height, QStringLiteral("7"));
        e.document().setCell(b + 9, PatchbayBlock::Width, QStringLiteral("7"));
        e.document().setCell(b + 9, PatchbayBlock::GroupSpacing, QStringLiteral("10"));
        e.document().setCell(b + 2, 10, QStringLiteral("shown"));
        e.document().setCell(b + 2, 30, QStringLiteral("kept"));
        switchTo(2);
        QCOMPARE(e.GridList2->ColumnCount(), 25);
        // Column 30 lies past the strip's 25 columns, so this text never reaches the document:
        // commit writes only the columns the strip has, and "kept" stays in the cell.
        e.GridList2->setCell(0, 30, QStringLiteral("not shown"));
        e.GridList2->setCell(0, 10, QStringLiteral("typed"));
        e.CommitPatchbay();
        QCOMPARE(e.valueGrid().Cell(b + 2, 30), QStringLiteral("kept"));
        QCOMPARE(e.valueGrid().Cell(b + 2, 10), QStringLiteral("typed"));
    }

    void recallOfDamagedSpansMergesNothing_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("span");
        QTest::newRow("not a number") << 3 << "abc";
        QTest::newRow("negative") << 3 << "-2";
        QTest::newRow("past the last column") << 45 << "9";
        QTest::newRow("huge") << 3 << "1e300";
    }

    void recallOfDamagedSpansMergesNothing()
    {
        QFETCH(int, column);
        QFETCH(QString, span);
        ContainerControl1 &e = *m_editor;
        // Row 4 holds the spans of the upper strip's top row, as GridList row 0 shows below.
        e.document().setCell(4, column, span);
        e.document().setCell(4, 0, QStringLiteral("3"));
        e.document().setCell(4, 1, QStringLiteral("2")); // starts inside the block before it
        const ValueGrid before = e.valueGrid();
        e.RecallPatchbay();
        // A damaged span leaves its cell one wide, whether it is no number, negative, past column
        // 47 (45 + 9) or too large, and the span starting inside column 0's 3-wide merge is
        // ignored.
        QCOMPARE(e.GridList->CellWidth(0, column), 1);
        QCOMPARE(e.GridList->CellWidth(0, 0), 3);
        // Unlike a span of 0, damaged spans are left in the document as stored.
        QCOMPARE(e.valueGrid().row(4), before.row(4));
    }

    // A size the pop-up lists is selected there; any other shows no
    // selection, so the pop-up never names a size the label is not drawn at.
    void fontSizePopUpFollowsTheStoredSize_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("row");
        QTest::addColumn<double>("drawn");
        // In each row the grids draw at the stored size plus 3: 12 draws at 15, 2 at 5.
        QTest::newRow("12") << "12" << 6 << 15.0;
        QTest::newRow("10, the selection already") << "10" << 4 << 13.0;
        QTest::newRow("30") << "30" << -1 << 33.0;
        QTest::newRow("2") << "2" << -1 << 5.0;
        QTest::newRow("20, the last row") << "20" << 14 << 23.0;
    }

    void fontSizePopUpFollowsTheStoredSize()
    {
        QFETCH(QString, stored);
        QFETCH(int, row);
        QFETCH(double, drawn);
        ContainerControl1 &e = *m_editor;
        e.document().setCell(9, PatchbayBlock::FontSize, stored);
        e.RecallPatchbay();
        QCOMPARE(e.ComboFontSize->ListIndex(), row);
        // The stored text stays, even for a size the pop-up lacks.
        QCOMPARE(e.valueGrid().Cell(9, PatchbayBlock::FontSize), stored);
        QCOMPARE(e.GridList->TextSize(), drawn);
        QCOMPARE(e.GridList2->TextSize(), drawn);
        QCOMPARE(e.shownFont().size, stored);
    }

    // The font pop-up shows the recalled patchbay's font, so choosing Arial
    // switches a project in another font back.
    void choosingArialSwitchesAProjectBack()
    {
        ContainerControl1 &e = *m_editor;
        e.document().setCell(9, PatchbayBlock::Font, QStringLiteral("DejaVu Sans"));
        e.RecallPatchbay();
        int arial = -1;
        // Finds Arial's row by name, so the test holds whatever order the list has.
        for (int row = 0; row < e.FontMenu->ListCount(); ++row)
            if (e.FontMenu->List(row) == QLatin1String("Arial"))
                arial = row;
        QVERIFY(arial >= 0);
        // Choosing the row writes the font into the settings row and into the upper grid at once.
        e.FontMenu->setListIndex(arial);
        QCOMPARE(e.valueGrid().Cell(9, PatchbayBlock::Font), QStringLiteral("Arial"));
        QCOMPARE(e.GridList->TextFont(), QStringLiteral("Arial"));
    }

    void clientNameTypedOnAnotherPatchbaySurvivesTheSwitch()
    {
        ContainerControl1 &e = *m_editor;
        switchTo(3);
        typeClientName(QStringLiteral("Big Room")); // still focused: no LostFocus yet
        e.TextPatchbayNotes->setPlainText(QStringLiteral("bay three\nnotes"));
        // Leaving patchbay 3 with the name field still focused keeps the name: it lands in
        // document row 9, not in patchbay 3's block, while the notes stay with patchbay 3.
        switchTo(1);
        QCOMPARE(e.TextClientName->text(), QStringLiteral("Big Room"));
        QCOMPARE(e.TextPatchbayNotes->toPlainText(), QString());
        switchTo(3);
        QCOMPARE(e.TextPatchbayNotes->toPlainText(), QStringLiteral("bay three\nnotes"));
        QCOMPARE(e.valueGrid().Cell(9, PatchbayBlock::ClientName), QStringLiteral("Big Room"));
    }

    void switchKeepsThePatchbayWithinTheNineteen()
    {
        ContainerControl1 &e = *m_editor;
        switchTo(12);
        QCOMPARE(e.CurrentBay, 12);
        QCOMPARE(e.CurrentValueRows, 550);
        QCOMPARE(e.LabelCurrentBay->text(), QStringLiteral("Patchbay 12"));
        // With no selection in the inventory pop-up, RecallButton recalls patchbay 1.
        e.PatchbayInventoryCombo->setListIndex(-1);
        e.RecallButton();
        QCOMPARE(e.CurrentBay, 1);
        QCOMPARE(e.LabelCurrentBay->text(), QStringLiteral("Patchbay 1"));
    }
};

QTEST_MAIN(TestRecallCommands)
#include "tst_RecallCommands.moc"
