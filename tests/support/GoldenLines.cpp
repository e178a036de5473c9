// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "GoldenLines.h"

// golden-lines.txt's and announcements.txt's values, as CMake wrote them.
#include "GoldenLinesData.h"

const std::vector<std::int32_t> QualifyingPrimes = {QUARNIX_GOLDEN_PRIMES};

std::vector<std::string> PrimeLines()
{
    return {QUARNIX_GOLDEN_PRIME_LINES};
}

const std::vector<std::string> AnswerLines = {QUARNIX_GOLDEN_ANSWER_LINES};

const std::map<std::string, std::string> Announcements = {QUARNIX_ANNOUNCEMENTS};
