#pragma once

#include "PictureTable.h"

#include <QImage>

// Draws one picture of the table: the face its style and state call for,
// with its glyph or colour on top.
QImage renderPicture(const PictureEntry &entry);
