// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "StoredPosition.h"
#include "WindowFixture.h"

#include <QScreen>

TEST(StoredPosition, FitsTheFrameOnTheScreenMovingItTheLeast)
{
    struct Case {
        const char *name;
        QRect frame;
        QRect available;
        QPoint expected;
    };
    const Case cases[] = {
        {"fits where it is", {192, 114, 638, 382}, {0, 0, 1280, 800}, {192, 114}},
        {"fits exactly", {0, 0, 1280, 800}, {0, 0, 1280, 800}, {0, 0}},
        {"over the right and bottom edges", {192, 114, 638, 382}, {0, 0, 800, 480}, {162, 98}},
        {"over the left and top edges", {-50, -10, 638, 382}, {0, 0, 1280, 800}, {0, 0}},
        {"a panel at the top", {192, 10, 638, 382}, {0, 32, 1280, 768}, {192, 32}},
        {"a screen to the right of another",
         {192, 114, 638, 382},
         {1280, 0, 1024, 768},
         {1280, 114}},
        {"wider than the screen", {192, 114, 638, 382}, {0, 0, 320, 800}, {0, 114}},
        {"larger than the screen", {192, 114, 1276, 764}, {0, 0, 640, 400}, {0, 0}},
        {"larger, on a screen that does not start at 0",
         {0, 0, 1276, 764},
         {100, 50, 640, 400},
         {100, 50}},
    };
    for (const auto &[name, frame, available, expected] : cases)
        EXPECT_EQ(fittedPosition(frame, available), expected) << name;
}

namespace {

// The window's frame once the window system has framed it. Where the window manager makes its
// frame smaller than the window, on a screen too small for it, Qt reads a 1x1 frame: there the
// window's own area stands for it.
QRect FrameOf(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    return frame.contains(window->geometry()) ? frame : window->geometry();
}

} // namespace

// On a screen where the window fits at its stored position it stands there; elsewhere all of
// it is on the screen, or, on one too small for it, its top-left corner.
TEST_F(WindowTest, TheWindowIsOnTheScreenWhereverItFits)
{
    if (Platform() == "wayland")
        CANNOT_RUN_HERE("the compositor places windows");
    const QRect available = form->screen()->availableGeometry();
    // The frame is known once the window system has framed the window.
    QTest::qWait(200);
    const auto frame = [this] { return FrameOf(form.get()); };
    const QRect stored(QPoint(192, 114), frame().size());
    const auto position = [&] { return frame().topLeft(); };
    const std::string screen = "on " + ::testing::PrintToString(available) + ", with a frame of " +
                               ::testing::PrintToString(frame());
    if (available.contains(stored)) {
        EXPECT_TRUE(Eventually(position, stored.topLeft())) << "the stored position " << screen;
    } else if (stored.width() <= available.width() && stored.height() <= available.height()) {
        EXPECT_TRUE(Eventually([&] { return available.contains(frame()); }, true)) << screen;
    } else {
        EXPECT_TRUE(Eventually(position, available.topLeft())) << "the top-left corner " << screen;
    }
    // Whatever the screen, the controls are all there, and work.
    EXPECT_EQ(form->size(), QSize(630, 355));
    pressFindPrimes();
    pressFindSums();
    EXPECT_EQ(lines(list("ListBox2")), AnswerLines);
}

// The window is fitted onto the screen where it is first placed, and not again: a window the
// user has moved partly off the screen stays there when it is minimised and restored.
TEST_F(WindowTest, TheUsersOwnMoveStands)
{
    if (Platform() == "wayland")
        CANNOT_RUN_HERE("the compositor places windows");
    const QRect available = form->screen()->availableGeometry();
    // The first placement, made once the window system has framed and shown the window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get(), Allowance(30000)));
    const auto placed = [&] {
        const QRect frame = FrameOf(form.get());
        return fittedPosition(frame, available) == frame.topLeft();
    };
    ASSERT_TRUE(Eventually(placed, true)) << "the first placement never came: the frame is "
                                          << ::testing::PrintToString(form->frameGeometry());
    const QPoint moved = available.topLeft() + QPoint(available.width() - 100, 20);
    form->move(moved);
    const auto position = [this] { return form->pos(); };
    ASSERT_TRUE(Eventually(position, moved)) << "the window manager did not move the window";
    form->showMinimized();
    // Minimised as the window system has it, not only as asked. Qt's offscreen platform keeps a
    // minimised window exposed.
    const auto minimised = [this] {
        return form->isMinimized() &&
               (Platform() == "offscreen" || !form->windowHandle()->isExposed());
    };
    ASSERT_TRUE(Eventually(minimised, true)) << "the window was never minimised";
    // Restored as a user would, asking again where the first request is lost: under wine on a
    // busy machine it was, and the window stayed minimised (measured: 6 of 8 sessions side by
    // side with half the cores busy; asking again, 0 of 8 failed, 3 asked twice).
    bool restored = false;
    for (int tries = 0; tries < 3 && !restored; ++tries) {
        form->showNormal();
        restored = QTest::qWaitForWindowExposed(form.get(), Allowance(10000));
    }
    ASSERT_TRUE(restored) << "the window was never restored, and is " << int(form->windowState());
    // Time for a nudge that may or may not come.
    QTest::qWait(200);
    // A window manager may nudge a window larger than the screen as it restores it (openbox
    // does, by a title bar's height at most), but never as far as the fitted place.
    const QPoint fitted = fittedPosition(QRect(moved, form->frameGeometry().size()), available);
    EXPECT_NE(form->pos(), fitted) << "fitted onto the screen again";
    EXPECT_LE((form->pos() - moved).manhattanLength(), 24) << "the window came back elsewhere";
}
