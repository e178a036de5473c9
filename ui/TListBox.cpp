// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "TListBox.h"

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
