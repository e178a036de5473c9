#include "puzzle/PrimeScan.h"

#include "VectorLineList.h"
#include "puzzle/TripleSearch.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace puzzle;

namespace {

const std::vector<std::int32_t> QualifyingPrimes = {
    127, 137, 139, 149, 157, 163, 167, 173, 179, 193, 197, 239, 241, 251, 257, 263, 269,
    271, 281, 283, 293, 317, 347, 349, 359, 367, 379, 389, 397, 419, 421, 431, 439, 457,
    461, 463, 467, 479, 487, 491, 521, 523, 541, 547, 563, 569, 571, 587, 593, 613, 617,
    619, 631, 641, 643, 647, 653, 659, 673, 683, 691, 719, 739, 743, 751, 761, 769, 821,
    823, 827, 829, 839, 853, 857, 859, 863, 937, 941, 947, 953, 967, 971, 983,
};

std::vector<std::string> GoldenLines()
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < QualifyingPrimes.size(); ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "%3d - %3d", static_cast<int>(i + 1), QualifyingPrimes[i]);
        lines.emplace_back(line);
    }
    return lines;
}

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

    EXPECT_EQ(first.lines, GoldenLines());
    ASSERT_EQ(first.lines.size(), 83u);
    EXPECT_EQ(first.lines.front(), "  1 - 127");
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

    EXPECT_EQ(first.lines, GoldenLines());
    EXPECT_EQ(table.PrimeCount, 83);
    EXPECT_EQ(table.Primes, afterFirst.Primes);
}

TEST_F(PrimeScanTest, StartsFromAnEmptyListAndTableWhateverTheyHeld)
{
    first.lines = {"stale", "lines"};
    table.PrimeCount = 5;
    table.Primes[1] = 111;

    ScanPrimes(first, table);

    EXPECT_EQ(first.lines, GoldenLines());
    EXPECT_EQ(UsedEntries(table), QualifyingPrimes);
}

TEST_F(PrimeScanTest, ResetEmptiesTheTableByItsCountAlone)
{
    ScanPrimes(first, table);
    const TPrimeTable beforeReset = table;

    ResetPrimeTable(table);

    EXPECT_EQ(table.PrimeCount, 0);
    EXPECT_EQ(table.Primes, beforeReset.Primes);
    EXPECT_EQ(first.lines, GoldenLines());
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
    EXPECT_EQ(std::vector(second.lines.begin(), second.lines.begin() + 3), found);
}
