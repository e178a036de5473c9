// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "WindowFixture.h"

#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QSizeGrip>
#include <QStyleOptionButton>
#include <QTextBlock>

namespace {

struct Placement {
    // The object name, by which `control` looks the widget up.
    const char *name;
    // Left, top, width and height in pixels within the widget's parent.
    QRect geometry;
};

// Shared by the test of the starting layout and the one that resizes the window, so a control
// moved here moves in both. The captions are kept apart because their sizes depend on their text.
const Placement ClientAreaControls[] = {
    {"Image1", {16, 200, 105, 105}},       {"Memo1", {16, 16, 249, 169}},
    {"FindPrimesBtn", {288, 16, 113, 25}}, {"ListBox1", {288, 72, 121, 225}},
    {"ListBox2", {464, 72, 121, 225}},     {"FindSumsBtn", {464, 16, 113, 25}},
};

// Captions size themselves to their text from their stored corner, clear of the list below.
struct Caption {
    const char *name;
    QPoint corner;
    // The list under the caption, whose top edge the caption must not reach.
    const char *list;
};
// Both captions start at y 56 and their lists at y 72, so a caption may be at most 16 pixels high:
// its last row is then 56 + 16 - 1 = 71.
const Caption Captions[] = {
    {"Label1", {288, 56}, "ListBox1"},
    {"Label2", {464, 56}, "ListBox2"},
};

// Compared character by character with the box's plain text, so the spelling, the doubled spaces
// and the spaces before the line breaks all count. Line breaks here are the ones stored in the
// text, not those made by wrapping.
const char *const Statement = "Among all of the sets of three 3-digit \n"
                              "primes there are many that conatin all \n"
                              "of the digits from 1 through 9.  For \n"
                              "example [127,  463, 859].\n"
                              "\n"
                              "Today's programming exercise (and \n"
                              "Quarnix candidate)  is to find the set of \n"
                              "three 3-digit primes which:\n"
                              "\n"
                              "1.  Contains all the digits from 1 to 9 and \n"
                              "2.  Whose sum is minimum. ";

// Measures in the widget's own font, so a bold or substituted font changes the result as it
// changes what is drawn.
int TextWidth(const QWidget *widget, const QString &text)
{
    return widget->fontMetrics().horizontalAdvance(text);
}

} // namespace

TEST_F(WindowTest, ControlsStandWhereTheLayoutPutsThem)
{
    EXPECT_EQ(form->size(), QSize(630, 355));
    if (Platform() == "offscreen") { // a window manager or compositor may place it otherwise
        EXPECT_EQ(form->pos(), QPoint(192, 114));
    }
    // The client area and the status bar share the window's height without a gap: 336 + 19 = 355.
    EXPECT_EQ(form->centralWidget()->geometry(), QRect(0, 0, 630, 336));
    EXPECT_EQ(control("StatusBar1")->geometry(), QRect(0, 336, 630, 19));
    for (const auto &[name, geometry] : ClientAreaControls)
        EXPECT_EQ(control(name)->geometry(), geometry) << name;
    for (const auto &[name, corner, list] : Captions) {
        auto *caption = control<QLabel>(name);
        EXPECT_EQ(caption->pos(), corner) << name;
        // Equal to the size hint means the caption is neither cut off nor stretched.
        EXPECT_EQ(caption->size(), caption->sizeHint()) << name;
        EXPECT_LT(caption->geometry().bottom(), control(list)->y()) << name;
    }
}

TEST_F(WindowTest, ResizingMovesOnlyTheStatusBar)
{
    form->resize(800, 500);
    // A window system may apply a new size later, so both waits come before the controls are
    // checked; otherwise the old layout could be measured and pass.
    ASSERT_TRUE(Eventually([&] { return form->size(); }, QSize(800, 500))) << "the window";
    auto *bar = control("StatusBar1");
    // The bar keeps its height of 19, sticks to the bottom edge, 500 - 19 = 481, and takes the
    // full new width.
    ASSERT_TRUE(Eventually([&] { return bar->geometry(); }, QRect(0, 481, 800, 19)))
        << "the status bar";
    for (const auto &[name, geometry] : ClientAreaControls)
        EXPECT_EQ(control(name)->geometry(), geometry) << name;
}

TEST_F(WindowTest, Texts)
{
    EXPECT_EQ(form->windowTitle(), "Quarnix #7");
    EXPECT_EQ(control<QLabel>("Label1")->text(), "3-digit primes");
    EXPECT_EQ(control<QLabel>("Label2")->text(), "Smallest sums");
    EXPECT_EQ(control<QPushButton>("FindPrimesBtn")->text(), "Find primes");
    EXPECT_EQ(control<QPushButton>("FindSumsBtn")->text(), "Find minimum sum");
    EXPECT_EQ(control<QTextEdit>("Memo1")->toPlainText(), Statement);

    EXPECT_EQ(control<QLabel>("StatusPanel")->text(),
              "Press \"Find primes\" first, then \"Find minimum sum\".");
}

TEST_F(WindowTest, ColoursAndFonts)
{
    // Menus too, like the statement's, in the layout's face.
    const std::unique_ptr<QMenu> menu(control<QTextEdit>("Memo1")->createStandardContextMenu());
    // QFontInfo tells which font was really matched, while QFont only repeats the one asked for,
    // so a machine without this face fails here.
    EXPECT_EQ(QFontInfo(menu->font()).family(), "Liberation Sans");
    EXPECT_EQ(menu->font().pointSizeF(), 8.0);

    auto *memo = control<QTextEdit>("Memo1");
    EXPECT_EQ(memo->palette().color(QPalette::Active, QPalette::Base), QColor(255, 255, 0));
    // Checked for the inactive group as well, so the box stays yellow when the window loses the
    // focus.
    EXPECT_EQ(memo->palette().color(QPalette::Inactive, QPalette::Base), QColor(255, 255, 0));
    EXPECT_EQ(form->backgroundRole(), QPalette::Button);
    EXPECT_TRUE(memo->font().bold());

    for (QWidget *widget : form->findChildren<QWidget *>()) {
        // Skips the helper widgets that Qt makes inside its own controls; the layout's controls
        // are the ones with names of their own.
        if (widget->objectName().isEmpty() || widget->objectName().startsWith("qt_"))
            continue;
        const QFontInfo font(widget->font());
        EXPECT_EQ(font.family(), "Liberation Sans") << widget->objectName().toStdString();
        EXPECT_EQ(widget->font().pointSizeF(), 8.0) << widget->objectName().toStdString();
        if (widget != memo) {
            EXPECT_FALSE(widget->font().bold()) << widget->objectName().toStdString();
        }
    }
}

TEST_F(WindowTest, EveryCaptionFitsItsControl)
{
    for (const char *name : {"FindPrimesBtn", "FindSumsBtn"}) {
        auto *button = control<QPushButton>(name);
        // The style works out the room left for the text inside the button's frame. initFrom
        // copies only the general widget state, so the text has to be set by hand.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect contents =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        EXPECT_LE(TextWidth(button, button->text()), contents.width()) << name;
        EXPECT_LE(button->fontMetrics().height(), contents.height()) << name;
    }
    for (const char *name : {"Label1", "Label2"}) {
        auto *label = control<QLabel>(name);
        EXPECT_LE(TextWidth(label, label->text()), label->contentsRect().width()) << name;
        EXPECT_LE(label->fontMetrics().height(), label->contentsRect().height()) << name;
    }
    auto *panel = control<QLabel>("StatusPanel");
    const int grip = control("StatusBar1")->findChild<QSizeGrip *>()->width();
    // The text is centred and the grip covers the right end of the panel, so its width is taken
    // off both sides. With a grip of 15 pixels, a panel of 630 would leave 600 for the text.
    EXPECT_LE(TextWidth(panel, panel->text()), panel->width() - 2 * grip);
    EXPECT_LE(panel->fontMetrics().height(), panel->height());

    // The statement has no scroll bar, so all of it must show.
    auto *memo = control<QTextEdit>("Memo1");
    // A cursor at the end of the document marks the last line after wrapping. Its rectangle is in
    // viewport coordinates, so it can be compared with the viewport's height directly.
    QTextCursor end(memo->document());
    end.movePosition(QTextCursor::End);
    EXPECT_LE(memo->cursorRect(end).bottom(), memo->viewport()->height());
}

TEST_F(WindowTest, StatementBoxWrapsAndShowsNoScrollBars)
{
    auto *memo = control<QTextEdit>("Memo1");
    EXPECT_EQ(memo->lineWrapMode(), QTextEdit::WidgetWidth);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(memo->isReadOnly());
}

TEST_F(WindowTest, StatusBarIsOneCentredPanelWithASizeGrip)
{
    auto *bar = control<QStatusBar>("StatusBar1");
    auto *panel = control<QLabel>("StatusPanel");
    // The panel fills the whole bar and the grip lies over it, rather than the two sharing the
    // width.
    EXPECT_EQ(panel->geometry(), bar->rect());
    EXPECT_EQ(panel->alignment(), Qt::AlignCenter);
    auto *grip = bar->findChild<QSizeGrip *>();
    ASSERT_NE(grip, nullptr);
    EXPECT_TRUE(grip->isVisible());
    EXPECT_EQ(grip->geometry().right(), bar->rect().right());
}

TEST_F(WindowTest, PictureIsDrawnAtNaturalSizeFromTheTopLeftCorner)
{
    QFile file(":/images/Image1.bmp");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Thirty bytes reach just past the two-byte colour depth at offset 28; its low byte comes
    // first and is enough for 24.
    const QByteArray header = file.read(30);
    EXPECT_EQ(header.left(2), "BM");
    EXPECT_EQ(static_cast<unsigned char>(header[28]), 24u) << "bits per pixel";

    const QImage picture = QImage(":/images/Image1.bmp").convertToFormat(QImage::Format_RGB32);
    // The picture is larger than its control of 105 by 105, so drawn unscaled it loses 29 columns
    // on the right and 27 rows at the bottom.
    ASSERT_EQ(picture.size(), QSize(134, 132));
    auto *image = control<QLabel>("Image1");
    EXPECT_EQ(image->alignment(), Qt::AlignLeft | Qt::AlignTop);
    EXPECT_FALSE(image->hasScaledContents());

    const QImage shown = image->grab().toImage();
    const qreal ratio = shown.devicePixelRatio();
    // A grab is measured in device pixels: at a ratio of 2 it is 210 by 210.
    ASSERT_EQ(shown.size(), QSize(105, 105) * ratio);
    // Only at this ratio does one pixel of the picture match one pixel of the grab.
    if (ratio == 1.0) {
        // The far corners tell cropping from scaling: a picture squeezed into the control would
        // show its own last pixel, (133, 131), at (104, 104).
        for (const QPoint point : {QPoint(0, 0), QPoint(60, 40), QPoint(104, 104), QPoint(104, 0)})
            EXPECT_EQ(shown.pixel(point), picture.pixel(point)) << point.x() << "," << point.y();
    }
}

TEST_F(WindowTest, ListsKeepTheirOrderInFixedRowsAndScrollOnlyWhenNeeded)
{
    auto *primes = list("ListBox1");
    auto *sums = list("ListBox2");
    pressFindPrimes();
    pressFindSums();
    // Lets the lists finish any layout they put off, so that the rows and scroll bars below are in
    // their final state.
    QApplication::processEvents();
    for (auto *box : {primes, sums}) {
        EXPECT_FALSE(box->isSortingEnabled());
        EXPECT_EQ(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // Rows of 13 pixels decide who scrolls: the 83 primes need 1079 pixels, far more than the
        // list's 225, while three answer lines need only 39.
        EXPECT_EQ(box->visualItemRect(box->item(1)).height(), 13);
        EXPECT_EQ(box->visualItemRect(box->item(1)).top(),
                  box->visualItemRect(box->item(0)).top() + 13);
    }
    EXPECT_TRUE(primes->verticalScrollBar()->isVisible());
    EXPECT_FALSE(sums->verticalScrollBar()->isVisible());
}

TEST_F(WindowTest, FocusStartsInTheStatementAndTabWalksTheLayoutsOrder)
{
    // A window may become active some time after it is shown, and until then there may be no focus
    // widget to send keys to.
    ASSERT_TRUE(Eventually(focusedControl, QString("Memo1"))) << "the focus at start";

    // The walk starts in Memo1 and five steps lead back to it, which shows that the order is a
    // closed ring.
    const std::vector<std::string> order = {"FindPrimesBtn", "ListBox1", "ListBox2", "FindSumsBtn",
                                            "Memo1"};
    std::vector<std::string> visited;
    for (std::size_t step = 0; step < order.size(); ++step) {
        // Each key goes to the widget that has the focus at that moment, since the previous Tab
        // has moved it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    EXPECT_EQ(visited, order);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), control("FindSumsBtn"));
    // Tab and Shift+Tab were both pressed inside the statement, where they must move the focus and
    // not type a tab character.
    EXPECT_EQ(control<QTextEdit>("Memo1")->toPlainText(), Statement);
}
