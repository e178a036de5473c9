// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "FocusFrame.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWidget>

FocusFrame::FocusFrame(QWidget *control, QWidget *surface, int inset,
                       std::function<QColor()> colour)
    : QObject(control), control_(control), surface_(surface), inset_(inset),
      colourOf_(std::move(colour))
{
    control->installEventFilter(this);
    if (surface != control)
        surface->installEventFilter(this);
    if (auto *area = qobject_cast<QAbstractScrollArea *>(control)) {
        for (QScrollBar *bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
            connect(bar, &QScrollBar::valueChanged, this, [this] {
                if (control_->hasFocus())
                    surface_->update();
            });
        }
    }
}

bool FocusFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == control_) {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            surface_->update();
            break;
        case QEvent::PaletteChange:
        case QEvent::StyleChange:
        case QEvent::Resize:
        case QEvent::EnabledChange:
        case QEvent::ScreenChangeInternal: // another scale
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            colourIsStale_ = true;
            break;
        default:
            break;
        }
    }
    if (watched == surface_ && event->type() == QEvent::Paint) {
        paintOver(event);
        return true;
    }
    return false;
}

void FocusFrame::paintOver(QEvent *paint)
{
    // The surface paints itself first, with this filter out of the way, then the frame goes on
    // top, within the same paint event.
    surface_->removeEventFilter(this);
    QCoreApplication::sendEvent(surface_, paint);
    surface_->installEventFilter(this);
    if (!control_->hasFocus())
        return;
    if (colourIsStale_) {
        colour_ = colourOf_();
        colourIsStale_ = false;
    }
    QPainter painter(surface_);
    painter.setPen(QPen(colour_, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    const qreal edge = 1 + inset_;
    painter.drawRect(QRectF(surface_->rect()).adjusted(edge, edge, -edge, -edge));
}
