#include "core/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace DataFolder {

namespace {

QString &overridePath()
{
    static QString folder;
    return folder;
}

QString location()
{
    if (!overridePath().isEmpty())
        return overridePath();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

} // namespace

QString path()
{
    const QString folder = location();
    QDir dir(folder);
    if (!dir.exists() && dir.mkpath(QStringLiteral("."))) {
        QFile userBay(dir.filePath(QStringLiteral("user.bay")));
        if (!userBay.exists() && userBay.open(QIODevice::WriteOnly))
            userBay.close();
    }
    return folder;
}

QString filePath(const QString &fileName)
{
    return QDir(path()).filePath(fileName);
}

void setOverride(const QString &folder)
{
    overridePath() = folder;
}

} // namespace DataFolder
