#include "editor/commands/InsertCommand.h"

#include "editor/form/ContainerControl1.h"

#include "core/TextNumber.h"
#include "platform/MessageBoxService.h"
#include "project/LabelPresets.h"

// Writes the texts of the preset chosen in the preset pop-up into the focused
// strip's text row, one jack each from the focused cell rightwards, as one
// undoable edit: the group space has no jack and gets no text, so jack n
// reads n after "1-48" from the first jack. The run ends at column Points
// (that column still receives its text) or when the texts or the jacks are
// used up; the current cell is left after the last text written, so a
// second Insert goes on from there, or at column 0 when that lies past the
// strip. A merged label keeps the last text aimed at one of its columns.
void InsertCommand::Insert()
{
    ContainerControl1 &e = m_editor;
    const int preset = e.labelPresetIndex();
    if (preset < 0 || preset >= LabelPresets::PresetCount) {
        MessageBoxService::ask(QStringLiteral("Please select an option from the System Preset Labels dropdown menu."),
                               MessageBoxService::Buttons::Ok, MessageBoxService::Icon::Caution);
        return;
    }

    // An open edit lands in its own cell first, so that the undo below
    // brings back the label as typed; with no current cell there is no jack
    // to start from.
    const std::optional<CellPosition> start = e.beginCurrentCellCommand();
    if (!start)
        return;

    // Points as typed: it may not be applied to the strips yet, or have a
    // fraction, and then the run never meets it.
    const double points = e.spacing().pointsNumber();
    if (const std::optional<StripSide> side = e.selectedSide()) {
        const JackColumns jacks = side->jackColumns();
        int column = start->column;
        for (const QString &text : LabelPresets::texts(preset)) {
            // No jack left in the strip: the rest has no place.
            const QList<int> next = jacks.from(column, 1);
            if (next.isEmpty())
                break;
            column = next.first();
            side->writeText(start->row, column, text);
            if (double(column) == points)
                break;
            ++column;
        }
        e.moveCurrentColumn(column);
    }

    e.CommitPatchbay();
    // A run that filled the strip to its end leaves the column past it.
    e.keepCurrentColumnInStrip();
}
