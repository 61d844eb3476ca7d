#pragma once

#include "GridFixture.h"

#include "listcontrol/MergableRowInfo.h"
#include "listcontrol/MergedCells.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// The rules of a mergeable grid's block model, checked on any grid: the
// test grids and the editor's label strips alike. The grid's own records
// are read through TestGrid's public names for them.
namespace BlockInvariants {

inline std::shared_ptr<ListboxModule::MergedCells> blockAt(const ListboxModule::ListboxMergable &g, int row,
                                                           int column)
{
    constexpr auto cellTag = &TestGrid::RealCellTag;
    return (g.*cellTag)(row, column).as<ListboxModule::MergedCells>();
}

inline std::shared_ptr<ListboxModule::MergableRowInfo> rowRecord(const ListboxModule::ListboxMergable &g, int row)
{
    constexpr auto rowTag = &TestGrid::RealRowTag;
    return (g.*rowTag)(row).as<ListboxModule::MergableRowInfo>();
}

inline bool emptyText(const QString &text) { return text.isEmpty(); }

} // namespace BlockInvariants

inline QString rect(int r, int c, int rs, int cs)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r).arg(c).arg(rs).arg(cs);
}

// Every distinct block, in the order the cells first meet it.
inline std::vector<std::shared_ptr<ListboxModule::MergedCells>> blocksOf(const ListboxModule::ListboxMergable &g)
{
    std::vector<std::shared_ptr<ListboxModule::MergedCells>> out;
    for (int r = 0; r < g.ListCount(); ++r)
        for (int c = 0; c < g.ColumnCount(); ++c)
            if (auto b = BlockInvariants::blockAt(g, r, c); b && std::find(out.begin(), out.end(), b) == out.end())
                out.push_back(b);
    return out;
}

// Every stored value and the block structure, blocks named by first meeting:
// two equal snapshots show that an operation changed nothing of the grid.
inline QStringList snapshot(const TestGrid &g)
{
    const auto blocks = blocksOf(g);
    auto id = [&](const std::shared_ptr<ListboxModule::MergedCells> &b) {
        const auto it = std::find(blocks.begin(), blocks.end(), b);
        return it == blocks.end() ? QStringLiteral("?") : QString::number(it - blocks.begin());
    };
    QStringList out;
    for (const auto &b : blocks)
        out << rect(b->TopRow, b->LeftColumn, b->Rows, b->Columns);
    for (int r = 0; r < g.ListCount(); ++r) {
        QString row = QStringLiteral("row %1 depth %2:").arg(r).arg(g.RowDepth(r));
        if (auto record = g.record(r)) {
            row += QStringLiteral(" type %1 indent %2 blocks").arg(record->NodeType).arg(record->Indent);
            for (const auto &b : record->MergedBlocks)
                row += QLatin1Char(' ') + id(b);
        }
        out << row;
        for (int c = 0; c < g.ColumnCount(); ++c) {
            auto b = g.block(r, c);
            // Text, type, the four border codes and the block.
            out << g.stored(r, c) + QLatin1Char('|')
                       + QString::number(((g.storedType(r, c) * 8 + g.storedLeft(r, c)) * 8 + g.storedRight(r, c)) * 64
                                         + g.storedTop(r, c) * 8 + g.storedBottom(r, c))
                       + QLatin1Char('|') + (b ? id(b) : QString());
        }
    }
    return out;
}

// The first broken rule of the block model, or an empty text. A covered
// cell holds no text but one that coveredText allows (what the list itself
// stores, past the block's redirection).
inline QString brokenBlockRule(const ListboxModule::ListboxMergable &g,
                               const std::function<bool(const QString &)> &coveredText = BlockInvariants::emptyText)
{
    using BlockInvariants::blockAt;
    using ListboxModule::MergedCells;
    const auto blocks = blocksOf(g);
    for (const auto &b : blocks) {
        const QString name = rect(b->TopRow, b->LeftColumn, b->Rows, b->Columns);
        if (b->Rows < 1 || b->Columns < 1 || b->TopRow < 0 || b->LeftColumn < 0 || b->LastRow() >= g.ListCount()
            || b->LastColumn() >= g.ColumnCount())
            return QStringLiteral("block %1 lies outside the list of %2 rows").arg(name).arg(g.ListCount());
        // One object for every cell of its rectangle; since a cell holds one
        // tag, this also keeps blocks from overlapping.
        for (int r = b->TopRow; r <= b->LastRow(); ++r)
            for (int c = b->LeftColumn; c <= b->LastColumn(); ++c) {
                if (blockAt(g, r, c) != b)
                    return QStringLiteral("cell (%1,%2) does not hold block %3").arg(r).arg(c).arg(name);
                const bool anchor = r == b->TopRow && c == b->LeftColumn;
                if (!anchor && (!coveredText(g.Listbox::Cell(r, c)) || g.Listbox::CellType(r, c) != 1))
                    return QStringLiteral("covered cell (%1,%2) of %3 holds \"%4\" type %5")
                        .arg(r).arg(c).arg(name, g.Listbox::Cell(r, c)).arg(g.Listbox::CellType(r, c));
                // No lines between two cells of the block.
                if ((c > b->LeftColumn && g.Listbox::CellBorderLeft(r, c) != 1)
                    || (c < b->LastColumn() && g.Listbox::CellBorderRight(r, c) != 1)
                    || (r > b->TopRow && g.Listbox::CellBorderTop(r, c) != 1)
                    || (r < b->LastRow() && g.Listbox::CellBorderBottom(r, c) != 1))
                    return QStringLiteral("cell (%1,%2) of %3 has an inner line").arg(r).arg(c).arg(name);
                if (g.CellTag(r, c) != b->Tag)
                    return QStringLiteral("cell (%1,%2) of %3 answers another tag").arg(r).arg(c).arg(name);
            }
    }
    for (int r = 0; r < g.ListCount(); ++r) {
        for (int c = 0; c < g.ColumnCount(); ++c)
            if (auto b = blockAt(g, r, c); b && (!b->ContainesRow(r) || c < b->LeftColumn || c > b->LastColumn()))
                return QStringLiteral("cell (%1,%2) holds block %3 that does not cover it")
                    .arg(r).arg(c).arg(rect(b->TopRow, b->LeftColumn, b->Rows, b->Columns));
        auto record = BlockInvariants::rowRecord(g, r);
        std::vector<std::shared_ptr<MergedCells>> listed = record ? record->MergedBlocks : decltype(listed){};
        for (const auto &b : blocks) {
            const auto n = std::count(listed.begin(), listed.end(), b);
            if (n != (b->ContainesRow(r) ? 1 : 0))
                return QStringLiteral("row %1 lists block %2 %3 times").arg(r).arg(
                    rect(b->TopRow, b->LeftColumn, b->Rows, b->Columns)).arg(n);
            listed.erase(std::remove(listed.begin(), listed.end(), b), listed.end());
        }
        if (!listed.empty())
            return QStringLiteral("row %1 lists a block that holds no cell").arg(r);
    }
    return {};
}
