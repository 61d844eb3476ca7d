# Writes the header that names the pictures' resource file for
# PictureResources.cpp. It carries the file's checksum, so that a compiler
# cache, which sees the header but not the included file, never hands back
# an object built from older pictures.
file(SHA256 ${RESOURCE_FILE} checksum)
file(WRITE ${HEADER}
    "// Written by WritePictureResourceHeader.cmake; do not edit.\n"
    "// SHA-256 of the resource file: ${checksum}\n"
    "#define OMBIX_PICTURE_RESOURCE_FILE \"${RESOURCE_FILE}\"\n")
