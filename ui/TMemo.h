// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QTextEdit>

// An editable box of plain text that wraps at its width. It keeps the background and text
// colours of its own whatever the desktop's scheme, so its selection and its focus frame take
// the desktop's selection colours only where they stand out on its background, and the nearest
// that do elsewhere.
//
// A QTextEdit rather than a QPlainTextEdit: Qt 6.4 gives every character of a QPlainTextEdit the
// same position over the accessibility bus, so a screen reader's review and a magnifier
// cannot follow its lines.
class TMemo : public QTextEdit {
    Q_OBJECT

public:
    explicit TMemo(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    void paintEvent(QPaintEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void fitSelectionColours();

    bool fitting_ = false;
};
