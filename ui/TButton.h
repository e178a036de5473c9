// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPalette>
#include <QPushButton>

// A push button that Enter presses as well as Space, as in the desktops' own programs (a
// QPushButton does so only as a dialog's default button), framed while it has the focus in the
// selection colour, or the nearest to it that stands out from the button's face.
class TButton : public QPushButton {
    Q_OBJECT

public:
    explicit TButton(QWidget *parent = nullptr);

    // Where the focus frame is drawn: inside the style's own outline, on the button's face.
    static constexpr int FocusFrameInset = 2;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // What the frame's colour depends on: how the style draws the face, in which colours, at
    // which size and scale, in which state (enabled, hovered, pressed).
    struct Face {
        QPalette palette;
        const QStyle *style = nullptr;
        QSize size;
        qreal ratio = 0;
        int state = 0;
        bool operator==(const Face &) const = default;
    };
    Face face() const;
    QColor focusFrameColour() const;

    // The colour is fitted by drawing the face, so only once for each look it takes.
    Face framedFace_;
    QColor frameColour_;
};
