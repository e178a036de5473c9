// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "Bitmap.h"
#include "U_Quarnix7.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>

namespace {

// Without a display Qt explains itself over several lines and then aborts with a core dump.
// While the application starts, its messages are held back; if it cannot start, one line says
// why and the program leaves quietly.
QStringList heldMessages;
QtMessageHandler previousMessageHandler = nullptr;

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        std::fputs("quarnix7: cannot open a window: Quarnix #7 needs a desktop session\n", stderr);
        std::_Exit(EXIT_FAILURE);
    }
    heldMessages.append(qFormatLogMessage(type, context, message));
}

void holdStartupMessages()
{
    previousMessageHandler = qInstallMessageHandler(holdMessage);
}

void releaseStartupMessages()
{
    qInstallMessageHandler(previousMessageHandler);
    for (const QString &line : std::as_const(heldMessages))
        std::fprintf(stderr, "%s\n", qPrintable(line));
    heldMessages.clear();
}

} // namespace

int main(int argc, char *argv[])
{
    holdStartupMessages();
    QApplication application(argc, argv);
    releaseStartupMessages();

    // The layout's own font as the default spares loading a second face at start-up.
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    QGuiApplication::setDesktopFileName(QStringLiteral(QUARNIX_APP_ID));
    QApplication::setWindowIcon(
        QPixmap::fromImage(readBitmap(QStringLiteral(":/icons/" QUARNIX_APP_ID "-48.bmp"))));

    TForm1 form;
    Form1 = &form;
    form.show();
    const int status = application.exec();
    Form1 = nullptr;
    return status;
}
