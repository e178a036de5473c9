// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

#include "puzzle/LineList.h"

class QListWidget;

// A list widget's rows as the puzzle writes them: plain lines, appended at the end.
class ListBoxLines final : public puzzle::LineList {
public:
    explicit ListBoxLines(QListWidget &list) : list_(list) {}

    void Clear() override;
    std::int32_t Count() const override;
    void Append(std::string_view line) override;

private:
    QListWidget &list_;
};
