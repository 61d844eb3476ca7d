#include "core/DataFolder.h"

#include "core/FileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>
#include <utility>

namespace DataFolder {

namespace {

QString &overridePath()
{
    static QString folder;
    return folder;
}

} // namespace

QString path()
{
    if (!overridePath().isEmpty())
        return overridePath();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString filePath(const QString &fileName)
{
    return QDir(path()).filePath(fileName);
}

FileResult ensure()
{
    const QString folder = path();
    if (folder.isEmpty())
        return FileResult::failure(folder, QStringLiteral("the system names no folder for application data"));
    const QFileInfo info(folder);
    if (info.isDir())
        return FileResult::success(folder);
    if (info.exists())
        return FileResult::failure(folder, QStringLiteral("a file of that name is in the way"));
    // std::filesystem says why a folder cannot be made, which QDir does not.
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()), error);
    if (error || !QFileInfo(folder).isDir())
        return FileResult::failure(folder, error ? QString::fromLocal8Bit(error.message())
                                                 : QStringLiteral("the folder cannot be created"));
    const FileResult seeded = FileWriter::writeText(filePath(QStringLiteral("user.bay")), QString());
    if (!seeded)
        return seeded;
    return FileResult::success(folder);
}

QString setOverride(const QString &folder)
{
    return std::exchange(overridePath(), folder);
}

} // namespace DataFolder
