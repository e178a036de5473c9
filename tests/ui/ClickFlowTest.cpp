// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "WindowFixture.h"

#include <cstdio>

namespace {

// Joins `times` copies of the block end to end, the text expected after that many searches. Zero
// times gives an empty vector.
std::vector<std::string> Repeated(const std::vector<std::string> &block, int times)
{
    std::vector<std::string> result;
    for (int i = 0; i < times; ++i)
        result.insert(result.end(), block.begin(), block.end());
    return result;
}

} // namespace

// A search works on the primes already found, so before the first Find primes it has nothing to go
// through and neither list gains a line.
TEST_F(WindowTest, FindMinimumSumBeforeFindPrimesAddsNothing)
{
    pressFindSums();

    EXPECT_EQ(list("ListBox1")->count(), 0);
    EXPECT_EQ(list("ListBox2")->count(), 0);
}

TEST_F(WindowTest, FindPrimesThenFindMinimumSum)
{
    pressFindPrimes();
    const auto primes = lines(list("ListBox1"));
    EXPECT_EQ(primes, PrimeLines());
    EXPECT_EQ(list("ListBox2")->count(), 0);

    pressFindSums();
    EXPECT_EQ(lines(list("ListBox2")), AnswerLines);
    EXPECT_EQ(lines(list("ListBox1")), primes);
}

// The two buttons treat their lists differently: each search adds its lines below the earlier
// ones, while Find primes replaces what its list held.
TEST_F(WindowTest, RepeatedPressesAppendSumsAndRefillPrimes)
{
    pressFindPrimes();
    const auto primes = lines(list("ListBox1"));
    pressFindSums();
    pressFindSums();
    EXPECT_EQ(lines(list("ListBox2")), Repeated(AnswerLines, 2));

    pressFindPrimes();
    EXPECT_EQ(lines(list("ListBox1")), primes);
    EXPECT_EQ(lines(list("ListBox2")), Repeated(AnswerLines, 2));

    // The third answer block shows that refilling the primes leaves the search working on one full
    // table.
    pressFindSums();
    EXPECT_EQ(lines(list("ListBox2")), Repeated(AnswerLines, 3));
}

TEST_F(WindowTest, AThousandAlternatingPresses)
{
    pressFindPrimes();
    const auto primes = lines(list("ListBox1"));
    // With the press above, this makes 1000. Odd numbers from 1 to 999 search, 500 times, and even
    // ones refill, hence 500 answer blocks below.
    for (int press = 1; press < 1000; ++press)
        press % 2 == 1 ? pressFindSums() : pressFindPrimes();

    EXPECT_EQ(lines(list("ListBox1")), primes);
    EXPECT_EQ(lines(list("ListBox2")), Repeated(AnswerLines, 500));
}

TEST_F(WindowTest, SelectingALineDoesNothing)
{
    pressFindPrimes();
    pressFindSums();
    auto *primes = list("ListBox1");
    const QRect line = primes->visualItemRect(primes->item(2));
    // An item view takes its mouse events on the viewport, and visualItemRect gives the row in the
    // viewport's coordinates, so the click must go there.
    QTest::mouseClick(primes->viewport(), Qt::LeftButton, {}, line.center());
    QTest::mouseDClick(primes->viewport(), Qt::LeftButton, {}, line.center());
    auto *sums = list("ListBox2");
    QTest::mouseClick(sums->viewport(), Qt::LeftButton, {},
                      sums->visualItemRect(sums->item(0)).center());

    EXPECT_EQ(primes->count(), 83);
    EXPECT_EQ(lines(sums), AnswerLines);
    pressFindSums();
    EXPECT_EQ(lines(sums), Repeated(AnswerLines, 2));
}

TEST_F(WindowTest, TypingIntoTheStatementChangesNothingElse)
{
    pressFindPrimes();
    auto *memo = control<QTextEdit>("Memo1");
    const QString statement = memo->toPlainText();
    memo->setFocus();
    QTest::keyClicks(memo, "typed 123");
    QTest::keyClick(memo, Qt::Key_Return);
    // Takes back the line break just typed, so only "typed 123" is left in the statement; its
    // digits must not reach either list or the search.
    QTest::keyClick(memo, Qt::Key_Backspace);

    EXPECT_NE(memo->toPlainText(), statement);
    EXPECT_EQ(list("ListBox1")->count(), 83);
    EXPECT_EQ(list("ListBox2")->count(), 0);
    pressFindSums();
    EXPECT_EQ(lines(list("ListBox2")), AnswerLines);
}
