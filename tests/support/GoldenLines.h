// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The puzzle's known answers, worked out by hand (golden-lines.txt), for every C++ test that
// checks the lines.

// The 3-digit primes with three different digits and no zero, ascending.
extern const std::vector<std::int32_t> QualifyingPrimes;

// The lines "Find primes" shows: "  1 - 127" to " 83 - 983".
std::vector<std::string> PrimeLines();

// The lines one "Find minimum sum" over the full table appends, the answer last.
extern const std::vector<std::string> AnswerLines;

// What the program tells a screen reader after each press, by the names announcements.txt gives
// them: "primes" after "Find primes", "sums" after a "Find minimum sum" over the full table,
// "no-sums" after one before "Find primes".
extern const std::map<std::string, std::string> Announcements;
