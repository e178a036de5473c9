// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

// What the program sets for the whole application once Qt has started, before its window: the
// accessible interfaces of its own widgets, the default font, the desktop entry it belongs to,
// and the window icon.
void setUpApplication();
