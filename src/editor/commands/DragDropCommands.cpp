#include "editor/commands/DragDropCommands.h"

// Until labels can be dragged, every press and drag goes to the list.

void DragDropCommands::DragDropOutofBounds() {} // refuses a drop outside the label and undoes it

bool DragDropCommands::MouseDown(const StripSide &, int, int) { return false; }               // sets the drag range
bool DragDropCommands::DragRow(const StripSide &, ListDragItem &, int) { return false; }      // starts a label drag
bool DragDropCommands::DragOver(const StripSide &, int, int, const QMimeData *, int) { return false; } // the drop cell
void DragDropCommands::DropObject(const StripSide &, const QMimeData *, int, int, int) {} // moves or copies the labels
