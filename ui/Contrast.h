// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QPalette>
#include <functional>
#include <initializer_list>
#include <optional>

// Colours that stay plain to see whatever the desktop's colour scheme: the contrasts WCAG 2
// asks for, 4.5:1 for text and 3:1 for what marks a selection or the focus.
namespace contrast {

inline constexpr double ForText = 4.5;
inline constexpr double ForMarks = 3.0;

double relativeLuminance(const QColor &colour);
double ratio(const QColor &a, const QColor &b);

// Whether `colour` stands out from each of `against` by at least `least`.
bool standsOut(const QColor &colour, std::initializer_list<QColor> against, double least);

// `colour` itself where `meets` holds for it, otherwise the colour of its hue and saturation
// nearest to it in lightness for which `meets` holds; none where no lightness does.
std::optional<QColor> nearestInLightness(const QColor &colour,
                                         const std::function<bool(const QColor &)> &meets);

// The desktop's `colour`, or the nearest that stands out from each of `against` as a mark.
QColor markOn(const QColor &colour, std::initializer_list<QColor> against);

// Selection colours for a box that keeps its own background, whatever the desktop's:
// a selection that stands out from `background` as a mark, with text on it readable as text.
struct Selection {
    QColor highlight;
    QColor highlightedText;
};
Selection selectionOn(const QColor &background, const Selection &desktop);

} // namespace contrast
