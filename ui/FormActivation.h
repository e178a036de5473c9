// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

class QWindow;

// Which of the program's forms is its active one: the last form that took the focus, or that
// the user's input reached first. Focus leaving for another program changes nothing, so coming
// back activates nothing; nor does focus passing through a menu, a tooltip or another transient
// popup, which is no form.
class ActiveWindowRule {
public:
    // The focus moving to `window`, or the user's input reaching it (as a click on an inactive
    // window activates it before the click reaches a control), makes it the active form if it
    // is a form and not the active one already; null is another program taking the focus.
    // Returns whether `window` has just become the active form.
    bool becomesActive(const QWindow *window);

    static bool isForm(const QWindow *window);

private:
    const QWindow *active_ = nullptr;
};

// Emits activated() when the form becomes the program's active form, and before the input
// that makes it so reaches any of its controls. Where the window system gives the focus only
// after a click has been handled (X11 with no window manager, or one that starts later), the
// first press still comes after the activation.
class FormActivation : public QObject {
    Q_OBJECT

public:
    explicit FormActivation(QWidget *form);

signals:
    void activated();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusWindowChanged(QWindow *focus);
    void inputReachedForm();

    QWidget *form_;
    ActiveWindowRule rule_;
};
