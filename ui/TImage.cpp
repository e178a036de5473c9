#include "TImage.h"

#include <QFile>
#include <QtEndian>

namespace {

template <typename T>
T ReadLittleEndian(const QByteArray &bytes, qsizetype offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

// The common case of a bottom-up, uncompressed 24-bit bitmap; a null image for anything else.
QImage Decode24BitBitmap(const QByteArray &bytes)
{
    constexpr qsizetype HeadersSize = 14 + 40;
    if (bytes.size() < HeadersSize || !bytes.startsWith("BM"))
        return {};
    const auto pixelsAt = ReadLittleEndian<quint32>(bytes, 10);
    const auto width = ReadLittleEndian<qint32>(bytes, 18);
    const auto height = ReadLittleEndian<qint32>(bytes, 22);
    if (ReadLittleEndian<quint32>(bytes, 14) < 40 || ReadLittleEndian<quint16>(bytes, 28) != 24 ||
        ReadLittleEndian<quint32>(bytes, 30) != 0 || width <= 0 || height <= 0 ||
        width > 0x4000 || height > 0x4000)
        return {};
    const qsizetype stride = (qsizetype(width) * 3 + 3) & ~qsizetype(3);
    if (pixelsAt > quint32(bytes.size()) || bytes.size() - qsizetype(pixelsAt) < stride * height)
        return {};

    const auto *pixels = reinterpret_cast<const uchar *>(bytes.constData() + pixelsAt);
    // mirrored() turns the rows right way up and copies the pixels out of `bytes`.
    return QImage(pixels, width, height, stride, QImage::Format_BGR888).mirrored();
}

} // namespace

TImage::TImage(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setScaledContents(false);
}

QString TImage::bitmap() const
{
    return bitmap_;
}

void TImage::setBitmap(const QString &path)
{
    bitmap_ = path;
    setPixmap(QPixmap::fromImage(ReadBitmap(path)));
}

QImage TImage::ReadBitmap(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QImage image = Decode24BitBitmap(file.readAll());
        if (!image.isNull())
            return image;
    }
    return QImage(path);
}
