#pragma once

#include <QLabel>

// A picture drawn at its natural size from the top-left corner and clipped by the box.
// Its bitmap is decoded here rather than through QImageReader, whose first use scans every
// image format plugin on the system and would add a visible share to start-up.
class TImage : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString bitmap READ bitmap WRITE setBitmap)

public:
    explicit TImage(QWidget *parent = nullptr);

    QString bitmap() const;
    void setBitmap(const QString &path);

    // An uncompressed 24-bit BMP; anything else goes through QImage's own readers.
    static QImage ReadBitmap(const QString &path);

private:
    QString bitmap_;
};
