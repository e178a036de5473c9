// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "FormActivation.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

bool ActiveWindowRule::isForm(const QWindow *window)
{
    switch (window->type()) {
    case Qt::Popup:   // menus, drop-down lists
    case Qt::ToolTip: // tooltips, and the pixmap window that follows a drag
    case Qt::SplashScreen:
        return false;
    default:
        return true;
    }
}

bool ActiveWindowRule::focusMovedTo(const QWindow *focus)
{
    if (focus == nullptr || focus == active_ || !isForm(focus))
        return false;
    active_ = focus;
    return true;
}

FormActivation::FormActivation(QWidget *form) : QObject(form), form_(form)
{
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
            &FormActivation::focusWindowChanged);
}

void FormActivation::focusWindowChanged(QWindow *focus)
{
    if (rule_.focusMovedTo(focus) && focus == form_->windowHandle())
        emit activated();
}
