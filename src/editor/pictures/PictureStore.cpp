#include "editor/pictures/PictureStore.h"

#include "editor/pictures/RawPicture.h"

#include <QCoreApplication>
#include <QResource>

namespace {
PictureStore *theStore = nullptr;
}

PictureStore::PictureStore(QObject *parent)
    : QObject(parent)
{
}

PictureStore::~PictureStore()
{
    if (theStore == this)
        theStore = nullptr;
}

QPixmap PictureStore::read(const QString &location)
{
    // The program's own pictures are compiled in uncompressed, in the raw
    // form: the pixmap shows them from the program's bytes, with no decode
    // and no copy, so start-up neither decodes them nor fills memory with
    // their pixels. Anything else goes through Qt's image readers.
    if (location.startsWith(QLatin1String(":/"))) {
        const QResource resource(location);
        if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
            const QImage picture = RawPicture::view(resource.data(), resource.size());
            if (!picture.isNull())
                return QPixmap::fromImage(picture, Qt::NoFormatConversion);
        }
    }
    return QPixmap(location);
}

PictureStore *PictureStore::instance()
{
    if (!theStore) {
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return nullptr;
        theStore = new PictureStore(app);
    }
    return theStore;
}

QPixmap PictureStore::picture(const QString &location)
{
    Slot &slot = m_slots[location];
    if (!slot.initialised) {
        slot.initialised = true;
        slot.picture = QPixmap();
    }
    // A read that gives nothing keeps nothing, so the next call reads again.
    if (slot.picture.isNull())
        slot.picture = read(location);
    return slot.picture;
}
