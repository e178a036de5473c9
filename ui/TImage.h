// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QLabel>

// A picture drawn at its natural size from the top-left corner and clipped by the box.
class TImage : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString bitmap READ bitmap WRITE setBitmap)

public:
    explicit TImage(QWidget *parent = nullptr);

    QString bitmap() const;
    void setBitmap(const QString &path);

private:
    QString bitmap_;
};
