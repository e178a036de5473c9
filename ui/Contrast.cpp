// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "Contrast.h"

#include <algorithm>
#include <cmath>

namespace contrast {

double relativeLuminance(const QColor &colour)
{
    const auto linear = [](float channel) {
        return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

double ratio(const QColor &a, const QColor &b)
{
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

bool standsOut(const QColor &colour, std::initializer_list<QColor> against, double least)
{
    return std::all_of(against.begin(), against.end(),
                       [&](const QColor &other) { return ratio(colour, other) >= least; });
}

std::optional<QColor> nearestInLightness(const QColor &colour,
                                         const std::function<bool(const QColor &)> &meets)
{
    if (meets(colour))
        return colour;
    // Each candidate as the screen shows it, in 8 bits a channel: a QColor keeps 16, and a
    // colour that meets the ratio only before it is rounded would fall short once painted.
    const auto shown = [](const QColor &precise) { return QColor(precise.rgb()); };
    const QColor hsl = colour.toHsl();
    const int lightness = hsl.lightness();
    for (int step = 1; step <= 255; ++step) {
        for (const int candidate : {lightness - step, lightness + step}) {
            if (candidate < 0 || candidate > 255)
                continue;
            const QColor moved =
                shown(QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), candidate));
            if (meets(moved))
                return moved;
        }
    }
    return std::nullopt;
}

QColor markOn(const QColor &colour, std::initializer_list<QColor> against)
{
    if (const auto nearest = nearestInLightness(colour, [&](const QColor &candidate) {
            return standsOut(candidate, against, ForMarks);
        }))
        return *nearest;
    // No lightness of its hue stands out from them all: black or white, whichever does more.
    const auto least = [&](const QColor &candidate) {
        double smallest = 21;
        for (const QColor &other : against)
            smallest = std::min(smallest, ratio(candidate, other));
        return smallest;
    };
    return least(Qt::black) >= least(Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
}

namespace {

int lightnessDistance(const QColor &a, const QColor &b)
{
    return std::abs(a.toHsl().lightness() - b.toHsl().lightness());
}

} // namespace

Selection selectionOn(const QColor &background, const Selection &desktop)
{
    const QColor highlight = markOn(desktop.highlight, {background});
    if (ratio(desktop.highlightedText, highlight) >= ForText)
        return {highlight, desktop.highlightedText};
    // Either the text or the selection moves, whichever moves less; the selection only as far
    // as it still stands out from the background. Black or white text is readable on any
    // colour, so the text always can.
    const QColor text = *nearestInLightness(desktop.highlightedText, [&](const QColor &candidate) {
        return ratio(candidate, highlight) >= ForText;
    });
    const std::optional<QColor> movedHighlight =
        nearestInLightness(highlight, [&](const QColor &candidate) {
            return ratio(candidate, desktop.highlightedText) >= ForText &&
                   ratio(candidate, background) >= ForMarks;
        });
    if (movedHighlight && lightnessDistance(*movedHighlight, highlight) <=
                              lightnessDistance(text, desktop.highlightedText))
        return {*movedHighlight, desktop.highlightedText};
    return {highlight, text};
}

} // namespace contrast
