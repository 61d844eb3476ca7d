/*
 * Checks that RawPicture::encode lays an image out as a heading of HeadingBytes followed by 4
 * bytes a pixel, and that RawPicture::view reads such bytes back as a QImage over the very same
 * memory. Each test first copies the bytes into AlignedBytes, so view gets a pointer on a 4-byte
 * boundary and the exact byte count. Truncated, padded, retagged, misaligned or null input must
 * give a null image.
 */
#include "editor/pictures/RawPicture.h"

#include <QTest>
#include <QtEndian>

#include <cstring>

namespace {

// A 5 by 3 picture in one colour; when not opaque, the pixel at (4, 2) is half transparent, so
// view must keep an alpha channel.
QImage sample(bool opaque)
{
    QImage image(5, 3, QImage::Format_ARGB32);
    image.fill(QColor(10, 200, 30));
    if (!opaque)
        image.setPixelColor(4, 2, QColor(255, 0, 0, 128));
    return image;
}

// The bytes kept 4-byte aligned, as the program's resources keep them.
struct AlignedBytes {
    // The words are zeroed and more than enough: 60 bytes give (60 + 8) / 4 + 1 = 18 words, and an
    // empty array still gets 3, so data() is never null; size keeps the true count for view.
    explicit AlignedBytes(const QByteArray &bytes)
        : words(size_t(bytes.size() + 8) / 4 + 1, 0)
        , size(bytes.size())
    {
        std::memcpy(words.data(), bytes.constData(), size_t(bytes.size()));
    }
    const uchar *data() const { return reinterpret_cast<const uchar *>(words.data()); }
    std::vector<quint32> words;
    qsizetype size;
};

// Overwrites four bytes of the heading in little-endian order; the rows below aim it at offsets 4,
// 8 and 12, the width, height and pixel format by their names.
void putNumber(QByteArray &bytes, int at, quint32 value)
{
    qToLittleEndian<quint32>(value, bytes.data() + at);
}

} // namespace

class TestRawPicture : public QObject {
    Q_OBJECT
private slots:
    // A picture comes back pixel for pixel, in the form the screen takes:
    // without alpha when every pixel is opaque, premultiplied otherwise.
    void aPictureComesBackAsItWasDrawn_data()
    {
        QTest::addColumn<bool>("opaque");
        QTest::addColumn<QImage::Format>("format");
        QTest::newRow("opaque") << true << QImage::Format_RGB32;
        QTest::newRow("with transparency") << false << QImage::Format_ARGB32_Premultiplied;
    }

    void aPictureComesBackAsItWasDrawn()
    {
        QFETCH(bool, opaque);
        QFETCH(QImage::Format, format);
        const QImage original = sample(opaque);
        const QByteArray bytes = RawPicture::encode(original);
        // Both formats give the same length: 5 * 3 pixels at 4 bytes each are 60 bytes after the
        // heading.
        QCOMPARE(bytes.size(), RawPicture::HeadingBytes + 5 * 3 * 4);
        const AlignedBytes kept(bytes);
        const QImage shown = RawPicture::view(kept.data(), kept.size);
        QCOMPARE(shown.format(), format);
        QCOMPARE(shown.size(), original.size());
        QVERIFY(shown.constBits() == kept.data() + RawPicture::HeadingBytes); // no copy
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32), original);
    }

    // Bytes that are not a whole picture in this form give no picture, and
    // are never read past their end.
    void damagedBytesGiveNoPicture_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = RawPicture::encode(sample(true));
        QByteArray wrongTag = good;
        wrongTag[0] = 'X';
        QByteArray zeroWidth = good;
        putNumber(zeroWidth, 4, 0);
        QByteArray hugeHeight = good;
        // A height of 0xFFFFFFFF asks for far more pixel bytes than follow the heading.
        putNumber(hugeHeight, 8, 0xFFFFFFFFu);
        QByteArray otherFormat = good;
        putNumber(otherFormat, 12, quint32(QImage::Format_RGB888));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("heading only") << good.left(RawPicture::HeadingBytes);
        QTest::newRow("one byte short") << good.chopped(1);
        QTest::newRow("one byte over") << good + '\0';
        QTest::newRow("wrong tag") << wrongTag;
        QTest::newRow("zero width") << zeroWidth;
        QTest::newRow("huge height") << hugeHeight;
        QTest::newRow("other pixel format") << otherFormat;
        QTest::newRow("a PNG file") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    }

    void damagedBytesGiveNoPicture()
    {
        QFETCH(QByteArray, bytes);
        const AlignedBytes kept(bytes);
        QVERIFY(RawPicture::view(kept.data(), kept.size).isNull());
    }

    void bytesOffTheirBoundaryGiveNoPicture()
    {
        const QByteArray bytes = RawPicture::encode(sample(true));
        // One zero byte in front puts the good picture at data() + 1, off the 4-byte boundary.
        const AlignedBytes kept(QByteArray(1, '\0') + bytes);
        QVERIFY(RawPicture::view(kept.data() + 1, bytes.size()).isNull());
        QVERIFY(RawPicture::view(nullptr, bytes.size()).isNull());
    }

    void aNullPictureEncodesToNothing() { QVERIFY(RawPicture::encode(QImage()).isEmpty()); }
};

QTEST_MAIN(TestRawPicture)
#include "tst_RawPicture.moc"
