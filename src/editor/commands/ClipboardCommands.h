#pragma once

#include "project/JackColumns.h"

#include <QList>

class ContainerControl1;
class StripSide;

// Copy and Paste of label ranges through the editor's label clipboard.
// Copy takes the label rows of the shown patchbay and writes the header
// that says which part was selected; Paste writes that part at the current
// cell of the selected strip, as one undo step, and shows the result.
class ClipboardCommands {
public:
    explicit ClipboardCommands(ContainerControl1 &editor) : m_editor(editor) {}

    void Copy();
    void Paste();

private:
    // Where a paste goes: the copied columns that had a jack, and as many
    // jacks of the target strip from fromColumn on (fewer when the
    // strip runs out of them).
    struct Run {
        QList<int> sources;
        QList<int> targets;
        JackColumns targetJacks;
    };
    Run pasteRun(int fromColumn) const;
    // Whether the paste would write outside the target strip (then it is
    // refused with the message, and nothing changes).
    bool pasteOutsideStrip(const Run &run) const;
    // Writes one pass of the paste into the grid alone: the five attributes
    // of each copied column, from the copied strip's row copiedRow to the
    // target strip's row targetRow.
    void pastePass(int copiedRow, const StripSide &target, int targetRow, const Run &run) const;

    ContainerControl1 &m_editor;
};
