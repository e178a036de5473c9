// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

#include "LineList.h"
#include "PrimeTable.h"

namespace puzzle {

// Replaces the list and the table with every 3-digit prime whose digits are all different
// and none zero, one numbered "%3d - %3d" line each.
void ScanPrimes(LineList &lines, TPrimeTable &table);

// Empties the table by its count alone: the entries and the list keep what they hold.
void ResetPrimeTable(TPrimeTable &table);

} // namespace puzzle
