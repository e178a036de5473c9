// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "Bitmap.h"

#include <QFile>
#include <QSysInfo>
#include <QtEndian>
#include <cstring>

namespace {

// Offsets in this file count from the start of the bitmap, so the info header begins at 14 and its
// own byte n lies at 14 + n.
constexpr qsizetype FileHeaderSize = 14;
// At 32 bits a pixel this bounds the pixel data to 16384 * 4 * 16384 bytes, or 2^30, so the size
// computed from it cannot overflow.
constexpr qint32 MaxSide = 0x4000;

// Checks no bounds: the caller makes sure that the whole value at `offset` lies within `bytes`.
// The address need not be aligned.
template <typename T>
T readLittleEndian(QByteArrayView bytes, qsizetype offset)
{
    return qFromLittleEndian<T>(bytes.data() + offset);
}

bool isKnownInfoHeader(quint32 size)
{
    return size == 40 || size == 108 || size == 124;
}

// Stored pixels of 32 bits as the bytes B, G, R, A, which is QImage's ARGB32 on a
// little-endian machine. The masks follow the 40 bytes that every known header starts with.
bool hasAlphaMasks(QByteArrayView bytes, quint32 headerSize)
{
    constexpr qsizetype masks = FileHeaderSize + 40;
    // The size test comes first because the masks take up bytes 54 to 69, and a file with a
    // 40-byte header may end at 54.
    return headerSize >= 108 && readLittleEndian<quint32>(bytes, masks) == 0x00FF0000u &&
           readLittleEndian<quint32>(bytes, masks + 4) == 0x0000FF00u &&
           readLittleEndian<quint32>(bytes, masks + 8) == 0x000000FFu &&
           readLittleEndian<quint32>(bytes, masks + 12) == 0xFF000000u &&
           QSysInfo::ByteOrder == QSysInfo::LittleEndian;
}

} // namespace

QImage decodeBitmap(QByteArrayView bytes)
{
    // These 54 bytes cover each fixed field read below, the last of which ends at byte 50.
    if (bytes.size() < FileHeaderSize + 40 || !bytes.startsWith("BM"))
        return {};
    const auto headerSize = readLittleEndian<quint32>(bytes, 14);
    if (!isKnownInfoHeader(headerSize) || bytes.size() < FileHeaderSize + qsizetype(headerSize))
        return {};
    const auto pixelsAt = readLittleEndian<quint32>(bytes, 10);
    const auto width = readLittleEndian<qint32>(bytes, 18);
    const auto storedHeight = readLittleEndian<qint32>(bytes, 22);
    const auto planes = readLittleEndian<quint16>(bytes, 26);
    const auto bitsPerPixel = readLittleEndian<quint16>(bytes, 28);
    const auto compression = readLittleEndian<quint32>(bytes, 30);
    const auto paletteSize = readLittleEndian<quint32>(bytes, 46);

    QImage::Format format = QImage::Format_Invalid;
    if (bitsPerPixel == 24 && compression == 0)
        format = QImage::Format_BGR888;
    else if (bitsPerPixel == 32 && compression == 3 && hasAlphaMasks(bytes, headerSize))
        format = QImage::Format_ARGB32;
    const bool bottomUp = storedHeight > 0;
    // Widened before it is negated, as the lowest 32-bit value has no positive counterpart in 32
    // bits; here it becomes 2147483648 and fails the MaxSide test.
    const qint64 height = bottomUp ? qint64(storedHeight) : -qint64(storedHeight);
    if (format == QImage::Format_Invalid || planes != 1 || paletteSize != 0 || width <= 0 ||
        width > MaxSide || storedHeight == 0 || height > MaxSide)
        return {};

    const qsizetype rowBytes = qsizetype(width) * bitsPerPixel / 8;
    // Stored rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes, and the
    // next row starts at 16.
    const qsizetype stride = (rowBytes + 3) & ~qsizetype(3);
    // The first two tests put the pixels after the headers and no further than the end, so the
    // subtraction in the third cannot go below zero.
    if (pixelsAt < FileHeaderSize + headerSize || pixelsAt > quint64(bytes.size()) ||
        bytes.size() - qsizetype(pixelsAt) < stride * height)
        return {};

    QImage image(width, int(height), format);
    if (image.isNull())
        return {};
    const char *pixels = bytes.data() + pixelsAt;
    for (int y = 0; y < image.height(); ++y) {
        // A positive height means the bottom row is stored first: with 48 rows, row 0 of the image
        // is stored row 47.
        const qsizetype stored = bottomUp ? image.height() - 1 - y : y;
        std::memcpy(image.scanLine(y), pixels + stride * stored, std::size_t(rowBytes));
    }
    return image;
}

QImage readBitmap(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QImage image = decodeBitmap(file.readAll());
        if (!image.isNull())
            return image;
    }
    // Also reached when the file does not open, so the result may still be null.
    return QImage(path);
}
