// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPushButton>

// A push button that Enter presses as well as Space, as in the desktops' own programs. A
// QPushButton does so only as a dialog's default button.
class TButton : public QPushButton {
    Q_OBJECT

public:
    explicit TButton(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
