#include "StripCommandTest.h"

#include "core/TextNumber.h"
#include "editor/commands/DragDropCommands.h"
#include "listcontrol/BlockInvariants.h"
#include "project/PatchbayBlock.h"
#include "support/MessageBoxScript.h"

#include <QMimeData>
#include <QRandomGenerator>
#include <QTest>

#include <array>

// No command leaves a text, a span, a line or bold under a column that a
// merged label covers, in the strips or in the value grid: random sequences
// of the label commands over a small project, checked after every step. A
// failure names the seed, the step and the command, so the sequence can be
// replayed.
namespace {

enum class Command {
    Type, Merge, MergeRange, UnmergeRange, Erase, Delete, Draw, Bold, CopyAndPaste, Drop, RangeDrop, Insert, Undo,
    Redo, CopyLabel
};

constexpr std::array Commands{Command::Type,     Command::Type,       Command::Merge,       Command::Merge,
                              Command::MergeRange, Command::MergeRange, Command::UnmergeRange, Command::Erase,
                              Command::Delete,   Command::Draw,       Command::Bold,        Command::CopyAndPaste,
                              Command::CopyAndPaste, Command::Drop,   Command::Drop,        Command::RangeDrop,
                              Command::RangeDrop, Command::Insert,    Command::Undo,        Command::Redo,
                              Command::CopyLabel};

constexpr int Steps = 300;
// Patchbays 1 and 2 hold the project.
constexpr int Bays = 2;

} // namespace

class TestCoveredColumns : public StripCommandTest {
    Q_OBJECT
private:
    QRandomGenerator m_random;

    int pick(int count) { return int(m_random.bounded(quint32(count))); }
    // Most commands land around the group space (column 24) or at the
    // strip's end, where labels meet it.
    int column() { return pick(3) == 0 ? 40 + pick(9) : 18 + pick(13); }

    // A click: a covered column selects its label's first column.
    void clickAt(int number, int row, int at)
    {
        focus(number, row, e().side(number).labelStart(row, at));
    }
    void clickSomewhere() { clickAt(1 + pick(2), pick(2), column()); }
    void selectSomewhere()
    {
        clickSomewhere();
        const int row = pick(4) == 0 ? 1 - e().mRow : e().mRow;
        extendTo(row, std::min(48, e().mColumn + pick(5)));
    }

    void drop(int number, int row, int at)
    {
        e().mNewRow = row;
        e().labelDrag.pointedColumn = at;
        e().mNewColumn = e().side(number).labelStart(row, at);
        QMimeData mime;
        mime.setData(DragDropCommands::labelDragFormat(), DragDropCommands::labelDragIdentity());
        DragDropCommands(e()).DropObject(e().side(number), &mime, 0, 0, 0);
    }

    QString run(Command command)
    {
        ContainerControl1 &ed = e();
        switch (command) {
        case Command::Type: {
            clickSomewhere();
            ed.EditCurrentCell(ed.mRow, ed.mColumn);
            if (TextEdit *field = strip(ed.GridSelected).ActiveCell())
                field->setText(QStringLiteral("t%1").arg(pick(100)));
            ed.commitOpenEdits();
            return QStringLiteral("type at %1,%2,%3").arg(ed.GridSelected).arg(ed.mRow).arg(ed.mColumn);
        }
        case Command::Merge:
            clickSomewhere();
            ed.CenterMerge();
            return QStringLiteral("Merge");
        case Command::MergeRange:
            selectSomewhere();
            ed.CenterMergeMultiple();
            return QStringLiteral("Merge of a range");
        case Command::UnmergeRange:
            selectSomewhere();
            ed.UnCenterMergeMultiple();
            return QStringLiteral("Unmerge of a range");
        case Command::Erase:
            clickSomewhere();
            ed.Erase();
            return QStringLiteral("Erase");
        case Command::Delete:
            pick(2) ? selectSomewhere() : clickSomewhere();
            ed.Delete();
            return QStringLiteral("Delete");
        case Command::Draw:
            clickSomewhere();
            ed.Draw();
            return QStringLiteral("Draw");
        case Command::Bold:
            clickSomewhere();
            ed.Bold();
            return QStringLiteral("Bold");
        case Command::CopyAndPaste:
            pick(2) ? selectSomewhere() : clickSomewhere();
            ed.Copy();
            clickSomewhere();
            ed.Paste();
            if (pick(2))
                ed.Paste();
            return QStringLiteral("Copy and Paste");
        case Command::Drop: {
            clickSomewhere();
            (ed.GridSelected == 1 ? ed.GridList_MouseDown(0, 0) : ed.GridList2_MouseDown(0, 0));
            ed.Control = pick(2);
            ed.Dragging = 0;
            const int number = 1 + pick(2);
            const int row = pick(2);
            const int at = pick(2) ? ed.mColumn + 1 + pick(2) : column();
            drop(number, row, at);
            return QStringLiteral("drop onto %1,%2,%3").arg(number).arg(row).arg(at);
        }
        case Command::RangeDrop: {
            selectSomewhere();
            (ed.GridSelected == 1 ? ed.GridList_MouseDown(0, 0) : ed.GridList2_MouseDown(0, 0));
            ed.Control = pick(2);
            ed.Dragging = 1;
            const int number = 1 + pick(2);
            const int row = pick(2);
            const int at = column();
            drop(number, row, at);
            return QStringLiteral("range drop onto %1,%2,%3").arg(number).arg(row).arg(at);
        }
        case Command::Insert:
            clickSomewhere();
            ed.SystemPresetCombo->setListIndex(pick(19));
            ed.Insert();
            return QStringLiteral("Insert");
        case Command::Undo:
            ed.UndoRecallFromTempfile();
            return QStringLiteral("Undo");
        case Command::Redo:
            ed.RedoRecallFromTempfile();
            return QStringLiteral("Redo");
        case Command::CopyLabel:
            ed.showCopyLabelPanel();
            ed.PatchbayInventoryCopyFROM->setListIndex(pick(Bays));
            ed.PatchbayInventoryCopyTO->setListIndex(pick(Bays));
            ed.CopyLabel();
            return QStringLiteral("Copy Label");
        }
        return {};
    }

    // The first covered column that holds something, in the grid (every
    // patchbay of the project) or in a strip, or an empty text.
    QString brokenRule()
    {
        const int columns = strip(1).ColumnCount();
        for (int bay = 0; bay < Bays; ++bay) {
            const int first = bay * PatchbayBlock::RowsPerBay;
            for (int number = 1; number <= 2; ++number)
                for (int row = 0; row < 2; ++row) {
                    auto cell = [&](Attribute attribute, int c) {
                        return e().valueGrid().Cell(StripSide::gridRow(first, attribute, number, row), c);
                    };
                    for (int c = 0; c < columns; ++c) {
                        const double span = TextNumber::toNumber(cell(Attribute::Span, c));
                        if (span < 2 || c + span > columns)
                            continue;
                        for (int covered = c + 1; covered < c + int(span); ++covered)
                            for (const Attribute attribute :
                                 {Attribute::Text, Attribute::Span, Attribute::Line, Attribute::Bold})
                                if (!cell(attribute, covered).isEmpty())
                                    return QStringLiteral("patchbay %1, strip %2 row %3: column %4 covered by %5 holds "
                                                          "\"%6\"")
                                        .arg(bay + 1).arg(number).arg(row).arg(covered).arg(c)
                                        .arg(cell(attribute, covered));
                        c += int(span) - 1;
                    }
                }
        }
        for (int number = 1; number <= 2; ++number)
            if (const QString broken = brokenBlockRule(strip(number)); !broken.isEmpty())
                return QStringLiteral("strip %1: %2").arg(number).arg(broken);
        return {};
    }

    // Labels, merged pairs, lines and bold around the group space and at
    // the strip's end, in both patchbays.
    void fillProject()
    {
        for (int bay = 2; bay >= 1; --bay) {
            switchTo(bay);
            for (int number = 1; number <= 2; ++number)
                for (int row = 0; row < 2; ++row)
                    for (int c = 16; c <= 48; c += 2) {
                        const StripSide side = e().side(number);
                        side.writeText(row, c, QStringLiteral("%1%2").arg(row ? "b" : "a").arg(c));
                        side.writeText(row, c + 1, QStringLiteral("n%1").arg(c + 1));
                        if (c % 6 == 0 && c != 24 && c + 1 != 24)
                            side.writeSpan(row, c, QStringLiteral("2"));
                        side.writeLine(row, c, c % 4 == 0);
                        side.writeBold(row, c, c % 8 == 0);
                    }
            e().CommitPatchbay();
        }
        e().document().markClean();
    }

private slots:
    void init()
    {
        openEditor();
        e().show();
        QVERIFY(QTest::qWaitForWindowExposed(&e()));
    }
    void cleanup() { closeEditor(); }

    void noCommandLeavesAnythingUnderACoveredColumn_data()
    {
        QTest::addColumn<quint32>("seed");
        for (const quint32 seed : {1u, 2u, 3u, 4u, 5u, 6u})
            QTest::addRow("seed %u", seed) << seed;
    }
    void noCommandLeavesAnythingUnderACoveredColumn()
    {
        QFETCH(quint32, seed);
        m_random.seed(seed);
        MessageBoxScript boxes;
        fillProject();
        // The starting project is sound.
        QCOMPARE(brokenRule(), QString());
        for (int step = 0; step < Steps; ++step) {
            const Command command = Commands[size_t(pick(int(Commands.size())))];
            const QString what = run(command);
            const QString broken = brokenRule();
            QVERIFY2(broken.isEmpty(),
                     qPrintable(QStringLiteral("seed %1 step %2 (%3): %4").arg(seed).arg(step).arg(what, broken)));
        }
    }
};

QTEST_MAIN(TestCoveredColumns)
#include "tst_CoveredColumns.moc"
