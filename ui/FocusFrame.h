// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

class QColor;
class QWidget;

// The mark of a control that has the keyboard focus: a frame FocusFrameWidth pixels wide,
// `inset` pixels inside the edge of `surface` (the control itself, or the viewport it scrolls),
// which the control's own paintEvent draws over what it has painted. Qt's styles mark the focus
// by a 1-pixel outline or a dotted line at most, or, in a text box, by its caret alone, which no
// colour scheme makes plain to see.
inline constexpr int FocusFrameWidth = 2;
void paintFocusFrame(QWidget *surface, int inset, const QColor &colour);

// How far inside a surface's edge the frame drawn `inset` pixels inside it has its middle, the
// line its pen is drawn along: half the width further in, a whole pixel, so that the frame
// covers whole pixels.
static_assert(FocusFrameWidth % 2 == 0);
constexpr int focusFrameMiddle(int inset)
{
    return inset + FocusFrameWidth / 2;
}
