// Cost of the built-in tables at processor construction: all 34 tables with
// their mip levels as the processor builds them (worker threads), one table's
// frames and levels on one thread, and the mip build of one 64-frame table.
#include "engine/wavetable/BuiltInWavetables.h"
#include "engine/wavetable/FactoryWavetables.h"

#include <benchmark/benchmark.h>

namespace
{
void buildAllBuiltInTables (benchmark::State& state)
{
    for (auto _ : state)
    {
        auto tables = OMBRIX::Wavetable::buildBuiltInWavetables();
        benchmark::DoNotOptimize (tables.data());
    }

    state.SetLabel ("34 tables x 64 frames x 11 levels, as at construction");
}

void buildOneFactoryTable (benchmark::State& state)
{
    for (auto _ : state)
    {
        auto table = OMBRIX::Wavetable::makeFactoryWavetable ((int) state.range (0));
        benchmark::DoNotOptimize (table.get());
    }

    state.SetLabel (OMBRIX::Wavetable::getFactoryWavetableDefinitions()[(size_t) state.range (0)].name);
}

void buildMipLevelsOfOneTable (benchmark::State& state)
{
    auto table = OMBRIX::Wavetable::makeFactoryWavetable (0);

    for (auto _ : state)
    {
        table->buildMipLevels();
        benchmark::DoNotOptimize (table->mipLevels.data());
    }

    state.SetItemsProcessed (state.iterations() * (int64_t) table->frames.size());
    state.SetLabel ("items = frames");
}
} // namespace

BENCHMARK (buildAllBuiltInTables)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (buildOneFactoryTable)->DenseRange (0, OMBRIX::kNumFactoryWavetables - 1)->Unit (benchmark::kMillisecond);
BENCHMARK (buildMipLevelsOfOneTable)->Unit (benchmark::kMillisecond);
