#include "PrimeScan.h"

#include "DigitTests.h"
#include "LineBuilder.h"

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
        lines.Append(LineBuilder().Number(lines.Count() + 1, 3).Text(" - ").Number(n, 3).View());
        ++table.PrimeCount;
        table.Primes[static_cast<std::size_t>(table.PrimeCount)] = n;
    }
}

void ResetPrimeTable(TPrimeTable &table)
{
    table.PrimeCount = 0;
}

} // namespace puzzle
