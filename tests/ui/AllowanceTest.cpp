// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "Eventually.h"

#include <QByteArray>
#include <QtGlobal>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// Every wait of these tests is bounded through Allowance(), which a slower machine stretches by
// the factor in its environment; ctest sets it for each test.
TEST(TimeFactor, StretchesEveryWait)
{
    const QByteArray before = qgetenv("QUARNIX_TEST_TIME_FACTOR");
    struct Case {
        const char *factor; // nullptr: not set
        int stretched;
    };
    for (const Case &test : {Case{nullptr, 30000}, Case{"", 30000}, Case{"1", 30000},
                             Case{"3", 90000}, Case{"12", 360000}}) {
        SCOPED_TRACE(test.factor == nullptr ? "unset" : test.factor);
        if (test.factor == nullptr)
            qunsetenv("QUARNIX_TEST_TIME_FACTOR");
        else
            qputenv("QUARNIX_TEST_TIME_FACTOR", test.factor);
        EXPECT_EQ(Allowance(30000), test.stretched);
    }
    if (before.isNull())
        qunsetenv("QUARNIX_TEST_TIME_FACTOR");
    else
        qputenv("QUARNIX_TEST_TIME_FACTOR", before);
}

// In CI (CI set, and not "false") a case that cannot run here fails, saying why, where a
// developer's run skips it.
TEST(CannotRunHere, FailsInCi)
{
    const QByteArray before = qgetenv("CI");
    for (const char *ci : {"true", "1"}) {
        SCOPED_TRACE(ci);
        qputenv("CI", ci);
        EXPECT_TRUE(InCi());
        EXPECT_FATAL_FAILURE(CANNOT_RUN_HERE("needs a thing"),
                             "cannot run here, which fails it in CI: needs a thing");
    }
    for (const char *ci : {"", "false"}) {
        SCOPED_TRACE(ci);
        qputenv("CI", ci);
        EXPECT_FALSE(InCi());
    }
    if (before.isNull())
        qunsetenv("CI");
    else
        qputenv("CI", before);
}
