/*
 * Holds the editor's label clipboard as RowCount lists of ColumnTotal texts, with row 8 fixed to
 * the captions. Cell() reads quietly and gives empty text outside the clipboard, while setCell()
 * raises there. copyLabelRows() fills the attribute rows from one patchbay block of a ValueGrid.
 */
#include "project/LabelClipboard.h"

#include "core/Exceptions.h"
#include "project/PatchbayBlock.h"

namespace {

// The strip-row offsets Copy fills: both rows of both strips of each
// attribute but the italics, which the strips do not keep.
constexpr int CopiedOffsets[] = {
    PatchbayBlock::LabelText,      PatchbayBlock::LabelText + 2,  PatchbayBlock::MergeSpan,
    PatchbayBlock::MergeSpan + 2,  PatchbayBlock::DrawnLine,      PatchbayBlock::DrawnLine + 2,
    PatchbayBlock::Bold,           PatchbayBlock::Bold + 2,       PatchbayBlock::ColourCode,
    PatchbayBlock::ColourCode + 2,
};

} // namespace

LabelClipboard::LabelClipboard()
    : m_rows(RowCount, QStringList(ColumnTotal))
{
    m_rows[CaptionRow] = captionRow();
}

const QStringList &LabelClipboard::captionRow()
{
    // Built once, on the first call, and shared by every clipboard.
    static const QStringList captions = [] {
        QStringList row = {
            QStringLiteral("Height"), QStringLiteral("Width"), QStringLiteral("Points"),
            QStringLiteral("Group Spacing"), QStringLiteral("Font"), QStringLiteral("Point"),
            QStringLiteral("Name"), QStringLiteral("PB#"), QStringLiteral("Notes"),
            QStringLiteral("Used?"), QString(), QString(), QString(), QStringLiteral("CPY:"),
            QStringLiteral("R0/1"), QStringLiteral("Rows"), QStringLiteral("Col"), QStringLiteral("Strt"),
            QStringLiteral("Grid"),
        };
        // The list above names 19 columns, 0 to 18, so the header columns 14 to 18 carry captions;
        // the rest are padded with empty texts up to 50.
        row.resize(ColumnTotal);
        return row;
    }();
    return captions;
}

QString LabelClipboard::Cell(int row, int column) const
{
    if (row < 0 || row >= RowCount || column < 0 || column >= ColumnTotal)
        return QString();
    return m_rows.at(row).at(column);
}

void LabelClipboard::setCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= RowCount || column < 0 || column >= ColumnTotal)
        throw OutOfBoundsException(QStringLiteral("Cell (%1, %2) is outside the label clipboard").arg(row).arg(column));
    m_rows[row][column] = text;
}

const QStringList &LabelClipboard::row(int row) const
{
    // An out-of-range row is clamped rather than refused: -1 reads row 0, and 99 reads row 34.
    return m_rows.at(qBound(0, row, RowCount - 1));
}

void LabelClipboard::copyLabelRows(const ValueGrid &grid, int firstRow, int copiedRow)
{
    for (const int offset : CopiedOffsets) {
        for (int column = 0; column < ColumnTotal; ++column) {
            // For attribute offset o and copiedRow 1, rows o and o+1 both get block row o+1; with
            // copiedRow 0 they get block rows o and o+1 in order.
            m_rows[offset][column] = grid.Cell(firstRow + offset + copiedRow, column);
            m_rows[offset + 1][column] = grid.Cell(firstRow + offset + 1, column);
        }
    }
}
