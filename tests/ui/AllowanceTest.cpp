// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "Eventually.h"

#include <QByteArray>
#include <QtGlobal>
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
