// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "GoldenLines.h"

#include <cstdio>

// The expected results are literals, apart from the numbered lines, which PrimeLines formats from
// the primes here without calling the scan. An error in the scan therefore cannot slip into what
// it is compared with.
const std::vector<std::int32_t> QualifyingPrimes = {
    127, 137, 139, 149, 157, 163, 167, 173, 179, 193, 197, 239, 241, 251, 257, 263, 269,
    271, 281, 283, 293, 317, 347, 349, 359, 367, 379, 389, 397, 419, 421, 431, 439, 457,
    461, 463, 467, 479, 487, 491, 521, 523, 541, 547, 563, 569, 571, 587, 593, 613, 617,
    619, 631, 641, 643, 647, 653, 659, 673, 683, 691, 719, 739, 743, 751, 761, 769, 821,
    823, 827, 829, 839, 853, 857, 859, 863, 937, 941, 947, 953, 967, 971, 983,
};

// Reads QualifyingPrimes, so it must not be called from another file's static initialiser, which
// may run first.
std::vector<std::string> PrimeLines()
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < QualifyingPrimes.size(); ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "%3d - %3d", static_cast<int>(i + 1), QualifyingPrimes[i]);
        lines.emplace_back(line);
    }
    return lines;
}

// In the order found, each sum below the one before.
const std::vector<std::string> AnswerLines = {
    "** 127+463+859=1449",
    "** 149+257+683=1089",
    "** 149+263+587=999",
};
