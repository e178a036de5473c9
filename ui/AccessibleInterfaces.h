// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

// Gives the program's own widgets their accessible interfaces: the notice its notification
// role, each result list all its lines (AccessibleListBox), and hides from assistive
// technology the children marked with the dynamic property accessibleHidden, as the web's
// aria-hidden does. Installed once for the application, before its first window; safe to call
// more than once.
void installAccessibleInterfaces();
