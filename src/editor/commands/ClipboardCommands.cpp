#include "editor/commands/ClipboardCommands.h"

void ClipboardCommands::Copy() {}            // copies the cell or selection to the label clipboard
void ClipboardCommands::Paste() {}           // pastes the label clipboard at the current cell
void ClipboardCommands::CopyLabel() {}       // copies one patchbay's label to another
void ClipboardCommands::ImportLabel() {}     // reads another project file for the Import Label dialog
void ClipboardCommands::ImportCopyLabel() {} // copies a patchbay label from the import grid
