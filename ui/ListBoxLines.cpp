// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "ListBoxLines.h"

#include <QListWidget>

// Passes the puzzle's line operations straight to the list widget, which alone holds the rows.
void ListBoxLines::Clear()
{
    list_.clear();
}

std::int32_t ListBoxLines::Count() const
{
    return list_.count();
}

void ListBoxLines::Append(std::string_view line)
{
    // The length goes along because a string_view need not end in a null.
    list_.addItem(QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
}
