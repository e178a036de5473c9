#pragma once

#include <QObject>

class QWindow;

// Which of the program's own windows is its active one: the last that took the focus.
// Focus leaving for another program changes nothing, so coming back activates nothing.
class ActiveWindowRule {
public:
    // `focus` is the program's new focus window, or null when another program has it.
    // Returns whether `focus` has just become the active window.
    bool FocusMovedTo(const QWindow *focus)
    {
        if (focus == nullptr || focus == active_)
            return false;
        active_ = focus;
        return true;
    }

private:
    const QWindow *active_ = nullptr;
};

// Emits activated() when the form becomes the program's active window.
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
