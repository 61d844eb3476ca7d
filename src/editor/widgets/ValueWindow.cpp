/*
 * Sets up the grid window for a value grid, and provides the block legend that the paste and undo
 * windows also use. Setting a grid makes the next refresh read it again. currentRows copies the
 * grid's rows in order.
 */
#include "editor/widgets/ValueWindow.h"

ValueWindow::ValueWindow(QWidget *parent)
    : GridWindow({QStringLiteral("Saved and Tracked Values"), QRect(120, 0, 1693, 994), blockLegend(),
                  QRect(0, 20, 100, 643), 78, QRect(110, 20, 10, 974), true},
                 parent)
{
}

ValueWindow::~ValueWindow() = default;

const QStringList &ValueWindow::blockLegend()
{
    // The list is built once, on the first call, and every caller gets the same object.
    static const QStringList legend = [] {
        QStringList lines = {
            "Text Top 1", "Text Bottom 1", "Text Top 2", "Text Bottom 2",
            "Merged Top 1", "Merged Bottom 1", "Merged Top 2", "Merged Bottom 2",
            "BAY STYLE:", "BAY STYLE #'S:",
            "Border Top 1", "Border Bottom 1", "Border Top 2", "Border Bottom 2",
            "Bold Top 1", "Bold Bottom 1", "Bold Top 2", "Bold Bottom 2",
            "Italics Top 1", "Italics Bottom 1", "Italics Top 2", "Italics Bottom 2",
            "Color Top 1", "Color Bottom 1", "Color Top 2", "Color Bottom 2",
        };
        // The 26 named lines are followed by 19 blank ones, so the five paste lines take offsets
        // 45 to 49, which makes 50 lines in all.
        while (lines.size() < 45)
            lines << QString();
        lines << "Paste Text" << "Paste Merged" << "Paste Border" << "Paste Bold" << "Paste Color";
        return lines;
    }();
    return legend;
}

void ValueWindow::setGrid(const ValueGrid *grid)
{
    m_grid = grid;
    sourceChanged();
}

QList<QStringList> ValueWindow::currentRows() const
{
    QList<QStringList> rows;
    // A null grid gives no rows, so the list is emptied.
    if (!m_grid)
        return rows;
    rows.reserve(m_grid->ListCount());
    for (int row = 0; row < m_grid->ListCount(); ++row)
        rows << m_grid->row(row);
    return rows;
}
