// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

#include "puzzle/PrimeTable.h"

#include <QMainWindow>

// A window whose two buttons work on one shared prime table, each writing to its own list and
// announcing the line count, while activating the form resets that table.
class AccessibleNotice;
class QLabel;
class TButton;
class TImage;
class TListBox;
class TMemo;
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
    // Set by the constructor from the generated layout; the widgets belong to the window's Qt
    // object tree, which deletes them.
    TMemo *Memo1 = nullptr;
    TButton *FindPrimesBtn = nullptr;
    TListBox *ListBox1 = nullptr;
    TListBox *ListBox2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    TButton *FindSumsBtn = nullptr;
    TStatusBar *StatusBar1 = nullptr;
    TImage *Image1 = nullptr;
    puzzle::TPrimeTable PrimeTable;
    AccessibleNotice *pressNotice = nullptr;
};

extern TForm1 *Form1;
