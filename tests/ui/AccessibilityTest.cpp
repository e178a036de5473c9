// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "FocusFrame.h"
#include "TButton.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTextBlock>
#include <algorithm>
#include <cmath>
#include <functional>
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

// What a screen reader is told after each press: a notification, shown anew each time where
// Qt makes no announcements (before 6.8); where it does, the announcement alone (the
// accessibility bus tests hear it), the notice never shown, which a screen reader would read
// out again.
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
    const bool shownToAnnounce = QT_VERSION < QT_VERSION_CHECK(6, 8, 0);

    const std::pair<const char *, const char *> presses[] = {
        {"FindSumsBtn", "no-sums"}, {"FindPrimesBtn", "primes"}, {"FindSumsBtn", "sums"},
        {"FindSumsBtn", "sums"},    {"FindPrimesBtn", "primes"},
    };
    for (const auto &[button, announced] : presses) {
        const QString message = QString::fromStdString(Announcements.at(announced));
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
        EXPECT_EQ(shownAnew, shownToAnnounce)
            << (shownToAnnounce ? "not shown anew" : "shown") << " after pressing " << button;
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

namespace {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// An object attribute as the accessibility bus passes it on, "(none)" where there is none.
QString Attribute(QAccessibleInterface *accessible, const char *name)
{
    auto *attributes = static_cast<QAccessibleAttributesInterface *>(
        accessible->interface_cast(QAccessible::AttributesInterface));
    if (attributes == nullptr)
        return QStringLiteral("(none)");
    return attributes->attributeValue(QAccessible::Attribute::Custom)
        .value<QHash<QString, QString>>()
        .value(QLatin1String(name), QStringLiteral("(none)"));
}
#endif

} // namespace

// A screen reader says a list's size on entering it, and where a line stands in Where Am I:
// every line counts, in view or not. Qt's own marks a line out of view invisible, which the
// accessibility bus passes on as not showing, where Orca 48 counts only the showing lines, and
// which Qt 6.4's UI Automation provider leaves out of the tree.
TEST_F(WindowTest, AScreenReaderCountsEveryLineOfAListInViewOrNot)
{
    struct Case {
        const char *name;
        int presses; // of both buttons, one after the other
        int count;
    };
    const int primes = int(PrimeLines().size());
    const int sums = int(AnswerLines.size());
    int pressed = 0;
    for (const Case &test :
         {Case{"ListBox2", 0, 0}, Case{"ListBox1", 1, primes}, Case{"ListBox2", 1, sums},
          Case{"ListBox1", 2, primes}, Case{"ListBox2", 2, 2 * sums}}) {
        for (; pressed < test.presses; ++pressed) {
            pressFindPrimes();
            pressFindSums();
        }
        QListWidget *box = list(test.name);
        SCOPED_TRACE(std::string(test.name) + " after " + std::to_string(test.presses) +
                     " presses of both buttons");
        ASSERT_EQ(box->count(), test.count);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
        EXPECT_EQ(accessible->childCount(), test.count);
        ASSERT_NE(accessible->tableInterface(), nullptr);
        EXPECT_EQ(accessible->tableInterface()->rowCount(), test.count);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        EXPECT_EQ(Attribute(accessible, "setsize"), QString::number(test.count))
            << "the list's size";
#endif
        for (int row = 0; row < test.count; ++row) {
            QAccessibleInterface *line = accessible->child(row);
            ASSERT_NE(line, nullptr) << "line " << row + 1;
            EXPECT_EQ(line->parent(), accessible) << "line " << row + 1;
            EXPECT_EQ(accessible->indexOfChild(line), row) << "line " << row + 1;
            const bool inView =
                box->viewport()->rect().intersects(box->visualItemRect(box->item(row)));
            EXPECT_FALSE(line->state().invisible) << "line " << row + 1 << " is invisible";
            EXPECT_EQ(line->state().offscreen, !inView) << "line " << row + 1;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
            EXPECT_EQ(Attribute(line, "posinset"), QString::number(row + 1)) << "line " << row + 1;
            EXPECT_EQ(Attribute(line, "setsize"), QString::number(test.count))
                << "line " << row + 1;
#endif
        }
        if (test.count > 20) {
            EXPECT_TRUE(accessible->child(20)->state().offscreen) << "line 21 is in view";
        }
    }
}

// A screen reader keeps the line it is on, and asks its list again for others, as the presses
// append, clear and refill it: a line it holds never reads another's text, and one that is gone
// is gone from the accessibility cache too.
TEST_F(WindowTest, AListsLinesStayInStepAsItIsFilledClearedAndRefilled)
{
    pressFindPrimes();
    pressFindSums();
    QAccessibleInterface *primes = QAccessible::queryAccessibleInterface(list("ListBox1"));
    QAccessibleInterface *sums = QAccessible::queryAccessibleInterface(list("ListBox2"));
    std::vector<QAccessible::Id> firstFill;
    for (int row = 0; row < primes->childCount(); ++row)
        firstFill.push_back(QAccessible::uniqueId(primes->child(row)));
    const QAccessible::Id firstSum = QAccessible::uniqueId(sums->child(0));

    pressFindPrimes(); // clears the first list and fills it again
    pressFindSums();   // appends the same lines again
    for (std::size_t row = 0; row < firstFill.size(); ++row) {
        EXPECT_EQ(QAccessible::accessibleInterface(firstFill[row]), nullptr)
            << "line " << row + 1 << " of the first fill is still there after the refill";
    }
    EXPECT_EQ(QAccessible::accessibleInterface(firstSum), sums->child(0))
        << "the first sum's line is another after lines were appended";
    for (const auto &[name, accessible] :
         {std::pair{"ListBox1", primes}, std::pair{"ListBox2", sums}}) {
        std::vector<std::string> read;
        for (int row = 0; row < accessible->childCount(); ++row) {
            QAccessibleInterface *line = accessible->child(row);
            EXPECT_TRUE(line->isValid()) << name << " line " << row + 1;
            EXPECT_EQ(accessible->indexOfChild(line), row) << name << " line " << row + 1;
            read.push_back(line->text(QAccessible::Name).toStdString());
        }
        EXPECT_EQ(read, lines(list(name))) << name;
    }
}

// UI Automation selects a line through its toggle action, as AT-SPI's Action does, and reads
// the selection from the list's lines and its table.
TEST_F(WindowTest, AScreenReaderSelectsALineByItsAction)
{
    pressFindPrimes();
    QListWidget *box = list("ListBox1");
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
    for (const int row : {20, 3}) {
        QAccessibleActionInterface *action = accessible->child(row)->actionInterface();
        ASSERT_NE(action, nullptr) << "line " << row + 1 << " has no action";
        ASSERT_TRUE(action->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        action->doAction(QAccessibleActionInterface::toggleAction());
        EXPECT_EQ(box->selectedItems(), QList<QListWidgetItem *>{box->item(row)})
            << "after toggling line " << row + 1;
        EXPECT_TRUE(accessible->child(row)->state().selected) << "line " << row + 1;
        EXPECT_EQ(accessible->tableInterface()->selectedRows(), QList<int>{row});
    }
}

// A magnifier follows the caret, and a screen reader's review reads by line, from where each
// character of the statement is said to be.
TEST_F(WindowTest, EachLineOfTheStatementIsWhereItIsDrawn)
{
    auto *memo = control<QTextEdit>("Memo1");
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(memo)->textInterface();
    ASSERT_NE(text, nullptr);
    const QString statement = memo->toPlainText();
    int lineStart = 0;
    int previousTop = -1;
    for (int line = 0; line < 11; ++line) {
        const QRect said = text->characterRect(lineStart);
        QTextCursor cursor(memo->document());
        cursor.setPosition(lineStart);
        const QRect drawn(memo->viewport()->mapToGlobal(memo->cursorRect(cursor).topLeft()),
                          memo->cursorRect(cursor).size());
        EXPECT_GT(said.top(), previousTop) << "line " << line + 1;
        EXPECT_NEAR(said.top(), drawn.top(), 2) << "line " << line + 1;
        previousTop = said.top();
        lineStart = int(statement.indexOf('\n', lineStart)) + 1;
    }
}

namespace {

double Luminance(QColor colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// WCAG's contrast ratio.
double Contrast(QColor a, QColor b)
{
    // The initializer-list form, which returns values: the other returns references to its
    // arguments, here temporaries.
    const auto [dark, light] = std::minmax({Luminance(a), Luminance(b)});
    return (light + 0.05) / (dark + 0.05);
}

// What the X server shows of `widget`, once it has been repainted: scrolling copies what was
// shown and repaints only the lines that come in, which a fresh drawing of the widget would hide.
// Wayland lets no client read the screen, and the offscreen platform's reading is off at scales
// other than 1: there, and where the widget is not all on the screen, it is drawn afresh.
QImage Shown(QWidget *widget)
{
    const QRect onScreen(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    if (Platform() != "xcb" || !widget->screen()->geometry().contains(onScreen))
        return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(PaintsFlushed(widget));
    const QPoint corner = widget->mapTo(widget->window(), QPoint(0, 0));
    return widget->screen()
        ->grabWindow(widget->window()->winId(), corner.x(), corner.y(), widget->width(),
                     widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The contrast between the two drawings at a point given in logical pixels.
double ContrastAt(const QImage &focused, const QImage &unfocused, QPointF at)
{
    const QPointF scaled = at * focused.devicePixelRatio();
    const QPoint pixel(int(std::floor(scaled.x())), int(std::floor(scaled.y())));
    return Contrast(focused.pixelColor(pixel), unfocused.pixelColor(pixel));
}

QRectF Inside(const QRectF &rect, qreal by)
{
    return rect.adjusted(by, by, -by, -by);
}

// Where a control's focus frame is drawn, in the control's logical pixels, on the line between
// the frame's two: inside the viewport a scrolled area scrolls, or on a button's face inside the
// style's own outline.
QRectF FocusRing(QWidget *control)
{
    if (auto *area = qobject_cast<QAbstractScrollArea *>(control))
        return Inside(area->viewport()->geometry(), focusFrameMiddle(0));
    return Inside(control->rect(), focusFrameMiddle(TButton::FocusFrameInset));
}

// A focus frame 2 pixels wide drawn along `ring` (a rectangle in the drawings' logical pixels,
// on the line between the frame's two): at least 3:1 against the unfocused look, on both of
// its lines, at the middle of each side and near two corners.
void ExpectFrameAlong(const QImage &focused, const QImage &unfocused, const QRectF &ring,
                      const char *when)
{
    struct Side {
        QPointF at;
        QPointF inward;
    };
    const Side sides[] = {
        {{ring.center().x(), ring.top()}, {0, 1}},  {{ring.center().x(), ring.bottom()}, {0, -1}},
        {{ring.left(), ring.center().y()}, {1, 0}}, {{ring.right(), ring.center().y()}, {-1, 0}},
        {{ring.left() + 3, ring.top()}, {0, 1}},    {{ring.right() - 3, ring.bottom()}, {0, -1}},
    };
    for (const Side &side : sides) {
        for (const double line : {-0.5, 0.5}) {
            const QPointF at = side.at + side.inward * line;
            EXPECT_GE(ContrastAt(focused, unfocused, at), 3.0)
                << when << ", at " << at.x() << "," << at.y();
        }
    }
}

} // namespace

// The statement keeps its own yellow box whatever the desktop's colours, so its selection must
// stand out on yellow (3:1), and the selected text on the selection (4.5:1), as WCAG asks; in
// the active window, and in one the user has left for another, whose colours may differ.
TEST_F(WindowTest, TheStatementsSelectionIsPlainToSee)
{
    auto *memo = control<QTextEdit>("Memo1");
    memo->setFocus();
    ASSERT_TRUE(Eventually(focusedControl, QString("Memo1")));
    // The statement starts "Among all": its first word, and the space after it.
    const auto at = [memo](int position) {
        QTextCursor cursor(memo->document());
        cursor.setPosition(position);
        return memo->cursorRect(cursor);
    };
    const auto expectPlainToSee = [&](const char *when) {
        SCOPED_TRACE(when);
        memo->moveCursor(QTextCursor::Start);
        const QImage unselected = Shown(memo->viewport());
        memo->selectAll();
        const QImage selected = Shown(memo->viewport());
        memo->moveCursor(QTextCursor::Start);

        const QRect word = at(0).united(at(5));
        const QPointF space((at(5).center().x() + at(6).center().x()) / 2.0, at(5).center().y());
        EXPECT_GE(ContrastAt(selected, unselected, space), 3.0) << "the selection against the box";

        const qreal ratio = selected.devicePixelRatio();
        const QColor fill = selected.pixelColor((space * ratio).toPoint());
        double text = 0;
        const QRect pixels(word.topLeft() * ratio, word.bottomRight() * ratio);
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            for (int x = pixels.left(); x <= pixels.right(); ++x)
                text = std::max(text, Contrast(selected.pixelColor(x, y), fill));
        EXPECT_GE(text, 4.5) << "the selected text on the selection";
    };
    expectPlainToSee("in the active window");

    // A small window in the screen's far corner, away from the statement the screen is read at.
    QWidget elsewhere;
    elsewhere.setWindowTitle(QStringLiteral("Elsewhere"));
    elsewhere.resize(60, 40);
    const QRect screen = form->screen()->availableGeometry();
    elsewhere.move(screen.bottomRight() - QPoint(100, 80));
    elsewhere.show();
    ASSERT_TRUE(Activate(&elsewhere));
    ASSERT_FALSE(form->isActiveWindow());
    expectPlainToSee("in a window the user has left");
}

// A focus mark of at least 3:1 against the unfocused look, on the control's edge: Qt's styles
// mark a focused button by a 1-pixel outline, and a text box by its caret alone.
TEST_F(WindowTest, TheStatementsAndTheButtonsFocusIsPlainToSee)
{
    struct Case {
        const char *name;
        const char *elsewhere; // where the focus is before
    };
    for (const Case &test : {Case{"Memo1", "ListBox1"}, Case{"FindPrimesBtn", "Memo1"},
                             Case{"FindSumsBtn", "Memo1"}}) {
        SCOPED_TRACE(test.name);
        QWidget *widget = control(test.name);
        control(test.elsewhere)->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(Eventually(focusedControl, QString(test.elsewhere)));
        const QImage unfocused = Shown(widget);
        widget->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(Eventually(focusedControl, QString(test.name)));
        ExpectFrameAlong(Shown(widget), unfocused, FocusRing(widget), "on taking the focus");
        control(test.elsewhere)->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(Eventually(focusedControl, QString(test.elsewhere)));
        EXPECT_TRUE(Shown(widget) == unfocused) << "it looks otherwise once the focus leaves";
    }
}

// Scrolling copies what is shown and paints only what comes in: the statement's focus frame
// must not scroll away with its text.
TEST_F(WindowTest, TheStatementsFocusFrameStaysOnItsEdgeAsItScrolls)
{
    auto *memo = control<QTextEdit>("Memo1");
    control("ListBox1")->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Eventually(focusedControl, QString("ListBox1")));
    const QImage unfocused = Shown(memo);
    memo->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Eventually(focusedControl, QString("Memo1")));
    // Lines enough to scroll, typed at the end, where the box follows the caret down.
    memo->moveCursor(QTextCursor::End);
    for (int line = 0; line < 20; ++line)
        QTest::keyClick(memo, Qt::Key_Return);
    QScrollBar *bar = memo->verticalScrollBar();
    ASSERT_GT(bar->value(), 0) << "the statement did not scroll";
    // Line by line, as the wheel does.
    const QRectF ring = FocusRing(memo);
    for (int step = 0; step < 3; ++step)
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    ExpectFrameAlong(Shown(memo), unfocused, ring, "after scrolling up");
    for (int step = 0; step < 2; ++step)
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    ExpectFrameAlong(Shown(memo), unfocused, ring, "after scrolling down");
}

namespace {

// A style that paints a button's face flat in the selection colour, as some high-contrast
// styles do, always or only in the states given (held, hovered), as others show a press: a
// frame fitted to another face is lost on it.
class FaceInTheSelectionColour : public QProxyStyle {
public:
    explicit FaceInTheSelectionColour(QStyle::State states = QStyle::State_None)
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), states_(states)
    {
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element != CE_PushButtonBevel ||
            (states_ != QStyle::State_None && !(option->state & states_)))
            return QProxyStyle::drawControl(element, option, painter, widget);
        painter->fillRect(option->rect,
                          option->palette.color(QPalette::Active, QPalette::Highlight));
    }

private:
    QStyle::State states_;
};

} // namespace

// A user may switch to a dark or high-contrast scheme, or to another style, with the window
// open: each focus frame is fitted again to what it is then drawn on.
TEST_F(WindowTest, EachFocusFrameStandsOutAfterTheSchemeChangesUnderIt)
{
    pressFindPrimes();
    const QPalette desktop = QApplication::palette();
    const QString styleName = QApplication::style()->name();
    // The controls take a new application palette or style from events Qt posts.
    const auto takenEverywhere = [this] {
        for (const char *name : {"Memo1", "FindPrimesBtn", "FindSumsBtn", "ListBox1", "ListBox2"}) {
            const QWidget *widget = control(name);
            if (widget->style() != QApplication::style() ||
                widget->palette().color(QPalette::Button) !=
                    QApplication::palette().color(QPalette::Button))
                return false;
        }
        return true;
    };
    const auto restore = [&] {
        QApplication::setStyle(QStyleFactory::create(styleName));
        QApplication::setPalette(desktop);
        EXPECT_TRUE(Eventually(takenEverywhere, true)) << "the desktop's scheme back";
    };
    struct Surface {
        const char *name;
        const char *elsewhere; // where the focus goes to leave it
    };
    const Surface surfaces[] = {{"Memo1", "ListBox1"},
                                {"FindPrimesBtn", "Memo1"},
                                {"FindSumsBtn", "Memo1"},
                                {"ListBox1", "Memo1"},
                                {"ListBox2", "Memo1"}};
    const auto expectFramesStandOut = [&](const char *when) {
        for (const Surface &surface : surfaces) {
            SCOPED_TRACE(surface.name);
            QWidget *widget = control(surface.name);
            control(surface.elsewhere)->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(Eventually(focusedControl, QString(surface.elsewhere)));
            const QImage unfocused = Shown(widget);
            widget->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(Eventually(focusedControl, QString(surface.name)));
            ExpectFrameAlong(Shown(widget), unfocused, FocusRing(widget), when);
        }
    };
    struct Change {
        const char *name;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"a scheme whose views and buttons are the selection's blue",
         [] {
             QPalette blue = QApplication::palette();
             for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
                 blue.setColor(role, QColor(0x2f, 0x80, 0xb8));
             for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                 blue.setColor(role, Qt::white);
             blue.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
             QApplication::setPalette(blue);
         }},
        {"a style that paints buttons in the selection colour",
         [] { QApplication::setStyle(new FaceInTheSelectionColour); }},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        // Each frame drawn once under the scheme the window has, then again under the new one.
        expectFramesStandOut("before the change");
        change.apply();
        ASSERT_TRUE(Eventually(takenEverywhere, true)) << "the change never reached the controls";
        expectFramesStandOut("after the change");
        restore();
        if (HasFailure())
            return;
    }
}

// A button's frame is fitted to its face, which a style may draw otherwise while the button is
// held or hovered: there the frame is fitted again, not kept from the face it had before.
TEST_F(WindowTest, AButtonsFocusFrameStandsOutWhileItIsHeldOrHovered)
{
    const QString styleName = QApplication::style()->name();
    auto *button = control<QPushButton>("FindPrimesBtn");
    struct State {
        const char *name;
        QStyle::State drawn;
        std::function<void(bool)> set;
    };
    const State states[] = {
        {"held", QStyle::State_Sunken, [button](bool on) { button->setDown(on); }},
        {"hovered", QStyle::State_MouseOver,
         [button](bool on) {
             button->setAttribute(Qt::WA_UnderMouse, on);
             button->update();
         }},
    };
    for (const State &state : states) {
        SCOPED_TRACE(state.name);
        QApplication::setStyle(new FaceInTheSelectionColour(state.drawn));
        ASSERT_TRUE(
            Eventually([button] { return button->style() == QApplication::style(); }, true));
        // Framed first as it is at rest, then as it is in the state.
        button->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(Eventually(focusedControl, QString("FindPrimesBtn")));
        Shown(button);
        // Put in the state once the focus has left it, as leaving would let go of a held button.
        control("Memo1")->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(Eventually(focusedControl, QString("Memo1")));
        state.set(true);
        const QImage unfocused = Shown(button);
        button->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(Eventually(focusedControl, QString("FindPrimesBtn")));
        ExpectFrameAlong(Shown(button), unfocused, FocusRing(button), state.name);
        state.set(false);
    }
    QApplication::setStyle(QStyleFactory::create(styleName));
}

// WCAG asks for a focus indicator of at least 3:1 against what is around it, and Qt's own
// styles draw none on an empty list and a faint one on a filled list.
TEST_F(WindowTest, AListsFocusIsPlainToSee)
{
    pressFindPrimes();
    for (const char *name : {"ListBox1", "ListBox2"}) {
        SCOPED_TRACE(name);
        QListWidget *box = list(name);
        const QImage unfocused = Shown(box);
        box->setFocus();
        ASSERT_TRUE(Eventually(focusedControl, QString(name)));
        const auto ringIsDrawn = [box, &unfocused](const char *when) {
            ExpectFrameAlong(Shown(box), unfocused, FocusRing(box), when);
        };
        ringIsDrawn("on taking the focus");
        if (box->count() > 0) {
            ASSERT_NE(box->currentItem(), nullptr);
            ASSERT_FALSE(box->currentItem()->isSelected());
            const QRect row =
                box->visualItemRect(box->currentItem()).translated(box->viewport()->pos());
            // Where its lower edge falls depends on the scale.
            const QImage focused = Shown(box);
            double outline = 0;
            for (double y = row.bottom() - 1; y <= row.bottom() + 2; y += 0.25)
                outline =
                    std::max(outline, ContrastAt(focused, unfocused, {qreal(row.center().x()), y}));
            EXPECT_GE(outline, 3.0) << "the current line's outline";
            // Line by line, as the wheel does; a longer way is drawn afresh.
            for (int step = 0; step < 3; ++step)
                box->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            ringIsDrawn("after scrolling");
            box->verticalScrollBar()->setValue(0);
        }
        control("Memo1")->setFocus();
        ASSERT_TRUE(Eventually(focusedControl, QString("Memo1")));
        EXPECT_TRUE(Shown(box) == unfocused) << "the list looks otherwise once the focus leaves";
    }
}

// A screen reader names a list by the caption that labels it.
TEST_F(WindowTest, EachCaptionLabelsItsList)
{
    for (const auto &[caption, box] : {std::pair{"Label1", "ListBox1"}, {"Label2", "ListBox2"}}) {
        QAccessibleInterface *label = QAccessible::queryAccessibleInterface(control(caption));
        QAccessibleInterface *labelled = QAccessible::queryAccessibleInterface(control(box));
        // Qt's relation reads: the list is labelled by the caption ("label for" to a screen
        // reader).
        const auto relations = label->relations(QAccessible::Labelled);
        EXPECT_TRUE(
            std::any_of(relations.begin(), relations.end(),
                        [labelled](const auto &relation) { return relation.first == labelled; }))
            << caption << " does not label " << box;
    }
}

// A screen reader moves among siblings by their index, which the hidden picture must not
// shift: each child of the client area is where its parent says, in the layout's order.
TEST_F(WindowTest, EveryControlIsWhereItsParentSaysAmongItsSiblings)
{
    QAccessibleInterface *client = QAccessible::queryAccessibleInterface(form->centralWidget());
    const auto children = [client] {
        std::vector<std::string> names;
        for (int i = 0; i < client->childCount(); ++i) {
            QAccessibleInterface *child = client->child(i);
            if (child == nullptr) {
                names.push_back("(none)");
                continue;
            }
            EXPECT_EQ(client->indexOfChild(child), i)
                << child->object()->objectName().toStdString();
            EXPECT_EQ(child->parent(), client) << child->object()->objectName().toStdString();
            names.push_back(child->object()->objectName().toStdString());
        }
        return names;
    };
    // The last is the press notice, which has no object name.
    const std::vector<std::string> controls = {
        "Label1", "Label2", "Memo1", "FindPrimesBtn", "ListBox1", "ListBox2", "FindSumsBtn", ""};
    EXPECT_EQ(children(), controls);
    EXPECT_EQ(client->child(client->childCount()), nullptr) << "the child after the last";
    EXPECT_EQ(client->child(-1), nullptr) << "child -1";
}
