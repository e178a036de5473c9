// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "ApplicationSetup.h"
#include "StartupMessages.h"
#include "U_Quarnix7.h"

#include <QApplication>
#include <csignal>

int main(int argc, char *argv[])
{
#ifdef SIGPIPE
    // A message to a standard error whose reader has gone (a closed pipe, a launcher that
    // ended) is lost, and the program goes on.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    startup::holdMessages();
    QApplication application(argc, argv);

    setUpApplication();

    TForm1 form;
    Form1 = &form;
    form.show();
    startup::releaseMessages();
    const int status = application.exec();
    Form1 = nullptr;
    return status;
}
