#pragma once

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QString>

// Holds the shared pictures, keyed by where they are read from. It lives as a
// child of the application object, so the pictures are released while the
// application still exists.
class PictureStore : public QObject {
    Q_OBJECT
public:
    // The store of the running application; nullptr when there is none.
    static PictureStore *instance();

    // The picture kept for this location, reading it first when none is kept.
    QPixmap picture(const QString &location);

    ~PictureStore() override;

private:
    explicit PictureStore(QObject *parent);

    // The picture at this location, read or viewed in place; null when there
    // is none or it cannot be read.
    static QPixmap read(const QString &location);

    struct Slot {
        bool initialised = false;
        QPixmap picture;
    };
    QHash<QString, Slot> m_slots;
};
