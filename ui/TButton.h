// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPushButton>

// A push button that Enter presses as well as Space, as in the desktops' own programs (a
// QPushButton does so only as a dialog's default button), framed while it has the focus in the
// selection colour, or the nearest to it that stands out from the button's face.
class TButton : public QPushButton {
    Q_OBJECT

public:
    explicit TButton(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Inside the style's own outline, on the button's face.
    static constexpr int FocusFrameInset = 2;

    QColor focusFrameColour() const;
};
