#pragma once

#include <QList>
#include <QString>

#include <functional>

class ContainerControl1;
class MessageRecorder;
class ValueGrid;

// The labels that the paste and drop benchmarks carry from the upper strip to
// the lower one: "In n" and "Out n" in both text rows of the first columns.
// Before each timed run the lower strip's labels are blanked, so that only
// the carrying puts them back, and the run's number is written where nothing
// carries it, so that each run starts on a grid of its own; a run counts when
// every label came back and its newest undo snapshot is the grid that run
// began on.
class CarriedLabels {
public:
    CarriedLabels(ContainerControl1 &editor, int columns);

    // Writes the labels into the upper strip's rows of the grid; the caller
    // recalls the strips.
    void writeSource() const;

    // Times 31 carryings by work, each after a bare recall of the patchbay,
    // with prepare run untimed before each; prints the comparison with the
    // recall under title when every carrying carried all the labels and no
    // message box was shown, and records a failed check otherwise. what
    // names the carryings in a failure ("pastes").
    void compareWithRecall(const QString &title, const QString &caption, const QString &what,
                           const MessageRecorder &messages, const std::function<void()> &prepare,
                           const std::function<void()> &work) const;

private:
    struct Run {
        QList<double> milliseconds;
        bool carried = false;
    };
    // Blanks the lower strip's labels, marks the run's number, runs prepare
    // untimed, then times work.
    Run timeCarrying(int number, const std::function<void()> &prepare, const std::function<void()> &work) const;

    static QString text(int row, int column);
    // The lower strip's columns that have a jack: the group space gets none.
    QList<int> targetColumns() const;
    void blankTarget() const;
    bool arrived() const;
    // The cell that holds the run's number: in the grid's rows that belong
    // to no patchbay, which neither a carrying nor a recall reads or writes.
    void markRun(int number) const;
    static bool marks(const ValueGrid &grid, int number);

    ContainerControl1 &m_editor;
    int m_columns;
};
