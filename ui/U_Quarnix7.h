// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

#include "puzzle/PrimeTable.h"

#include <QMainWindow>

class AccessibleNotice;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TImage;
class TListBox;
class TStatusBar;

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

private slots:
    void FindPrimesBtnClick();
    void FindSumsBtnClick();
    void FormActivate();

private:
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *FindPrimesBtn = nullptr;
    TListBox *ListBox1 = nullptr;
    TListBox *ListBox2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *FindSumsBtn = nullptr;
    TStatusBar *StatusBar1 = nullptr;
    TImage *Image1 = nullptr;
    puzzle::TPrimeTable PrimeTable;
    AccessibleNotice *pressNotice = nullptr;
};

extern TForm1 *Form1;
