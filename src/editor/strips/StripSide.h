#pragma once

#include "project/JackColumns.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

class ContainerControl1;
class PlainList;

namespace ListboxModule {
class ListboxMergable;
class MergedLBEF;
} // namespace ListboxModule

// One of the two label strips of the shown patchbay: 1 the upper strip, 2
// the lower one. It names the strip's controls (the label strip, its edit
// field, the jack strip under it) and the value-grid row of each attribute of
// its two text rows, so that a command written once serves both strips.
//
// The paired writes change the strip and the value grid together, at one
// strip row and column of the shown patchbay. They take no undo snapshot
// and leave the dirty mark alone: each command does both itself, in its own
// order.
//
// A label's line ends: the strip shows them as line feeds, the grid keeps
// each as U+2028 (the field text rule). Every text that passes between the
// two goes through this class, which converts it. A label's text enters the
// grid without blanks at its ends (CellText), as a file opened gives it.
class StripSide {
public:
    // What the value grid keeps of a strip row, one grid row each.
    enum class Attribute { Text, Span, Line, Bold, Colour };

    StripSide(ContainerControl1 &editor, int number);

    // Both strips, the upper first, for what a command does to each alike.
    static std::array<StripSide, 2> both(ContainerControl1 &editor);

    int number() const { return m_number; }
    bool operator==(const StripSide &other) const
    {
        return &m_editor == &other.m_editor && m_number == other.m_number;
    }

    ListboxModule::ListboxMergable &strip() const;
    ListboxModule::MergedLBEF &editField() const;
    PlainList &jackStrip() const;

    // The grid row holding the attribute of strip row stripRow (0 or 1) in
    // the shown patchbay, or in the patchbay whose block starts at firstRow.
    int gridRow(Attribute attribute, int stripRow) const;
    static int gridRow(int firstRow, Attribute attribute, int number, int stripRow);

    // The grid's text of the attribute at a strip row and column of the
    // shown patchbay ("" outside the grid).
    QString gridText(Attribute attribute, int stripRow, int column) const;

    // The text the strip shows at a cell, as the grid keeps it.
    QString stripText(int stripRow, int column) const;

    // The strip's last column, and whether the strip has the cell.
    int lastColumn() const;
    bool hasCell(int stripRow, int column) const;
    // The first column of the label that holds the cell: the cell's own
    // column unless a merged label covers it.
    int labelStart(int stripRow, int column) const;
    // How many columns that label covers: 1 for a cell no label merges.
    int labelWidth(int stripRow, int column) const;
    // The strip's columns that have a jack under them in the layout applied
    // to the shown patchbay: all but the group space.
    JackColumns jackColumns() const;

    // The grid alone, for the commands that recall the strips afterwards:
    // in one strip row of a strip of columnCount columns (as the recall will
    // lay it out), every column a merged label covers loses its text, span,
    // line and bold, as a Merge clears them (the colours stay). A label just
    // placed at one of the `placed` columns wins: an older label it would
    // lie under ends before it. A span the strip cannot show covers nothing.
    // Answers the first columns of the labels that were made shorter.
    QList<int> settleCoveredColumns(int stripRow, int columnCount, const QList<int> &placed = {}) const;

    // --- The grid alone ------------------------------------------------------
    // For the commands that change many cells from elsewhere (Paste, a drop)
    // and then recall the patchbay, which lays out the strips from the grid:
    // the strip shows nothing of these writes until that recall. A text is
    // stored trimmed at its ends. Raises OutOfBoundsException outside the
    // grid, as the document does.
    void setGridText(Attribute attribute, int stripRow, int column, const QString &text) const;

    // --- One direction of the text --------------------------------------------
    // The grid takes the text the strip shows at a cell (an edit ended, the
    // commit), trimmed at its ends; answers false for a cell outside the
    // grid.
    bool storeStripText(int stripRow, int column) const;
    // The strip shows the grid's text of a cell (the recall).
    void showGridText(int stripRow, int column) const;

    // --- Paired writes -------------------------------------------------------
    // Each answers whether it wrote: a cell the strip does not have (a
    // column past its end, a row or column below 0) is written nowhere, so
    // that the grid never keeps what no cell shows.
    // The label text, its line ends given as line feeds or as U+2028,
    // trimmed at its ends in strip and grid alike.
    bool writeText(int stripRow, int column, const QString &text) const;
    // The merge span: a span of one column or more that fits the strip
    // merges the label's cells, anything else (empty, "0", no number)
    // dissolves the label the cell belongs to.
    bool writeSpan(int stripRow, int column, const QString &span) const;
    // The divider line at the cell's left edge: "1" with the line, offText
    // without it.
    bool writeLine(int stripRow, int column, bool drawn, const QString &offText = QString()) const;
    // Bold: "1" or "0".
    bool writeBold(int stripRow, int column, bool bold) const;
    // A colour belongs to a column: both colour rows of the strip get the
    // code, for any column of the grid. The strip repaints when the command
    // asks it to.
    bool writeColour(int column, const QString &code) const;
    // Each colour row of the strip gives its own code at one column to
    // another, as a label that grows takes the colour of its first column.
    bool copyColour(int fromColumn, int toColumn) const;

private:
    ContainerControl1 &m_editor;
    int m_number;
};
