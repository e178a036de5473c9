// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "StoredPosition.h"

#include <QEvent>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

// Keeps a window placed at a stored position within its screen's available area. The constructor
// moves the window and watches its events. The first Show fits it and passes the watch on to the
// native window, whose first exposure fits it once more and ends the watch.
QPoint fittedPosition(const QRect &frame, const QRect &available)
{
    const auto fit = [](int start, int length, int first, int room) {
        start = std::min(start, first + room - length);
        // The lower bound is applied last so that it wins: a length of 1000 in a room of 800 from
        // 0 gives -200, then 0.
        return std::max(start, first);
    };
    return {fit(frame.x(), frame.width(), available.x(), available.width()),
            fit(frame.y(), frame.height(), available.y(), available.height())};
}

StoredPosition::StoredPosition(QWidget *window, QPoint position) : QObject(window), window_(window)
{
    window->move(position);
    window->installEventFilter(this);
}

bool StoredPosition::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_ && event->type() == QEvent::Show) {
        window_->removeEventFilter(this);
        fitOnScreen();
        if (QWindow *handle = window_->windowHandle())
            handle->installEventFilter(this);
    } else if (watched == window_->windowHandle() && event->type() == QEvent::Expose &&
               window_->windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
        fitOnScreen();
    }
    // False lets the window handle its events as usual.
    return false;
}

void StoredPosition::fitOnScreen()
{
    const QRect frame = window_->frameGeometry();
    const QPoint fitted = fittedPosition(frame, window_->screen()->availableGeometry());
    if (fitted != frame.topLeft())
        window_->move(fitted);
}
