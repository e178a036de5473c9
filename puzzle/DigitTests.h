// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

namespace puzzle {

// Exact for every int: no below 2, yes for 2, 3 and 5, trial division for the rest.
bool IsPrime(std::int32_t n);

// The digit tests read the decimal digits of the number's magnitude: the minus sign of a
// negative number is not a digit, so -122 has the digits 1, 2, 2.
bool AllDigitsDifferent(std::int32_t n);
bool HasNoZero(std::int32_t n);

// True when no digit of b occurs in a; a digit repeated within b alone does not matter.
bool NoDigitInCommon(std::int32_t a, std::int32_t b);

} // namespace puzzle
