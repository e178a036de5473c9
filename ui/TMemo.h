// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QTextEdit>

// An editable box of plain text that wraps at its width.
//
// A QTextEdit rather than a QPlainTextEdit: Qt 6.4 gives every character of a QPlainTextEdit the
// same position over the accessibility bus, so a screen reader's review and a magnifier
// cannot follow its lines.
class TMemo : public QTextEdit {
    Q_OBJECT

public:
    explicit TMemo(QWidget *parent = nullptr);

protected:
    void insertFromMimeData(const QMimeData *source) override;
};
