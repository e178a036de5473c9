// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "U_Quarnix7.h"

#include "AccessibleNotice.h"
#include "FormActivation.h"
#include "StoredPosition.h"
#include "TButton.h"
#include "TImage.h"
#include "TListBox.h"
#include "TMemo.h"
#include "TStatusBar.h"
#include "puzzle/PrimeScan.h"
#include "puzzle/TripleSearch.h"
#include "ui_U_Quarnix7.h"

#include <QLabel>
#include <QShortcut>

TForm1 *Form1 = nullptr;

namespace {

QString lineCountText(int count)
{
    if (count == 0)
        return TForm1::tr("No lines");
    return count == 1 ? TForm1::tr("1 line") : TForm1::tr("%1 lines").arg(count);
}

} // namespace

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
    pressNotice = new AccessibleNotice(centralWidget());

    // Captions size themselves to their text, so a local font wider than the layout's own
    // never clips them.
    for (QLabel *caption : {Label1, Label2})
        caption->resize(caption->sizeHint());

    setBackgroundRole(QPalette::Button);
    // uic stores a top-level window's size but not its position.
    new StoredPosition(this, {192, 114});
    Memo1->setFocus();

    connect(FindPrimesBtn, &QPushButton::clicked, this, &TForm1::FindPrimesBtnClick);
    connect(FindSumsBtn, &QPushButton::clicked, this, &TForm1::FindSumsBtnClick);
    connect(new FormActivation(this), &FormActivation::activated, this, &TForm1::FormActivate);
    // The desktop's Quit key closes the window; Windows has none, and there Ctrl+Q does, as on
    // Linux desktops.
    QKeySequence quit(QKeySequence::Quit);
    if (quit.isEmpty())
        quit = QKeySequence(Qt::ControlModifier | Qt::Key_Q);
    connect(new QShortcut(quit, this), &QShortcut::activated, this, &QWidget::close);
}

void TForm1::FindPrimesBtnClick()
{
    puzzle::ScanPrimes(ListBox1->Items(), PrimeTable);
    pressNotice->announce(tr("%1 in %2").arg(lineCountText(ListBox1->count()), Label1->text()));
}

void TForm1::FindSumsBtnClick()
{
    const int before = ListBox2->count();
    puzzle::FindMinimumSums(PrimeTable, ListBox2->Items());
    const int added = ListBox2->count() - before;
    pressNotice->announce(tr("%1 added to %2").arg(lineCountText(added), Label2->text()));
}

void TForm1::FormActivate()
{
    puzzle::ResetPrimeTable(PrimeTable);
}
