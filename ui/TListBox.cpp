// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "TListBox.h"

#include <QAccessible>
#include <QStyledItemDelegate>

class TListBox::RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(height);
        return size;
    }

    int height = 13;
};

TListBox::TListBox(QWidget *parent) : QListWidget(parent), rowDelegate_(new RowDelegate(this))
{
    setItemDelegate(rowDelegate_);
    setUniformItemSizes(true);
    setSortingEnabled(false);
}

int TListBox::itemHeight() const
{
    return rowDelegate_->height;
}

void TListBox::setItemHeight(int height)
{
    rowDelegate_->height = height;
    doItemsLayout();
}

void TListBox::focusInEvent(QFocusEvent *event)
{
    QListWidget::focusInEvent(event);
    // Qt reports the current line before the list itself takes the focus, and not at all when
    // the focus comes back, so a screen reader would read out the list but not its line.
    // Reported again once the list's own focus has gone out, the line is read after it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!QAccessible::isActive() || !hasFocus() || currentRow() < 0)
                return;
            QAccessibleEvent focus(this, QAccessible::Focus);
            focus.setChild(currentRow());
            QAccessible::updateAccessibility(&focus);
        },
        Qt::QueuedConnection);
}
