// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#include "VectorLineList.h"
#include "puzzle/DigitTests.h"
#include "puzzle/PrimeScan.h"
#include "puzzle/TripleSearch.h"

#include <benchmark/benchmark.h>

using namespace puzzle;

namespace {

// One "Find primes" click: the scan empties the list itself.
void BM_Scan(benchmark::State &state)
{
    VectorLineList lines;
    TPrimeTable table;
    for (auto _ : state) {
        ScanPrimes(lines, table);
        benchmark::DoNotOptimize(lines.lines.data());
    }
}
BENCHMARK(BM_Scan);

// One "Find minimum sum" click over the full table; the list is emptied between clicks.
void BM_Search(benchmark::State &state)
{
    VectorLineList lines;
    TPrimeTable table;
    ScanPrimes(lines, table);
    for (auto _ : state) {
        lines.Clear();
        FindMinimumSums(table, lines);
        benchmark::DoNotOptimize(lines.lines.data());
    }
}
BENCHMARK(BM_Search);

// The tests alone, over the range the scan feeds them: 123 to 987.
template <bool (*Test)(std::int32_t)>
void BM_NumberTest(benchmark::State &state)
{
    for (auto _ : state) {
        for (std::int32_t n = 123; n <= 987; ++n)
            benchmark::DoNotOptimize(Test(n));
    }
    state.SetItemsProcessed(state.iterations() * (987 - 123 + 1));
}
BENCHMARK(BM_NumberTest<IsPrime>)->Name("BM_IsPrime");
BENCHMARK(BM_NumberTest<AllDigitsDifferent>)->Name("BM_AllDigitsDifferent");
BENCHMARK(BM_NumberTest<HasNoZero>)->Name("BM_HasNoZero");

void BM_NoDigitInCommon(benchmark::State &state)
{
    for (auto _ : state) {
        for (std::int32_t b = 123; b <= 987; ++b)
            benchmark::DoNotOptimize(NoDigitInCommon(463, b));
    }
    state.SetItemsProcessed(state.iterations() * (987 - 123 + 1));
}
BENCHMARK(BM_NoDigitInCommon);

} // namespace

BENCHMARK_MAIN();
