#include "core/DataFolder.h"

#include "core/FileWriter.h"
#include "core/OwnUser.h"
#include "core/PathPlace.h"
#include "core/SystemReason.h"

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
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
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

#ifdef Q_OS_UNIX
constexpr mode_t OthersRights = S_IRWXG | S_IRWXO;

// Clears the group's and others' rights on the user's own files directly in
// the folder, such as those an older version left open to others. Links are
// not followed, and a file with a second name, which may be anywhere, is the
// folder's no more than a link's target: a file elsewhere keeps its rights.
// Nothing is opened, so a lock held on a file there stays held. Other
// owners' files and subfolders are left as they are. The program's key,
// once open to others, is no secret any more: it is removed instead.
void keepFilesToTheUser(int folderFd)
{
    const int listFd = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    if (listFd < 0)
        return;
    DIR *const list = ::fdopendir(listFd);
    if (!list) {
        ::close(listFd);
        return;
    }
    const auto closeList = qScopeGuard([list] { ::closedir(list); });
    while (const dirent *entry = ::readdir(list)) {
        struct stat info;
        if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)
            || info.st_nlink != 1 || !OwnUser::owns(info) || (info.st_mode & OthersRights) == 0)
            continue;
        if (std::strcmp(entry->d_name, KeyFileName) == 0) {
            (void)::unlinkat(folderFd, entry->d_name, 0);
            continue;
        }
        if (::fchmodat(folderFd, entry->d_name, info.st_mode & 07777 & ~OthersRights, 0) != 0) {
            qWarning("The file %s in the data folder stays open to other users: %s",
                     qUtf8Printable(QFile::decodeName(entry->d_name)), qUtf8Printable(systemReason(errno)));
        }
    }
}

// Why a missing folder is missing: where the nearest folder above it takes
// no new folder (a read-only or full file system, no right to write), that;
// else that it is not there.
int whyNotMade(const QString &folder)
{
    QString above = QFileInfo(folder).absolutePath();
    struct stat info;
    while (::stat(QFile::encodeName(above).constData(), &info) != 0 && above != QFileInfo(above).absolutePath())
        above = QFileInfo(above).absolutePath();
    const QByteArray name = QFile::encodeName(above);
    if (::access(name.constData(), W_OK) != 0)
        return errno;
    struct statvfs space;
    if (::statvfs(name.constData(), &space) == 0 && (space.f_bavail == 0 || (space.f_files > 0 && space.f_favail == 0)))
        return ENOSPC;
    return ENOENT;
}

// The folder's rights as the program keeps them: none of anyone else's.
mode_t keptRights(const struct stat &info) { return info.st_mode & 07777 & ~OthersRights; }

// Sets the rights of the folder a descriptor holds without opening it
// (O_PATH, which fchmod() refuses). Its name under /proc leads to that very
// folder, whatever its path names by now.
bool setHeldFolderRights(int held, mode_t rights)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(held);
    return ::chmod(self.constData(), rights) == 0;
}
#endif

// Makes sure the folder is the user's own and keeps it and its files to the
// user: what the program keeps there (the paths of the recent files among
// them) is no one else's to read. Another owner's folder is not the
// program's to use, nor to change. The folder is held first by a
// descriptor that needs none of its rights, so even one that keeps its
// owner out says whose it is; the look, the changes and the listing are
// all made on that one folder, which no change of the path can swap.
FileResult takeCharge(const QString &folder)
{
#ifdef Q_OS_UNIX
    const int held = ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (held < 0)
        return FileResult::success(folder);
    const auto releaseFolder = qScopeGuard([held] { ::close(held); });
    struct stat info;
    if (::fstat(held, &info) != 0)
        return FileResult::success(folder);
    if (!OwnUser::owns(info))
        return FileResult::failure(folder, QStringLiteral("the folder belongs to another user"));
    int fd = ::openat(held, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The user's own folder that the user may not open is given its owner's
    // rights back (one the user made read-only, and can open, stays so); one
    // that still cannot be opened is left to the caller's use of it to
    // report.
    if (fd < 0 && errno == EACCES && setHeldFolderRights(held, keptRights(info) | S_IRWXU))
        fd = ::openat(held, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return FileResult::success(folder);
    const auto closeFolder = qScopeGuard([fd] { ::close(fd); });
    if (::fstat(fd, &info) != 0)
        return FileResult::success(folder);
    // A folder whose rights cannot be changed (a file system without them)
    // still holds the program's files.
    if (const mode_t rights = keptRights(info); rights != (info.st_mode & 07777) && ::fchmod(fd, rights) != 0) {
        qWarning("The data folder %s keeps its mode %o, not %o: %s", qUtf8Printable(folder),
                 unsigned(info.st_mode & 07777), unsigned(rights), qUtf8Printable(systemReason(errno)));
    }
    keepFilesToTheUser(fd);
#endif
    return FileResult::success(folder);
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

QByteArray place()
{
    return PathPlace::of(QDir::cleanPath(QDir::current().absoluteFilePath(path())));
}

FileResult ensure()
{
    const QString folder = path();
    if (folder.isEmpty())
        return FileResult::failure(folder, QStringLiteral("the system names no folder for application data"));
    const QFileInfo info(folder);
    if (info.isDir())
        return takeCharge(folder);
    if (info.exists())
        return FileResult::failure(folder, QStringLiteral("a file of that name is in the way"));
    const std::error_code error = makeFolder(QDir::cleanPath(folder));
    if (error || !QFileInfo(folder).isDir())
        return FileResult::failure(folder, error ? QString::fromLocal8Bit(error.message())
                                                 : QStringLiteral("the folder cannot be created"));
    // Someone else may have made it first.
    if (const FileResult mine = takeCharge(folder); !mine)
        return mine;
    const FileResult seeded = FileWriter::writeText(filePath(QStringLiteral("user.bay")), QString());
    if (!seeded)
        return seeded;
    return FileResult::success(folder);
}

FileResult existing()
{
    const QString folder = path();
#ifdef Q_OS_UNIX
    // Why it is not there, in the system's words.
    struct stat info;
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0)
        return FileResult::failure(folder, systemReason(errno == ENOENT ? whyNotMade(folder) : errno));
    if (!S_ISDIR(info.st_mode))
        return FileResult::failure(folder, systemReason(ENOTDIR));
#else
    if (!QFileInfo(folder).isDir())
        return FileResult::failure(folder, QStringLiteral("the folder is missing"));
#endif
    return takeCharge(folder);
}

bool missing()
{
    const QString folder = path();
    if (folder.isEmpty())
        return false;
#ifdef Q_OS_UNIX
    struct stat info;
    return ::stat(QFile::encodeName(folder).constData(), &info) != 0 && errno == ENOENT;
#else
    return !QFileInfo::exists(folder);
#endif
}

QString setOverride(const QString &folder)
{
    return std::exchange(overridePath(), folder);
}

} // namespace DataFolder
