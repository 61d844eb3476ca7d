#pragma once

#include "editor/strips/StripSide.h"

#include <QString>

#include <optional>

class ContainerControl1;

// Merging and unmerging labels: the current cell with its right-hand
// neighbour, or the selected columns of the selection's anchor row. Merging
// into or across the group space is refused; a label already laid across it
// (a paste or a drop keeps a label's jacks) is split like any other.
class MergeCommands {
public:
    explicit MergeCommands(ContainerControl1 &editor) : m_editor(editor) {}

    void CenterMerge();
    void Erase();
    void CenterMergeMultiple();
    void UnCenterMergeMultiple();

private:
    // The selected columns of the anchor row: the strip, the row, the first
    // column and the selection's end column.
    struct SelectedRun {
        std::optional<StripSide> side;
        int row;
        int first;
        int end;
    };
    // Ends an open edit, takes the undo snapshot and reads the selection, as
    // both commands on a selection begin.
    SelectedRun beginOnSelection();

    // Whether the strips have a group space: the gaps field reads as a
    // number other than 0 (an empty field reads as 0).
    bool hasGroupSpace() const;
    // Whether a label starting at the column would be refused at the group
    // space, or stopped on the strip's last patch point; a refusal shows
    // its message. The group-space column itself is each caller's own test.
    bool refusedBesideGroupSpace(int column) const;
    bool onLastPatchPoint(int column) const;
    // On the group-space column a label of the given span is dissolved and
    // any other cell refused; answers whether the column was the group
    // space, which ends the command.
    bool settledOnGroupSpace(const std::optional<StripSide> &side, int stripRow, int column,
                             QLatin1String span) const;
    // Whether the cell lies in a merged label (two columns or more on the
    // strip) that covers the group-space column. The refusals above are
    // for making a merge: such a label is only ever split.
    bool labelAcrossGroupSpace(const std::optional<StripSide> &side, int stripRow, int column) const;
    // Dissolves the label at the cell and centres the cell, on the strip and
    // in the grid.
    static void unmergeCell(const StripSide &side, int stripRow, int column);
    static void refuse(const QString &message);

    ContainerControl1 &m_editor;
};
