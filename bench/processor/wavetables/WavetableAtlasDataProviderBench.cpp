// The atlas data provider's per-tick build on the processor, with oscillator 1
// playing a 64-frame factory table that does not change: 100 ticks should cost
// one structure analysis in all (the "analyses" counter) and, per tick, one
// copy of the adopted preview.
#include "processor/TarnwickAudioProcessor.h"
#include "processor/wavetables/ProcessorAtlasSource.h"
#include "processor/wavetables/WavetableAtlasDataProvider.h"

#include <benchmark/benchmark.h>

using namespace OMBRIX::Processor;

namespace
{
void unchangedTableTicks (benchmark::State& state)
{
    TarnwickAudioProcessor processor;
    processor.getWavetableSelection().selectOscillatorWavetable (1, 2);
    ProcessorAtlasSource source { processor };
    ombrix::ui::WavetableAtlasDataProvider provider { source, 1, "OSC1_WT_POSITION" };
    const auto visuals = source.getPublishedVisualState (1);
    AtlasFrame frame;

    for (auto _ : state)
        for (int tick = 0; tick < 100; ++tick)
            benchmark::DoNotOptimize (provider.buildFrame (visuals, frame));

    state.counters["analyses"] = (double) provider.getAnalysisCount();
    state.counters["frames"] = frame.preview.frameCount;
}
} // namespace

BENCHMARK (unchangedTableTicks)->Unit (benchmark::kMillisecond)->Iterations (1);
