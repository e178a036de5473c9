#pragma once

#include <QImage>

// Reads the program's own bitmaps: uncompressed, bottom-up 24-bit BMPs and 32-bit ones with an
// alpha channel. They are decoded here rather than through QImageReader, whose first use scans
// every image format plugin on the system and would add a visible share to start-up. Any other
// file goes through QImage's own readers.
QImage ReadBitmap(const QString &path);
