// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

// What the window tests on tools/harness/with-weston read of weston and send through the X server
// it runs on.

#include "Eventually.h"
#include "HelperProgram.h"

#include <QPoint>
#include <QPointF>
#include <QRegularExpression>
#include <QString>

// Where weston shows the client area of the window titled `title`, from its scene graph.
inline QPoint ClientAreaOnWeston(const QString &title)
{
    HelperProgram debug("weston-debug", {"scene-graph"});
    if (!debug.waitForFinished(Allowance(30000)))
        return {};
    const QString graph = QString::fromUtf8(debug.output());
    const QRegularExpression view("top-level window '" + QRegularExpression::escape(title) +
                                  R"('.*\n.*\n\s*\[opaque: \((-?\d+), (-?\d+)\))");
    const QRegularExpressionMatch found = view.match(graph);
    return found.hasMatch() ? QPoint(found.captured(1).toInt(), found.captured(2).toInt())
                            : QPoint();
}

// Moves weston's pointer to `onScreen`, in the X server's pixels. weston follows the X pointer
// by its moves from where it first saw it: the pointer goes to the corner first, where both
// stop, and from there to the target. There it moves a pixel and back, as a user's pointer
// does: weston 14 (Debian 13), once a popup menu has closed, tells the window of a pointer that
// jumped in from outside only when it next moves inside (measured on a scroll bar after the
// statement's menu: under the pointer after the move, not before).
inline bool MovePointerOnWeston(QPointF onScreen)
{
    const QString x = QString::number(onScreen.x()), y = QString::number(onScreen.y());
    const QString beside = QString::number(onScreen.x() + 1);
    return RunHelperProgram(
               "xdotool",
               {"mousemove", "0",    "0", "sleep", "0.1", "mousemove", "1", "1", "sleep", "0.1",
                "mousemove", "0",    "0", "sleep", "0.1", "mousemove", x,   y,   "sleep", "0.1",
                "mousemove", beside, y,   "sleep", "0.1", "mousemove", x,   y}) == 0;
}
