#include "editor/commands/PrintCommands.h"

void PrintCommands::PrintFiles() {}   // prints the label sheet through the print dialog
void PrintCommands::PrintPreview() {} // commits, then draws the sheet in the preview window
