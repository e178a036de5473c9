// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "TMemo.h"

#include <QMimeData>

TMemo::TMemo(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
}

void TMemo::insertFromMimeData(const QMimeData *source)
{
    // Qt 6.4 crashes on a paste from a clipboard that holds nothing, which X11 hands over as
    // data of no format. Without text there is nothing a plain text box could insert anyway.
    if (source == nullptr || !source->hasText())
        return;
    QTextEdit::insertFromMimeData(source);
}
