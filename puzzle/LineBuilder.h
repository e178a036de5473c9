#pragma once

#include "DecimalText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace puzzle {

// Formats one result line on the stack; the list it is appended to makes the only copy.
class LineBuilder {
public:
    LineBuilder &Text(std::string_view text)
    {
        std::copy(text.begin(), text.end(), buffer_.data() + length_);
        length_ += text.size();
        return *this;
    }

    // Right-aligned in a field of at least `width` characters, filled with spaces on the left.
    LineBuilder &Number(std::int32_t n, std::size_t width = 0)
    {
        const DecimalText text(n);
        const std::string_view digits = text.Text();
        const std::size_t padding = width > digits.size() ? width - digits.size() : 0;
        std::fill_n(buffer_.data() + length_, padding, ' ');
        length_ += padding;
        return Text(digits);
    }

    std::string_view View() const { return {buffer_.data(), length_}; }

private:
    std::array<char, 64> buffer_; // the longest line holds four numbers of 11 characters
    std::size_t length_ = 0;
};

} // namespace puzzle
