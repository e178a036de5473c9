// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

// What users do beyond the two presses: the edit keys in the statement, Enter on a button,
// Ctrl+Q, a press dragged off its button. Keys and clicks go in through the window, as the
// window system delivers them, and the clipboard is the display server's own.

#include "WindowFixture.h"

#include <QClipboard>
#include <QKeyCombination>
#include <QMimeData>
#include <QTextCharFormat>
#include <utility>

namespace {

void SendKeys(QWidget *window, QKeyCombination keys)
{
    QTest::keyClick(window->windowHandle(), keys.key(), keys.keyboardModifiers());
}

// Waits until the clipboard holds `text`. A Wayland compositor tells of each change on its own
// time, and may tell of an earlier one after a later: there it must hold `text` for a while.
::testing::AssertionResult ClipboardHolds(QClipboard::Mode mode, const QString &text)
{
    const auto holds = [mode] { return QGuiApplication::clipboard()->text(mode); };
    for (int tries = 0; tries < 10; ++tries) {
        ::testing::AssertionResult held = Eventually(holds, text);
        if (!held || Platform() != "wayland")
            return held;
        QTest::qWait(300);
        if (holds() == text)
            return held;
    }
    return ::testing::AssertionFailure() << "the clipboard never kept " << text.toStdString();
}

class GesturesTest : public WindowTest {
protected:
    void key(QKeyCombination keys) const { SendKeys(form.get(), keys); }

    void middleClick(QWidget *target, QPoint at) const
    {
        QTest::mouseClick(form->windowHandle(), Qt::MiddleButton, {},
                          target->mapTo(form.get(), at));
    }

    // Both presses still give their lines, as on a window nobody has touched.
    void expectThePuzzleStillWorks() const
    {
        pressFindPrimes();
        EXPECT_EQ(lines(list("ListBox1")), PrimeLines());
        const std::size_t before = lines(list("ListBox2")).size();
        pressFindSums();
        const auto sums = lines(list("ListBox2"));
        ASSERT_EQ(sums.size(), before + AnswerLines.size());
        EXPECT_EQ(std::vector(sums.end() - 3, sums.end()), AnswerLines);
    }
};

struct Paste {
    const char *name;
    QClipboard::Mode mode;
    QKeyCombination keys; // none: a middle click
};
const Paste Pastes[] = {
    {"Ctrl+V", QClipboard::Clipboard, Qt::ControlModifier | Qt::Key_V},
    {"Shift+Insert", QClipboard::Clipboard, Qt::ShiftModifier | Qt::Key_Insert},
    {"a middle click", QClipboard::Selection, {}},
};

} // namespace

TEST_F(GesturesTest, PastingAnEmptyClipboardDoesNothingAndPastingTextInsertsIt)
{
    // Measured on weston: a clipboard the program has just set and then cleared is set again a
    // moment later, when the compositor's word of the setting arrives.
    if (Platform() == "wayland")
        CANNOT_RUN_HERE("Qt's Wayland clipboard cannot be emptied reliably by the program itself");
    auto *memo = control<QTextEdit>("Memo1");
    const QString statement = memo->toPlainText();
    QClipboard *clipboard = QGuiApplication::clipboard();
    for (const auto &[name, mode, keys] : Pastes) {
        SCOPED_TRACE(name);
        if (mode == QClipboard::Selection && !clipboard->supportsSelection())
            continue;
        const auto paste = [&] {
            memo->moveCursor(QTextCursor::Start);
            if (keys.key() == Qt::Key_unknown)
                middleClick(memo->viewport(), {3, 3});
            else
                key(keys);
            QApplication::processEvents();
        };
        ASSERT_TRUE(Eventually(focusedControl, QString("Memo1")));

        clipboard->clear(mode);
        ASSERT_TRUE(ClipboardHolds(mode, QString())) << "the clipboard was not emptied";
        paste();
        EXPECT_EQ(memo->toPlainText(), statement) << "an empty clipboard";

        clipboard->setText(QStringLiteral("Pasted "), mode);
        ASSERT_TRUE(ClipboardHolds(mode, QStringLiteral("Pasted ")));
        paste();
        EXPECT_EQ(memo->toPlainText(), "Pasted " + statement) << "a clipboard with text";
        memo->setPlainText(statement);
    }
    clipboard->clear(QClipboard::Clipboard);
    expectThePuzzleStillWorks();
}

TEST_F(GesturesTest, TheEditKeysWorkInTheStatement)
{
    auto *memo = control<QTextEdit>("Memo1");
    const QString statement = memo->toPlainText();
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear(QClipboard::Clipboard);
    ASSERT_TRUE(Eventually(focusedControl, QString("Memo1")));

    struct Step {
        const char *name;
        std::vector<QKeyCombination> keys;
        QString text;
        QString clipboard;
    };
    const Step steps[] = {
        {"select all, copy",
         {Qt::ControlModifier | Qt::Key_A, Qt::ControlModifier | Qt::Key_C},
         statement,
         statement},
        {"delete", {QKeyCombination(Qt::Key_Delete)}, "", statement},
        {"undo", {Qt::ControlModifier | Qt::Key_Z}, statement, statement},
        {"redo", {Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z}, "", statement},
        {"undo again", {Qt::ControlModifier | Qt::Key_Z}, statement, statement},
        {"cut a word",
         {Qt::ControlModifier | Qt::Key_Home,
          Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Right, Qt::ControlModifier | Qt::Key_X},
         statement.mid(6),
         "Among "},
        {"paste it at the end",
         {Qt::ControlModifier | Qt::Key_End, Qt::ControlModifier | Qt::Key_V},
         statement.mid(6) + "Among ",
         "Among "},
        {"backspace", {QKeyCombination(Qt::Key_Backspace)}, statement.mid(6) + "Among", "Among "},
    };
    for (const auto &step : steps) {
        for (const QKeyCombination keys : step.keys)
            key(keys);
        QApplication::processEvents();
        EXPECT_EQ(memo->toPlainText(), step.text) << step.name;
        EXPECT_TRUE(ClipboardHolds(QClipboard::Clipboard, step.clipboard)) << step.name;
    }
    clipboard->clear(QClipboard::Clipboard);
    expectThePuzzleStillWorks();
}

TEST_F(GesturesTest, EnterPressesTheFocusedButtonAndBreaksALineInTheStatement)
{
    auto *memo = control<QTextEdit>("Memo1");
    const QString statement = memo->toPlainText();

    control("FindPrimesBtn")->setFocus();
    key(QKeyCombination(Qt::Key_Return));
    EXPECT_EQ(lines(list("ListBox1")), PrimeLines()) << "Enter on Find primes";

    control("FindSumsBtn")->setFocus();
    key(Qt::KeypadModifier | Qt::Key_Enter);
    EXPECT_EQ(lines(list("ListBox2")), AnswerLines) << "the keypad's Enter on Find minimum sum";

    memo->setFocus();
    memo->moveCursor(QTextCursor::Start);
    key(QKeyCombination(Qt::Key_Return));
    key(Qt::KeypadModifier | Qt::Key_Enter);
    EXPECT_EQ(memo->toPlainText(), "\n\n" + statement);
    EXPECT_EQ(focusedControl(), "Memo1");
    EXPECT_EQ(lines(list("ListBox1")), PrimeLines());
    EXPECT_EQ(lines(list("ListBox2")), AnswerLines) << "Enter in the statement pressed a button";
}

TEST_F(GesturesTest, APressDraggedOffTheButtonRunsNothing)
{
    const std::vector<std::string> none;
    for (const char *name : {"FindPrimesBtn", "FindSumsBtn"}) {
        SCOPED_TRACE(name);
        auto *button = control(name);
        const QPoint outside(button->width() + 20, button->height() / 2);
        QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
        QTest::mouseMove(button, outside);
        QTest::mouseRelease(button, Qt::LeftButton, {}, outside);
        EXPECT_EQ(lines(list("ListBox1")), none);
        EXPECT_EQ(lines(list("ListBox2")), none);
    }
    // With the table filled, a search dragged off would now add lines.
    pressFindPrimes();
    QTest::mousePress(control("FindSumsBtn"), Qt::LeftButton);
    QTest::mouseRelease(control("FindSumsBtn"), Qt::LeftButton, {}, {-20, -20});
    EXPECT_EQ(lines(list("ListBox1")), PrimeLines());
    EXPECT_EQ(lines(list("ListBox2")), none);
    expectThePuzzleStillWorks();
}

// A paste from a browser or a word processor brings its fonts and colours as rich text; the
// statement takes its plain text alone, in the statement's own font and colours.
TEST_F(GesturesTest, PastingRichTextInsertsItsPlainText)
{
    auto *memo = control<QTextEdit>("Memo1");
    const QString statement = memo->toPlainText();
    auto *rich = new QMimeData;
    rich->setHtml(QStringLiteral("<span style=\"color:#ff0000; font-family:'DejaVu Serif'; "
                                 "font-size:30pt\">Rich</span> "));
    rich->setText(QStringLiteral("Rich "));
    QGuiApplication::clipboard()->setMimeData(rich);
    ASSERT_TRUE(ClipboardHolds(QClipboard::Clipboard, QStringLiteral("Rich ")));
    ASSERT_TRUE(Eventually(focusedControl, QString("Memo1")));
    memo->moveCursor(QTextCursor::Start);
    key(Qt::ControlModifier | Qt::Key_V);
    QApplication::processEvents();

    EXPECT_EQ(memo->toPlainText(), "Rich " + statement);
    QTextCursor inserted(memo->document());
    inserted.setPosition(2);
    const QTextCharFormat format = inserted.charFormat();
    for (const auto &[property, name] : {std::pair{QTextFormat::ForegroundBrush, "colour"},
                                         {QTextFormat::FontFamilies, "font"},
                                         {QTextFormat::FontPointSize, "size"}})
        EXPECT_FALSE(format.hasProperty(property)) << "the pasted text brought its " << name;
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    expectThePuzzleStillWorks();
}

TEST_F(DesktopWindowTest, CtrlQClosesTheWindow)
{
    ASSERT_TRUE(Eventually(focusedControl, QString("Memo1")));
    const QString statement = control<QTextEdit>("Memo1")->toPlainText();
    SendKeys(form.get(), Qt::ControlModifier | Qt::Key_Q);
    EXPECT_TRUE(Eventually([this] { return form->isVisible(); }, false));
    EXPECT_EQ(control<QTextEdit>("Memo1")->toPlainText(), statement) << "the keys were typed";
}
