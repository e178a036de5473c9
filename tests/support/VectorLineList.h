// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

#include "puzzle/LineList.h"

#include <string>
#include <vector>

// Keeps the lines in a public vector in the order appended, each as its own string, so callers can
// preset and compare them directly.
class VectorLineList final : public puzzle::LineList {
public:
    void Clear() override { lines.clear(); }
    std::int32_t Count() const override { return static_cast<std::int32_t>(lines.size()); }
    void Append(std::string_view line) override { lines.emplace_back(line); }

    std::vector<std::string> lines;
};
