/*
 * Times a paste or drop that carries labels from the upper strip to the lower one, and checks that
 * each run really carried them. Each run blanks the lower labels, writes its number into a row no
 * patchbay uses, runs prepare, reads the grid, then times work. compareWithRecall interleaves 31
 * such runs with bare recalls.
 */
#include "harness/CarriedLabels.h"

#include "editor/form/ContainerControl1.h"
#include "editor/strips/StripSide.h"
#include "harness/Bench.h"
#include "harness/Checks.h"
#include "project/PatchbayBlock.h"
#include "project/ValueGrid.h"

namespace {

// The first of the grid's rows past the last patchbay's block.
constexpr int RunMarkRow = PatchbayBlock::BayCount * PatchbayBlock::RowsPerBay;

} // namespace

CarriedLabels::CarriedLabels(ContainerControl1 &editor, int columns) : m_editor(editor), m_columns(columns) {}

QString CarriedLabels::text(int row, int column)
{
    // Row 0 gives "In n" and row 1 gives "Out n", counted from one: column 2 gives "In 3" and "Out
    // 3".
    return (row == 0 ? QStringLiteral("In %1") : QStringLiteral("Out %1")).arg(column + 1);
}

void CarriedLabels::writeSource() const
{
    for (int column = 0; column < m_columns; ++column) {
        m_editor.document().setCell(0, column, text(0, column));
        m_editor.document().setCell(1, column, text(1, column));
    }
}

QList<int> CarriedLabels::targetColumns() const
{
    return m_editor.side(2).jackColumns().within(0, m_columns - 1);
}

void CarriedLabels::blankTarget() const
{
    const StripSide lower = m_editor.side(2);
    for (int row = 0; row < 2; ++row)
        for (const int column : targetColumns())
            lower.setGridText(StripSide::Attribute::Text, row, column, QString());
}

bool CarriedLabels::arrived() const
{
    const StripSide lower = m_editor.side(2);
    const QList<int> columns = targetColumns();
    // The group space has no jack, so one column fewer than m_columns still passes; any fewer
    // fails at once.
    if (columns.size() < m_columns - 1)
        return false;
    for (int row = 0; row < 2; ++row)
        for (const int column : columns)
            if (lower.gridText(StripSide::Attribute::Text, row, column) != text(row, column))
                return false;
    return true;
}

void CarriedLabels::markRun(int number) const { m_editor.document().setCell(RunMarkRow, 0, QString::number(number)); }

bool CarriedLabels::marks(const ValueGrid &grid, int number)
{
    return grid.Cell(RunMarkRow, 0) == QString::number(number);
}

CarriedLabels::Run CarriedLabels::timeCarrying(int number, const std::function<void()> &prepare,
                                               const std::function<void()> &work) const
{
    blankTarget();
    // Marked before prepare and before the grid is read, so the snapshot that work takes must hold
    // this number.
    markRun(number);
    prepare();
    // The history holds ten steps, so its level stops growing: the run's own
    // snapshot is the newest one held, and it is the grid the run began on,
    // marked with the run's number. A run that took no snapshot leaves an
    // older run's there.
    const ValueGrid before = m_editor.valueGrid();
    Run run;
    run.milliseconds = Bench::timeRepeated(1, work);
    const QList<ValueGrid> held = m_editor.document().history().undoSnapshots();
    // held.first() must carry this run's number and equal the grid read before work; an older
    // run's snapshot left in place fails the run.
    run.carried = arrived() && !held.isEmpty() && marks(held.first(), number) && held.first() == before;
    return run;
}

void CarriedLabels::compareWithRecall(const QString &title, const QString &caption, const QString &what,
                                      const MessageRecorder &messages, const std::function<void()> &prepare,
                                      const std::function<void()> &work) const
{
    // The 31 timed runs plus the untimed run 0 make the 32 counted in the failure message.
    const int runs = 31;
    // A first run, untimed, before the series.
    int failed = timeCarrying(0, prepare, work).carried ? 0 : 1;
    QList<double> carryingMs, recallMs;
    for (int i = 0; i < runs; ++i) {
        // Each recall is timed just before its carrying, so both series have the same number of
        // runs.
        recallMs += Bench::timeRepeated(1, [this] { m_editor.RecallPatchbay(); });
        const Run run = timeCarrying(i + 1, prepare, work);
        carryingMs += run.milliseconds;
        failed += run.carried ? 0 : 1;
    }
    const bool held = Bench::check(
        failed == 0,
        QStringLiteral("%1 of %2 %3 left the lower strip without the labels or without their undo snapshot")
            .arg(failed)
            .arg(runs + 1)
            .arg(what));
    // checkNoMessages is evaluated first, so it records its own failure even when held is already
    // false.
    if (Bench::checkNoMessages(messages, QStringLiteral("the %1").arg(what)) && held)
        Bench::printComparison(title, caption, carryingMs, QStringLiteral("bare recall"), recallMs);
}
