#pragma once

#include <QList>
#include <QString>

#include <functional>

class ContainerControl1;
class MessageRecorder;

// The labels that the paste and drop benchmarks carry from the upper strip to
// the lower one: "In n" and "Out n" in both text rows of the first columns.
// Before each timed run the lower strip's labels are blanked, so that only
// the carrying puts them back; a run counts when every label came back and
// the run took its own undo snapshot.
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
    // Blanks the lower strip's labels, runs prepare untimed, then times work.
    Run timeCarrying(const std::function<void()> &prepare, const std::function<void()> &work) const;

    static QString text(int row, int column);
    // The lower strip's columns that have a jack: the group space gets none.
    QList<int> targetColumns() const;
    void blankTarget() const;
    bool arrived() const;

    ContainerControl1 &m_editor;
    int m_columns;
};
