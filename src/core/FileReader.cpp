#include "core/FileReader.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace FileReader {

namespace {

// Reads an opened file whole, or refuses it once it passes maxSize.
Result readOpened(QFile &file, qint64 maxSize)
{
    Result result;
    if (file.size() > maxSize) {
        result.status = Status::TooLarge;
        return result;
    }
    // The buffer starts at the size the file claims, one byte more to see
    // its end, and grows only for a file that claims less than it keeps (a
    // file under /proc claims 0): a buffer of maxSize for every read would
    // cost far more than a small file's read, and no more than maxSize + 1
    // bytes are ever read.
    QByteArray bytes(qMin(file.size(), maxSize) + 1, Qt::Uninitialized);
    qint64 filled = 0;
    for (;;) {
        const qint64 got = file.read(bytes.data() + filled, bytes.size() - filled);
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
// A descriptor on the regular file at path, or -1. The open does not wait
// (a pipe with no writer would hold a plain open up for good), and the
// check is made on what was opened, which no later change of the path can
// swap. The descriptor then waits on reads again, as a file's reads do.
int openRegularFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    struct stat info;
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0
        || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}
#endif

} // namespace

Result readAll(const QString &path, qint64 maxSize)
{
    QFile file;
#ifdef Q_OS_UNIX
    const int fd = openRegularFile(path);
    // The QFile owns the descriptor from here, and closes it.
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return {};
#else
    // Here the look and the open are two steps: a file swapped between
    // them is not caught.
    if (!QFileInfo(path).isFile())
        return {};
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
#endif
    return readOpened(file, maxSize);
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
