/*
 * Writes pictures into the raw compiled form and reads them back. encode() settles the pixel
 * format, writes the heading and appends the rows; view() wraps bytes as an image, without a copy,
 * only once the tag, alignment, sides, format and exact length all check out.
 */
#include "editor/pictures/RawPicture.h"

#include <QtEndian>

#include <cstring>

namespace {

constexpr char Tag[] = "OPX1";
constexpr int BytesPerPixel = 4;
// Far more than any picture of the program, small enough that the sizes
// below cannot overflow.
constexpr quint32 LargestSide = 1 << 14;

// One pixel below full alpha makes the picture non-opaque; a picture without pixels counts as
// opaque.
bool isOpaque(const QImage &picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

} // namespace

QByteArray RawPicture::encode(const QImage &picture)
{
    if (picture.isNull())
        return {};
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage kept = isOpaque(argb) ? argb.convertToFormat(QImage::Format_RGB32) : argb;

    QByteArray bytes(HeadingBytes, '\0');
    std::memcpy(bytes.data(), Tag, 4);
    qToLittleEndian<quint32>(quint32(kept.width()), bytes.data() + 4);
    qToLittleEndian<quint32>(quint32(kept.height()), bytes.data() + 8);
    qToLittleEndian<quint32>(quint32(kept.format()), bytes.data() + 12);
    // Copying row by row at width times four bytes gives the form's unpadded rows, whatever line
    // length the image keeps.
    const qsizetype rowBytes = qsizetype(kept.width()) * BytesPerPixel;
    for (int y = 0; y < kept.height(); ++y)
        bytes.append(reinterpret_cast<const char *>(kept.constScanLine(y)), rowBytes);
    return bytes;
}

QImage RawPicture::view(const uchar *data, qsizetype size)
{
    if (!data || size < HeadingBytes || std::memcmp(data, Tag, 4) != 0)
        return {};
    // The pixels are used in place as 32-bit values, so bytes off a 4-byte boundary are refused
    // rather than copied.
    if (reinterpret_cast<quintptr>(data) % alignof(quint32) != 0)
        return {};
    const quint32 width = qFromLittleEndian<quint32>(data + 4);
    const quint32 height = qFromLittleEndian<quint32>(data + 8);
    const auto format = QImage::Format(qFromLittleEndian<quint32>(data + 12));
    if (width == 0 || height == 0 || width > LargestSide || height > LargestSide)
        return {};
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        return {};
    const qsizetype rowBytes = qsizetype(width) * BytesPerPixel;
    // The length must match exactly: a 2 by 3 picture needs 16 + 8 × 3 = 40 bytes, and sides of at
    // most 16384 keep this product in range.
    if (size != HeadingBytes + rowBytes * height)
        return {};
    // The const constructor: the picture never writes into the bytes; a
    // change to it would make a copy first.
    return QImage(data + HeadingBytes, int(width), int(height), rowBytes, format);
}
