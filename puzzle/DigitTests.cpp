// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "DigitTests.h"

#include "DecimalText_p.h"

#include <array>
#include <cmath>

namespace puzzle {

namespace {

class DigitSeen {
public:
    bool &operator[](char digit) { return flags_[static_cast<std::size_t>(digit - '0')]; }

private:
    std::array<bool, 10> flags_{};
};

} // namespace

bool IsPrime(std::int32_t n)
{
    if (n < 2)
        return false;
    if (n == 2 || n == 3 || n == 5)
        return true;
    if (n % 2 == 0 || n % 3 == 0 || n % 5 == 0)
        return false;
    // The double square root of a perfect square is exact, so the truncated limit is the root
    // itself and gets tried as a divisor.
    const auto limit = static_cast<std::int32_t>(std::sqrt(static_cast<double>(n)));
    for (std::int32_t d = 7; d <= limit; ++d) {
        if (n % d == 0)
            return false;
    }
    return true;
}

bool AllDigitsDifferent(std::int32_t n)
{
    DigitSeen seen;
    const DecimalText text(n);
    for (const char digit : text.Digits()) {
        if (seen[digit])
            return false;
        seen[digit] = true;
    }
    return true;
}

bool HasNoZero(std::int32_t n)
{
    const DecimalText text(n);
    return text.Digits().find('0') == std::string_view::npos;
}

bool NoDigitInCommon(std::int32_t a, std::int32_t b)
{
    DigitSeen seen;
    const DecimalText textA(a);
    for (const char digit : textA.Digits())
        seen[digit] = true;
    const DecimalText textB(b);
    for (const char digit : textB.Digits()) {
        if (seen[digit])
            return false;
    }
    return true;
}

} // namespace puzzle
