// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <algorithm>
#include <ios>
#include <ostream>

// What GoogleTest prints for the Qt values the tests compare.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QSize &size, std::ostream *out)
{
    *out << size.width() << "x" << size.height();
}
inline void PrintTo(const QPoint &point, std::ostream *out)
{
    *out << "(" << point.x() << ", " << point.y() << ")";
}
inline void PrintTo(const QRect &rect, std::ostream *out)
{
    *out << rect.width() << "x" << rect.height() << " at (" << rect.x() << ", " << rect.y() << ")";
}
// Its size, format and first pixels, where GoogleTest would print the object's bytes.
inline void PrintTo(const QImage &image, std::ostream *out)
{
    *out << image.width() << "x" << image.height() << " image of format " << image.format();
    const int shown = std::min(8, image.width() * image.height());
    if (shown > 0)
        *out << ", first pixels";
    for (int i = 0; i < shown; ++i)
        *out << " " << std::hex << image.pixel(i % image.width(), i / image.width()) << std::dec;
}
