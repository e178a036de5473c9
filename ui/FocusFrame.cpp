// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "FocusFrame.h"

#include <QPainter>
#include <QWidget>

// Strokes an outline with no fill, as a new painter has no brush, so what the control painted
// inside stays visible.
void paintFocusFrame(QWidget *surface, int inset, const QColor &colour)
{
    QPainter painter(surface);
    // The pen's default bevel join would cut off the frame's outer corners.
    painter.setPen(QPen(colour, FocusFrameWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    const qreal edge = focusFrameMiddle(inset);
    painter.drawRect(QRectF(surface->rect()).adjusted(edge, edge, -edge, -edge));
}
