// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>
#include <cstdio>

// What the program says on standard error. Qt explains a failure to open a window over several
// lines, or none, and then aborts with a core dump; so its messages are held back until the
// window is shown, and a fatal one, at any time, becomes a line or two of the program's own on
// what went wrong, and the program leaves quietly with status 1. Once the window shows, the
// held messages are written in the order they came, and later ones pass as Qt writes them.
namespace startup {

// From here on, Qt's messages are held.
void holdMessages();

// Writes the held messages to `to`, and lets every later one through to the handler there was
// before holdMessages().
void releaseMessages(std::FILE *to = stderr);

// What went wrong, as the program says it, without its "quarnix7: " prefix. `platformReason`
// is the platform plugin's own word for it, if it said one; `pluginNotLoaded` is whether Qt's
// plugin loader said it, finding no plugin it could load, rather than a plugin that loaded
// and then failed (no display there, say).
struct Failure {
    QString fatalMessage;
    QString platformReason;
    bool pluginNotLoaded = false;
    bool desktopSession = true;
};
QStringList linesFor(const Failure &failure);

} // namespace startup
