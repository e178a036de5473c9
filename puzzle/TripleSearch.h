// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

#include "LineList.h"
#include "PrimeTable.h"

namespace puzzle {

// Walks the table's triples in index order and appends a "** a+b+c=s" line for each one
// whose digits are pairwise disjoint and whose sum beats every sum shown before it in this
// run. The list is never cleared, so each run adds its lines after the earlier ones.
void FindMinimumSums(const TPrimeTable &table, LineList &lines);

} // namespace puzzle
