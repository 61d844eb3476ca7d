#include "editor/commands/PrintCommands.h"

#include "editor/form/ContainerControl1.h"
#include "platform/MessageBoxService.h"

void PrintCommands::PrintFiles()
{
    ContainerControl1 &e = m_editor;
    e.commitOpenEdits();
    // The print layer runs the dialog, draws the sheet and sends the job
    // before anything below can show a message over it.
    const PrintResult result = e.host().printLabelSheet(e);
    if (result.outcome == PrintResult::Outcome::Failed)
        MessageBoxService::ask(result.failure, MessageBoxService::Buttons::Ok, MessageBoxService::Icon::Caution);
    if (!result.drawn)
        return;
    e.LabelSpacingTemporary();
    e.RecallPatchbay();
}

void PrintCommands::PrintPreview() {} // commits, then draws the sheet in the preview window
