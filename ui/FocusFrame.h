// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QObject>
#include <functional>

class QWidget;

// The mark of a control that has the keyboard focus: a 2-pixel frame `inset` pixels inside the
// edge of its surface (the control itself, or the viewport it scrolls). Qt's styles mark the
// focus by a 1-pixel outline or a dotted line at most, or, in a text box, by its caret alone,
// which no colour scheme makes plain to see.
//
// One object for each control draws the frame over the surface's own painting, repaints the
// surface when the control takes or loses the focus and when it scrolls (scrolling moves what
// is drawn, a frame along with it), and asks `colour` for the frame's colour only when what the
// colour may depend on has changed: the control's palette, style, size, or the state its style
// draws (enabled, hovered, pressed).
class FocusFrame : public QObject {
    Q_OBJECT

public:
    FocusFrame(QWidget *control, QWidget *surface, int inset, std::function<QColor()> colour);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paintOver(QEvent *paint);

    QWidget *control_;
    QWidget *surface_;
    int inset_;
    std::function<QColor()> colourOf_;
    QColor colour_;
    bool colourIsStale_ = true;
};
