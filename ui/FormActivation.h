// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

class QWindow;

// Which of the program's forms is its active one: the last form that took the focus.
// Focus leaving for another program changes nothing, so coming back activates nothing; nor
// does focus passing through a menu, a tooltip or another transient popup, which is no form.
class ActiveWindowRule {
public:
    // `focus` is the program's new focus window, or null when another program has it.
    // Returns whether `focus` has just become the active form.
    bool focusMovedTo(const QWindow *focus);

    static bool isForm(const QWindow *window);

private:
    const QWindow *active_ = nullptr;
};

// Emits activated() when the form becomes the program's active form.
class FormActivation : public QObject {
    Q_OBJECT

public:
    explicit FormActivation(QWidget *form);

signals:
    void activated();

private:
    void focusWindowChanged(QWindow *focus);

    QWidget *form_;
    ActiveWindowRule rule_;
};
