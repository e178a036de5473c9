// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "Contrast.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace contrast;

namespace {

int lightness(const QColor &colour)
{
    return colour.toHsl().lightness();
}

} // namespace

// A mark that does not stand out from what is behind it moves to the nearest lightness of its
// own hue that does: lighter on a dark scheme, darker on a light one, never further than it
// must, and black or white only where no shade of its hue would do; each as the screen shows
// it, in 8 bits a channel.
TEST(Contrast, AMarkTakesTheNearestShadeOfItsHueThatStandsOut)
{
    struct Case {
        const char *name;
        QColor colour;
        QColor against;
        int direction; // +1 lighter, -1 darker, 0 as it is
    };
    const Case cases[] = {
        {"a dark blue on Breeze Dark's view", QColor(30, 60, 110), QColor(35, 38, 41), +1},
        {"qt6ct darker's highlight on its base", QColor(62, 72, 88), QColor(40, 40, 40), +1},
        {"a light blue on white", QColor(140, 200, 240), Qt::white, -1},
        {"a light blue on the statement's yellow", QColor(140, 200, 240), Qt::yellow, -1},
        {"the default highlight on white, as it is", QColor(48, 140, 198), Qt::white, 0},
        // The nearest shade in a QColor's 16 bits a channel is short of 3:1 once shown.
        {"the default highlight on a view of nearly its blue", QColor(48, 140, 198),
         QColor(47, 128, 184), -1},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const QColor mark = markOn(test.colour, {test.against});
        EXPECT_GE(ratio(QColor(mark.rgb()), test.against), ForMarks) << "as shown";
        EXPECT_NEAR(mark.toHsl().hslHue(), test.colour.toHsl().hslHue(), 2) << "another hue";
        const int moved = lightness(mark) - lightness(test.colour);
        EXPECT_EQ((moved > 0) - (moved < 0), test.direction) << "moved by " << moved;
        // One step less would not do.
        if (moved != 0) {
            const QColor hsl = test.colour.toHsl();
            const QColor short_(QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(),
                                                lightness(mark) - (moved > 0 ? 1 : -1))
                                    .rgb());
            EXPECT_LT(ratio(short_, test.against), ForMarks) << "moved further than it must";
        }
    }
}

// The statement's selection stands out from its yellow as a mark, with the selected text on it
// readable, whatever selection colours the desktop gives.
TEST(Contrast, TheStatementsSelectionStandsOutFromItsYellowUnderEveryScheme)
{
    struct Case {
        const char *name;
        Selection desktop;
    };
    const Case cases[] = {
        {"Qt's default", {QColor(48, 140, 198), Qt::white}},
        {"Breeze Dark", {QColor(61, 174, 233), QColor(239, 240, 241)}},
        {"high contrast", {Qt::yellow, Qt::black}},
        {"qt6ct darker", {QColor(62, 72, 88), QColor(240, 240, 240)}},
        {"Adwaita dark", {QColor(21, 83, 158), Qt::white}},
        {"a pale selection with pale text", {QColor(255, 250, 160), QColor(255, 255, 200)}},
        {"a yellow selection with white text", {QColor(250, 240, 20), Qt::white}},
        // Moving the selection lighter would make the text readable sooner than moving the
        // text, but would lose the selection on the yellow.
        {"dark grey text on Breeze's blue", {QColor(61, 174, 233), QColor(45, 45, 45)}},
        {"dark grey text on Adwaita's blue", {QColor(21, 83, 158), QColor(50, 50, 50)}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const Selection fitted = selectionOn(Qt::yellow, test.desktop);
        EXPECT_GE(ratio(fitted.highlight, Qt::yellow), ForMarks) << "the selection on yellow";
        EXPECT_GE(ratio(fitted.highlightedText, fitted.highlight), ForText) << "the text on it";
    }
}
