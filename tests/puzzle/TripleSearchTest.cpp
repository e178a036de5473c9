// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "puzzle/TripleSearch.h"

#include "GoldenLines.h"
#include "VectorLineList.h"
#include "puzzle/PrimeScan.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

using namespace puzzle;

namespace {

// Checks which lines FindMinimumSums appends, over the full scanned table and over small hand-made
// ones. The fixture fills its table through ScanPrimes, so those tests depend on the scan as well;
// the small tables come from TableOf and do not. TableOf raises the count before storing, which
// puts the first entry at index 1 as the search expects, and it takes at most
// TPrimeTable::Capacity entries.
TPrimeTable TableOf(std::initializer_list<std::int32_t> entries)
{
    TPrimeTable table;
    for (const std::int32_t entry : entries)
        table.Primes[static_cast<std::size_t>(++table.PrimeCount)] = entry;
    return table;
}

class TripleSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The scan's lines go to a list of its own, so that `lines` is still empty when a test
        // begins.
        VectorLineList scanned;
        ScanPrimes(scanned, table);
    }

    TPrimeTable table;
    VectorLineList lines;
};

} // namespace

TEST_F(TripleSearchTest, ShowsEachImprovementEndingWithTheAnswer)
{
    FindMinimumSums(table, lines);

    EXPECT_EQ(lines.lines, AnswerLines);
}

TEST_F(TripleSearchTest, ASecondRunAppendsItsLinesAfterTheFirst)
{
    lines.lines = {"earlier"};
    FindMinimumSums(table, lines);
    FindMinimumSums(table, lines);

    // Both runs give the same lines because each starts with no best sum of its own, whatever the
    // list already holds.
    std::vector<std::string> expected = {"earlier"};
    expected.insert(expected.end(), AnswerLines.begin(), AnswerLines.end());
    expected.insert(expected.end(), AnswerLines.begin(), AnswerLines.end());
    EXPECT_EQ(lines.lines, expected);
}

TEST_F(TripleSearchTest, LeavesTheTableAsItWas)
{
    const TPrimeTable before = table;
    FindMinimumSums(table, lines);

    EXPECT_EQ(table.PrimeCount, before.PrimeCount);
    EXPECT_EQ(table.Primes, before.Primes);
}

TEST(TripleSearch, SmallTables)
{
    struct Case {
        const char *name;
        TPrimeTable table;
        std::vector<std::string> expected;
    };
    // Fewer than three entries end the search before its loops. In the falling case 149 and 257 go
    // only with 683, for 1089; then 149 and 263 go with 587, for 999, while 683 shares 6 and 3
    // with 263.
    const Case cases[] = {
        {"empty", TableOf({}), {}},
        {"one entry", TableOf({149}), {}},
        {"two entries", TableOf({149, 263}), {}},
        {"exactly the answer", TableOf({149, 263, 587}), {"** 149+263+587=999"}},
        {"no disjoint triple", TableOf({127, 137, 139, 149}), {}},
        // 123+457+689 and 124+356+789 both make 1269: only the first in loop order shows.
        {"a tie", TableOf({123, 124, 356, 457, 689, 789}), {"** 123+457+689=1269"}},
        {"falling sums",
         TableOf({149, 257, 263, 587, 683}),
         {"** 149+257+683=1089", "** 149+263+587=999"}},
    };
    for (const auto &c : cases) {
        VectorLineList lines;
        FindMinimumSums(c.table, lines);
        EXPECT_EQ(lines.lines, c.expected) << c.name;
    }
}

TEST(TripleSearch, ReadsOnlyEntriesOneToPrimeCount)
{
    // 0 shares no digit with anything, so any triple that reached entry 0 or an entry past
    // the count would undercut 999.
    TPrimeTable table = TableOf({149, 263, 587});
    table.Primes[0] = 0;
    // The count is 3, so this is the first entry past it; reading it would give 149+263+0=412.
    table.Primes[4] = 0;
    VectorLineList lines;

    FindMinimumSums(table, lines);

    EXPECT_EQ(lines.lines, std::vector<std::string>{"** 149+263+587=999"});
}
