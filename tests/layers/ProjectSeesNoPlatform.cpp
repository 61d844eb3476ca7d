// Compiled with the project layer's include path, as a file of that layer
// is: its own and lower layers' headers resolve, a higher layer's do not.
#include "core/ListTag.h"
#include "project/PatchbayBlock.h"

#include "platform/CellCodes.h"
