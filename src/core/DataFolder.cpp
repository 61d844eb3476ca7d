#include "core/DataFolder.h"

#include "core/FileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>
#include <utility>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace DataFolder {

namespace {

QString &overridePath()
{
    static QString folder;
    return folder;
}

// Makes the folder, and any folder missing above it. std::filesystem says
// why a folder cannot be made, which QDir does not. The folder itself is
// the user's alone from the start; those above it are made as any other.
std::error_code makeFolder(const QString &folder)
{
    const std::filesystem::path made(QFile::encodeName(folder).toStdString());
    std::error_code error;
#ifdef Q_OS_UNIX
    if (made.has_parent_path()) {
        std::filesystem::create_directories(made.parent_path(), error);
        if (error)
            return error;
    }
    if (::mkdir(made.c_str(), S_IRWXU) != 0 && errno != EEXIST)
        return std::error_code(errno, std::generic_category());
#else
    std::filesystem::create_directories(made, error);
#endif
    return error;
}

// Clears the group's and others' rights on the folder when it is the
// user's own: what the program keeps there (the paths of the recent files
// among them) is no one else's to read. Another owner's folder is left as
// it is. The look and the change are made on one opened folder, which no
// change of the path can swap.
void keepToTheUser(const QString &folder)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    const auto closeFolder = qScopeGuard([fd] { ::close(fd); });
    struct stat info;
    if (::fstat(fd, &info) != 0 || info.st_uid != ::geteuid() || (info.st_mode & (S_IRWXG | S_IRWXO)) == 0)
        return;
    // A folder whose rights cannot be changed (a file system without them)
    // still holds the program's files.
    if (::fchmod(fd, info.st_mode & ~mode_t(S_IRWXG | S_IRWXO)) != 0) {
        const std::string reason = std::generic_category().message(errno);
        qWarning("The data folder %s stays open to other users: %s", qUtf8Printable(folder),
                 qUtf8Printable(QString::fromLocal8Bit(reason)));
    }
#else
    Q_UNUSED(folder);
#endif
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
    if (info.isDir()) {
        keepToTheUser(folder);
        return FileResult::success(folder);
    }
    if (info.exists())
        return FileResult::failure(folder, QStringLiteral("a file of that name is in the way"));
    const std::error_code error = makeFolder(QDir::cleanPath(folder));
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
