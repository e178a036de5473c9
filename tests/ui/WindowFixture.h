// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Eventually.h"
#include "GoldenLines.h"
#include "HelperProgram.h"
#include "U_Quarnix7.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

inline QString Platform()
{
    return QGuiApplication::platformName();
}

// The title of the program's focus window, for waits that print what they saw.
inline QString FocusWindowTitle()
{
    const QWindow *focus = QGuiApplication::focusWindow();
    if (focus == nullptr)
        return QStringLiteral("(another program)");
    return focus->title().isEmpty() ? QStringLiteral("(untitled %1)").arg(focus->type())
                                    : focus->title();
}

// Waits until `window` is the program's focus window. Qt's qWaitForWindowActive() only waits
// for it to be shown where the platform does not report activation, as on Wayland.
inline ::testing::AssertionResult BecomesActive(const QWidget *window)
{
    return Eventually(FocusWindowTitle, window->windowTitle());
}

// Gives `window` the focus as a user would. A Wayland client may not take the focus itself:
// there weston's window switcher, super+Tab sent through the X server weston runs on, does.
inline ::testing::AssertionResult Activate(QWidget *window)
{
    if (Platform() != "wayland") {
        window->activateWindow();
        ::testing::AssertionResult active = BecomesActive(window);
        if (active || Platform() != "xcb")
            return active;
        // What the X server and its window manager say of it, for the failure to tell.
        const auto said = [](const QString &program, const QStringList &arguments) {
            HelperProgram helper(program, arguments);
            helper.waitForFinished(Allowance(10000));
            return QString::fromLocal8Bit(helper.output()).simplified().toStdString();
        };
        return active << "; the window " << window->winId() << " is "
                      << (window->windowHandle()->isExposed() ? "exposed" : "not exposed")
                      << "; the X focus is on " << said("xdotool", {"getwindowfocus"})
                      << "; the window manager: " << said("wmctrl", {"-m"});
    }
    const auto active = [window] {
        return QGuiApplication::focusWindow() == window->windowHandle();
    };
    for (int tries = 0; tries < 4 && !active(); ++tries) {
        RunHelperProgram("xdotool", {"key", "super+Tab"});
        // The next press waits for this one's switch, which under emulation comes seconds
        // later, or the two would switch there and back.
        (void)QTest::qWaitFor(active, Allowance(10000));
    }
    return BecomesActive(window);
}

// Waits until what `widget`'s window has to repaint is painted and handed to the window system,
// without painting anything more: the window's next update request paints what is pending.
inline ::testing::AssertionResult PaintsFlushed(QWidget *widget)
{
    class UpdateWatch : public QObject {
    public:
        bool seen = false;

    protected:
        bool eventFilter(QObject *, QEvent *event) override
        {
            seen = seen || event->type() == QEvent::UpdateRequest;
            return false;
        }
    } watch;
    QWindow *window = widget->window()->windowHandle();
    window->installEventFilter(&watch);
    window->requestUpdate();
    const int allowance = Allowance(30000);
    const bool seen = QTest::qWaitFor([&] { return watch.seen; }, allowance);
    window->removeEventFilter(&watch);
    if (seen)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the window's update request never came in " << allowance << " ms";
}

// A freshly shown main window, found through its controls' object names as a user's tools
// would find them.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<TForm1>();
        form->show();
        // Activated as a user would, whatever the window manager does with a new window; where
        // it cannot be, the failure says what the X server and the window manager show.
        ASSERT_TRUE(Activate(form.get())) << "the window never became active";
    }

    // A missing control fails the test that asked for it, not the next use of a null pointer.
    template <typename Widget = QWidget>
    Widget *control(const char *name) const
    {
        auto *widget = form->findChild<Widget *>(name);
        if (widget == nullptr)
            throw std::logic_error(std::string("the window has no control named ") + name);
        return widget;
    }

    QListWidget *list(const char *name) const { return control<QListWidget>(name); }
    void press(const char *button) const { control<QPushButton>(button)->click(); }
    void pressFindPrimes() const { press("FindPrimesBtn"); }
    void pressFindSums() const { press("FindSumsBtn"); }

    static std::vector<std::string> lines(const QListWidget *list)
    {
        std::vector<std::string> result;
        for (int row = 0; row < list->count(); ++row)
            result.push_back(list->item(row)->text().toStdString());
        return result;
    }

    // The name of the widget that has the keyboard focus, for waits that print what they saw.
    static QString focusedControl()
    {
        const QWidget *focus = QApplication::focusWidget();
        return focus == nullptr ? QStringLiteral("(nothing)") : focus->objectName();
    }

    std::unique_ptr<TForm1> form;
};

// Cases that need a desktop, X11 or Wayland: other programs beside this one, or the desktop's
// own keys (Ctrl+Q to quit). The offscreen platform has no other programs, and follows
// Windows' keys.
class DesktopWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        if (Platform() == "offscreen")
            CANNOT_RUN_HERE("needs a desktop");
        WindowTest::SetUp();
    }
};
