#include "core/FileReader.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringDecoder>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace FileReader {

namespace {

// Reads a file whole through read, which returns how many bytes it put in
// the buffer, 0 at the end, or -1 when the file cannot be read on. The
// file claimed to be claimedSize bytes long; it is refused once it passes
// maxSize.
template<typename ReadSome>
Result readWhole(qint64 claimedSize, qint64 maxSize, ReadSome readSome)
{
    Result result;
    if (claimedSize > maxSize) {
        result.status = Status::TooLarge;
        return result;
    }
    // The buffer starts at the size the file claims, one byte more to see
    // its end, and grows only for a file that claims less than it keeps (a
    // file under /proc claims 0): a buffer of maxSize for every read would
    // cost far more than a small file's read, and no more than maxSize + 1
    // bytes are ever read.
    QByteArray bytes(qMin(claimedSize, maxSize) + 1, Qt::Uninitialized);
    qint64 filled = 0;
    for (;;) {
        const qint64 got = readSome(bytes.data() + filled, bytes.size() - filled);
        if (got < 0)
            return result;
        if (got == 0)
            break;
        filled += got;
        if (filled > maxSize) {
            result.status = Status::TooLarge;
            return result;
        }
        if (filled == bytes.size())
            bytes.resize(qMin(2 * bytes.size(), maxSize + 1));
    }
    bytes.truncate(filled);
    result.status = Status::Ok;
    result.bytes = std::move(bytes);
    return result;
}

#ifdef Q_OS_UNIX
// A descriptor on the regular file at path, or -1, and the file's claimed
// size. What the path names is looked at first, so that a device (a serial
// port's lines change as it opens) or a pipe is refused without an open.
// The open does not wait (a pipe put in the file's place meanwhile would
// hold a plain open up for good), and the check is made again on what was
// opened, which no later change of the path can swap.
int openRegularFile(const QString &path, qint64 &size)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::stat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    int fd;
    do
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    size = info.st_size;
    return fd;
}

// Reads into the buffer without waiting: a file whose read would wait (a
// file under /proc, a stalled mount) cannot be read on.
qint64 readWithoutWaiting(int fd, char *buffer, qint64 room)
{
    ssize_t got;
    do
        got = ::read(fd, buffer, size_t(room));
    while (got < 0 && errno == EINTR);
    return got;
}
#endif

} // namespace

Result readAll(const QString &path, qint64 maxSize)
{
#ifdef Q_OS_UNIX
    qint64 size = 0;
    const int fd = openRegularFile(path, size);
    if (fd < 0)
        return {};
    // The descriptor keeps O_NONBLOCK for the whole read.
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    return readWhole(size, maxSize, [fd](char *buffer, qint64 room) { return readWithoutWaiting(fd, buffer, room); });
#else
    // Here the look and the open are two steps: a file swapped between
    // them is not caught.
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return readWhole(file.size(), maxSize, [&file](char *buffer, qint64 room) { return file.read(buffer, room); });
#endif
}

bool canRead(const QString &path)
{
    return readAll(path, 0).status != Status::Unreadable;
}

std::optional<QString> decodeUtf8(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

QString decodeUtf8OrLatin1(QByteArrayView bytes)
{
    std::optional<QString> text = decodeUtf8(bytes);
    return text ? *std::move(text) : QString::fromLatin1(bytes);
}

QString decodeText(const QByteArray &bytes)
{
    const QByteArrayView body = bytes.startsWith("\xEF\xBB\xBF") ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
    return decodeUtf8OrLatin1(body);
}

} // namespace FileReader
