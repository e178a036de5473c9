#include "FormActivation.h"
#include "WindowFixture.h"

#include <QProcess>
#include <QSignalSpy>
#include <QWindow>
#include <array>

namespace {

struct Sequence {
    const char *name;
    std::vector<int> focus;     // window index, or -1 for another program
    std::vector<int> activated; // the windows that became active, in order
};

std::unique_ptr<QSignalSpy> SpyOnActivation(TForm1 &form)
{
    return std::make_unique<QSignalSpy>(form.findChild<FormActivation *>(),
                                        &FormActivation::activated);
}

WId WindowOf(const char *title)
{
    QProcess search;
    search.start("xdotool", {"search", "--sync", "--onlyvisible", "--name", title});
    if (!search.waitForFinished(10000))
        return 0;
    return search.readAllStandardOutput().split('\n').first().toULongLong();
}

bool Activate(WId window)
{
    return QProcess::execute("xdotool", {"windowactivate", "--sync", QString::number(window)}) == 0;
}

} // namespace

TEST(ActiveWindowRule, FiresWhenAnOwnWindowBecomesTheActiveOne)
{
    const Sequence sequences[] = {
        {"this window, no window, this window", {0, -1, 0}, {0}},
        {"A, B, A", {0, 1, 0}, {0, 1, 0}},
        {"the same window twice", {0, 0}, {0}},
        {"no window first", {-1, -1, 0}, {0}},
        {"A, other program, B, other program, A", {0, -1, 1, -1, 0}, {0, 1, 0}},
        {"never an own window", {-1, -1}, {}},
    };
    std::array<QWindow, 2> windows;
    for (const auto &sequence : sequences) {
        ActiveWindowRule rule;
        std::vector<int> activated;
        for (const int index : sequence.focus) {
            const QWindow *focus = index < 0 ? nullptr : &windows[static_cast<std::size_t>(index)];
            if (rule.FocusMovedTo(focus))
                activated.push_back(index);
        }
        EXPECT_EQ(activated, sequence.activated) << sequence.name;
    }
}

TEST(FormActivation, FiresOnceWhenTheWindowFirstTakesTheFocus)
{
    TForm1 form;
    const auto activations = SpyOnActivation(form);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::qWait(100);

    EXPECT_EQ(activations->count(), 1);
}

TEST_F(WindowTest, ComingBackFromAnotherOwnWindowEmptiesTheTable)
{
    pressFindPrimes();
    QWidget other;
    other.setWindowTitle("Another window of this program");
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

    pressFindSums();
    EXPECT_EQ(list("ListBox1")->count(), 83);
    EXPECT_EQ(list("ListBox2")->count(), 0);
}

TEST_F(WindowTest, SwitchingToAnotherProgramAndBackKeepsTheTable)
{
    if (!onRealDisplay())
        GTEST_SKIP() << "the " << QGuiApplication::platformName().toStdString()
                     << " platform has no other programs to switch to";

    pressFindPrimes();
    const auto activations = SpyOnActivation(*form);
    QProcess other;
    other.start("xmessage", {"-title", "Quarnix other program", "another program"});
    ASSERT_TRUE(other.waitForStarted());
    const WId otherWindow = WindowOf("^Quarnix other program$");
    ASSERT_NE(otherWindow, 0u) << "the other program's window never showed";

    ASSERT_TRUE(Activate(otherWindow));
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), nullptr, 5000);
    ASSERT_TRUE(Activate(form->winId()));
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), form->windowHandle(), 5000);
    other.kill();
    other.waitForFinished();

    EXPECT_EQ(activations->count(), 0);
    pressFindSums();
    EXPECT_EQ(lines(list("ListBox2")), AnswerLines);
}
