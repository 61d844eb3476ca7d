#pragma once

#include "project/JackColumns.h"
#include "project/ValueGrid.h"

#include <QList>
#include <QString>
#include <QStringList>

// The editor's own clipboard for label cells: 35 rows of 50 texts. Copy puts
// the label rows of the shown patchbay here, every column, whatever was
// selected; the header (row 9, columns 14 to 18) says which strip row,
// how many rows and columns, from which column and from which strip the
// selection was. Paste reads both. The system clipboard never holds labels.
//
// Row j holds the block row of the same number: for each attribute base o
// (texts 0, spans 4, lines 10, bold 14, colours 22) and strip s, row
// o + 2(s - 1) holds the copied strip row and row o + 2(s - 1) + 1 the
// strip's bottom row, so row o + 2(s - 1) + copiedRow always holds the
// copied row. Row 8 holds captions; rows 18 to 21 and 26 to 34 stay empty.
class LabelClipboard {
public:
    static constexpr int RowCount = 35;
    static constexpr int ColumnTotal = 50;
    static constexpr int CaptionRow = 8;
    static constexpr int HeaderRow = 9;
    // The header's columns.
    static constexpr int CopiedRowColumn = 14;  // "R0/1"
    static constexpr int RowsColumn = 15;       // "Rows"
    static constexpr int ColumnsColumn = 16;    // "Col"
    static constexpr int StartColumn = 17;      // "Strt"
    static constexpr int StripColumn = 18;      // "Grid"

    // Empty rows and the caption row.
    LabelClipboard();

    // "" outside rows 0-34 or columns 0-49.
    QString Cell(int row, int column) const;
    // Raises OutOfBoundsException outside the clipboard.
    void setCell(int row, int column, const QString &text);

    int ListCount() const { return RowCount; }
    const QStringList &row(int row) const;

    // Takes the label rows of the block that starts at firstRow, all 50
    // columns, with copiedRow (0 or 1) as the strips' copied row.
    void copyLabelRows(const ValueGrid &grid, int firstRow, int copiedRow);

    // The columns that had a jack at the Copy: a range copied across the
    // group space is pasted onto consecutive jacks.
    const JackColumns &copiedJacks() const { return m_copiedJacks; }
    void setCopiedJacks(const JackColumns &jacks) { m_copiedJacks = jacks; }

    // The captions of row 8: the settings row's names, "Used?" for the
    // ninth, and the header's.
    static const QStringList &captionRow();

private:
    QList<QStringList> m_rows;
    JackColumns m_copiedJacks;
};
