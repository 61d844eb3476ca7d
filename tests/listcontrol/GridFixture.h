/*
 * Builds mergeable test grids of a chosen size. The constructor sets the column count first, then
 * the widths, then fills each row through fillRow, because fillRow reads ColumnCount. The
 * accessors read a cell's stored block object, a row's record and the base list's raw cell values,
 * bypassing what ListboxMergable answers through its own overrides.
 */
#pragma once

#include "listcontrol/ListboxMergable.h"
#include "listcontrol/MergedLBEF.h"

#include <QStringList>

// A mergeable grid with its protected members in reach, filled with "r,c"
// texts so that every move of a cell's content shows.
class TestGrid : public ListboxModule::ListboxMergable {
public:
    using ListboxMergable::CustomEdit;
    using ListboxMergable::EFEvent;
    using ListboxMergable::ListBackgroundColor;
    using ListboxMergable::ParentStack;
    using ListboxMergable::RealCellTag;
    using ListboxMergable::RealRowTag;
    using ListboxMergable::RegisterEF;
    using ListboxMergable::SupressTextPaint;
    using ListboxMergable::TextXOffset;

    // widths is a comma-separated list. When it is empty, every column is 40 wide, so 3 columns
    // give "40,40,40".
    TestGrid(int rows, int columns, const QString &widths = QString(), QWidget *parent = nullptr)
        : ListboxMergable(parent)
    {
        setColumnCount(columns);
        if (!widths.isEmpty())
            setColumnWidths(widths);
        else
            setColumnWidths(QStringList(columns, QStringLiteral("40")).join(QLatin1Char(',')));
        // Here at equals ListCount, so each call appends.
        for (int r = 0; r < rows; ++r)
            fillRow(r, r);
    }

    // label sets the texts and at sets the position; a negative or past-the-end position appends.
    // For example, fillRow(7, 2) on 3 columns puts "7,0", "7,1" and "7,2" at row 2.
    void fillRow(int label, int at = -1)
    {
        QStringList texts;
        for (int c = 0; c < ColumnCount(); ++c)
            texts << QStringLiteral("%1,%2").arg(label).arg(c);
        if (at < 0 || at >= ListCount()) {
            AddRow(texts);
        } else {
            // InsertRow takes only the first text. The other columns are written through the
            // qualified Listbox::setCell, into the base list directly.
            InsertRow(at, texts.first());
            for (int c = 1; c < ColumnCount(); ++c)
                Listbox::setCell(at, c, texts[c]);
        }
    }

    // RealCellTag is the stored tag object, whereas CellTag answers the block's own Tag, as
    // brokenBlockRule checks.
    std::shared_ptr<ListboxModule::MergedCells> block(int row, int column) const
    {
        return RealCellTag(row, column).as<ListboxModule::MergedCells>();
    }
    std::shared_ptr<ListboxModule::MergableRowInfo> record(int row) const
    {
        return RealRowTag(row).as<ListboxModule::MergableRowInfo>();
    }
    // The background hook of one cell, as the platform list raises it.
    bool paintBackground(Graphics &g, int row, int column) { return onCellBackgroundPaint(g, row, column); }

    // What the list itself stores for a cell, past every redirection.
    QString stored(int row, int column) const { return Listbox::Cell(row, column); }
    // Each stored accessor calls Listbox's version by qualified name, so it returns the base
    // list's value even for a covered cell of a block.
    int storedType(int row, int column) const { return Listbox::CellType(row, column); }
    int storedLeft(int row, int column) const { return Listbox::CellBorderLeft(row, column); }
    int storedRight(int row, int column) const { return Listbox::CellBorderRight(row, column); }
    int storedTop(int row, int column) const { return Listbox::CellBorderTop(row, column); }
    int storedBottom(int row, int column) const { return Listbox::CellBorderBottom(row, column); }
    bool storedBold(int row, int column) const { return Listbox::CellBold(row, column); }
};
