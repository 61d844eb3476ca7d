#include "FileNameIconProvider.h"

#include <QMimeDatabase>

namespace {

QMimeType typeByName(const QFileInfo &info)
{
    return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
}

} // namespace

FileNameIconProvider &FileNameIconProvider::shared()
{
    static auto *provider = new FileNameIconProvider;
    return *provider;
}

QIcon FileNameIconProvider::icon(const QFileInfo &info) const
{
    if (info.isRoot())
        return icon(Drive);
    if (info.isDir())
        return icon(Folder);
    const QMimeType type = typeByName(info);
    return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), icon(File)));
}

QString FileNameIconProvider::type(const QFileInfo &info) const
{
    // Folders, drives, links and devices are told by their kind, which the
    // base class reads off the file system without opening anything.
    if (!info.isFile())
        return QFileIconProvider::type(info);
    const QMimeType type = typeByName(info);
    return type.comment().isEmpty() ? type.name() : type.comment();
}
