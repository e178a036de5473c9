// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "WindowFixture.h"

#include <QAccessible>
#include <map>

namespace {

struct Accessible {
    QAccessible::Role role;
    QAccessibleInterface *interface;
};

// Every named object in the tree under `root`, by name.
void Collect(QAccessibleInterface *root, std::multimap<QString, Accessible> &found)
{
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface *child = root->child(i);
        if (child == nullptr)
            continue;
        const QString name = child->text(QAccessible::Name);
        if (!name.isEmpty())
            found.insert({name, {child->role(), child}});
        Collect(child, found);
    }
}

} // namespace

TEST_F(WindowTest, AScreenReaderFindsEveryControlByName)
{
    pressFindPrimes();
    pressFindSums();
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(form.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->text(QAccessible::Name), "Quarnix #7");
    std::multimap<QString, Accessible> found;
    Collect(window, found);

    const std::pair<const char *, QAccessible::Role> controls[] = {
        {"Puzzle statement", QAccessible::EditableText},
        {"Find primes", QAccessible::Button},
        {"Find minimum sum", QAccessible::Button},
        {"3-digit primes", QAccessible::List},
        {"Smallest sums", QAccessible::List},
        {"Status", QAccessible::StatusBar},
    };
    for (const auto &[name, role] : controls) {
        const auto range = found.equal_range(name);
        const bool present =
            std::any_of(range.first, range.second,
                        [role = role](const auto &entry) { return entry.second.role == role; });
        EXPECT_TRUE(present) << name << " with role " << role;
    }

    const auto statement = found.find("Puzzle statement")->second.interface;
    ASSERT_NE(statement->textInterface(), nullptr);
    EXPECT_TRUE(statement->textInterface()->text(0, 39) ==
                "Among all of the sets of three 3-digit ");

    EXPECT_EQ(found.count(control<QLabel>("StatusPanel")->text()), 1u)
        << "the status notice is not readable";
    for (const auto &[name, accessible] : found) {
        EXPECT_NE(accessible.role, QAccessible::Graphic)
            << "the decorative picture is shown to assistive technology as " << name.toStdString();
    }
}

// What a screen reader is told after each press: a notification, shown anew each time.
TEST_F(WindowTest, EachPressIsAnnouncedToAScreenReader)
{
    QWidget *notice = nullptr;
    for (QWidget *widget : form->findChildren<QWidget *>()) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        if (accessible != nullptr && accessible->role() == QAccessible::Notification)
            notice = widget;
    }
    ASSERT_NE(notice, nullptr) << "no notification in the window";
    EXPECT_FALSE(notice->isVisible()) << "announced before any press";
    const auto announcement = [notice] {
        return QAccessible::queryAccessibleInterface(notice)->text(QAccessible::Name);
    };

    const std::pair<const char *, const char *> presses[] = {
        {"FindSumsBtn", "No lines added to Smallest sums"},
        {"FindPrimesBtn", "83 lines in 3-digit primes"},
        {"FindSumsBtn", "3 lines added to Smallest sums"},
        {"FindSumsBtn", "3 lines added to Smallest sums"},
        {"FindPrimesBtn", "83 lines in 3-digit primes"},
    };
    for (const auto &[button, message] : presses) {
        bool shownAnew = false;
        struct ShowSpy : QObject {
            bool *shown;
            bool eventFilter(QObject *, QEvent *event) override
            {
                *shown |= event->type() == QEvent::Show;
                return false;
            }
        } spy;
        spy.shown = &shownAnew;
        notice->installEventFilter(&spy);
        press(button);
        notice->removeEventFilter(&spy);
        EXPECT_EQ(announcement(), message) << "after pressing " << button;
        EXPECT_TRUE(shownAnew) << "not shown anew after pressing " << button;
        EXPECT_EQ(notice->size(), QSize(0, 0));
        EXPECT_EQ(notice->focusPolicy(), Qt::NoFocus);
    }
}

TEST_F(WindowTest, AScreenReaderReadsEveryListLine)
{
    pressFindPrimes();
    pressFindSums();
    for (const char *name : {"ListBox1", "ListBox2"}) {
        QListWidget *box = list(name);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(accessible, nullptr);
        std::vector<std::string> read;
        for (int i = 0; i < accessible->childCount(); ++i) {
            QAccessibleInterface *child = accessible->child(i);
            if (child != nullptr && child->role() == QAccessible::ListItem)
                read.push_back(child->text(QAccessible::Name).toStdString());
        }
        EXPECT_EQ(read, lines(box)) << name;
    }
}
