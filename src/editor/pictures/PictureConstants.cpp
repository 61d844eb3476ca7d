/*
 * Defines every picture accessor from the picture list, each reading its file under the resource
 * folder through the application's picture store. all() keeps one entry per constant, byName()
 * finds a constant's file through a table built from all() on first use, drawBackdrop() paints a
 * backdrop and programIcon() gathers the icon sizes.
 */
#include "editor/pictures/PictureConstants.h"

#include "editor/pictures/PictureStore.h"

#include <QHash>
#include <QPainter>

namespace {

const QString resourceFolder = QStringLiteral(":/pictures/");

QPixmap fromResources(const QString &fileName)
{
    return Pictures::shared(resourceFolder + fileName);
}

} // namespace

// Width and height are not used here; each accessor only names its file.
#define OMBIX_DEFINE_PICTURE(constant, file, width, height) \
    QPixmap Pictures::constant() { return fromResources(QStringLiteral(file)); }
OMBIX_PICTURE_CONSTANTS(OMBIX_DEFINE_PICTURE)
#undef OMBIX_DEFINE_PICTURE

const QList<Pictures::PictureInfo> &Pictures::all()
{
#define OMBIX_DESCRIBE_PICTURE(constant, file, width, height) \
    PictureInfo{QStringLiteral(#constant), QStringLiteral(file), QSize(width, height)},
    static const QList<PictureInfo> list{OMBIX_PICTURE_CONSTANTS(OMBIX_DESCRIBE_PICTURE)};
#undef OMBIX_DESCRIBE_PICTURE
    return list;
}

QPixmap Pictures::byName(const QString &name)
{
    static const QHash<QString, QString> files = [] {
        QHash<QString, QString> result;
        for (const PictureInfo &info : all())
            result.insert(info.name, info.fileName);
        return result;
    }();
    const auto file = files.constFind(name);
    return file == files.cend() ? QPixmap() : fromResources(*file);
}

QPixmap Pictures::shared(const QString &location)
{
    PictureStore *store = PictureStore::instance();
    // With no application object there is no store, so every picture comes back null until one
    // exists.
    return store ? store->picture(location) : QPixmap();
}

void Pictures::drawBackdrop(QPainter &painter, const QRect &area, const QPixmap &picture)
{
    if (picture.isNull())
        return;
    if (picture.width() != 1) {
        painter.drawPixmap(area.topLeft(), picture);
        return;
    }
    // Each row is one colour: plain fills, far cheaper than stretching the
    // column across a window whose painting is clipped around its controls.
    const QImage column = picture.toImage();
    // Rows stop at the shorter of area and picture: an area 40 high over a column 30 high fills
    // only rows 0 to 29.
    const int rows = qMin(area.height(), column.height());
    for (int y = 0; y < rows; ++y)
        painter.fillRect(QRect(area.left(), area.top() + y, area.width(), 1), QColor::fromRgba(column.pixel(0, y)));
}

QIcon Pictures::programIcon()
{
    QIcon icon;
    for (const QPixmap &size : {OmbixIcon16(), OmbixIcon32(), OmbixIcon48(), OmbixIcon64()})
        if (!size.isNull())
            icon.addPixmap(size);
    return icon;
}
