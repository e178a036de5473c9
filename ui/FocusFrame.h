// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

class QColor;
class QWidget;

// The mark of a control that has the keyboard focus: a 2-pixel frame `inset` pixels inside the
// edge of `surface` (the control itself, or the viewport it scrolls), which the control's own
// paintEvent draws over what it has painted. Qt's styles mark the focus by a 1-pixel outline or
// a dotted line at most, or, in a text box, by its caret alone, which no colour scheme makes
// plain to see.
void paintFocusFrame(QWidget *surface, int inset, const QColor &colour);
