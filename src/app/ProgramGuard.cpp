#include "ProgramGuard.h"

#include "TakeOverTurn.h"

#include "core/DataFolder.h"
#include "core/OwnUser.h"
#include "core/SystemReason.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

const QString FolderHeldReason = QStringLiteral("another process holds the folder");

// The longest a start waits for another to take something away.
constexpr std::chrono::milliseconds TurnWait{1000};

// The kind of file a program of ours holds: a plain file of this user.
bool isOwnPlainFile(const struct stat &info) { return S_ISREG(info.st_mode) && OwnUser::owns(info); }

// The one kind of file the guard takes and writes into: one of the user's
// that has no other name (a second name could be any file of the user's, or
// a snapshot's copy of this one).
bool isUsableLockFile(const struct stat &info) { return isOwnPlainFile(info) && info.st_nlink == 1; }

// The secret the names of a program of this user are made from: 32 hex
// digits in a file only the user can read, made once by a program holding
// the folder. Others can see the folder and, through a descriptor opened
// while it was more open, the names in it, but not what its files hold.
using DataFolder::KeyFileName;
constexpr qsizetype KeyDigits = 32;

QByteArray readKey(int folder)
{
    const int file = ::openat(folder, KeyFileName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (file < 0)
        return {};
    char bytes[KeyDigits + 2];
    ssize_t size = -1;
    struct stat info {};
    if (::fstat(file, &info) == 0 && isOwnPlainFile(info) && (info.st_mode & 077) == 0)
        size = ::pread(file, bytes, sizeof bytes, 0);
    ::close(file);
    if (size != KeyDigits + 1 || bytes[KeyDigits] != '\n')
        return {};
    const QByteArray key(bytes, KeyDigits);
    for (const char digit : key) {
        if (!std::isxdigit(static_cast<unsigned char>(digit)))
            return {};
    }
    return key;
}

// What anyone who can look at the folder can work out: the user, and where
// the folder lies.
QByteArray publicFolderKey(int folder)
{
    struct stat info {};
    if (::fstat(folder, &info) != 0)
        return {};
    return QByteArray::number(::getuid()) + ':' + QByteArray::number(quint64(info.st_dev)) + ':'
        + QByteArray::number(quint64(info.st_ino));
}

QString hashed(const QByteArray &key)
{
    return QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32));
}

std::chrono::milliseconds &pauseBeforeTakingAway()
{
    static std::chrono::milliseconds pause{0};
    return pause;
}

// Another user's folder is not the program's to use.
bool isOwnFolder(int folder)
{
    struct stat info {};
    return ::fstat(folder, &info) == 0 && OwnUser::owns(info);
}

bool sameFile(const struct stat &a, const struct stat &b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Never blocking (a pipe), never following a link, never a terminal.
int openLockPath(int folder, int flags)
{
    return ::openat(folder, ProgramGuard::LockFileName, flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
}

// The opened file when it is of the kind, else closed.
int ofKindOrClosed(int file, bool (*isOfKind)(const struct stat &))
{
    struct stat info {};
    if (file >= 0 && (::fstat(file, &info) != 0 || !isOfKind(info))) {
        ::close(file);
        return -1;
    }
    return file < 0 ? -1 : file;
}

// The opened file when it is one a program of ours may hold, else closed.
int ownOrClosed(int file) { return ofKindOrClosed(file, isOwnPlainFile); }

bool isNamedOnce(int file)
{
    struct stat info {};
    return ::fstat(file, &info) == 0 && info.st_nlink == 1;
}

// The opened file when it is one the guard takes, made the user's alone;
// else closed.
int usableOrClosed(int file)
{
    file = ofKindOrClosed(file, isUsableLockFile);
    if (struct stat info {}; file >= 0 && ::fstat(file, &info) == 0 && (info.st_mode & 07777) != 0600)
        (void)::fchmod(file, 0600);
    return file;
}

struct ::flock wholeFile(short type)
{
    struct ::flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock;
}

bool isOwnProcess(qint64 process)
{
    struct stat info {};
    const QByteArray proc = "/proc/" + QByteArray::number(process);
    return ::stat(proc.constData(), &info) == 0 && OwnUser::owns(info);
}

// The lock (on another descriptor) that keeps this one from write-locking
// the file: F_WRLCK, F_RDLCK or, when none, F_UNLCK. Asking needs no
// writing: a file opened to read is asked too.
struct ::flock conflictingLock(int file)
{
    struct ::flock lock = wholeFile(F_WRLCK);
    if (::fcntl(file, F_OFD_GETLK, &lock) != 0)
        lock.l_type = F_UNLCK;
    return lock;
}

// Only a program of this user holds a write lock: it needs the file open
// for writing. A read lock is what anyone who could open the file can
// take; a process lock names its process, which must be the user's (our
// programs take description locks, which name none).
bool heldByOwnProgram(const struct ::flock &lock)
{
    return lock.l_type == F_WRLCK && (lock.l_pid <= 0 || isOwnProcess(lock.l_pid));
}

bool lockForWriting(int file)
{
    struct ::flock lock = wholeFile(F_WRLCK);
    return ::fcntl(file, F_OFD_SETLK, &lock) == 0;
}

// Writes all the bytes from the start of the file; a short write is
// followed by another, which says why it could not go on.
bool writeAt(int file, const QByteArray &bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t wrote = ::pwrite(file, bytes.constData() + done, size_t(bytes.size() - done), done);
        if (wrote <= 0) {
            if (wrote == 0)
                errno = ENOSPC;
            return false;
        }
        done += wrote;
    }
    return true;
}

// What the holder wrote of itself: "<process id> <address>\n".
ProgramGuard::Holder readHolder(int file)
{
    char bytes[ProgramGuard::MaxInfoBytes];
    const ssize_t size = ::pread(file, bytes, sizeof bytes, 0);
    if (size <= 0)
        return {};
    static const QRegularExpression line(QStringLiteral("^([0-9]+) ([!-~]+)\n$"));
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(bytes, size));
    if (!match.hasMatch())
        return {};
    return {match.captured(1).toLongLong(), match.captured(2)};
}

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
    m_holder = {};
    m_reason.clear();
    if (!openFolder()) {
        m_reason = systemReason(errno);
        return State::NoGuard;
    }
    // Another user's folder is not the program's to use: nothing is
    // written there, the lock file neither.
    if (!isOwnFolder(m_folderFd)) {
        m_reason = QStringLiteral("the folder belongs to another user");
        return State::NoGuard;
    }
    // Each round either ends or has taken something away; what keeps coming
    // back is in the way.
    for (int round = 0; round < 8; ++round) {
        int file = -1;
        std::optional<State> state;
        switch (openLockFile(&file)) {
        case Opened::File:
            state = lockFile(file);
            break;
        case Opened::ReadOnly:
            // Nothing can be written: a program that holds the file is
            // still seen, else the folder alone guards.
            state = heldBy(file);
            ::close(file);
            if (!state)
                state = lockFolderOnly();
            break;
        case Opened::SecondName:
            // A snapshot's second name (cp -al, ln) leaves the program that
            // holds it running; one nobody holds is replaced, never written
            // into.
            state = heldBy(file);
            if (state)
                ::close(file);
            else
                state = takeOver(file);
            break;
        case Opened::Junk:
            state = takeOver(-1);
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

ProgramGuard::Opened ProgramGuard::openLockFile(int *file)
{
    if (const int opened = openLockPath(m_folderFd, O_RDWR | O_CREAT); opened >= 0) {
        *file = ownOrClosed(opened);
        if (*file < 0)
            return Opened::Junk;
        if (!isNamedOnce(*file))
            return Opened::SecondName;
        *file = usableOrClosed(*file);
        return *file >= 0 ? Opened::File : Opened::Junk;
    }
    const int error = errno;
    m_reason = systemReason(error);
    struct stat there {};
    if (::fstatat(m_folderFd, LockFileName, &there, AT_SYMLINK_NOFOLLOW) != 0) {
        // Nothing there, and no file can be made (a full disk, a folder that
        // takes no new file).
        return Opened::NoFile;
    }
    if (isOwnPlainFile(there) && (error == EROFS || there.st_nlink == 1)) {
        // The user's own lock file whose mode keeps the user out is opened
        // again, not replaced: a program may still hold it.
        if (error == EACCES && ::fchmodat(m_folderFd, LockFileName, 0600, 0) == 0
            && (*file = usableOrClosed(openLockPath(m_folderFd, O_RDWR))) >= 0)
            return Opened::File;
        // It cannot be written (a read-only file system): it is only read.
        *file = ownOrClosed(openLockPath(m_folderFd, O_RDONLY));
        return *file >= 0 ? Opened::ReadOnly : Opened::NoFile;
    }
    // Nothing there can be taken away where nothing can be written.
    return error == EROFS ? Opened::NoFile : Opened::Junk;
}

std::optional<ProgramGuard::State> ProgramGuard::heldBy(int file)
{
    if (!heldByOwnProgram(conflictingLock(file)))
        return std::nullopt;
    m_holder = readHolder(file);
    return State::Held;
}

std::optional<ProgramGuard::State> ProgramGuard::lockFile(int file)
{
    if (!lockForWriting(file)) {
        if (std::optional<State> held = heldBy(file)) {
            ::close(file);
            return held;
        }
        if (conflictingLock(file).l_type == F_UNLCK) {
            ::close(file); // let go between the two looks
            return std::nullopt;
        }
        return takeOver(file);
    }
    // The file may have been taken away before it was locked.
    if (!pathNamesFile(file)) {
        ::close(file);
        return std::nullopt;
    }
    if (!lockFolder() && !m_pastFolderHolder) {
        // Let go at once: a program that holds the folder takes its file
        // back at its next beat, and is then found through it.
        ::close(file);
        m_reason = FolderHeldReason;
        return State::FolderHeld;
    }
    m_file = file;
    // What an earlier program wrote names no one now.
    (void)!::ftruncate(m_file, 0);
    return State::Taken;
}

std::optional<ProgramGuard::State> ProgramGuard::lockFolderOnly()
{
    if (lockFolder())
        return State::Taken;
    if (m_pastFolderHolder)
        return State::HeldByAnother; // m_reason: why no lock file can be had
    m_reason = FolderHeldReason;
    return State::FolderHeld;
}

std::optional<ProgramGuard::State> ProgramGuard::takeOver(int heldFile)
{
    const auto closeHeld = [&heldFile] {
        if (heldFile >= 0)
            ::close(std::exchange(heldFile, -1));
    };
    // Nothing is taken away but under the folder's lock; whoever holds it
    // is looked for instead. Past another user's hold on the folder, starts
    // take turns another way.
    std::optional<TakeOverTurn> turn;
    if (!lockFolder()) {
        if (!m_pastFolderHolder) {
            closeHeld();
            m_reason = FolderHeldReason;
            return State::FolderHeld;
        }
        if (!turn.emplace(QStringLiteral("ombix-turn-") + folderKey(), TurnWait).isTaken()) {
            closeHeld();
            m_reason = QStringLiteral("another process keeps the turn to take it away");
            return State::InTheWay;
        }
    }
    struct stat there {};
    if (::fstatat(m_folderFd, LockFileName, &there, AT_SYMLINK_NOFOLLOW) != 0) {
        closeHeld();
        return std::nullopt;
    }
    if (heldFile >= 0) {
        // Another start may have taken it over, and made a good file, since;
        // a file named once that nobody holds is locked, not replaced.
        struct stat mine {};
        const bool stillThere = ::fstat(heldFile, &mine) == 0 && sameFile(mine, there);
        const struct ::flock lock = conflictingLock(heldFile);
        closeHeld();
        if (!stillThere || heldByOwnProgram(lock) || (lock.l_type == F_UNLCK && mine.st_nlink == 1))
            return std::nullopt;
    } else if (isUsableLockFile(there)) {
        return std::nullopt;
    }
    if (pauseBeforeTakingAway().count() > 0)
        std::this_thread::sleep_for(pauseBeforeTakingAway());
    // Gone already (another start took it away): look again.
    if (::unlinkat(m_folderFd, LockFileName, S_ISDIR(there.st_mode) ? AT_REMOVEDIR : 0) == 0 || errno == ENOENT)
        return std::nullopt;
    int error = errno;
    if (S_ISDIR(there.st_mode) && (error == ENOTEMPTY || error == EEXIST)) {
        // A folder with something in it is moved aside, not emptied.
        const QByteArray aside = QByteArray(LockFileName) + ".moved-" + QByteArray::number(QRandomGenerator::system()->generate(), 16);
        if (::renameat(m_folderFd, LockFileName, m_folderFd, aside.constData()) == 0)
            return std::nullopt;
        error = errno;
    }
    m_reason = systemReason(error);
    // Where nothing can be written, the folder this start holds guards.
    if (error == EROFS && m_folderLocked)
        return State::Taken;
    return State::InTheWay;
}

bool ProgramGuard::keep(const QString &address, QString *error)
{
    if (!keepFolder(error) || !keepFile(error))
        return false;
    // Taken by a file alone: the folder is held once its holder lets go. A
    // folder without a key gets one, tried once for each folder held: on a
    // full disk the beat writes nothing.
    if (lockFolder() && !m_keyTried)
        (void)keepKey();
    const QByteArray info = address.isEmpty() ? QByteArray() : QByteArray::number(::getpid()) + ' ' + address.toUtf8() + '\n';
    char bytes[MaxInfoBytes + 1];
    const ssize_t size = ::pread(m_file, bytes, sizeof bytes, 0);
    if (size == info.size() && std::memcmp(bytes, info.constData(), size_t(size)) == 0)
        return true;
    // Whatever was there goes first: a start must never reach another
    // program through this one's lock.
    if (::ftruncate(m_file, 0) != 0 || !writeAt(m_file, info)) {
        *error = systemReason(errno);
        (void)!::ftruncate(m_file, 0);
        return false;
    }
    return true;
}

bool ProgramGuard::keepFolder(QString *error)
{
    if (pathNamesFolder()) {
        // Nothing is written into another user's folder, the lock file
        // neither.
        if (isOwnFolder(m_folderFd))
            return true;
        *error = QStringLiteral("%1 belongs to another user").arg(m_folder);
        return false;
    }
    // The folder was removed or moved away. Nothing is made in its stead
    // (the user may be about to put it back): a folder put back, linked or
    // made by a save at the path is the data folder now, and the program
    // holds it instead.
    const int folder = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        *error = errno == ENOENT ? QStringLiteral("the data folder %1 is not there, and is held once it is").arg(m_folder)
                                 : QStringLiteral("%1 cannot be opened (%2)").arg(m_folder, systemReason(errno));
        return false;
    }
    if (!isOwnFolder(folder)) {
        ::close(folder);
        *error = QStringLiteral("%1 belongs to another user").arg(m_folder);
        return false;
    }
    if (::flock(folder, LOCK_EX | LOCK_NB) != 0) {
        ::close(folder);
        *error = QStringLiteral("%1 is back and %2").arg(m_folder, FolderHeldReason);
        return false;
    }
    release();
    ::close(std::exchange(m_folderFd, folder));
    m_folderLocked = true;
    m_keyTried = false;
    return true;
}

bool ProgramGuard::keepFile(QString *error)
{
    if (m_file >= 0 && pathNamesFile(m_file))
        return true;
    // Removed, put back from a copy, or never made: the file at the path
    // becomes this program's, unless another holds it.
    for (int round = 0; round < 2; ++round) {
        int file = -1;
        switch (openLockFile(&file)) {
        case Opened::File:
            if (!lockForWriting(file) || !pathNamesFile(file)) {
                *error = QStringLiteral("%1 is held by another process").arg(m_path);
                ::close(file);
                return false;
            }
            closeFile();
            m_file = file;
            (void)!::ftruncate(m_file, 0);
            return true;
        case Opened::ReadOnly:
            ::close(file);
            [[fallthrough]];
        case Opened::NoFile:
            *error = QStringLiteral("no lock file can be had in %1 (%2)").arg(m_folder, m_reason);
            return false;
        case Opened::SecondName:
            if (heldByOwnProgram(conflictingLock(file))) {
                ::close(file);
                *error = QStringLiteral("%1 is held by another process").arg(m_path);
                return false;
            }
            [[fallthrough]];
        case Opened::Junk:
            if (!m_folderLocked) {
                if (file >= 0)
                    ::close(file);
                *error = QStringLiteral("%1 is in the way").arg(m_path);
                return false;
            }
            if (takeOver(file)) {
                *error = QStringLiteral("%1 is in the way (%2)").arg(m_path, m_reason);
                return false;
            }
            break;
        }
    }
    *error = QStringLiteral("%1 keeps coming back").arg(m_path);
    return false;
}

bool ProgramGuard::openFolder()
{
    if (m_folderFd < 0)
        m_folderFd = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return m_folderFd >= 0;
}

bool ProgramGuard::pathNamesFolder() const
{
    struct stat held {};
    struct stat there {};
    return ::fstat(m_folderFd, &held) == 0 && ::stat(QFile::encodeName(m_folder).constData(), &there) == 0
        && sameFile(held, there);
}

bool ProgramGuard::pathNamesFile(int file) const
{
    struct stat mine {};
    struct stat there {};
    return ::fstat(file, &mine) == 0 && ::fstatat(m_folderFd, LockFileName, &there, AT_SYMLINK_NOFOLLOW) == 0
        && sameFile(mine, there);
}

int ProgramGuard::lookAtFolder() const
{
    return m_folderFd >= 0 ? ::fcntl(m_folderFd, F_DUPFD_CLOEXEC, 0)
                           : ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

QString ProgramGuard::folderKey() const
{
    const int folder = lookAtFolder();
    if (folder < 0)
        return {};
    // The folder's place too: a copy of the folder, key and all, is
    // another folder. A folder that never took a file holds no key: what
    // anyone can work out is all there is, and names another user took
    // first only keep starts from finding the program, never make them
    // believe one runs.
    const QByteArray secret = readKey(folder);
    const QByteArray place = publicFolderKey(folder);
    ::close(folder);
    if (place.isEmpty())
        return {};
    return hashed(secret.isEmpty() ? place : place + ':' + secret);
}

bool ProgramGuard::keepKey()
{
    if (!m_folderLocked)
        return false;
    m_keyTried = true;
    if (!readKey(m_folderFd).isEmpty())
        return true;
    // Made beside it and put in place at once: a start reads a whole key or
    // none. Only the folder's holder makes it, so the name beside is free
    // but for what an earlier holder left.
    const QByteArray made = QByteArray(KeyFileName) + ".new";
    (void)::unlinkat(m_folderFd, made.constData(), 0);
    const int file = ::openat(m_folderFd, made.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0)
        return false;
    quint32 bits[KeyDigits / 8];
    QRandomGenerator::system()->fillRange(bits);
    const QByteArray key = QByteArray(reinterpret_cast<const char *>(bits), sizeof bits).toHex() + '\n';
    const bool written = ::write(file, key.constData(), size_t(key.size())) == key.size() && ::fsync(file) == 0;
    ::close(file);
    if (written && ::renameat(m_folderFd, made.constData(), m_folderFd, KeyFileName) == 0)
        return true;
    (void)::unlinkat(m_folderFd, made.constData(), 0);
    return false;
}

void ProgramGuard::setPauseBeforeTakingAway(std::chrono::milliseconds pause)
{
    pauseBeforeTakingAway() = pause;
}

QString ProgramGuard::whyNotWritable() const
{
    if (m_folderFd < 0)
        return systemReason(ENOENT);
    if (::faccessat(m_folderFd, ".", W_OK, AT_EACCESS) != 0)
        return systemReason(errno);
    struct statvfs space {};
    if (::fstatvfs(m_folderFd, &space) == 0 && (space.f_bavail == 0 || (space.f_files > 0 && space.f_favail == 0)))
        return systemReason(ENOSPC);
    return {};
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

void ProgramGuard::release()
{
    closeFile();
    unlockFolder();
}
