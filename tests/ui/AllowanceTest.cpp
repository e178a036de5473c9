// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "Eventually.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QtGlobal>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <string_view>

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
// developer's run skips it with words tools/dev's summary takes ("cannot run here: " and why).
// A case that skips by a GTEST_SKIP of its own is named by window_tests at its end, and fails
// the run in CI: this case is that case, run again alone as a process of its own with
// QUARNIX_SKIP_BY_ITSELF set.
TEST(CannotRunHere, FailsInCi)
{
    if (qEnvironmentVariableIsSet("QUARNIX_SKIP_BY_ITSELF"))
        GTEST_SKIP() << "a skip of its own";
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
        ::testing::TestPartResultArray said;
        {
            const ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &said);
            [] { CANNOT_RUN_HERE("needs a thing"); }();
        }
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said.GetTestPartResult(0).skipped());
        // The words tools/dev's summary takes, then this case's SCOPED_TRACE.
        EXPECT_TRUE(std::string_view(said.GetTestPartResult(0).message())
                        .starts_with("cannot run here: needs a thing\n"))
            << said.GetTestPartResult(0).message();
    }
    if (before.isNull())
        qunsetenv("CI");
    else
        qputenv("CI", before);

    struct Case {
        const char *ci;
        int status;
        const char *said;
    };
    for (const Case &test :
         {Case{"", 0, "window_tests: CannotRunHere.FailsInCi: a skip of its own\n"},
          Case{"true", 1,
               "window_tests: CannotRunHere.FailsInCi skipped, which fails the run in CI: a skip "
               "of its own\n"}}) {
        SCOPED_TRACE(test.ci);
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("CI", test.ci);
        environment.insert("QUARNIX_SKIP_BY_ITSELF", "1");
        run.setProcessEnvironment(environment);
        run.start(QCoreApplication::applicationFilePath(),
                  {"--gtest_filter=CannotRunHere.FailsInCi", "--gtest_brief=1"});
        ASSERT_TRUE(run.waitForFinished(Allowance(60000))) << "window_tests run alone did not end";
        // Windows' C runtime writes a text stream's line ends as CR LF.
        const QString said = QString::fromLocal8Bit(run.readAllStandardError()).remove(u'\r');
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.exitCode(), test.status) << qPrintable(said);
        EXPECT_TRUE(said.contains(QString::fromUtf8(test.said))) << qPrintable(said);
    }
}
