/*
 * Stores the 960 x 50 grid as 20 blocks of row lists and relies on Qt's implicit sharing, so a new
 * grid holds one shared empty row and grid copies share everything until written. Row r lives in
 * block r / 50, at index r % 50. Cell() and row() answer with empty text outside the grid, while
 * setCell() throws, and it skips equal writes to avoid a copy.
 */
#include "project/ValueGrid.h"

#include "core/Exceptions.h"
#include "project/PatchbayBlock.h"

namespace {

// resize fills all 50 columns with empty strings, so every column index is valid in every row.
QStringList emptyRow()
{
    QStringList row;
    row.resize(ValueGrid::ColumnTotal);
    return row;
}

} // namespace

ValueGrid::ValueGrid()
{
    // Every row starts as one shared empty row and every full block as one
    // shared block; a write gives what it touches a copy of its own.
    const QStringList empty = emptyRow();
    const QList<QStringList> block(BlockRows, empty);
    // 960 rows make 19 full blocks of 50 and one short block of 10, rows 950 to 959; the else
    // branch builds that short block.
    for (int first = 0; first < RowCount; first += BlockRows) {
        if (RowCount - first >= BlockRows)
            m_blocks.append(block);
        else
            m_blocks.append(QList<QStringList>(RowCount - first, empty));
    }
    // Row 8 is in block 0 at index 8; this write gives block 0 and that row copies of their own,
    // apart from the shared empty ones.
    m_blocks[CaptionRow / BlockRows][CaptionRow % BlockRows] = captionRow();
}

const QStringList &ValueGrid::captionRow()
{
    static const QStringList captions = [] {
        // Nineteen captions for columns 0 to 18, with column 12 left empty.
        QStringList row = {
            QStringLiteral("Height"), QStringLiteral("Width"), QStringLiteral("Points"),
            QStringLiteral("Group Spacing"), QStringLiteral("Font"), QStringLiteral("Point"),
            QStringLiteral("Name"), QStringLiteral("PB#"), QStringLiteral("Notes"),
            QStringLiteral("Version"), QStringLiteral("AlignTop"), QStringLiteral("AllignBot"),
            QString(), QStringLiteral("CPY:"), QStringLiteral("R0/1"), QStringLiteral("Rows"),
            QStringLiteral("Col"), QStringLiteral("Strt"), QStringLiteral("Grid"),
        };
        // Padded to 50 so that the caption row can be indexed like any other row.
        row.resize(ColumnTotal);
        return row;
    }();
    return captions;
}

ValueGrid ValueGrid::bareImportGrid()
{
    ValueGrid grid;
    // This clears columns 10 and 11 of row 8; each write copies only the shared data it touches.
    grid.setCell(CaptionRow, PatchbayBlock::PrintOffsetTop, QString());
    grid.setCell(CaptionRow, PatchbayBlock::PrintOffsetBottom, QString());
    return grid;
}

QString ValueGrid::Cell(int row, int column) const
{
    if (!contains(row, column))
        return QString();
    // For example row 109 is block 2, index 9.
    return m_blocks.at(row / BlockRows).at(row % BlockRows).at(column);
}

void ValueGrid::setCell(int row, int column, const QString &text)
{
    if (!contains(row, column))
        throw OutOfBoundsException(
            QStringLiteral("Cell (%1, %2) is outside the value grid").arg(row).arg(column));
    // Compare first: writing an equal text must not copy a shared row.
    if (m_blocks.at(row / BlockRows).at(row % BlockRows).at(column) == text)
        return;
    // The non-const indexing copies the block list, the block and the row only where they are
    // still shared.
    m_blocks[row / BlockRows][row % BlockRows][column] = text;
}

const QStringList &ValueGrid::row(int row) const
{
    // A static row, so the returned reference stays valid for a row index outside the grid.
    static const QStringList none = emptyRow();
    if (row < 0 || row >= RowCount)
        return none;
    return m_blocks.at(row / BlockRows).at(row % BlockRows);
}
