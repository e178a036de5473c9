// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

#include "ListBoxLines.h"

#include <QListWidget>

// A result list: lines in the order they were appended, in rows of a fixed height, framed
// while it has the focus.
class TListBox : public QListWidget {
    Q_OBJECT
    Q_PROPERTY(int itemHeight READ itemHeight WRITE setItemHeight)

public:
    explicit TListBox(QWidget *parent = nullptr);

    int itemHeight() const;
    void setItemHeight(int height);

    puzzle::LineList &Items() { return items_; }

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    class RowDelegate;
    RowDelegate *rowDelegate_;
    bool entering_ = false;
    ListBoxLines items_{*this};
};
