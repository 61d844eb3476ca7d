#pragma once

#include <QList>
#include <QString>

#include <optional>

// The columns of a label strip that have a jack under them, left to right.
// A strip with a group space has a column there with no jack; the commands
// that write a run of labels (Insert, Paste, range drops) and the drop of a
// label count jacks with this, so that no label lands in the group space
// and no jack is skipped.
class JackColumns {
public:
    // Every column of the grid counts as a jack.
    JackColumns();
    explicit JackColumns(QList<int> columns) : m_columns(std::move(columns)) {}

    // Whether a column has a jack in a row of `points` patch points, with or
    // without the group space (whose column sits at points / 2).
    static bool hasJack(double points, bool groupSpace, int column);
    // The jack columns among a strip's columnCount columns.
    static JackColumns ofStrip(double points, bool groupSpace, int columnCount);

    const QList<int> &columns() const { return m_columns; }
    bool has(int column) const;
    // The jack columns from column on, at most count of them.
    QList<int> from(int column, qsizetype count) const;
    // The jack columns among first to last.
    QList<int> within(int first, int last) const;
    // The jack column count jacks before column (the column itself for
    // none); nothing when fewer jacks lie before it.
    std::optional<int> before(int column, qsizetype count) const;

    // The merge span (as the grid keeps it) that a label with `span` at
    // sourceColumn of `source` needs at targetColumn here to cover as many
    // jacks; nothing when too few jacks follow. A label placed on a column
    // with no jack starts there and covers as many jacks after it. A span
    // below 2 is no merged label and stays as it is; a label left on one
    // jack is merged no more.
    std::optional<QString> carriedSpan(const JackColumns &source, int sourceColumn, const QString &span,
                                       int targetColumn) const;

    bool operator==(const JackColumns &) const = default;

private:
    QList<int> m_columns;
};
