/*
 * fillProject writes texts, merged pairs, lines and bold into two patchbays and marks the project
 * clean. For each seed, 300 steps then each draw a command from Commands. run() makes the click,
 * selection or drag that command needs through the editor's own handlers and then runs it. After
 * each step brokenRule() scans the value grid of both patchbays and both strips. dragMergedLabel()
 * also works out where a dragged label has to land and stores any mismatch in m_stepFault, which
 * replaces the scan for that step.
 */
#include "CurrentCellProbe.h"
#include "StripCommandTest.h"

#include "core/TextNumber.h"
#include "editor/commands/DragDropCommands.h"
#include "listcontrol/BlockInvariants.h"
#include "platform/Listbox.h"
#include "project/PatchbayBlock.h"
#include "support/MessageBoxScript.h"
#include "support/MouseDrag.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QRandomGenerator>
#include <QTest>

#include <array>
#include <memory>
#include <optional>

// No command leaves a text, a span, a line or bold under a column that a
// merged label covers, in the strips or in the value grid: random sequences
// of the label commands over a small project, checked after every step. A
// failure names the seed, the step and the command, so the sequence can be
// replayed.
namespace {

// Each value maps to one case of run().
enum class Command {
    Type, Merge, MergeRange, UnmergeRange, Erase, Delete, Draw, Bold, CopyAndPaste, Drop, RangeDrop, MergedDrag,
    Insert, Undo, Redo, CopyLabel
};

// Of the 23 entries, Type, Merge, MergeRange, CopyAndPaste, Drop, RangeDrop and MergedDrag appear
// twice each, so they are drawn twice as often as the rest.
constexpr std::array Commands{Command::Type,     Command::Type,       Command::Merge,       Command::Merge,
                              Command::MergeRange, Command::MergeRange, Command::UnmergeRange, Command::Erase,
                              Command::Delete,   Command::Draw,       Command::Bold,        Command::CopyAndPaste,
                              Command::CopyAndPaste, Command::Drop,   Command::Drop,        Command::RangeDrop,
                              Command::RangeDrop, Command::MergedDrag, Command::MergedDrag, Command::Insert,
                              Command::Undo,     Command::Redo,       Command::CopyLabel};

// The number of steps per seed.
constexpr int Steps = 300;
// Patchbays 1 and 2 hold the project.
constexpr int Bays = 2;

} // namespace

class TestCoveredColumns : public StripCommandTest {
    Q_OBJECT
private:
    // Seeded per test row, so a failing sequence replays exactly.
    QRandomGenerator m_random;
    // Points at the running test's MessageBoxScript, so dragMergedLabel can recognise a refusal by
    // a new box.
    const MessageBoxScript *m_boxes = nullptr;
    // What a step did wrong that the covered columns do not show.
    QString m_stepFault;

    // Uniform over 0 to count − 1.
    int pick(int count) { return int(m_random.bounded(quint32(count))); }
    // Most commands land around the group space (column 24) or at the
    // strip's end, where labels meet it.
    int column() { return pick(3) == 0 ? 40 + pick(9) : 18 + pick(13); }

    // A click: a covered column selects its label's first column.
    void clickAt(int number, int row, int at)
    {
        focus(number, row, e().side(number).labelStart(row, at));
    }
    // Strip 1 or 2, row 0 or 1.
    void clickSomewhere() { clickAt(1 + pick(2), pick(2), column()); }
    void selectSomewhere()
    {
        clickSomewhere();
        // One selection in four extends into the other row; the end column lies up to 4 columns to
        // the right, capped at 48, the last column.
        const int row = pick(4) == 0 ? 1 - currentRow(e()) : currentRow(e());
        extendTo(row, std::min(48, currentColumn(e()) + pick(5)));
    }

    void drop(int number, int row, int at)
    {
        // The drop position is set on the editor directly, then DropObject runs with the mime data
        // a label drag carries.
        e().mNewRow = row;
        e().labelDrag.pointedColumn = at;
        e().mNewColumn = e().side(number).labelStart(row, at);
        QMimeData mime;
        mime.setData(DragDropCommands::labelDragFormat(), DragDropCommands::labelDragIdentity());
        DragDropCommands(e()).DropObject(e().side(number), &mime, 0, 0, 0);
    }

    // A merged label of the shown patchbay: strip, row, first column, span.
    struct Label {
        int number;
        int row;
        int column;
        int span;
    };
    std::optional<Label> someMergedLabel()
    {
        // A label counts only if its span is at least 2 and fits in the strip; c then jumps past
        // the covered columns so they are not read as labels of their own.
        QList<Label> labels;
        for (int number = 1; number <= 2; ++number)
            for (int row = 0; row < 2; ++row)
                for (int c = 0; c < strip(number).ColumnCount(); ++c)
                    if (const int span = TextNumber::toWholeNumber(grid(Attribute::Span, number, row, c));
                        span >= 2 && c + span <= strip(number).ColumnCount()) {
                        labels << Label{number, row, c, span};
                        c += span - 1;
                    }
        if (labels.isEmpty())
            return std::nullopt;
        return labels.at(pick(int(labels.size())));
    }

    QPoint pointOf(int number, int row, int column)
    {
        ListboxModule::ListboxMergable &s = strip(number);
        // Mouse events go to the viewport, so the cell centre is mapped into viewport coordinates.
        return s.viewport()->mapFrom(&s, s.cellRect(row, column).center());
    }
    // The drag of a merged label as the user makes it: a click into the
    // strip's other row, a press on any cell of the label, a move; released
    // over a cell of either strip, on or beside the group space or away
    // from it. The jack pressed lands on the column dropped on (a merged
    // label there counts as its first column, but the dragged label's own
    // columns when it moves; a copy onto itself stays), so the label's
    // first jack lands as many jacks before it as lay before the pressed
    // one, or nowhere, refused, when that is before jack 1. The label
    // covers as many jacks where it lands.
    QString dragMergedLabel()
    {
        ContainerControl1 &ed = e();
        const std::optional<Label> label = someMergedLabel();
        if (!label)
            return QStringLiteral("no merged label to drag");
        // These are the source strip's jack columns; after landing, the label must cover as many
        // jacks as it does now.
        const JackColumns jacks = ed.side(label->number).jackColumns();
        const qsizetype covered = jacks.within(label->column, label->column + label->span - 1).size();
        const int number = 1 + pick(2);
        const int row = pick(2);
        // Half the drops aim at columns 2 to 13, near the strip's start, where a label pressed far
        // from its first column can run out of jacks.
        const int at = pick(2) ? column() : 2 + pick(12);
        const int pressed = label->column + pick(label->span);
        const QString what = QStringLiteral("drag of %1,%2,%3 (span %4, pressed at %5) onto %6,%7,%8")
                                 .arg(label->number).arg(label->row).arg(label->column).arg(label->span)
                                 .arg(pressed).arg(number).arg(row).arg(at);

        ListboxModule::ListboxMergable &source = strip(label->number);
        QTest::mouseClick(source.viewport(), Qt::LeftButton, {}, pointOf(label->number, 1 - label->row, column()));
        ed.Control = pick(2);
        ed.Dragging = 0;

        const StripSide target = ed.side(number);
        // A drop onto the label's own first column, in its own strip and row, counts as a drop
        // onto itself.
        const bool onItself = number == label->number && row == label->row
            && target.labelStart(row, at) == label->column;
        // Onto itself, the pointed column is used as it stands; elsewhere, a covered column means
        // its label's first column.
        const int dropColumn = onItself ? at : target.labelStart(row, at);
        const qsizetype jacksBefore = jacks.within(label->column, pressed - 1).size();
        const QList<int> earlier = target.jackColumns().within(0, dropColumn - 1);
        // Worked: with jacksBefore 2 and earlier ending with jacks 38 and 39, the label's first
        // column is expected at 38. If earlier holds fewer than jacksBefore jacks, expected stays
        // empty and the drop must be refused.
        std::optional<int> expected;
        if (onItself && ed.Control)
            expected = label->column;
        else if (jacksBefore == 0)
            expected = dropColumn;
        else if (earlier.size() >= jacksBefore)
            expected = earlier.at(earlier.size() - jacksBefore);
        QString carried;
        int drags = 0;
        // This replaces the strip's drag start: it counts the drag, records the carried text, and
        // sends the enter and drop events straight to the target viewport at the chosen cell.
        source.dragStarter = [&](const ListDragItem &item) {
            ++drags;
            carried = item.text;
            std::unique_ptr<QMimeData> mime(source.dragMimeData(item));
            QWidget *viewport = strip(number).viewport();
            QDragEnterEvent enter(pointOf(number, row, at), Qt::MoveAction, mime.get(), Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &enter);
            QDropEvent drop(pointOf(number, row, at), Qt::MoveAction, mime.get(), Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &drop);
        };
        // The number of boxes shown before the drag; any new one means the drop was refused.
        const qsizetype boxes = m_boxes->shown().size();
        const QPoint from = pointOf(label->number, label->row, pressed);
        pressMoveRelease(source.viewport(), from, from + QPoint(30, 0));
        // The hook is removed so later commands start no synthetic drags.
        source.dragStarter = nullptr;

        const bool refused = m_boxes->shown().size() != boxes;
        if (drags != 1) {
            m_stepFault = QStringLiteral("no drag started");
        } else if (!expected) {
            if (!refused)
                m_stepFault = QStringLiteral("a first jack before jack 1 is not refused");
        } else if (!refused) {
            // Landed with the pressed jack where the pointer was.
            const int landing = *expected;
            const QString landed = target.gridText(Attribute::Span, row, landing);
            // An empty or non-numeric span counts as 1.
            const int span = std::max(1, TextNumber::toWholeNumber(landed));
            // Counted with the source strip's jack columns, as covered was.
            const qsizetype now = jacks.within(landing, landing + span - 1).size();
            if (now != covered || target.gridText(Attribute::Text, row, landing) != carried)
                m_stepFault = QStringLiteral("\"%1\" covering %2 jacks lands at %3 as \"%4\" covering %5")
                                  .arg(carried).arg(covered).arg(landing)
                                  .arg(target.gridText(Attribute::Text, row, landing)).arg(now);
        }
        return what;
    }

    QString run(Command command)
    {
        ContainerControl1 &ed = e();
        switch (command) {
        case Command::Type: {
            clickSomewhere();
            // The current cell is opened for editing; if a field opens, it gets a text such as
            // t42, and commitOpenEdits writes it back.
            ed.EditCurrentCell(currentRow(ed), currentColumn(ed));
            if (TextEdit *field = strip(ed.GridSelected).ActiveCell())
                field->setText(QStringLiteral("t%1").arg(pick(100)));
            ed.commitOpenEdits();
            return QStringLiteral("type at %1,%2,%3").arg(ed.GridSelected).arg(currentRow(ed)).arg(currentColumn(ed));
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
            // Dragging is 0 here and 1 in RangeDrop, which starts from a selection.
            ed.Dragging = 0;
            const int number = 1 + pick(2);
            const int row = pick(2);
            // Half the time the drop lands just right of the current cell, 1 or 2 columns along.
            const int at = pick(2) ? currentColumn(ed) + 1 + pick(2) : column();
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
        case Command::MergedDrag:
            return dragMergedLabel();
        case Command::Insert:
            clickSomewhere();
            // An index from 0 to 18 in the preset pop-up.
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
            // pick(Bays) is 0 or 1, so copies stay within patchbays 1 and 2, the only ones
            // brokenRule checks.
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
        // Every strip is taken to have strip 1's column count.
        const int columns = strip(1).ColumnCount();
        for (int bay = 0; bay < Bays; ++bay) {
            const int first = bay * PatchbayBlock::RowsPerBay;
            for (int number = 1; number <= 2; ++number)
                for (int row = 0; row < 2; ++row) {
                    auto cell = [&](Attribute attribute, int c) {
                        // gridRow maps a patchbay's first row, an attribute, a strip and a row to
                        // one grid row.
                        return e().valueGrid().Cell(StripSide::gridRow(first, attribute, number, row), c);
                    };
                    for (int c = 0; c < columns; ++c) {
                        // Spans are read as numbers; one below 2, or one running past the last
                        // column, is not a merge and is skipped.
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
                        // Skips the columns just checked.
                        c += int(span) - 1;
                    }
                }
        }
        // Then each strip's own block rules are checked through brokenBlockRule.
        for (int number = 1; number <= 2; ++number)
            if (const QString broken = brokenBlockRule(strip(number)); !broken.isEmpty())
                return QStringLiteral("strip %1: %2").arg(number).arg(broken);
        return {};
    }

    // Labels, merged pairs, lines and bold around the group space and at
    // the strip's end, in both patchbays.
    void fillProject()
    {
        // Patchbay 2 is filled first, so patchbay 1 is the one shown when the steps begin.
        for (int bay = 2; bay >= 1; --bay) {
            switchTo(bay);
            for (int number = 1; number <= 2; ++number)
                for (int row = 0; row < 2; ++row)
                    for (int c = 16; c <= 48; c += 2) {
                        const StripSide side = e().side(number);
                        side.writeText(row, c, QStringLiteral("%1%2").arg(row ? "b" : "a").arg(c));
                        side.writeText(row, c + 1, QStringLiteral("n%1").arg(c + 1));
                        // This gives spans of 2 at columns 18, 30, 36, 42 and 48, and none at 24,
                        // the group space.
                        if (c % 6 == 0 && c != 24 && c + 1 != 24)
                            side.writeSpan(row, c, QStringLiteral("2"));
                        // A line every 4 columns, bold every 8.
                        side.writeLine(row, c, c % 4 == 0);
                        side.writeBold(row, c, c % 8 == 0);
                    }
            // Each patchbay is committed so its strips reach the grid before the switch away from
            // it.
            e().CommitPatchbay();
        }
        // The set-up counts as no change.
        e().document().markClean();
    }

private slots:
    void init()
    {
        openEditor();
        // Shown and exposed so the mouse events in dragMergedLabel reach a mapped viewport.
        e().show();
        QVERIFY(QTest::qWaitForWindowExposed(&e()));
    }
    void cleanup() { closeEditor(); }

    void noCommandLeavesAnythingUnderACoveredColumn_data()
    {
        QTest::addColumn<quint32>("seed");
        // Six fixed seeds.
        for (const quint32 seed : {1u, 2u, 3u, 4u, 5u, 6u})
            QTest::addRow("seed %u", seed) << seed;
    }
    void noCommandLeavesAnythingUnderACoveredColumn()
    {
        QFETCH(quint32, seed);
        m_random.seed(seed);
        // Records every message box for the whole sequence.
        MessageBoxScript boxes;
        m_boxes = &boxes;
        fillProject();
        // The starting project is sound.
        QCOMPARE(brokenRule(), QString());
        for (int step = 0; step < Steps; ++step) {
            // Drawn uniformly over Commands, so duplicated entries weigh double.
            const Command command = Commands[size_t(pick(int(Commands.size())))];
            m_stepFault.clear();
            const QString what = run(command);
            // A drag's own fault replaces the scan for that step.
            const QString broken = m_stepFault.isEmpty() ? brokenRule() : m_stepFault;
            QVERIFY2(broken.isEmpty(),
                     qPrintable(QStringLiteral("seed %1 step %2 (%3): %4").arg(seed).arg(step).arg(what, broken)));
        }
    }
};

QTEST_MAIN(TestCoveredColumns)
#include "tst_CoveredColumns.moc"
