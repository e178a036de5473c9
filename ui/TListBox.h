#pragma once

#include "puzzle/LineList.h"

#include <QListWidget>

// A result list: lines in the order they were appended, in rows of a fixed height.
class TListBox : public QListWidget, public puzzle::LineList {
    Q_OBJECT
    Q_PROPERTY(int itemHeight READ itemHeight WRITE setItemHeight)

public:
    explicit TListBox(QWidget *parent = nullptr);

    int itemHeight() const;
    void setItemHeight(int height);

    void Clear() override;
    std::int32_t Count() const override;
    void Append(std::string_view line) override;

private:
    class RowDelegate;
    RowDelegate *rowDelegate_;
};
