// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QStatusBar>

class QLabel;

// A status bar of one panel that spans the whole bar, so its text is centred across the
// window; the size grip sits in the corner over it.
class TStatusBar : public QStatusBar {
    Q_OBJECT
    Q_PROPERTY(QString panelText READ panelText WRITE setPanelText)

public:
    explicit TStatusBar(QWidget *parent = nullptr);

    QString panelText() const;
    void setPanelText(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *panel_;
};
