// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "TripleSearch.h"

#include "DigitTests.h"

#include <cstdio>

namespace puzzle {

// Three nested loops with i < j < k visit each set of three entries once, so no triple comes up
// again in another order. A pair that shares a digit is dropped before the innermost loop: 127 and
// 137 cost one test, not one for each c. The best sum lives only for the call, so a second run
// reports the same improvements again.
void FindMinimumSums(const TPrimeTable &table, LineList &lines)
{
    const auto primeAt = [&table](std::int32_t index) {
        return table.Primes[static_cast<std::size_t>(index)];
    };
    const std::int32_t count = table.PrimeCount;
    std::int32_t minSum = 10000; // above any sum of three 3-digit numbers
    if (count - 2 < 1)
        return;
    for (std::int32_t i = 1; i <= count - 2; ++i) {
        const std::int32_t a = primeAt(i);
        for (std::int32_t j = i + 1; j <= count - 1; ++j) {
            const std::int32_t b = primeAt(j);
            if (!NoDigitInCommon(a, b))
                continue;
            for (std::int32_t k = j + 1; k <= count; ++k) {
                const std::int32_t c = primeAt(k);
                if (!NoDigitInCommon(a, c) || !NoDigitInCommon(b, c))
                    continue;
                const std::int32_t sum = a + b + c;
                // Strictly less, so a triple that only equals the best sum adds no line.
                if (sum < minSum) {
                    minSum = sum;
                    char line[64]; // room for four numbers of any size
                    const int length =
                        std::snprintf(line, sizeof line, "** %d+%d+%d=%d", a, b, c, sum);
                    lines.Append({line, static_cast<std::size_t>(length)});
                }
            }
        }
    }
}

} // namespace puzzle
