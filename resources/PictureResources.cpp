// Builds the program's pictures into it and registers them as the resources
// under ":/pictures". The resource file rcc made of them is included into
// the program's read-only data as it is, byte for byte, and registered from
// there: the pictures are neither copied nor decoded at start-up, and only
// the pages a paint reads are ever brought into memory.
#include "PictureResourceFile.h"

#include <QResource>

// The resource data must lie on a 4-byte boundary, so that the pixels of
// each picture (whose sizes are multiples of four) do as well.
extern "C" const unsigned char ombixPictureResources[];
asm(".pushsection .rodata.ombix_pictures, \"a\"\n"
    ".balign 16\n"
    "ombixPictureResources:\n"
    ".incbin \"" OMBIX_PICTURE_RESOURCE_FILE "\"\n"
    ".popsection\n");

namespace {

struct Registration {
    Registration() { QResource::registerResource(ombixPictureResources); }
    ~Registration() { QResource::unregisterResource(ombixPictureResources); }
};

const Registration registration;

} // namespace
