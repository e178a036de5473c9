// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "TStatusBar.h"

#include <QLabel>

TStatusBar::TStatusBar(QWidget *parent) : QStatusBar(parent), panel_(new QLabel(this))
{
    setFixedHeight(19);
    setSizeGripEnabled(true);
    panel_->setObjectName("StatusPanel");
    panel_->setAlignment(Qt::AlignCenter);
    // The panel lies under the grip and lets the mouse through to it.
    panel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    panel_->lower();
}

QString TStatusBar::panelText() const
{
    return panel_->text();
}

void TStatusBar::setPanelText(const QString &text)
{
    panel_->setText(text);
}

void TStatusBar::resizeEvent(QResizeEvent *event)
{
    QStatusBar::resizeEvent(event);
    panel_->setGeometry(rect());
}
