// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "AccessibleNotice.h"

#include <QAccessible>
#include <QGuiApplication>

AccessibleNotice::AccessibleNotice(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(0, 0);
    hide();
}

void AccessibleNotice::announce(const QString &message)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt's own way, which each platform passes on as its screen readers expect: an
    // announcement on the accessibility bus, a notification to UI Automation. The notice stays
    // hidden, so that nothing else says it again.
    setAccessibleName(message);
    QAccessibleAnnouncementEvent announcement(this, message);
    QAccessible::updateAccessibility(&announcement);
#else
    // A screen reader speaks a notification when it starts showing.
    hide();
    setAccessibleName(message);
    show();
    // Qt's UI Automation provider, what Windows screen readers hear, forwards neither a notice
    // showing nor its name changing; a change of its value to the text it raises as a
    // notification, which they speak wherever the focus is. The accessibility bus gets none, so
    // that Orca says each announcement once.
    if (QGuiApplication::platformName() == QLatin1String("windows")) {
        QAccessibleValueChangeEvent notification(this, message);
        QAccessible::updateAccessibility(&notification);
    }
#endif
}
