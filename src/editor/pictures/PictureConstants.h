#pragma once

#include "editor/pictures/PictureList.h"
#include "listcontrol/ResizeCursors.h"

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class QPainter;

// The program's named pictures. Each accessor reads its picture from the
// application's resources the first time it is asked for and hands every
// caller the same shared picture from then on. A picture that cannot be read
// gives a null pixmap, is not kept, and is read again at the next call.
namespace Pictures {

#define OMBIX_DECLARE_PICTURE(constant, file, width, height) QPixmap constant();
OMBIX_PICTURE_CONSTANTS(OMBIX_DECLARE_PICTURE)
#undef OMBIX_DECLARE_PICTURE

struct PictureInfo {
    QString name;     // the constant's name
    QString fileName; // its file name in the resources
    QSize size;       // the size it is drawn at
};

// Every picture constant, in the order of the list.
const QList<PictureInfo> &all();

// The picture of the constant with this exact name; null for no such name.
QPixmap byName(const QString &name);

// The shared picture read from this location (a resource path such as
// ":/pictures/x.png", or a file path): the one loader all constants go through.
QPixmap shared(const QString &location);

// Draws a backdrop from the top-left of the area: a picture one column wide
// is repeated across the area's width, any other is drawn as it is. Nothing
// is drawn below the picture's own height.
void drawBackdrop(QPainter &painter, const QRect &area, const QPixmap &picture);

// The program's icon for its windows, in every size it is drawn in; an
// icon without sizes when none can be read.
QIcon programIcon();

} // namespace Pictures

// The name of each picture constant, for the picture buttons and icons that
// take their picture by name: a misspelt constant does not build, where a
// misspelt text would draw a blank button.
namespace PictureName {

#define OMBIX_PICTURE_NAME(constant, file, width, height) \
    inline constexpr QLatin1StringView constant{#constant, sizeof(#constant) - 1};
OMBIX_PICTURE_CONSTANTS(OMBIX_PICTURE_NAME)
#undef OMBIX_PICTURE_NAME

} // namespace PictureName
