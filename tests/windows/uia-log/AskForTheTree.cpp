// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

// Asks the window titled "Quarnix #7" for its UI Automation tree, as a screen reader does when
// it first meets a window: Qt's provider raises no event before that. Waits for the window up
// to the seconds given (60 by default), and exits 1 where none came.
#include <cstdlib>
#include <windows.h>

// UI Automation's object id for a window's own tree (MinGW-w64's header for it is not C++).
constexpr LPARAM UiaRootObjectId = -25;

int main(int argc, char **argv)
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    HWND window = nullptr;
    for (int waited = 0; window == nullptr && waited < seconds * 10; ++waited) {
        window = FindWindowW(nullptr, L"Quarnix #7");
        if (window == nullptr)
            Sleep(100);
    }
    if (window == nullptr)
        return 1;
    SendMessageW(window, WM_GETOBJECT, 0, UiaRootObjectId);
    return 0;
}
