// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QPoint>

class QRect;
class QWidget;

// Where a window whose frame is `frame` goes to lie on the screen's `available` area: where it
// is if it fits whole; otherwise moved the least that brings it on, and, on a screen too small
// for all of it, with its top-left corner on.
QPoint fittedPosition(const QRect &frame, const QRect &available);

// Puts a top-level window at its stored position, the top-left corner of its frame, unless the
// window would not fit on its screen there. Its frame is known only once the window system
// has shown it, so the fit is made again then, once.
class StoredPosition : public QObject {
    Q_OBJECT

public:
    StoredPosition(QWidget *window, QPoint position);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitOnScreen();

    QWidget *window_;
};
