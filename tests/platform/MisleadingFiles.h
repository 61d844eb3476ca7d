#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <utility>

// The files a folder's listing must tell without reading them: "notes.lbl",
// whose bytes look like a picture, and an empty "kmsg" with no extension, as
// /proc/kmsg seems to be (its read never returns). False when they could not
// be written.
inline bool writeMisleadingFiles(const QString &folder)
{
    for (const auto &[name, bytes] : {std::pair{"notes.lbl", QByteArray("\x89PNG\r\n\x1a\n", 8)},
                                      std::pair{"kmsg", QByteArray()}}) {
        QFile file(QDir(folder).filePath(QString::fromLatin1(name)));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}
