// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "U_Quarnix7.h"

#include "FormActivation.h"
#include "TImage.h"
#include "TListBox.h"
#include "TStatusBar.h"
#include "puzzle/PrimeScan.h"
#include "puzzle/TripleSearch.h"
#include "ui_U_Quarnix7.h"

#include <QLabel>

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    Ui::TForm1 layout;
    layout.setupUi(this);
    Memo1 = layout.Memo1;
    FindPrimesBtn = layout.FindPrimesBtn;
    ListBox1 = layout.ListBox1;
    ListBox2 = layout.ListBox2;
    Label1 = layout.Label1;
    Label2 = layout.Label2;
    FindSumsBtn = layout.FindSumsBtn;
    StatusBar1 = layout.StatusBar1;
    Image1 = layout.Image1;

    // Captions size themselves to their text, so a local font wider than the layout's own
    // never clips them.
    for (QLabel *caption : {Label1, Label2})
        caption->resize(caption->sizeHint());

    setBackgroundRole(QPalette::Button);
    // uic stores a top-level window's size but not its position.
    move(192, 114);
    Memo1->setFocus();

    connect(FindPrimesBtn, &QPushButton::clicked, this, &TForm1::FindPrimesBtnClick);
    connect(FindSumsBtn, &QPushButton::clicked, this, &TForm1::FindSumsBtnClick);
    connect(new FormActivation(this), &FormActivation::activated, this, &TForm1::FormActivate);
}

void TForm1::FindPrimesBtnClick()
{
    puzzle::ScanPrimes(ListBox1->Items(), PrimeTable);
}

void TForm1::FindSumsBtnClick()
{
    puzzle::FindMinimumSums(PrimeTable, ListBox2->Items());
}

void TForm1::FormActivate()
{
    puzzle::ResetPrimeTable(PrimeTable);
}
