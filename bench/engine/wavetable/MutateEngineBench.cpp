// Cost of one Mutate per mode on a 256-frame table, the size of a Forge
// table and of the largest factory tables: the work a Mutate puts on the
// thread that runs it.
#include "engine/wavetable/MutateEngine.h"
#include "engine/wavetable/WavetableSet.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace OMBRIX::Wavetable;

static void BM_MutateWavetableSet (benchmark::State& state)
{
    const auto mode = (int) state.range (0);
    constexpr int frames = 256;
    std::vector<float> flat ((size_t) frames * 2048);

    for (size_t i = 0; i < flat.size(); ++i)
        flat[i] = 0.7f * std::sin (6.2831853f * (float) (i % 2048) / 2048.0f * (1.0f + (float) (i / 2048) / 64.0f));

    WavetableSet source;
    source.assignFrames (flat, "Bench");

    for (auto _ : state)
    {
        auto table = OMBRIX::Wavetable::mutateWavetableSet (source, mode, 0.7f, 0x5eed, { 0.6f, 0.5f, 0.7f });
        benchmark::DoNotOptimize (table.get());
    }
}

BENCHMARK (BM_MutateWavetableSet)->DenseRange (0, 7)->Unit (benchmark::kMillisecond);
