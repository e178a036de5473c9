// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "StartupMessages.h"

#include <QLoggingCategory>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

// Checks how a platform start-up failure is put into words and how messages logged before it are
// held back. The first test calls `startup::linesFor` directly with made-up failures. The second
// takes messages through `holdMessages` and `releaseMessages`, with a recording handler installed
// first and the released text read back from a temporary file. The death test joins both halves: a
// child process holds messages, meets a fatal one, and must exit with a single line on stderr.
TEST(StartupMessages, SayWhatWentWrongInALineOrTwo)
{
    // Of this text only the last paragraph may reach the user, and only in the case of a plugin
    // that was not found; the other cases expect it to be dropped whole.
    const QString pluginList = QStringLiteral(
        "This application failed to start because no Qt platform plugin could be initialized. "
        "Reinstalling the application may fix this problem.\n\n"
        "Available platform plugins are: offscreen, xcb.");
    struct Case {
        const char *name;
        startup::Failure failure;
        QStringList lines;
    };
    // The first two cases differ in the display's number and the last flag: with the flag false
    // the answer is the advice about a desktop session, with it true the platform's own message.
    // In the last case there is no earlier message, so the fatal one is used, its line break
    // turned into a space.
    const Case cases[] = {
        {"no desktop session",
         {pluginList, QStringLiteral("could not connect to display"), false, false},
         {"cannot open a window: Quarnix #7 needs a desktop session"}},
        {"a plugin that loaded and failed",
         {pluginList, QStringLiteral("could not connect to display :987"), false, true},
         {"cannot open a window: could not connect to display :987"}},
        {"no such plugin",
         {pluginList, QStringLiteral("Could not find the Qt platform plugin \"nosuch\" in \"\""),
          true, true},
         {"cannot open a window: Could not find the Qt platform plugin \"nosuch\" in \"\"",
          "Available platform plugins are: offscreen, xcb."}},
        {"a fatal message alone, over lines",
         {QStringLiteral("Failed to open\nframebuffer /nonexistent"), {}, false, true},
         {"cannot open a window: Failed to open framebuffer /nonexistent"}},
    };
    for (const Case &test : cases)
        EXPECT_EQ(startup::linesFor(test.failure), test.lines) << test.name;
}

namespace {

// At namespace scope because Qt takes a plain function pointer as message handler, which cannot
// capture a local variable.
std::vector<std::pair<QtMsgType, std::string>> heard;

void hear(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    heard.emplace_back(type, message.toStdString());
}

} // namespace

TEST(StartupMessages, AreReleasedInOrderAndLaterOnesPassUnchanged)
{
    // The list outlives the test, so a repeated run in the same process would otherwise start with
    // the last run's messages.
    heard.clear();
    // Installed before the hold begins, so that it is the handler that later messages must reach
    // once the hold ends.
    const QtMessageHandler before = qInstallMessageHandler(hear);
    startup::holdMessages();
    qDebug("first");
    qWarning("second");
    qInfo("third");
    // Counted before the release, since the later messages are added to the same list.
    const auto heldBack = heard.size();
    std::FILE *released = std::tmpfile();
    ASSERT_NE(released, nullptr);
    startup::releaseMessages(released);
    qWarning("later");
    qDebug("and later still");
    // Put back before the checks, so that nothing logged from here on lands in `heard`.
    qInstallMessageHandler(before);

    EXPECT_EQ(heldBack, 0u) << "a message went through while held";
    // The stream was last written to: it needs repositioning before it may be read, and reading
    // has to start at its beginning.
    std::rewind(released);
    std::string written;
    // An int, as `fgetc` returns EOF outside the range of the character values.
    for (int c; (c = std::fgetc(released)) != EOF;)
        written += char(c);
    std::fclose(released);
    EXPECT_EQ(written, "first\nsecond\nthird\n");
    const std::vector<std::pair<QtMsgType, std::string>> later{{QtWarningMsg, "later"},
                                                               {QtDebugMsg, "and later still"}};
    // Comparing the whole list also shows that the three held messages went to the file alone, and
    // not to the handler as well.
    EXPECT_EQ(heard, later);
}

namespace {

// These carry the names of Qt's own categories, so the messages below look as if the platform had
// logged them.
Q_LOGGING_CATEGORY(xcbPlatform, "qt.qpa.xcb")
Q_LOGGING_CATEGORY(pluginLoader, "qt.qpa.plugin")

} // namespace

// Where the platform says more than one thing before it gives up, the line is the first: the
// cause, not what followed from it; Qt 6.4 says the cause in a category of the platform's or as
// a critical message, Qt 6.8 as a plain warning.
TEST(StartupMessagesDeathTest, AFailureIsSaidByThePlatformsFirstWord)
{
    // The child starts the test binary afresh instead of forking in mid-run, so no case inherits
    // messages or a handler from an earlier one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Message {
        QtMsgType type;
        const QLoggingCategory *category; // nullptr: the default one
        const char *text;
    };
    struct Case {
        const char *name;
        const char *display;
        std::vector<Message> messages; // before the fatal one
        const char *line;
    };
    // A format string: the "xcb" passed with each message below fills its %s, and texts without a
    // placeholder ignore it.
    const char *const cannotLoad =
        "Could not load the Qt platform plugin \"%s\" in \"\" even though it was found.";
    const Case cases[] = {
        {"Qt 6.4, no X server",
         "DISPLAY",
         {{QtWarningMsg, &xcbPlatform(), "could not connect to display :987"},
          {QtWarningMsg, &pluginLoader(), cannotLoad}},
         "could not connect to display :987"},
        {"Qt 6.4, no framebuffer",
         "DISPLAY",
         {{QtCriticalMsg, nullptr, "Failed to open framebuffer /nonexistent"}},
         "Failed to open framebuffer /nonexistent"},
        {"Qt 6.8, no Wayland compositor",
         "WAYLAND_DISPLAY",
         {{QtWarningMsg, nullptr, "Failed to create wl_display (No such file or directory)"},
          {QtInfoMsg, &pluginLoader(), "From 6.5.0, xcb-cursor0 or libxcb-cursor0 is needed"},
          {QtWarningMsg, &pluginLoader(), cannotLoad}},
         "Failed to create wl_display (No such file or directory)"},
        {"Qt 6.8, no framebuffer",
         "DISPLAY",
         {{QtWarningMsg, nullptr, "Failed to open framebuffer /nonexistent (No such file)"}},
         "Failed to open framebuffer /nonexistent (No such file)"},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        // The statement runs in the child, so the changed environment and the hold never reach
        // this process. `qFatal` would normally abort; exit code 1 shows that the failure was
        // handled. `StrEq` matches all of stderr, so a second line, such as the one saying the
        // plugin could not be loaded, fails the case.
        EXPECT_EXIT(
            {
                qputenv(test.display, "somewhere"); // a desktop session, whose display fails
                startup::holdMessages();
                for (const Message &message : test.messages) {
                    const char *category =
                        message.category ? message.category->categoryName() : "default";
                    // Built by hand because the category is chosen at run time, whereas `qWarning`
                    // and its like always log to the default one.
                    QMessageLogger logger(nullptr, 0, nullptr, category);
                    if (message.type == QtCriticalMsg)
                        logger.critical(message.text, "xcb");
                    else if (message.type == QtInfoMsg)
                        logger.info(message.text, "xcb");
                    else
                        logger.warning(message.text, "xcb");
                }
                qFatal("This application failed to start because no Qt platform plugin could be "
                       "initialized.");
            },
            ::testing::ExitedWithCode(1),
            ::testing::StrEq(std::string("quarnix7: cannot open a window: ") + test.line + "\n"));
    }
}
