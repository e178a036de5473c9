// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstdint>

namespace puzzle {

// The primes found by the last scan, ascending, in Primes[1] to Primes[PrimeCount].
struct TPrimeTable {
    static constexpr std::int32_t Capacity = 864;

    std::array<std::int32_t, Capacity + 1> Primes{}; // entry 0 is never used
    std::int32_t PrimeCount = 0;
};

} // namespace puzzle
