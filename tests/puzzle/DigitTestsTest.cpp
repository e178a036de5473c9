// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "puzzle/DigitTests.h"

#include <bitset>
#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

using namespace puzzle;

namespace {

// Checks the prime and digit tests in two ways: tables of chosen edge cases, and sweeps against
// answers worked out by other means. The sweeps use a sieve for primes and digit sets built by
// division, so they share no method with the code under test. The tables use EXPECT, which goes on
// to the next case, while the sweeps use ASSERT and stop at the first mismatch instead of flooding
// the output.
struct NumberCase {
    std::int32_t n;
    bool expected;
};

struct PairCase {
    std::int32_t a;
    std::int32_t b;
    bool expected;
};

// The digits of |n| as a set, by division rather than through text.
std::bitset<10> DigitSet(std::int64_t n)
{
    std::bitset<10> digits;
    // The 64-bit parameter keeps the negation from overflowing, even for INT_MIN.
    n = n < 0 ? -n : n;
    // The body runs before the test so that 0 yields the set {0} and not an empty one.
    do {
        digits.set(static_cast<std::size_t>(n % 10));
        n /= 10;
    } while (n != 0);
    return digits;
}

// Starts at 1 because 0 also has one digit; 1022 is divided three times, to 102, 10 and 1, which
// makes 4.
int DigitCount(std::int64_t n)
{
    int count = 1;
    for (n = n < 0 ? -n : n; n >= 10; n /= 10)
        ++count;
    return count;
}

// The sweeps begin below zero to cover negative numbers, whose minus sign must not count as a
// digit.
constexpr std::int32_t OracleFirst = -1000;
constexpr std::int32_t OracleLast = 1'000'000;

} // namespace

TEST(IsPrime, EdgeCases)
{
    const NumberCase cases[] = {
        {961, false}, // 31 * 31: the limit itself must be tried
        {841, false}, // 29 * 29
        {49, false},  // 7 * 7: the first trial divisor is also the limit
        {121, false}, // 11 * 11
        {343, false}, // 7 * 49
        {127, true},
        {983, true},
        {139, true},
        {7, true},
        {11, true},
        {2, true},
        {3, true},
        {5, true}, // the divisibility steps must not reject them
        {1, false},
        {0, false},
        {-1, false},
        {-7, false},
        {INT_MIN, false},
        {4, false},
        {9, false},
        {25, false},
        {INT_MAX, true},        // 2^31 - 1
        {46337 * 46337, false}, // the largest square of a prime below 2^31
        {46337 * 46327, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsPrime(c.n), c.expected) << "n = " << c.n;
}

TEST(DigitTests, EdgeCases)
{
    // INT_MIN is 2147483648 to these tests, which repeats 4 and 8.
    const NumberCase allDifferent[] = {
        {122, false},  {123, true},   {987, true},  {131, false},     {0, true},          {7, true},
        {1022, false}, {-122, false}, {-123, true}, {INT_MIN, false}, {1234567890, true},
    };
    for (const auto &c : allDifferent)
        EXPECT_EQ(AllDigitsDifferent(c.n), c.expected) << "AllDigitsDifferent(" << c.n << ")";

    const NumberCase noZero[] = {
        {307, false}, {317, true},   {0, false},   {10, false},     {100, false},
        {9, true},    {-307, false}, {-317, true}, {INT_MIN, true}, {INT_MAX, true},
    };
    for (const auto &c : noZero)
        EXPECT_EQ(HasNoZero(c.n), c.expected) << "HasNoZero(" << c.n << ")";
}

TEST(NoDigitInCommon, EdgeCases)
{
    // b's repeated 5 in (123, 455) occurs in b alone; 2147483648 (INT_MIN) has no 9.
    const PairCase cases[] = {
        {127, 463, true},  {149, 491, false},  {123, 455, true},   {455, 123, true},
        {122, 345, true},  {127, 137, false},  {0, 0, false},      {0, 123, true},
        {-127, 463, true}, {-149, 491, false}, {INT_MIN, 9, true}, {INT_MIN, -6, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NoDigitInCommon(c.a, c.b), c.expected) << c.a << ", " << c.b;
}

TEST(IsPrime, AgreesWithASieve)
{
    std::vector<bool> composite(OracleLast + 1, false);
    composite[0] = composite[1] = true;
    // p stops after 1000, whose square is exactly OracleLast; 1001 * 1001 = 1002001 still fits in
    // 32 bits, so the test itself cannot overflow.
    for (std::int32_t p = 2; p * p <= OracleLast; ++p) {
        if (!composite[p]) {
            // Smaller multiples have a smaller prime factor and are marked already: for 7, the
            // numbers 14 to 42 fell to 2, 3 and 5, and 49 is the first new one.
            for (std::int32_t m = p * p; m <= OracleLast; m += p)
                composite[m] = true;
        }
    }
    for (std::int32_t n = OracleFirst; n <= OracleLast; ++n) {
        // The sign is tested first because a negative n must not index the sieve; negative numbers
        // are never prime.
        const bool prime = n >= 0 && !composite[static_cast<std::size_t>(n)];
        ASSERT_EQ(IsPrime(n), prime) << "n = " << n;
    }
}

TEST(DigitTests, AgreeWithDigitSets)
{
    for (std::int32_t n = OracleFirst; n <= OracleLast; ++n) {
        const std::bitset<10> digits = DigitSet(n);
        // A repeated digit makes the set smaller than the digit count: 1022 has the set {0, 1, 2},
        // 3 against 4.
        ASSERT_EQ(AllDigitsDifferent(n), static_cast<int>(digits.count()) == DigitCount(n))
            << "n = " << n;
        ASSERT_EQ(HasNoZero(n), !digits.test(0)) << "n = " << n;
        // Every number has at least one digit and shares it with itself, 0 included.
        ASSERT_EQ(NoDigitInCommon(n, n), false) << "n = " << n;
    }
}

TEST(NoDigitInCommon, IsDisjointnessOfDigitSetsForEveryPairOf3DigitNumbers)
{
    // Indexed by the number itself, so entries 0 to 99 stay empty and unread. Building the sets
    // once saves doing it for each of the 900 * 900 pairs.
    std::vector<std::bitset<10>> digits(1000);
    for (std::int32_t n = 100; n <= 999; ++n)
        digits[n] = DigitSet(n);
    for (std::int32_t a = 100; a <= 999; ++a) {
        for (std::int32_t b = 100; b <= 999; ++b) {
            const bool disjoint = (digits[a] & digits[b]).none();
            ASSERT_EQ(NoDigitInCommon(a, b), disjoint) << a << ", " << b;
            // Sharing a digit is symmetric, but the function marks the digits of one argument and
            // looks up those of the other, so both orders are asked.
            ASSERT_EQ(NoDigitInCommon(b, a), disjoint) << b << ", " << a;
        }
    }
}
