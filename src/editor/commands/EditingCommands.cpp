#include "editor/commands/EditingCommands.h"

// In-place editing and the strips' keys are built with the label editing
// commands; until then every key and click goes to the list.

void EditingCommands::EditCurrentCell(int, int) {} // opens the cell for in-place editing in the focused strip
void EditingCommands::CommitCell() {}              // pushes a snapshot, writes the edited cell to the grid

void EditingCommands::DoubleClick(const StripSide &) {}                            // opens the current cell
bool EditingCommands::KeyDown(const StripSide &, const QString &) { return false; } // moves, types, hands over
bool EditingCommands::CellKeyDown(const StripSide &, int, int, const QString &) { return false; } // keys while editing
void EditingCommands::CellLostFocus(const StripSide &, int, int) {}                  // commits the edited cell
bool EditingCommands::EditFieldKeyDown(const StripSide &, const QString &) { return false; }
