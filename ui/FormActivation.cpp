// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "FormActivation.h"

#include <QAbstractButton>
#include <QEvent>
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

bool ActiveWindowRule::becomesActive(const QWindow *window)
{
    if (window == nullptr || window == active_ || !isForm(window))
        return false;
    active_ = window;
    return true;
}

namespace {

// What a user does to a control: pointer, keyboard, touch and pen. Releases, moves and hovers
// press nothing on their own.
bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        return true;
    default:
        return false;
    }
}

} // namespace

FormActivation::FormActivation(QWidget *form) : QObject(form), form_(form)
{
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
            &FormActivation::focusWindowChanged);
    // Input reaches the form's window before any of its controls.
    qGuiApp->installEventFilter(this);
    // An accessibility action presses a button with no input event; its press comes before
    // its click.
    for (QAbstractButton *button : form->findChildren<QAbstractButton *>())
        connect(button, &QAbstractButton::pressed, this, &FormActivation::inputReachedForm);
}

bool FormActivation::eventFilter(QObject *watched, QEvent *event)
{
    if (isUserInput(event->type()) && watched == form_->windowHandle())
        inputReachedForm();
    return false;
}

void FormActivation::focusWindowChanged(QWindow *focus)
{
    if (rule_.becomesActive(focus) && focus == form_->windowHandle())
        emit activated();
}

void FormActivation::inputReachedForm()
{
    if (const QWindow *window = form_->windowHandle();
        window != nullptr && rule_.becomesActive(window))
        emit activated();
}
