// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "FormActivation.h"
#include "Weston.h"
#include "WindowFixture.h"

#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>
#include <array>
#include <functional>
#include <string>
#include <vector>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// A step: the focus moving to a window, or input reaching one, which the rule takes alike, so a
// step is only the window's index; -1 is another program taking the focus.
using Step = int;

struct Sequence {
    const char *name;
    std::vector<Step> steps;
    std::vector<int> activated; // the windows that became active, in order
};

// Calls `seen` each time `widget` is sent an event of `type`, before the widget handles it.
class EventWatch : public QObject {
public:
    EventWatch(QWidget *widget, QEvent::Type type, std::function<void()> seen)
        : type_(type), seen_(std::move(seen))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == type_)
            seen_();
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> seen_;
};

std::unique_ptr<QSignalSpy> SpyOnActivation(TForm1 &form)
{
    return std::make_unique<QSignalSpy>(form.findChild<FormActivation *>(),
                                        &FormActivation::activated);
}

#ifdef Q_OS_WIN
// Brings the top-level window of class `windowClass` to the foreground, once it shows.
bool ActivateWindowsProgram(const wchar_t *windowClass)
{
    HWND window = nullptr;
    if (!QTest::qWaitFor([&] { return (window = FindWindowW(windowClass, nullptr)) != nullptr; },
                         10000))
        return false;
    return SetForegroundWindow(window) != 0;
}
#endif

WId WindowOf(const char *title)
{
    HelperProgram search("xdotool", {"search", "--sync", "--onlyvisible", "--name", title});
    if (!search.waitForFinished(10000))
        return 0;
    return search.output().split('\n').first().toULongLong();
}

bool ActivateX11Window(WId window)
{
    return RunHelperProgram("xdotool", {"windowactivate", "--sync", QString::number(window)}) == 0;
}

// A right click at `at` in `target`. On Wayland a menu opens only for an input event the
// compositor has seen, so the click is sent through the X server that weston runs on.
void RightClick(QWidget *form, QWidget *target, QPoint at)
{
    const QPoint inForm = target->mapTo(form, at);
    if (Platform() != "wayland") {
        // Through the window, so that Qt turns the press into a context menu event.
        QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, inForm);
        return;
    }
    // weston puts the window in its scene once it has drawn it, on a busy machine well after Qt
    // has shown it.
    QPoint client;
    ASSERT_TRUE(Eventually(
        [&] {
            client = ClientAreaOnWeston(form->windowTitle());
            return !client.isNull();
        },
        true))
        << "weston does not show the window";
    ASSERT_TRUE(MovePointerOnWeston(QPointF(client + inForm) * form->devicePixelRatioF()));
    // The press must follow the pointer's arrival, which the window hears of on its own time.
    ASSERT_TRUE(Eventually([target] { return target->underMouse(); }, true))
        << "the pointer never came over the target";
    ASSERT_EQ(RunHelperProgram("xdotool", {"click", "3"}), 0);
}

// Right-clicks `target` at `at` as a user does, and closes the menu that opens with Escape once
// it has the focus (on Wayland and Windows a menu never has it: it takes the keys through its
// parent).
void OpenAndCloseContextMenu(QWidget *form, QWidget *target, QPoint at)
{
    // Qt's Windows platform, like Wayland, shows a menu without giving it the focus.
    const bool menuTakesFocus = Platform() != "wayland" && Platform() != "windows";
    bool closed = false;
    QPointer<QMenu> opened; // once it shows
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (menu == nullptr || !menu->isVisible() || closed)
            return;
        opened = menu;
        if (menuTakesFocus ? QGuiApplication::focusWindow() != menu->windowHandle()
                           : !menu->windowHandle()->isExposed())
            return;
        closed = true;
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    closer.start(20);
    // A scroll bar's menu runs its own event loop inside the press, where the timer closes it.
    ASSERT_NO_FATAL_FAILURE(RightClick(form, target, at));
    if (const auto menuClosed = Eventually([&] { return closed; }, true); !menuClosed) {
        if (opened.isNull())
            FAIL() << menuClosed.message() << "; no menu opened";
        if (!menuTakesFocus)
            FAIL() << menuClosed.message()
                   << "; the menu opened, but the window system never showed it";
        // Where the focus went instead, and whether another program holds the keyboard or the
        // pointer, which a menu grabs as it opens.
        // The probe's grabs are given back, so that the tests after this one have the input.
        QWindow *menu = opened->windowHandle();
        const bool keyboard = menu->setKeyboardGrabEnabled(true);
        const bool pointer = menu->setMouseGrabEnabled(true);
        menu->setMouseGrabEnabled(false);
        menu->setKeyboardGrabEnabled(false);
        const auto grabs = [](bool grabbed) { return grabbed ? "grabs" : "cannot grab"; };
        FAIL() << menuClosed.message()
               << "; the menu opened but never took the focus, which is on '"
               << FocusWindowTitle().toStdString() << "'; the menu now " << grabs(keyboard)
               << " the keyboard and " << grabs(pointer) << " the pointer";
    }
    ASSERT_TRUE(Eventually([] { return QApplication::activePopupWidget() == nullptr; }, true))
        << "the menu did not close";
    // A window system gives the focus back to the window under a closed menu; the offscreen
    // platform leaves it nowhere.
    if (Platform() == "offscreen" && QGuiApplication::focusWindow() == nullptr)
        form->activateWindow();
    ASSERT_TRUE(Eventually(FocusWindowTitle, QString("Quarnix #7")))
        << "the focus did not come back";
}

} // namespace

TEST(ActiveWindowRule, FiresWhenAFormBecomesTheActiveOne)
{
    // Windows 0 and 1 are forms, 2 a menu, 3 a tooltip; each name says which steps are the focus
    // and which the input.
    const Sequence sequences[] = {
        {"this window, no window, this window", {0, -1, 0}, {0}},
        {"A, B, A", {0, 1, 0}, {0, 1, 0}},
        {"the same window twice", {0, 0}, {0}},
        {"no window first", {-1, -1, 0}, {0}},
        {"A, other program, B, other program, A", {0, -1, 1, -1, 0}, {0, 1, 0}},
        {"never an own window", {-1, -1}, {}},
        {"form, menu, form", {0, 2, 0}, {0}},
        {"form, tooltip, form", {0, 3, 0}, {0}},
        {"form, menu, other program, form", {0, 2, -1, 0}, {0}},
        {"a menu first, then the form", {2, 0}, {0}},
        {"A, menu, B", {0, 2, 1}, {0, 1}},
        // No window manager: the focus follows the click that brought it.
        {"input before the focus", {0, 0, 0}, {0}},
        {"input on coming back from another program", {0, -1, 0}, {0}},
        {"input to B while A is active", {0, 1, 1, 0}, {0, 1, 0}},
        {"input to a menu", {2, 0}, {0}},
    };
    std::array<QWindow, 4> windows;
    windows[2].setFlags(Qt::Popup);
    windows[3].setFlags(Qt::ToolTip);
    for (const auto &sequence : sequences) {
        ActiveWindowRule rule;
        std::vector<int> activated;
        for (const Step step : sequence.steps) {
            const QWindow *window = step < 0 ? nullptr : &windows[static_cast<std::size_t>(step)];
            if (rule.becomesActive(window))
                activated.push_back(step);
        }
        EXPECT_EQ(activated, sequence.activated) << sequence.name;
    }
}

TEST(FormActivation, FiresOnceWhenTheWindowFirstTakesTheFocus)
{
    TForm1 form;
    const auto activations = SpyOnActivation(form);
    form.show();
    ASSERT_TRUE(BecomesActive(&form));
    QTest::qWait(100);

    EXPECT_EQ(activations->count(), 1);
}

// Where the window system has not yet given the window the focus (no window manager, or one
// that does not focus a window shown without activating), a press or a key comes after the
// activation all the same, and the focus arriving later activates nothing more.
TEST(DesktopFormActivation, FiresBeforeTheFirstInputReachesAControl)
{
    struct Case {
        const char *name;
        std::function<void(QWidget *form, QWidget *control)> send;
        const char *control;
        QEvent::Type seen;
    };
    const Case cases[] = {
        {"a click on a button",
         [](QWidget *form, QWidget *control) {
             QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                               control->mapTo(form, control->rect().center()));
         },
         "FindPrimesBtn", QEvent::MouseButtonPress},
        {"a key in the statement",
         [](QWidget *form, QWidget *) { QTest::keyClick(form->windowHandle(), Qt::Key_End); },
         "Memo1", QEvent::KeyPress},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        TForm1 form;
        auto *control = form.findChild<QWidget *>(test.control);
        ASSERT_NE(control, nullptr);
        std::vector<std::string> order;
        QObject::connect(form.findChild<FormActivation *>(), &FormActivation::activated,
                         [&] { order.push_back("activated"); });
        EventWatch watch(control, test.seen, [&] { order.push_back("input"); });
        form.setAttribute(Qt::WA_ShowWithoutActivating);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, Allowance(30000)));
        if (QGuiApplication::focusWindow() == form.windowHandle())
            CANNOT_RUN_HERE("the platform activates every window it shows");
        test.send(&form, control);
        form.activateWindow();
        (void)BecomesActive(&form);
        EXPECT_EQ(order, (std::vector<std::string>{"activated", "input"}));
    }
}

TEST_F(WindowTest, ComingBackFromAnotherOwnWindowEmptiesTheTableAlone)
{
    pressFindPrimes();
    pressFindSums();
    const auto primes = lines(list("ListBox1"));
    QWidget other;
    other.setWindowTitle("Another window of this program");
    other.show();
    ASSERT_TRUE(Activate(&other));
    ASSERT_TRUE(Activate(form.get()));

    EXPECT_EQ(lines(list("ListBox1")), primes);
    EXPECT_EQ(lines(list("ListBox2")), AnswerLines);
    pressFindSums();
    EXPECT_EQ(lines(list("ListBox2")), AnswerLines) << "the table was not emptied";
}

TEST_F(WindowTest, ContextMenusKeepTheTable)
{
    pressFindPrimes();
    const auto activations = SpyOnActivation(*form);
    auto *memo = control<QTextEdit>("Memo1");
    ASSERT_NO_FATAL_FAILURE(
        OpenAndCloseContextMenu(form.get(), memo->viewport(), memo->viewport()->rect().center()));
    QScrollBar *scrollBar = list("ListBox1")->verticalScrollBar();
    ASSERT_TRUE(scrollBar->isVisible());
    ASSERT_NO_FATAL_FAILURE(
        OpenAndCloseContextMenu(form.get(), scrollBar, scrollBar->rect().center()));

    EXPECT_EQ(activations->count(), 0);
    pressFindSums();
    EXPECT_EQ(lines(list("ListBox2")), AnswerLines);
}

// Another program's window takes the focus, and the user comes back to this one: through the
// window manager on X11, through weston's window switcher on Wayland, and on Windows through
// the window system's own call, with Notepad as the other program.
TEST_F(DesktopWindowTest, SwitchingToAnotherProgramAndBackKeepsTheTable)
{
    pressFindPrimes();
    const auto activations = SpyOnActivation(*form);
    const bool onX11 = Platform() == "xcb";
    // On Wayland a new window, which weston gives the focus.
    const QString program = onX11                     ? "xmessage"
                            : Platform() == "windows" ? "notepad"
                                                      : "weston-simple-shm";
    HelperProgram other(program,
                        onX11 ? QStringList{"-title", "Quarnix other program", "another program"}
                              : QStringList{});
    ASSERT_TRUE(other.started());
    if (onX11) {
        const WId otherWindow = WindowOf("^Quarnix other program$");
        ASSERT_NE(otherWindow, 0u) << "the other program's window never showed";
        ASSERT_TRUE(ActivateX11Window(otherWindow));
    }
#ifdef Q_OS_WIN
    ASSERT_TRUE(ActivateWindowsProgram(L"Notepad")) << "Notepad's window never showed";
#endif
    ASSERT_TRUE(Eventually(FocusWindowTitle, QString("(another program)")));
    if (onX11) {
        ASSERT_TRUE(ActivateX11Window(form->winId()));
    }
    ASSERT_TRUE(Activate(form.get()));
    other.kill();

    EXPECT_EQ(activations->count(), 0);
    pressFindSums();
    EXPECT_EQ(lines(list("ListBox2")), AnswerLines);
}
