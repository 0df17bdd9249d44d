// The terminal's find over a record of a million characters, with a short needle and with a
// pasted one of thousands that repeats itself as the record does: the case that took seconds.
#include "terminal/record_search.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

void BM_FindAll(benchmark::State& state)
{
    const bool longNeedle = state.range(0) != 0;
    const bool matchCase = state.range(1) != 0;
    const std::u16string record(std::size_t{1} << 20, u'a');
    const std::u16string needle = u"b" + std::u16string(longNeedle ? 4000 : 8, u'a');
    for (auto _ : state)
        benchmark::DoNotOptimize(wirevane::FindAll(record, needle, matchCase, 1000));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(record.size()));
}
BENCHMARK(BM_FindAll)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"long", "case"})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
