#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The document: 960 rows x 50 columns of text. Rows are implicitly shared
// QStringLists, grouped in implicitly shared blocks of 50 rows (one patchbay
// each; the last block holds rows 950 to 959). Copying the whole grid (an
// undo snapshot) copies no cell, and the first write after a copy copies only
// the row it writes, plus the row handles of its block and the 20 block
// handles, never all 960 rows.
class ValueGrid {
public:
    static constexpr int RowCount = 960;    // ListCount
    static constexpr int ColumnTotal = 50;  // columns 0..49 are addressable
    static constexpr int CaptionRow = 8;    // the names of the settings columns
    // The last data column: no strip has a column past it.
    static constexpr int LastDataColumn = ColumnTotal - 2;

    // A bare grid: the caption row in row 8, every other cell empty.
    ValueGrid();

    // The cell's text; "" outside rows 0-959 or columns 0-49, so that a
    // paint or a reader given a stray index never raises.
    QString Cell(int row, int column) const;

    // Sets the cell's text; raises OutOfBoundsException outside the grid.
    void setCell(int row, int column, const QString &text);

    // The number of rows, 960; writers loop over it.
    int ListCount() const { return RowCount; }

    // The declared column count, 49: columns 0 to 48 are the data columns
    // the file readers fill. Column 49 is addressable all the same.
    int ColumnCount() const { return ColumnTotal - 1; }

    // One whole row, for callers that copy or compare blocks of rows.
    const QStringList &row(int row) const;

    bool operator==(const ValueGrid &other) const { return m_blocks == other.m_blocks; }
    bool operator!=(const ValueGrid &other) const { return !(*this == other); }

    // The captions of row 8, columns 0 to 18; columns 19 to 49 are empty.
    static const QStringList &captionRow();

    // A bare grid to import into: its caption row names no print offsets
    // (columns 10 and 11), which only the project's own grid holds. The first
    // import puts the file's own row 8 there.
    static ValueGrid bareImportGrid();

    static bool contains(int row, int column)
    {
        return row >= 0 && row < RowCount && column >= 0 && column < ColumnTotal;
    }

private:
    static constexpr int BlockRows = 50;

    QList<QList<QStringList>> m_blocks;
};
