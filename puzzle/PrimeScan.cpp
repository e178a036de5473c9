// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "PrimeScan.h"

#include "DigitTests.h"

#include <cstdio>

namespace puzzle {

namespace {

// The smallest and the largest 3-digit numbers with three different non-zero digits.
constexpr std::int32_t FirstCandidate = 123;
constexpr std::int32_t LastCandidate = 987;

} // namespace

void ScanPrimes(LineList &lines, TPrimeTable &table)
{
    lines.Clear();
    table.PrimeCount = 0;
    for (std::int32_t n = FirstCandidate; n <= LastCandidate; ++n) {
        if (!IsPrime(n) || !AllDigitsDifferent(n) || !HasNoZero(n))
            continue;
        char line[32]; // room for two numbers of any size
        const int length = std::snprintf(line, sizeof line, "%3d - %3d", lines.Count() + 1, n);
        lines.Append({line, static_cast<std::size_t>(length)});
        ++table.PrimeCount;
        table.Primes[static_cast<std::size_t>(table.PrimeCount)] = n;
    }
}

void ResetPrimeTable(TPrimeTable &table)
{
    table.PrimeCount = 0;
}

} // namespace puzzle
