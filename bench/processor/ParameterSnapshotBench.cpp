// The per-block parameter snapshot: every audio block copies the bound
// parameter values into the engine settings before anything else runs, so
// its cost is paid by every block of every instance.
#include "processor/ParameterSnapshot.h"
#include "processor/TarnwickAudioProcessor.h"

#include <benchmark/benchmark.h>

using namespace OMBRIX::Processor;

using namespace OMBRIX;

static void BM_ParameterSnapshotFill (benchmark::State& state)
{
    static juce::ScopedJuceInitialiser_GUI juceInitialiser;
    TarnwickAudioProcessor processor;
    auto settings = std::make_unique<EngineSettings>();
    ParameterSnapshot snapshot;
    snapshot.bind (processor.parameters, *settings);

    for (auto _ : state)
        benchmark::DoNotOptimize (snapshot.fill());
}
BENCHMARK (BM_ParameterSnapshotFill)->Unit (benchmark::kMicrosecond);
