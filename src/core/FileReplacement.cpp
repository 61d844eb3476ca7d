/*
 * Makes a new version of a file and puts it in the target's place. The constructor opens it as an
 * unnamed file in the target's folder where /proc/self/fd is reachable and unnamed files are not
 * refused, else as a file with a fresh name beside the target. write and then replaceTarget must
 * be called in that order: replaceTarget syncs, names an unnamed file through its /proc link,
 * closes and renames. fail keeps the errno behind each failed step, and the destructor closes the
 * descriptor and unlinks any name still held.
 */
#include "core/FileReplacement.h"

#include "core/ScratchName.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How many fresh names are tried before giving up, when each one is already taken (EEXIST).
constexpr int NameAttempts = 100;

// A process-wide switch that every later constructor reads.
bool &unnamedFilesRefused()
{
    static bool refused = false;
    return refused;
}

} // namespace

FileReplacement::FileReplacement(const QByteArray &target, mode_t rights) : m_target(target)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(m_target)).absolutePath());
    m_longestName = ScratchName::longestNameIn(folder);
    // An unnamed file is given its name through /proc, which a container
    // may lack.
    if (::access("/proc/self/fd", X_OK) == 0) {
        if (unnamedFilesRefused()) {
            m_fd = -1;
            // EOPNOTSUPP makes the refusal look like a file system without unnamed files, so the
            // named road below is taken.
            errno = EOPNOTSUPP;
        } else {
            m_fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, rights);
        }
        m_error = m_fd < 0 ? errno : 0;
        // Anything but a file system or a kernel without unnamed files is
        // the folder's answer to any new file.
        if (m_fd >= 0 || (m_error != EOPNOTSUPP && m_error != EISDIR && m_error != EINVAL))
            return;
    }
    // Only a name that is already taken (EEXIST) leads to another try; any other failure stops
    // here with m_fd at -1 and its errno in m_error.
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const QByteArray name = ScratchName::beside(m_target, m_longestName);
        m_fd = ::open(name.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, rights);
        m_error = m_fd < 0 ? errno : 0;
        if (m_fd >= 0) {
            m_name = name;
            return;
        }
        if (m_error != EEXIST)
            return;
    }
}

FileReplacement::~FileReplacement()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_name.isEmpty())
        ::unlink(m_name.constData());
}

void FileReplacement::keepOwner(uid_t owner, gid_t group) const
{
    if (::geteuid() == 0)
        (void)::fchown(m_fd, owner, group);
    else
        (void)::fchown(m_fd, uid_t(-1), group);
}

void FileReplacement::setRights(mode_t rights) const
{
    (void)::fchmod(m_fd, rights);
}

bool FileReplacement::write(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(m_fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes counts as ENOSPC, so that the loop cannot spin without end.
        if (written <= 0)
            return fail(written < 0 ? errno : ENOSPC);
        data += written;
        left -= written;
    }
    return true;
}

bool FileReplacement::replaceTarget()
{
    while (::fdatasync(m_fd) != 0) {
        if (errno != EINTR)
            return fail(errno);
    }
    if (m_name.isEmpty() && !giveName())
        return false;
    // m_fd is set to -1 before the close, so the destructor never closes it again, even when this
    // close fails.
    if (::close(std::exchange(m_fd, -1)) != 0)
        return fail(errno);
    if (::rename(m_name.constData(), m_target.constData()) != 0)
        return fail(errno);
    // The scratch name now is the target's file, so it is cleared, or the destructor would unlink
    // it.
    m_name.clear();
    return true;
}

bool FileReplacement::fail(int error)
{
    m_error = error;
    return false;
}

// An unnamed file gets a name beside the target, which the rename then puts
// in the target's place.
bool FileReplacement::giveName()
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const QByteArray name = ScratchName::beside(m_target, m_longestName);
        // AT_SYMLINK_FOLLOW makes linkat link the open file that the /proc entry leads to, not the
        // entry itself.
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
            m_name = name;
            return true;
        }
        if (errno != EEXIST)
            return fail(errno);
    }
    // Every name tried was taken.
    return fail(EEXIST);
}

void FileReplacement::setUnnamedFilesRefused(bool refused)
{
    unnamedFilesRefused() = refused;
}
