/*
 * Keeps one store of pixmaps for the whole program, cached by location. instance creates it on
 * first use as a child of the application object, and gives null while no application exists. The
 * destructor clears the shared pointer, so the next instance call builds a new store.
 */
#include "editor/PictureStore.h"

#include <QCoreApplication>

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
    // Any location asked for gets a slot, even when its file never loads.
    Slot &slot = m_slots[location];
    if (!slot.initialised) {
        slot.initialised = true;
        slot.picture = QPixmap();
    }
    // A read that gives nothing keeps nothing, so the next call reads again.
    if (slot.picture.isNull())
        slot.picture = QPixmap(location);
    return slot.picture;
}
