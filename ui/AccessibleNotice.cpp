// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "AccessibleNotice.h"

AccessibleNotice::AccessibleNotice(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(0, 0);
    hide();
}

void AccessibleNotice::announce(const QString &message)
{
    // A screen reader speaks a notification when it starts showing.
    hide();
    setAccessibleName(message);
    show();
}
