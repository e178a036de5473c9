// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Eventually.h"
#include "GoldenLines.h"
#include "U_Quarnix7.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// A freshly shown main window, found through its controls' object names as a user's tools
// would find them.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<TForm1>();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get())) << "the window never became active";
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

    bool onRealDisplay() const { return QGuiApplication::platformName() == "xcb"; }

    // The name of the widget that has the keyboard focus, for waits that print what they saw.
    static QString focusedControl()
    {
        const QWidget *focus = QApplication::focusWidget();
        return focus == nullptr ? QStringLiteral("(nothing)") : focus->objectName();
    }

    std::unique_ptr<TForm1> form;
};

// Cases that need other programs on a real X server: the offscreen platform has none.
class X11WindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs other programs on an X server";
        WindowTest::SetUp();
    }
};
