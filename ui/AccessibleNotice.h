// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

// Tells a screen reader what a press did, where a sighted user sees it in a list: a
// notification it reads out, as an announcement where Qt has them (6.8), otherwise each time the
// notice is shown. It has no size, paints nothing and takes no focus.
class AccessibleNotice : public QWidget {
    Q_OBJECT

public:
    explicit AccessibleNotice(QWidget *parent = nullptr);

    void announce(const QString &message);
};
