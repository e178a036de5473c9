// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "TButton.h"

#include "Contrast.h"
#include "FocusFrame.h"

#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>

// Lets Enter click the button and paints a focus frame over what the style draws. While the button
// has the focus, each paint compares its present look with the one last framed, and only a
// difference has the face rendered off screen and a new colour chosen.
TButton::TButton(QWidget *parent) : QPushButton(parent) {}

void TButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter arrives with KeypadModifier set, so that bit is masked out; with Ctrl,
    // Shift or Alt held the key goes on to QPushButton.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    if (!hasFocus())
        return;
    // The colour starts out invalid, which forces the first fit whatever the face compares as.
    if (const Face now = face(); !(now == framedFace_) || !frameColour_.isValid()) {
        framedFace_ = now;
        frameColour_ = focusFrameColour();
    }
    paintFocusFrame(this, FocusFrameInset, frameColour_);
}

TButton::Face TButton::face() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return {palette(), style(), size(), devicePixelRatioF(),
            int(option.state & ~QStyle::State_HasFocus)};
}

QColor TButton::focusFrameColour() const
{
    // Against what the style draws there without the focus: each style shades a button's face
    // its own way, from a little lighter to a little darker than the palette's colour.
    QStyleOptionButton option;
    initStyleOption(&option);
    option.state &= ~QStyle::State_HasFocus;
    const qreal ratio = devicePixelRatio();
    QImage unfocused(size() * ratio, QImage::Format_RGB32);
    unfocused.setDevicePixelRatio(ratio);
    // A new QImage is uninitialised, so pixels the style leaves unpainted, as at rounded corners,
    // need the background first.
    unfocused.fill(palette().color(backgroundRole()));
    QPainter painter(&unfocused);
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    painter.end();

    // The band the frame covers, in the image's pixels.
    const auto inDevicePixels = [&](qreal inset) {
        // At ratio 1.5, a button 75 wide with inset 2 spans 3 to 109.5, aligned outwards to 110.
        return QRectF(QPointF(inset, inset) * ratio,
                      QPointF(width() - inset, height() - inset) * ratio)
            .toAlignedRect();
    };
    const QRect outer = inDevicePixels(FocusFrameInset);
    const QRect inner = inDevicePixels(FocusFrameInset + FocusFrameWidth);
    // Each extreme starts at the opposite end, so the first pixels replace it; on an all-white
    // band darkest rightly stays white.
    QColor darkest = Qt::white;
    QColor lightest = Qt::black;
    double darkestLuminance = 1;
    double lightestLuminance = 0;
    for (int y = outer.top(); y <= outer.bottom(); ++y) {
        for (int x = outer.left(); x <= outer.right(); ++x) {
            if (inner.contains(x, y))
                continue;
            const QColor pixel = unfocused.pixelColor(x, y);
            const double luminance = contrast::relativeLuminance(pixel);
            if (luminance < darkestLuminance) {
                darkest = pixel;
                darkestLuminance = luminance;
            }
            if (luminance > lightestLuminance) {
                lightest = pixel;
                lightestLuminance = luminance;
            }
        }
    }
    return contrast::markOn(palette().color(QPalette::Active, QPalette::Highlight),
                            {darkest, lightest});
}
