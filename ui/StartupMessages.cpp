// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "StartupMessages.h"

#include <QByteArrayView>
#include <cstdlib>

namespace startup {

QStringList linesFor(const Failure &failure)
{
    if (!failure.desktopSession)
        return {QStringLiteral("cannot open a window: Quarnix #7 needs a desktop session")};
    // Where no platform plugin loads, the fatal message ends with a paragraph naming the
    // plugins there are.
    const QStringList paragraphs =
        failure.fatalMessage.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
    const QString reason =
        failure.platformReason.isEmpty() ? paragraphs.value(0) : failure.platformReason;
    QStringList lines{QStringLiteral("cannot open a window: ") + reason.simplified()};
    if (paragraphs.size() > 1 && failure.pluginNotLoaded)
        lines.append(paragraphs.last().simplified());
    return lines;
}

namespace {

bool holding = false;
QStringList heldMessages;
Failure failure;
QtMessageHandler previousHandler = nullptr;

[[noreturn]] void leave(const QStringList &lines)
{
    for (const QString &line : lines)
        std::fprintf(stderr, "quarnix7: %s\n", qPrintable(line));
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        failure.fatalMessage = message;
        failure.desktopSession = !qEnvironmentVariableIsEmpty("DISPLAY") ||
                                 !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
        leave(linesFor(failure));
    }
    // The X server went away under the window. Qt says so in words that differ with the
    // moment it hears of it, and Xlib adds its own before it exits; one line is enough.
    if (message.startsWith(QLatin1String("The X11 connection broke")))
        leave({QStringLiteral("lost the connection to the display; the window is gone")});
    if (!holding) {
        previousHandler(type, context, message);
        return;
    }
    // What failed is the first thing the platform warns of: Qt 6.4's plugins say it in a
    // category of their own or as a critical message, Qt 6.8's as a plain warning; what
    // follows from it comes after.
    if (failure.platformReason.isEmpty() && (type == QtCriticalMsg || type == QtWarningMsg)) {
        failure.platformReason = message;
        failure.pluginNotLoaded = QByteArrayView(context.category) == "qt.qpa.plugin";
    }
    heldMessages.append(qFormatLogMessage(type, context, message));
}

} // namespace

void holdMessages()
{
    holding = true;
    previousHandler = qInstallMessageHandler(handleMessage);
}

void releaseMessages(std::FILE *to)
{
    holding = false;
    for (const QString &line : std::as_const(heldMessages))
        std::fprintf(to, "%s\n", qPrintable(line));
    std::fflush(to);
    heldMessages.clear();
}

} // namespace startup
