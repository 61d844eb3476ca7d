#include "ProgramGuard.h"

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

bool isOwnProcess(qint64 process)
{
    if (process <= 0)
        return false;
    struct stat info {};
    const QByteArray proc = "/proc/" + QByteArray::number(process);
    return ::stat(proc.constData(), &info) == 0 && info.st_uid == ::getuid();
}

// The one kind of file the guard keeps: a plain file of this user, named
// once (a second name could be any file of the user's).
bool isUsableLockFile(const struct stat &info)
{
    return S_ISREG(info.st_mode) && info.st_uid == ::getuid() && info.st_nlink == 1;
}

struct ::flock wholeFile(short type)
{
    struct ::flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    return lock;
}

// The lock that keeps this process from writing-locking the file, if any.
struct ::flock conflictingLock(int file)
{
    struct ::flock lock = wholeFile(F_WRLCK);
    if (::fcntl(file, F_GETLK, &lock) != 0)
        lock.l_type = F_UNLCK;
    return lock;
}

// Only a program of this user holds a write lock: it needs the file open for
// writing. A read lock is what anyone who could open the file can take.
bool heldByOwnProgram(const struct ::flock &lock)
{
    return lock.l_type == F_WRLCK && (lock.l_pid <= 0 || isOwnProcess(lock.l_pid));
}

bool sameFile(const struct stat &a, const struct stat &b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

} // namespace

ProgramGuard::ProgramGuard(QString folder)
    : m_folder(std::move(folder)), m_path(m_folder + QLatin1Char('/') + QLatin1String(LockFileName))
{
}

ProgramGuard::~ProgramGuard()
{
    release();
    if (m_folderFd >= 0)
        ::close(m_folderFd);
}

ProgramGuard::State ProgramGuard::take()
{
    m_holder = 0;
    m_reason.clear();
    if (!openFolder()) {
        m_reason = systemError(errno);
        return State::NoGuard;
    }
    // Each round either ends or has taken something away; what keeps coming
    // back is in the way.
    for (int round = 0; round < 8; ++round) {
        std::optional<State> state;
        switch (openLockFile()) {
        case Opened::File:
            state = lockFile();
            break;
        case Opened::Junk:
            state = takeOver(false);
            break;
        case Opened::NoFile:
            state = lockFolderOnly();
            break;
        }
        if (state) {
            if (*state != State::Taken)
                unlockFolder();
            return *state;
        }
    }
    unlockFolder();
    m_reason = QStringLiteral("it keeps coming back");
    return State::InTheWay;
}

ProgramGuard::Opened ProgramGuard::openLockFile()
{
    // Never blocking (a pipe), never following a link, never a terminal.
    const int file = ::openat(m_folderFd, LockFileName, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
    if (file >= 0)
        return keepIfUsable(file) ? Opened::File : Opened::Junk;
    const int error = errno;
    struct stat there {};
    if (::fstatat(m_folderFd, LockFileName, &there, AT_SYMLINK_NOFOLLOW) != 0) {
        // Nothing there, and no file can be made (a full disk, a folder that
        // takes no new file).
        m_reason = systemError(error);
        return Opened::NoFile;
    }
    // The user's own lock file whose mode keeps the user out is opened
    // again, not replaced: a program may still hold it.
    if (isUsableLockFile(there) && error == EACCES && ::fchmodat(m_folderFd, LockFileName, 0600, 0) == 0
        && keepIfUsable(::openat(m_folderFd, LockFileName, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)))
        return Opened::File;
    return Opened::Junk;
}

bool ProgramGuard::keepIfUsable(int file)
{
    if (file < 0)
        return false;
    struct stat info {};
    if (::fstat(file, &info) != 0 || !isUsableLockFile(info)) {
        ::close(file);
        return false;
    }
    if ((info.st_mode & 07777) != 0600)
        ::fchmod(file, 0600);
    m_file = file;
    return true;
}

std::optional<ProgramGuard::State> ProgramGuard::lockFile()
{
    struct ::flock lock = wholeFile(F_WRLCK);
    if (::fcntl(m_file, F_SETLK, &lock) != 0) {
        const struct ::flock holder = conflictingLock(m_file);
        if (holder.l_type == F_UNLCK) {
            closeFile();
            return std::nullopt;
        }
        if (heldByOwnProgram(holder)) {
            closeFile();
            m_holder = holder.l_pid > 0 ? holder.l_pid : 0;
            return State::Held;
        }
        return takeOver(true);
    }
    // A program that could make no lock file holds the folder itself; so
    // does a start while it takes something away. Where only another user
    // holds the folder, the file guards alone.
    if (folderHeldByOwnProgram())
        return State::Held;
    // The file may have been taken away before the folder was held.
    struct stat mine {};
    struct stat there {};
    if (::fstat(m_file, &mine) != 0 || ::fstatat(m_folderFd, LockFileName, &there, AT_SYMLINK_NOFOLLOW) != 0
        || !sameFile(mine, there)) {
        closeFile();
        return std::nullopt;
    }
    return State::Taken;
}

std::optional<ProgramGuard::State> ProgramGuard::lockFolderOnly()
{
    if (lockFolder())
        return State::Taken;
    if (folderHeldByOwnProgram())
        return State::Held;
    m_reason = QStringLiteral("no lock file can be made there (%1), and another user holds the folder").arg(m_reason);
    return State::InTheWay;
}

std::optional<ProgramGuard::State> ProgramGuard::takeOver(bool onlyIfStrangerHeld)
{
    // Where only another user holds the folder, it is taken over without.
    if (folderHeldByOwnProgram())
        return State::Held;
    struct stat there {};
    if (::fstatat(m_folderFd, LockFileName, &there, AT_SYMLINK_NOFOLLOW) != 0) {
        closeFile();
        return std::nullopt;
    }
    // Another start may have taken it over, and made a good file, since.
    if (onlyIfStrangerHeld) {
        struct stat mine {};
        const bool stillThere = ::fstat(m_file, &mine) == 0 && sameFile(mine, there);
        const struct ::flock holder = conflictingLock(m_file);
        closeFile();
        if (!stillThere || holder.l_type == F_UNLCK || heldByOwnProgram(holder))
            return std::nullopt;
    } else if (isUsableLockFile(there)) {
        return std::nullopt;
    }
    if (::unlinkat(m_folderFd, LockFileName, S_ISDIR(there.st_mode) ? AT_REMOVEDIR : 0) == 0)
        return std::nullopt;
    int error = errno;
    if (S_ISDIR(there.st_mode) && (error == ENOTEMPTY || error == EEXIST)) {
        // A folder with something in it is moved aside, not emptied.
        const QByteArray aside = QByteArray(LockFileName) + ".moved-" + QByteArray::number(QRandomGenerator::system()->generate(), 16);
        if (::renameat(m_folderFd, LockFileName, m_folderFd, aside.constData()) == 0)
            return std::nullopt;
        error = errno;
    }
    m_reason = systemError(error);
    return State::InTheWay;
}

bool ProgramGuard::folderHeldByOwnProgram()
{
    if (lockFolder())
        return false;
    const qint64 holder = ownFolderHolder();
    if (holder <= 0)
        return false;
    closeFile();
    m_holder = holder;
    return true;
}

bool ProgramGuard::lockFolder()
{
    if (!m_folderLocked)
        m_folderLocked = ::flock(m_folderFd, LOCK_EX | LOCK_NB) == 0;
    return m_folderLocked;
}

void ProgramGuard::unlockFolder()
{
    if (m_folderLocked)
        ::flock(m_folderFd, LOCK_UN);
    m_folderLocked = false;
}

void ProgramGuard::closeFile()
{
    if (m_file >= 0)
        ::close(m_file);
    m_file = -1;
}

qint64 ProgramGuard::ownFolderHolder() const
{
    struct stat folder {};
    if (::fstat(m_folderFd, &folder) != 0)
        return 0;
    // The system names each lock's holder there: "1: FLOCK ADVISORY WRITE
    // <pid> <major>:<minor>:<inode> 0 EOF"; "->" marks one that waits.
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray id = QByteArray::number(major(folder.st_dev), 16).rightJustified(2, '0') + ':'
        + QByteArray::number(minor(folder.st_dev), 16).rightJustified(2, '0') + ':' + QByteArray::number(folder.st_ino);
    const QList<QByteArray> lines = locks.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || fields.at(1) != "FLOCK" || fields.at(5) != id)
            continue;
        const qint64 process = fields.at(4).toLongLong();
        if (process != qint64(::getpid()) && isOwnProcess(process))
            return process;
    }
    return 0;
}

bool ProgramGuard::adoptLockFile()
{
    // The folder is this program's already: the file joins it once it can
    // be made, unless a start holds it for the moment it takes to look.
    if (m_file >= 0)
        return true;
    if (openLockFile() != Opened::File)
        return false;
    struct ::flock lock = wholeFile(F_WRLCK);
    if (::fcntl(m_file, F_SETLK, &lock) != 0) {
        closeFile();
        return false;
    }
    return true;
}

bool ProgramGuard::publish(const QString &address, QString *error)
{
    if (!m_folderLocked || !adoptLockFile()) {
        *error = QStringLiteral("no lock file can be had in %1 (%2)").arg(m_folder, m_reason);
        return false;
    }
    const QByteArray info = QByteArray::number(::getpid()) + ' ' + address.toUtf8() + '\n';
    // Whatever an earlier program wrote goes first: a start must never reach
    // it through this program's lock.
    if (::ftruncate(m_file, 0) != 0 || ::pwrite(m_file, info.constData(), size_t(info.size()), 0) != info.size()) {
        *error = systemError(errno);
        (void)!::ftruncate(m_file, 0);
        return false;
    }
    return true;
}

bool ProgramGuard::openFolder()
{
    if (m_folderFd < 0)
        m_folderFd = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return m_folderFd >= 0;
}

QString ProgramGuard::addressOf(qint64 holder)
{
    if (holder <= 0 || !openFolder())
        return {};
    // This start holds no lock on the file: closing it gives nothing up.
    const int file = ::openat(m_folderFd, LockFileName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (file < 0)
        return {};
    char bytes[MaxInfoBytes];
    struct stat info {};
    const ssize_t size = ::fstat(file, &info) == 0 && S_ISREG(info.st_mode) ? ::pread(file, bytes, sizeof bytes, 0) : -1;
    ::close(file);
    if (size <= 0)
        return {};
    static const QRegularExpression line(QStringLiteral("^([0-9]+) ([!-~]+)\n$"));
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(bytes, size));
    if (!match.hasMatch() || match.captured(1).toLongLong() != holder)
        return {};
    return match.captured(2);
}

void ProgramGuard::release()
{
    closeFile();
    unlockFolder();
}
