/*
 * Keeps the columns that carry a jack in ascending order and looks them up by binary search. The
 * default holds every grid column; ofStrip keeps only those that hasJack accepts. carriedSpan
 * moves a merge span between two such lists, keeping the number of jacks it covers.
 */
#include "project/JackColumns.h"

#include "core/TextNumber.h"
#include "project/LabelGeometry.h"
#include "project/ValueGrid.h"

#include <algorithm>

JackColumns::JackColumns()
{
    for (int c = 0; c < ValueGrid::ColumnTotal; ++c)
        m_columns << c;
}

bool JackColumns::hasJack(double points, bool groupSpace, int column)
{
    const double c = column;
    const double secondGroup = LabelGeometry::whole(points / 2 + 1);
    // With P = 24 and a group space, columns 0 to 11 and 13 to 24 have jacks and 12 has none;
    // without a group space, 12 counts as well.
    return (c >= 0 && c <= points / 2 - 1) || (c >= secondGroup && c <= points)
        || (!groupSpace && c >= 0 && c <= points - 1);
}

JackColumns JackColumns::ofStrip(double points, bool groupSpace, int columnCount)
{
    QList<int> columns;
    for (int c = 0; c < columnCount; ++c)
        if (hasJack(points, groupSpace, c))
            columns << c;
    return JackColumns(columns);
}

bool JackColumns::has(int column) const { return std::binary_search(m_columns.begin(), m_columns.end(), column); }

QList<int> JackColumns::from(int column, qsizetype count) const
{
    const auto first = std::lower_bound(m_columns.begin(), m_columns.end(), column);
    const qsizetype available = m_columns.end() - first;
    return QList<int>(first, first + std::clamp<qsizetype>(count, 0, available));
}

QList<int> JackColumns::within(int first, int last) const
{
    const auto begin = std::lower_bound(m_columns.begin(), m_columns.end(), first);
    const auto end = std::upper_bound(m_columns.begin(), m_columns.end(), last);
    return begin < end ? QList<int>(begin, end) : QList<int>();
}

std::optional<int> JackColumns::before(int column, qsizetype count) const
{
    if (count <= 0)
        return column;
    const qsizetype earlier = std::lower_bound(m_columns.begin(), m_columns.end(), column) - m_columns.begin();
    // With jacks 0, 1, 2, 4 and column 4, three jacks lie before it: count 1 gives 2, and count 4
    // gives nullopt.
    if (count > earlier)
        return std::nullopt;
    return m_columns.at(earlier - count);
}

std::optional<QString> JackColumns::carriedSpan(const JackColumns &source, int sourceColumn, const QString &span,
                                                int targetColumn) const
{
    const double columns = TextNumber::toNumber(span);
    if (!(columns >= 2))
        return span;
    const int last = LabelGeometry::whole(std::min<double>(sourceColumn + columns - 1, ValueGrid::ColumnTotal));
    const qsizetype jacks = std::max<qsizetype>(1, source.within(sourceColumn, last).size());
    const QList<int> covered = from(targetColumn, jacks);
    if (covered.size() < jacks)
        return std::nullopt;
    // A span of 3 at source column 10 covers jacks 10 to 12; from target column 11, with jacks 11,
    // 13 and 14, it becomes 4. A carried span under 2 becomes empty.
    const int carried = covered.last() - targetColumn + 1;
    return carried >= 2 ? QString::number(carried) : QString();
}
