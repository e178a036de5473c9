// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "Bitmap.h"

#include "QtPrinters.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A bitmap file made to measure: a 14-byte file header, an info header of `headerSize` bytes
// (the alpha masks in it for 32 bits), then the rows padded to four bytes.
struct Bitmap {
    const char *name;
    int width;
    int height; // negative: stored top down
    quint16 bitsPerPixel = 24;
    quint32 headerSize = 40;
    quint16 planes = 1;
    qint64 pixelsAt = -1;    // -1: right after the headers
    qint64 cutPixels = 0;    // bytes left out at the end of the pixel data
    bool decodedHere = true; // false: for Qt's own reader, or for nobody
};

template <typename T>
void Put(QByteArray &bytes, qsizetype offset, T value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

QByteArray Make(const Bitmap &bitmap)
{
    const qsizetype headersSize = 14 + qsizetype(bitmap.headerSize);
    const qsizetype stride =
        (qsizetype(bitmap.width) * bitmap.bitsPerPixel / 8 + 3) & ~qsizetype(3);
    const qsizetype rows = bitmap.height < 0 ? -bitmap.height : bitmap.height;
    QByteArray bytes(headersSize + stride * rows, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put<quint32>(bytes, 2, quint32(bytes.size()));
    Put<quint32>(bytes, 10, quint32(bitmap.pixelsAt < 0 ? headersSize : bitmap.pixelsAt));
    Put<quint32>(bytes, 14, bitmap.headerSize);
    Put<qint32>(bytes, 18, bitmap.width);
    Put<qint32>(bytes, 22, bitmap.height);
    Put<quint16>(bytes, 26, bitmap.planes);
    Put<quint16>(bytes, 28, bitmap.bitsPerPixel);
    Put<quint32>(bytes, 30, bitmap.bitsPerPixel == 32 ? 3 : 0); // bit fields, or none
    Put<quint32>(bytes, 34, quint32(stride * rows));
    Put<qint32>(bytes, 38, 2835); // 72 dots per inch
    Put<qint32>(bytes, 42, 2835);
    if (bitmap.headerSize >= 108) {
        const quint32 masks[] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u};
        for (int i = 0; i < 4; ++i)
            Put<quint32>(bytes, 54 + 4 * i, masks[i]);
        Put<quint32>(bytes, 70, 0x73524742u); // "sRGB"
    }
    // Every byte of every pixel different from its neighbours, alpha included; the padding
    // bytes are left zero.
    for (qsizetype row = 0; row < rows; ++row) {
        for (qsizetype i = 0; i < qsizetype(bitmap.width) * bitmap.bitsPerPixel / 8; ++i)
            bytes[headersSize + row * stride + i] = char(17 + 29 * row + 7 * i);
    }
    bytes.chop(bitmap.cutPixels);
    return bytes;
}

QImage ReadByQt(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "bmp");
    return reader.read();
}

QImage Comparable(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(Bitmap, DecodesExactlyWhatQtsReaderDoesOrLeavesItToQt)
{
    const Bitmap bitmaps[] = {
        {"1x1", 1, 1},
        {"1x1 with a 124-byte header", 1, 1, 24, 124},
        {"1x5: each row padded from 3 to 4 bytes", 1, 5},
        {"5x1: padded from 15 to 16 bytes", 5, 1},
        {"3x3", 3, 3},
        {"4x2: no padding", 4, 2},
        {"top down", 3, -4},
        {"108-byte header", 6, 3, 24, 108},
        {"124-byte header", 6, 3, 24, 124},
        {"32 bits with alpha, 108-byte header", 3, 2, 32, 108},
        {"32 bits with alpha, 124-byte header", 1, 1, 32, 124},
        {"32 bits with alpha, top down", 2, -3, 32, 108},
        {"truncated pixel data", 3, 3, 24, 40, 1, -1, 1, false},
        {"no pixel data", 3, 3, 24, 40, 1, -1, 36, false},
        {"pixel data offset past the end", 3, 3, 24, 40, 1, 4000, 0, false},
        {"pixel data offset inside the headers", 3, 3, 24, 40, 1, 50, 0, false},
        {"two planes", 3, 3, 24, 40, 2, -1, 0, false},
        {"zero planes", 3, 3, 24, 40, 0, -1, 0, false},
        {"zero width", 0, 3, 24, 40, 1, -1, 0, false},
        {"zero height", 3, 0, 24, 40, 1, -1, 0, false},
        {"a 64-byte header", 3, 3, 24, 64, 1, -1, 0, false},
        {"a 12-byte header", 3, 3, 24, 12, 1, -1, 0, false},
        {"header size past the end of the file", 1, 1, 24, 4000, 1, 54, 0, false},
        {"32 bits, the masks cut off", 1, 1, 32, 108, 1, -1, 60, false},
        {"8 bits", 4, 4, 8, 40, 1, -1, 0, false},
    };
    for (const Bitmap &bitmap : bitmaps) {
        const QByteArray bytes = Make(bitmap);
        const QImage byQt = ReadByQt(bytes);
        // Bytes of their own, exactly as many as the file holds, and gone before the image is
        // read, as they are when decoding a file.
        const QImage decoded = [&bytes] {
            const std::vector<char> file(bytes.begin(), bytes.end());
            return decodeBitmap(QByteArrayView(file.data(), qsizetype(file.size())));
        }();
        EXPECT_EQ(!decoded.isNull(), bitmap.decodedHere) << bitmap.name;
        if (decoded.isNull())
            continue;
        ASSERT_FALSE(byQt.isNull()) << bitmap.name << ": decoded, but Qt's reader rejects it";
        EXPECT_EQ(Comparable(decoded), Comparable(byQt)) << bitmap.name;
        EXPECT_EQ(decoded.hasAlphaChannel(), byQt.hasAlphaChannel()) << bitmap.name;
    }
}

TEST(Bitmap, DecodesTheProgramsOwnBitmapsAsQtsReaderDoes)
{
    for (const char *path : {":/images/Image1.bmp", ":/icons/" QUARNIX_APP_ID "-48.bmp"}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path;
        const QImage decoded = decodeBitmap(file.readAll());
        ASSERT_FALSE(decoded.isNull()) << path << " is left to Qt's reader";
        EXPECT_EQ(Comparable(decoded), Comparable(QImage(path))) << path;
        EXPECT_EQ(Comparable(readBitmap(path)), Comparable(QImage(path))) << path;
    }
    EXPECT_EQ(readBitmap(":/icons/" QUARNIX_APP_ID "-48.bmp").pixel(0, 0), 0u) << "a clear corner";
}

TEST(Bitmap, LeavesOtherFilesToQtsReader)
{
    QImage png(3, 2, QImage::Format_RGB32);
    png.fill(Qt::red);
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("red.png");
    ASSERT_TRUE(png.save(path));
    EXPECT_EQ(Comparable(readBitmap(path)), Comparable(png));
    EXPECT_TRUE(readBitmap(":/no/such/file.bmp").isNull());
}
