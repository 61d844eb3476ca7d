#pragma once

#include <QByteArray>
#include <QImage>

// The form the program's pictures are compiled in: a 16-byte heading (the
// tag "OPX1", then width, height and QImage format as little-endian 32-bit
// numbers) followed by the pixels exactly as a QImage holds them in memory,
// four bytes a pixel, rows without padding. Nothing is decoded: a picture is
// shown straight from the bytes the program was built with.
class RawPicture {
public:
    static constexpr int HeadingBytes = 16;

    // The picture in this form. An opaque picture is kept as RGB32 and any
    // other as premultiplied ARGB32, the two forms the screen takes as they
    // are. A null picture gives an empty array.
    static QByteArray encode(const QImage &picture);

    // A picture over these bytes, sharing them without a copy: the bytes must
    // outlive it and stay unchanged. Null when they are not a whole picture
    // in this form or do not lie on a 4-byte boundary.
    static QImage view(const uchar *data, qsizetype size);
};
