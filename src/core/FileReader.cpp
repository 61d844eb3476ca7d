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
    // A file can claim a size it does not keep to (a file under /proc):
    // the read itself stops one byte past the limit.
    QByteArray bytes = file.read(maxSize + 1);
    if (file.error() != QFileDevice::NoError)
        return result;
    if (bytes.size() > maxSize) {
        result.status = Status::TooLarge;
        return result;
    }
    result.status = Status::Ok;
    result.bytes = std::move(bytes);
    return result;
}

QString decodeUtf8OrLatin1(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return QString::fromLatin1(bytes);
    return text;
}

QString decodeText(const QByteArray &bytes)
{
    const QByteArrayView body = bytes.startsWith("\xEF\xBB\xBF") ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
    return decodeUtf8OrLatin1(body);
}

} // namespace FileReader
