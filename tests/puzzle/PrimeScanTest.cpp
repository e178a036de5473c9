// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "puzzle/PrimeScan.h"

#include "GoldenLines.h"
#include "VectorLineList.h"
#include "puzzle/TripleSearch.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace puzzle;

namespace {

// Checks what ScanPrimes and ResetPrimeTable do to a list and a table, against the golden primes
// and lines. Each test gets a fresh fixture, scans into the first list and, where the search
// matters, lets it write to the second. UsedEntries copies Primes[1] to Primes[PrimeCount], so
// entry 0 and leftovers past the count stay out of the comparison.
std::vector<std::int32_t> UsedEntries(const TPrimeTable &table)
{
    return {table.Primes.begin() + 1, table.Primes.begin() + 1 + table.PrimeCount};
}

// The two result lists and the table, as the window holds them.
class PrimeScanTest : public ::testing::Test {
protected:
    VectorLineList first;
    VectorLineList second;
    TPrimeTable table;
};

} // namespace

TEST_F(PrimeScanTest, ListsTheQualifyingPrimesNumberedFromOne)
{
    ScanPrimes(first, table);

    EXPECT_EQ(first.lines, PrimeLines());
    // An assertion, since the element accesses below need a filled list.
    ASSERT_EQ(first.lines.size(), 83u);
    EXPECT_EQ(first.lines.front(), "  1 - 127");
    // The ninth and tenth lines show the number padded to three characters as it grows from one
    // digit to two.
    EXPECT_EQ(first.lines[8], "  9 - 179");
    EXPECT_EQ(first.lines[9], " 10 - 193");
    EXPECT_EQ(first.lines.back(), " 83 - 983");
    EXPECT_EQ(table.PrimeCount, 83);
    EXPECT_EQ(UsedEntries(table), QualifyingPrimes);
}

TEST_F(PrimeScanTest, ASecondScanReplacesRatherThanAppends)
{
    ScanPrimes(first, table);
    const TPrimeTable afterFirst = table;
    ScanPrimes(first, table);

    EXPECT_EQ(first.lines, PrimeLines());
    EXPECT_EQ(table.PrimeCount, 83);
    EXPECT_EQ(table.Primes, afterFirst.Primes);
}

TEST_F(PrimeScanTest, StartsFromAnEmptyListAndTableWhateverTheyHeld)
{
    // Lines are numbered from the list's count, so with these two left in place the first prime
    // would get number 3.
    first.lines = {"stale", "lines"};
    table.PrimeCount = 5;
    // 111 repeats its digit, so no scan could have stored it.
    table.Primes[1] = 111;

    ScanPrimes(first, table);

    EXPECT_EQ(first.lines, PrimeLines());
    EXPECT_EQ(UsedEntries(table), QualifyingPrimes);
}

TEST_F(PrimeScanTest, ResetEmptiesTheTableByItsCountAlone)
{
    ScanPrimes(first, table);
    const TPrimeTable beforeReset = table;

    ResetPrimeTable(table);

    EXPECT_EQ(table.PrimeCount, 0);
    EXPECT_EQ(table.Primes, beforeReset.Primes);
    EXPECT_EQ(first.lines, PrimeLines());
    // The search goes by the count, so it finds nothing although the primes are still in the
    // array.
    FindMinimumSums(table, second);
    EXPECT_TRUE(second.lines.empty());
}

TEST_F(PrimeScanTest, LeavesTheSecondListAsItWas)
{
    ScanPrimes(first, table);
    FindMinimumSums(table, second);
    const std::vector<std::string> found = second.lines;

    ScanPrimes(first, table);
    EXPECT_EQ(second.lines, found);

    FindMinimumSums(table, second);
    ASSERT_EQ(second.lines.size(), 6u);
    // The second search adds its own three lines after the three already there.
    EXPECT_EQ(std::vector(second.lines.begin(), second.lines.begin() + 3), found);
}
