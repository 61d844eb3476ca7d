#include "core/FileReader.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace FileReader {

Result readAll(const QString &path, qint64 maxSize)
{
    Result result;
    if (!QFileInfo(path).isFile())
        return result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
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
