#include "editor/commands/StripMenuCommands.h"

// Until the strips have their menus, a right click shows none.

bool StripMenuCommands::ConstructContextualMenu(const StripSide &, QMenu *, int, int) { return false; }
bool StripMenuCommands::ContextualMenuAction(const StripSide &, QAction *) { return false; }
