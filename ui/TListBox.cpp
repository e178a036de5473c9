// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "TListBox.h"

#include "Contrast.h"
#include "FocusFrame.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Qt's styles mark a focused list only by a faint dotted outline around its current line, and
// an empty list not at all; these marks are drawn in the selection colour instead, or the
// nearest to it that stands out from the list's background.
QColor focusColour(const QPalette &palette)
{
    return contrast::markOn(palette.color(QPalette::Active, QPalette::Highlight),
                            {palette.color(QPalette::Active, QPalette::Base)});
}

} // namespace

class TListBox::RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(height);
        return size;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem unmarked(option);
        unmarked.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, unmarked, index);
        // A selected line shows by its fill already.
        if (!(option.state & QStyle::State_HasFocus) || (option.state & QStyle::State_Selected))
            return;
        painter->save();
        painter->setPen(focusColour(option.palette));
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }

    int height = 13;
};

TListBox::TListBox(QWidget *parent) : QListWidget(parent), rowDelegate_(new RowDelegate(this))
{
    setItemDelegate(rowDelegate_);
    setUniformItemSizes(true);
}

void TListBox::paintEvent(QPaintEvent *event)
{
    QListWidget::paintEvent(event);
    if (hasFocus())
        paintFocusFrame(viewport(), 0, focusColour(palette()));
}

void TListBox::scrollContentsBy(int dx, int dy)
{
    QListWidget::scrollContentsBy(dx, dy);
    // Scrolling copies what is shown, the frame on the viewport with it.
    if (hasFocus())
        viewport()->update();
}

void TListBox::focusOutEvent(QFocusEvent *event)
{
    QListWidget::focusOutEvent(event);
    viewport()->update();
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
    entering_ = true;
    QListWidget::focusInEvent(event);
    entering_ = false;
    viewport()->update();
    // The list's own focus, which Qt reports after this, names the line on Windows, whose UI
    // Automation provider reports the focused child of what takes the focus. The accessibility
    // bus is told of the list alone, and not at all of the line when the focus comes back, so
    // a screen reader would read out the list but not its line: reported again once the list's
    // own focus has gone out, the line is read after it.
    if (QGuiApplication::platformName() == QLatin1String("windows"))
        return;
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

void TListBox::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // Qt's list reports the line that becomes current as focused. On entering a list that has
    // none yet, it is made current before the list itself takes the focus, and reported as the
    // list takes it (above): not here too, where a screen reader would name it twice.
    if (entering_) {
        QAbstractItemView::currentChanged(current, previous);
        return;
    }
    QListWidget::currentChanged(current, previous);
}
