// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "AccessibleInterfaces.h"

#include "AccessibleListBox.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QWidget>
#include <algorithm>

namespace {

// Supplies Qt with accessible interfaces picked by class name, through a factory registered once.
// Where the factory answers null, Qt makes the choice itself. A widget with a child marked by this
// property, which reads as false where it was never set, gets a container that filters its
// children, so that count, lookup and index all leave the marked ones out.
bool isAccessibleHidden(const QObject *object)
{
    return object->property("accessibleHidden").toBool();
}

// A container whose accessible children leave out the ones marked hidden.
class AccessibleContainer : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return int(shownChildren().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QAccessibleInterface *> children = shownChildren();
        return index >= 0 && index < children.size() ? children[index] : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return int(shownChildren().indexOf(child));
    }

private:
    // Rebuilt on each call, with indexes over the shown children only: of A, B (marked) and C, C
    // is at 1 and B at -1.
    QList<QAccessibleInterface *> shownChildren() const
    {
        QList<QAccessibleInterface *> children;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface *child = QAccessibleWidget::child(i);
            if (child != nullptr && !isAccessibleHidden(child->object()))
                children.append(child);
        }
        return children;
    }
};

QAccessibleInterface *createInterface(const QString &key, QObject *object)
{
    if (key == QLatin1String("AccessibleNotice"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    if (key == QLatin1String("TListBox"))
        return new AccessibleListBox(static_cast<QAbstractItemView *>(object));
    // Qt tries the object's own class name, then its base classes', so subclasses can get here
    // too. It keeps the interface made, so the first mark must be set before the parent's
    // interface is asked for.
    if (key == QLatin1String("QWidget")) {
        const auto children = object->children();
        if (std::any_of(children.begin(), children.end(), isAccessibleHidden))
            return new AccessibleContainer(static_cast<QWidget *>(object));
    }
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(createInterface);
        return true;
    }();
    Q_UNUSED(installed);
}
