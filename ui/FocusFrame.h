// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>

class QWidget;

// The mark of a control that has the keyboard focus: a 2-pixel frame `inset` pixels inside
// `surface`'s edge. Qt's styles mark the focus by a 1-pixel outline or a dotted line at most, or,
// in a text box, by its caret alone, which no colour scheme makes plain to see.
void paintFocusFrame(QWidget *surface, const QColor &colour, int inset = 0);
