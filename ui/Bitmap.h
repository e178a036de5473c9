// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArrayView>
#include <QImage>

// The program's own bitmaps are decoded here rather than through QImageReader, whose first use
// scans every image format plugin on the system: about 1.5 ms with Debian's stock plugins and
// 5 ms with the extra ones, a visible share of start-up.

// Decodes uncompressed 24-bit bitmaps and 32-bit ones with an alpha channel, with a 40, 108 or
// 124-byte header, exactly as Qt's own reader does; a null image for anything else. The image
// owns its pixels.
QImage decodeBitmap(QByteArrayView bytes);

// decodeBitmap() of the file, or Qt's own reader for a file it does not take.
QImage readBitmap(const QString &path);
