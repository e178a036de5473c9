// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "ApplicationSetup.h"
#include "U_Quarnix7.h"

#include <QApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

// Qt explains a failure to open a window over several lines, or none, and then aborts with a
// core dump. Its messages are held back until the window is shown; a fatal one, at any time,
// becomes a line or two on what went wrong, and the program leaves quietly.
bool holding = false;
QStringList heldMessages;
QString platformReason;
// Whether the reason came from Qt's plugin loader, which found no plugin it could load, rather
// than from a plugin that loaded and then failed (no display there, say).
bool pluginNotLoaded = false;
QtMessageHandler previousMessageHandler = nullptr;

bool hasDesktopSession()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

[[noreturn]] void cannotOpenAWindow(const QString &fatalMessage)
{
    const auto say = [](const QString &line) {
        std::fprintf(stderr, "quarnix7: %s\n", qPrintable(line));
    };
    if (!hasDesktopSession()) {
        say(QStringLiteral("cannot open a window: Quarnix #7 needs a desktop session"));
    } else {
        // When no platform plugin loads, the platform's own warning says why, and the fatal
        // message ends with a paragraph naming the plugins there are.
        const QStringList paragraphs =
            fatalMessage.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
        const QString reason = platformReason.isEmpty() ? paragraphs.value(0) : platformReason;
        say(QStringLiteral("cannot open a window: ") + reason.simplified());
        if (paragraphs.size() > 1 && pluginNotLoaded)
            say(paragraphs.last().simplified());
    }
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

// The X server went away under the window. Qt says so in words that differ with the moment it
// hears of it, and Xlib adds its own before it exits; one line of the program's is enough.
[[noreturn]] void lostTheDisplay()
{
    std::fputs("quarnix7: lost the connection to the display; the window is gone\n", stderr);
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg)
        cannotOpenAWindow(message);
    if (message.startsWith(QLatin1String("The X11 connection broke")))
        lostTheDisplay();
    if (!holding) {
        previousMessageHandler(type, context, message);
        return;
    }
    // Platform plugins report what failed as a warning of their own category, or as a critical
    // message.
    const bool platformWarning =
        type == QtWarningMsg && QByteArrayView(context.category).startsWith("qt.qpa.");
    if (platformReason.isEmpty() && (type == QtCriticalMsg || platformWarning)) {
        platformReason = message;
        pluginNotLoaded = QByteArrayView(context.category) == "qt.qpa.plugin";
    }
    heldMessages.append(qFormatLogMessage(type, context, message));
}

void holdStartupMessages()
{
    holding = true;
    previousMessageHandler = qInstallMessageHandler(handleMessage);
}

void releaseStartupMessages()
{
    holding = false;
    for (const QString &line : std::as_const(heldMessages))
        std::fprintf(stderr, "%s\n", qPrintable(line));
    heldMessages.clear();
}

} // namespace

int main(int argc, char *argv[])
{
#ifdef SIGPIPE
    // A message to a standard error whose reader has gone (a closed pipe, a launcher that
    // ended) is lost, and the program goes on.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    holdStartupMessages();
    QApplication application(argc, argv);

    setUpApplication();

    TForm1 form;
    Form1 = &form;
    form.show();
    releaseStartupMessages();
    const int status = application.exec();
    Form1 = nullptr;
    return status;
}
