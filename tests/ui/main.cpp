// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "ApplicationSetup.h"
#include "Eventually.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace {

// On the offscreen platform the tests run in the user's own session, so they get a home and
// runtime folder of their own, removed when they end; tools/harness/with-x and
// tools/harness/with-weston give their sessions one already.
void UsePrivateFolders(const QTemporaryDir &folder)
{
    const QString home = folder.filePath("home");
    const QString runtime = folder.filePath("runtime");
    QDir().mkpath(home);
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    for (const char *variable : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        qunsetenv(variable);
}

// A run under a colour scheme (tests/ui/with-scheme.sh) tests nothing more than the default
// one unless Qt's platform theme took the scheme's colours.
bool TheSchemeTook()
{
    const QPalette palette = QApplication::palette();
    for (const auto &[variable, role] : {std::pair{"QUARNIX_SCHEME_HIGHLIGHT", QPalette::Highlight},
                                         {"QUARNIX_SCHEME_BASE", QPalette::Base}}) {
        const QString expected = qEnvironmentVariable(variable);
        const QString found = palette.color(role).name();
        if (!expected.isEmpty() && found != expected) {
            std::fprintf(stderr, "window_tests: the scheme gives %s where %s expects %s\n",
                         qPrintable(found), variable, qPrintable(expected));
            return false;
        }
    }
    return true;
}

// A case skipped says why (CANNOT_RUN_HERE, Eventually.h), said again here for tools/dev's
// summary of what did not run. In CI no case may skip (CANNOT_RUN_HERE fails it there): one that
// did, by a GTEST_SKIP of its own, fails the run.
int SayWhatDidNotRun(int status)
{
    bool skipped = false;
    const ::testing::UnitTest *unit = ::testing::UnitTest::GetInstance();
    for (int s = 0; s < unit->total_test_suite_count(); ++s) {
        const ::testing::TestSuite *suite = unit->GetTestSuite(s);
        for (int t = 0; t < suite->total_test_count(); ++t) {
            const ::testing::TestInfo *info = suite->GetTestInfo(t);
            const ::testing::TestResult *result = info->result();
            if (!info->should_run() || !result->Skipped())
                continue;
            skipped = true;
            std::string why;
            for (int part = 0; part < result->total_part_count(); ++part) {
                if (result->GetTestPartResult(part).skipped())
                    why = result->GetTestPartResult(part).message();
            }
            std::fprintf(stderr, "window_tests: %s.%s%s: %s\n", suite->name(), info->name(),
                         InCi() ? " skipped, which fails the run in CI" : "", why.c_str());
        }
    }
    return InCi() && skipped ? 1 : status;
}

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // ctest lists the cases at build time, where there may be no display to open, and runs
    // each on the offscreen platform, which cannot run the cases that need a desktop.
    if (GTEST_FLAG_GET(list_tests)) {
        GTEST_FLAG_SET(filter, "-Desktop*");
        return RUN_ALL_TESTS();
    }
    // A death test's child runs this binary again for the one statement, which needs no window
    // and so no display. While it opened one, the first window after it was never focused in 2
    // of 3 whole runs under tools/harness/under-load; since, in none of 7.
    if (!GTEST_FLAG_GET(internal_run_death_test).empty())
        return RUN_ALL_TESTS();
#ifdef QUARNIX_TEST_FOLDERS
    // Its temporary files, and the private folders below, in the build's folder for the tests,
    // where a run ended at its time limit leaves them, not in the user's.
    qputenv("TMPDIR", QUARNIX_TEST_FOLDERS "/tmp");
#endif
    const QTemporaryDir folder;
    if (qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        UsePrivateFolders(folder);
    QApplication application(argc, argv);
    setUpApplication(); // as the program does
    if (!TheSchemeTook())
        return 1;
    return SayWhatDidNotRun(RUN_ALL_TESTS());
}
