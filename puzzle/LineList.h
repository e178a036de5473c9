// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string_view>

namespace puzzle {

// An ordered list of text lines as a result list shows them; it never sorts.
class LineList {
public:
    virtual ~LineList() = default;

    virtual void Clear() = 0;
    virtual std::int32_t Count() const = 0;
    virtual void Append(std::string_view line) = 0;

protected:
    LineList() = default;
    LineList(const LineList &) = default;
    LineList &operator=(const LineList &) = default;
};

} // namespace puzzle
