// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

#include "QtPrinters.h"

#include <QTest>
#include <gtest/gtest.h>

// Qt Test's QTRY_*, QVERIFY and QCOMPARE report to Qt Test's own runner, which GoogleTest never
// hears from: a failing one returns quietly and the test passes. This wait reports to
// GoogleTest, with the value it saw last:
//     ASSERT_TRUE(Eventually([&] { return form->size(); }, QSize(800, 500))) << "the size";
template <typename Probe, typename Expected>
::testing::AssertionResult Eventually(Probe probe, const Expected &expected, int timeoutMs = 5000)
{
    if (QTest::qWaitFor([&] { return probe() == expected; }, timeoutMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "after " << timeoutMs << " ms it is " << ::testing::PrintToString(probe()) << ", not "
           << ::testing::PrintToString(expected);
}
