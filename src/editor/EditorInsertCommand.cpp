#include "editor/ContainerControl1.h"

#include "core/TextNumber.h"
#include "listcontrol/ListboxMergable.h"
#include "platform/MessageBoxService.h"
#include "platform/PopupMenu.h"
#include "project/LabelPresets.h"

#include <QLineEdit>

using ListboxModule::ListboxMergable;

// Writes the texts of the preset chosen in the preset pop-up into the focused
// strip's text row, one column each from the focused cell rightwards, as one
// undoable edit. The run ends at column Points (that column still receives
// its text) or when the texts are used up; mColumn is left after the last
// text written, so a second Insert goes on from there. The group space gets a
// text like any other column, and a merged label keeps the last text aimed
// at one of its columns.
void ContainerControl1::Insert()
{
    const int preset = SystemPresetCombo->ListIndex();
    if (preset < 0 || preset >= LabelPresets::PresetCount) {
        MessageBoxService::ask(QStringLiteral("Please select an option from the System Preset Labels dropdown menu."),
                               MessageBoxService::Buttons::Ok, MessageBoxService::Icon::Caution);
        return;
    }

    // An open edit lands in its own cell first, so that the undo below
    // brings back the label as typed.
    GridList->CommitEdit();
    GridList2->CommitEdit();
    TempFileUndoMethod();

    // Points as typed: it may not be applied to the strips yet, or have a
    // fraction, and then the run never meets it.
    const double points = TextNumber::toNumber(TextFieldPoints->text());
    ListboxMergable *strip = GridSelected == 1 ? GridList : GridSelected == 2 ? GridList2 : nullptr;
    if (strip) {
        for (const QString &text : LabelPresets::texts(preset)) {
            // The list would keep a text aimed past its last column, and the
            // commit would store it although no cell shows it: such a text is
            // dropped here.
            if (mRow >= 0 && mRow < strip->ListCount() && mColumn >= 0 && mColumn < strip->ColumnCount())
                strip->setCell(mRow, mColumn, text);
            if (double(mColumn) == points)
                break;
            ++mColumn;
        }
    }

    CommitPatchbay();
}
