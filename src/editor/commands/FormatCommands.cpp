#include "editor/commands/FormatCommands.h"

void FormatCommands::CenterMerge() {}           // merges the cell with its right neighbour, or unmerges
void FormatCommands::Draw() {}                  // toggles the divider line at the cell's left edge
void FormatCommands::Bold() {}                  // toggles bold of the current cell
void FormatCommands::ColorSelect() {}           // gives the cell or selection the colour ColorClick
void FormatCommands::Erase() {}                 // pushes a snapshot, removes the cell's divider line
void FormatCommands::BoldMultiple() {}          // bold on for the selected cells
void FormatCommands::UnBoldMultiple() {}        // bold off for the selected cells
void FormatCommands::DrawMultiple() {}          // divider lines on for the selected cells
void FormatCommands::RemoveDrawMultiple() {}    // divider lines off for the selected cells
void FormatCommands::CenterMergeMultiple() {}   // merges the selected columns of the anchor row
void FormatCommands::UnCenterMergeMultiple() {} // unmerges the selected columns of the anchor row
