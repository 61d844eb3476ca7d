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
    return store ? store->picture(location) : QPixmap();
}

void Pictures::drawBackdrop(QPainter &painter, const QRect &area, const QPixmap &picture)
{
    if (picture.isNull())
        return;
    if (picture.width() == 1)
        painter.drawPixmap(QRect(area.topLeft(), QSize(area.width(), picture.height())), picture);
    else
        painter.drawPixmap(area.topLeft(), picture);
}

QIcon Pictures::programIcon()
{
    QIcon icon;
    for (const QPixmap &size : {OmbixIcon16(), OmbixIcon32(), OmbixIcon48(), OmbixIcon64()})
        if (!size.isNull())
            icon.addPixmap(size);
    return icon;
}
