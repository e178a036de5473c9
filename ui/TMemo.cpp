// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "TMemo.h"

#include "Contrast.h"
#include "FocusFrame.h"

#include <QApplication>
#include <QMimeData>

TMemo::TMemo(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    fitSelectionColours();
}

void TMemo::paintEvent(QPaintEvent *event)
{
    QTextEdit::paintEvent(event);
    // In its fitted selection colour, which stands out on its own background.
    if (hasFocus())
        paintFocusFrame(viewport(), 0, palette().color(QPalette::Active, QPalette::Highlight));
}

// The frame is on the viewport, which the box's own focus and scrolling repaint only in part:
// scrolling copies what is shown, the frame with it.
void TMemo::focusInEvent(QFocusEvent *event)
{
    QTextEdit::focusInEvent(event);
    viewport()->update();
}

void TMemo::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    viewport()->update();
}

void TMemo::scrollContentsBy(int dx, int dy)
{
    QTextEdit::scrollContentsBy(dx, dy);
    if (hasFocus())
        viewport()->update();
}

void TMemo::changeEvent(QEvent *event)
{
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && !fitting_)
        fitSelectionColours();
}

void TMemo::fitSelectionColours()
{
    // From the colours the box would take from its window, not the ones fitted before.
    const QPalette desktop =
        parentWidget() != nullptr ? parentWidget()->palette() : QApplication::palette(this);
    QPalette fitted = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        const contrast::Selection selection = contrast::selectionOn(
            fitted.color(group, QPalette::Base), {desktop.color(group, QPalette::Highlight),
                                                  desktop.color(group, QPalette::HighlightedText)});
        fitted.setColor(group, QPalette::Highlight, selection.highlight);
        fitted.setColor(group, QPalette::HighlightedText, selection.highlightedText);
    }
    fitting_ = true;
    setPalette(fitted);
    fitting_ = false;
}

void TMemo::insertFromMimeData(const QMimeData *source)
{
    // Qt 6.4 crashes on a paste from a clipboard that holds nothing, which X11 hands over as
    // data of no format. Without text there is nothing a plain text box could insert anyway.
    if (source == nullptr || !source->hasText())
        return;
    QTextEdit::insertFromMimeData(source);
}
