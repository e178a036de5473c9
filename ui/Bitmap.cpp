#include "Bitmap.h"

#include <QFile>
#include <QSysInfo>
#include <QtEndian>

namespace {

template <typename T>
T ReadLittleEndian(const QByteArray &bytes, qsizetype offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

// Stored pixels of 32 bits as the bytes B, G, R, A, which is QImage's ARGB32 on a
// little-endian machine.
bool HasAlphaMasks(const QByteArray &bytes)
{
    return ReadLittleEndian<quint32>(bytes, 14) >= 108 &&
           ReadLittleEndian<quint32>(bytes, 54) == 0x00FF0000u &&
           ReadLittleEndian<quint32>(bytes, 58) == 0x0000FF00u &&
           ReadLittleEndian<quint32>(bytes, 62) == 0x000000FFu &&
           ReadLittleEndian<quint32>(bytes, 66) == 0xFF000000u &&
           QSysInfo::ByteOrder == QSysInfo::LittleEndian;
}

// A null image for anything but the two forms above.
QImage Decode(const QByteArray &bytes)
{
    constexpr qsizetype V4HeadersSize = 14 + 108;
    if (bytes.size() < V4HeadersSize || !bytes.startsWith("BM"))
        return {};
    const auto pixelsAt = ReadLittleEndian<quint32>(bytes, 10);
    const auto width = ReadLittleEndian<qint32>(bytes, 18);
    const auto height = ReadLittleEndian<qint32>(bytes, 22);
    const auto bitsPerPixel = ReadLittleEndian<quint16>(bytes, 28);
    const auto compression = ReadLittleEndian<quint32>(bytes, 30);

    QImage::Format format = QImage::Format_Invalid;
    if (ReadLittleEndian<quint32>(bytes, 14) < 40) // an older header lays its fields out otherwise
        format = QImage::Format_Invalid;
    else if (bitsPerPixel == 24 && compression == 0)
        format = QImage::Format_BGR888;
    else if (bitsPerPixel == 32 && compression == 3 && HasAlphaMasks(bytes))
        format = QImage::Format_ARGB32;
    if (format == QImage::Format_Invalid || width <= 0 || height <= 0 || width > 0x4000 ||
        height > 0x4000)
        return {};
    const qsizetype stride = (qsizetype(width) * bitsPerPixel / 8 + 3) & ~qsizetype(3);
    if (pixelsAt > quint32(bytes.size()) || bytes.size() - qsizetype(pixelsAt) < stride * height)
        return {};

    const auto *pixels = reinterpret_cast<const uchar *>(bytes.constData() + pixelsAt);
    // mirrored() turns the rows right way up and copies the pixels out of `bytes`.
    return QImage(pixels, width, height, stride, format).mirrored();
}

} // namespace

QImage ReadBitmap(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QImage image = Decode(file.readAll());
        if (!image.isNull())
            return image;
    }
    return QImage(path);
}
