// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // ctest lists the cases at build time, where there may be no display to open, and runs
    // each on the offscreen platform, which cannot run the cases that need other programs.
    if (GTEST_FLAG_GET(list_tests)) {
        GTEST_FLAG_SET(filter, "-DesktopWindowTest.*");
        return RUN_ALL_TESTS();
    }
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
