#include "core/PathPlace.h"

#include "core/FileReader.h"

#include <QByteArrayList>
#include <QFile>
#include <QFileInfo>

#include <deque>
#include <optional>
#include <vector>

#ifdef Q_OS_UNIX
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace PathPlace {

namespace {

#ifdef Q_OS_UNIX
// As many links as the system itself follows in one path.
constexpr int MostLinksFollowed = 40;
// A table of a hundred thousand mounts; a larger one is not read, and the
// place is named without it.
constexpr qint64 MostMountTableBytes = qint64(16) << 20;

// One line of the system's mount table: which file system, which of its
// folders is mounted, and where.
struct Mount {
    quint64 id = 0;
    QByteArray device;
    QByteArray root;
    QByteArray point;
};

// The table writes a space, a tab, a line end and a backslash in a path as
// a backslash and three octal digits.
QByteArray unescaped(const QByteArray &field)
{
    QByteArray plain;
    plain.reserve(field.size());
    for (qsizetype at = 0; at < field.size(); ++at) {
        bool octal = field[at] == '\\' && at + 3 < field.size();
        for (qsizetype digit = 1; octal && digit <= 3; ++digit)
            octal = field[at + digit] >= '0' && field[at + digit] <= '7';
        if (octal) {
            plain += char(((field[at + 1] - '0') << 6) | ((field[at + 2] - '0') << 3) | (field[at + 3] - '0'));
            at += 3;
        } else {
            plain += field[at];
        }
    }
    return plain;
}

std::vector<Mount> mountTable()
{
    std::vector<Mount> mounts;
    const FileReader::Result table = FileReader::readAll(QStringLiteral("/proc/self/mountinfo"), MostMountTableBytes);
    for (const QByteArray &line : table.bytes.split('\n')) {
        const QByteArrayList fields = line.split(' ');
        if (fields.size() < 5)
            continue;
        mounts.push_back({fields[0].toULongLong(), fields[2], unescaped(fields[3]), unescaped(fields[4])});
    }
    return mounts;
}

bool isWithin(const QByteArray &path, const QByteArray &point)
{
    return point == "/" || path == point || path.startsWith(point + '/');
}

// The mount that holds the existing path: the one the system names for it,
// else the deepest mount point above it (of several at one point, the last
// mounted, which hides the others).
std::optional<Mount> mountHolding(const QByteArray &existing)
{
    const std::vector<Mount> mounts = mountTable();
#ifdef STATX_MNT_ID
    struct statx info {};
    if (::statx(AT_FDCWD, existing.constData(), 0, STATX_MNT_ID, &info) == 0 && (info.stx_mask & STATX_MNT_ID)) {
        for (const Mount &mount : mounts) {
            if (mount.id == info.stx_mnt_id && isWithin(existing, mount.point))
                return mount;
        }
    }
#endif
    std::optional<Mount> deepest;
    for (const Mount &mount : mounts) {
        if (isWithin(existing, mount.point) && (!deepest || mount.point.size() >= deepest->point.size()))
            deepest = mount;
    }
    return deepest;
}

// The path within the mounted file system.
QByteArray withinFileSystem(const QByteArray &path, const Mount &mount)
{
    const QByteArray below = mount.point == "/" ? path : path.mid(mount.point.size());
    return mount.root == "/" ? below : mount.root + below;
}

QByteArray linkTarget(const QByteArray &link)
{
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    const ssize_t size = ::readlink(link.constData(), target.data(), size_t(target.size()));
    return size > 0 && size < target.size() ? target.left(size) : QByteArray();
}
#endif

} // namespace

QByteArray resolvedAbove(const QByteArray &path, QByteArray *existing)
{
    const qsizetype cut = path.lastIndexOf('/');
    const QByteArray last = path.mid(cut + 1);
    std::deque<QByteArray> names;
    for (const QByteArray &name : path.left(qMax<qsizetype>(cut, 0)).split('/'))
        names.push_back(name);
    QByteArrayList resolved;
    // How many of the resolved names are there now; past the first that is
    // not, nothing below can be, and names are kept as they are.
    qsizetype there = 0;
#ifdef Q_OS_UNIX
    int links = 0;
#endif
    while (!names.empty()) {
        const QByteArray name = names.front();
        names.pop_front();
        if (name.isEmpty() || name == ".")
            continue;
        if (name == "..") {
            if (!resolved.isEmpty())
                resolved.removeLast();
            there = qMin(there, resolved.size());
            continue;
        }
        const bool gone = there < resolved.size();
        resolved << name;
#ifdef Q_OS_UNIX
        const QByteArray at = '/' + resolved.join('/');
        struct stat info;
        if (gone || ::lstat(at.constData(), &info) != 0)
            continue;
        if (!S_ISLNK(info.st_mode)) {
            there = resolved.size();
            continue;
        }
        // A link past the system's own limit, or one that cannot be read,
        // leads nowhere.
        const QByteArray target = links < MostLinksFollowed ? linkTarget(at) : QByteArray();
        if (!target.isEmpty()) {
            ++links;
            resolved.removeLast();
            if (target.startsWith('/')) {
                resolved.clear();
                there = 0;
            }
            const QByteArrayList targetNames = target.split('/');
            names.insert(names.begin(), targetNames.begin(), targetNames.end());
        }
#else
        if (!gone && QFileInfo::exists(QLatin1Char('/') + QFile::decodeName(resolved.join('/'))))
            there = resolved.size();
#endif
    }
    if (existing)
        *existing = '/' + resolved.first(there).join('/');
    resolved << last;
    return '/' + resolved.join('/');
}

QByteArray of(const QString &path)
{
    QByteArray existing;
    const QByteArray resolved = resolvedAbove(QFile::encodeName(path), &existing);
#ifdef Q_OS_UNIX
    if (const std::optional<Mount> mount = mountHolding(existing))
        return mount->device + ':' + withinFileSystem(resolved, *mount);
    // No mount table to read: the device the path lies on names the file
    // system, and a bind mount above the entry gives another place.
    struct stat info;
    if (::stat(existing.constData(), &info) == 0)
        return QByteArray::number(quint64(info.st_dev)) + ':' + resolved;
#endif
    return resolved;
}

} // namespace PathPlace
