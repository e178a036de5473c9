// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "TImage.h"

#include "Bitmap.h"

// Setting a path reads the picture at once into the label's pixmap; the path is kept for reading
// back.
TImage::TImage(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QString TImage::bitmap() const
{
    return bitmap_;
}

void TImage::setBitmap(const QString &path)
{
    bitmap_ = path;
    setPixmap(QPixmap::fromImage(readBitmap(path)));
}
