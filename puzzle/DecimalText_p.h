// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace puzzle {

// Decimal text written into the object itself, so converting a number never allocates.
class DecimalText {
public:
    explicit DecimalText(std::int32_t n)
        : length_(static_cast<std::size_t>(
              std::to_chars(buffer_.data(), buffer_.data() + buffer_.size(), n).ptr -
              buffer_.data()))
    {
    }

    // The views point into the object, so a temporary may not hand them out.
    std::string_view Text() const & { return {buffer_.data(), length_}; }
    std::string_view Text() const && = delete;

    std::string_view Digits() const &
    {
        const std::string_view text = Text();
        return text.front() == '-' ? text.substr(1) : text;
    }
    std::string_view Digits() const && = delete;

private:
    std::array<char, 11> buffer_; // "-2147483648"
    std::size_t length_;
};

} // namespace puzzle
