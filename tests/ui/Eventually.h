// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

#include "QtPrinters.h"

#include <QString>
#include <QTest>
#include <QtGlobal>
#include <algorithm>
#include <gtest/gtest.h>

// How long a wait may take: `ms` on a busy machine, multiplied for a slower one by the whole
// number in QUARNIX_TEST_TIME_FACTOR. Every wait is for a condition; this only bounds it.
inline int Allowance(int ms)
{
    return ms * std::max(1, qEnvironmentVariableIntValue("QUARNIX_TEST_TIME_FACTOR"));
}

// Whether the tests run in CI (CI set, and not "false"), where a case that cannot run fails.
inline bool InCi()
{
    const QString ci = qEnvironmentVariable("CI");
    return !ci.isEmpty() && ci != QStringLiteral("false");
}

// Ends a case that cannot run here, saying why: skipped for a developer, failed in CI, where a
// skip would let it vanish without a word (as tests/support/script-test.sh's cannot_run).
#define CANNOT_RUN_HERE(why)                                                                       \
    do {                                                                                           \
        if (InCi())                                                                                \
            GTEST_FAIL() << "cannot run here, which fails it in CI: " << (why);                    \
        GTEST_SKIP() << "cannot run here: " << (why);                                              \
    } while (false)

// Qt Test's QTRY_*, QVERIFY and QCOMPARE report to Qt Test's own runner, which GoogleTest never
// hears from: a failing one returns quietly and the test passes. This wait reports to
// GoogleTest, with the value it saw last:
//     ASSERT_TRUE(Eventually([&] { return form->size(); }, QSize(800, 500))) << "the size";
template <typename Probe, typename Expected>
::testing::AssertionResult Eventually(Probe probe, const Expected &expected,
                                      int timeoutMs = Allowance(30000))
{
    if (QTest::qWaitFor([&] { return probe() == expected; }, timeoutMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "after " << timeoutMs << " ms it is " << ::testing::PrintToString(probe()) << ", not "
           << ::testing::PrintToString(expected);
}
