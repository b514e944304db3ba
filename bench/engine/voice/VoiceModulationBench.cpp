// The modulation work of a full load: 16 voices, each updating its
// per-segment modulation with 32 active routes, for one 512-sample block at
// 16 samples per segment, against the block's real-time budget at 48 kHz.
#include <benchmark/benchmark.h>

#include "engine/voice/VoiceModulation.h"

#include <array>

using namespace OMBRIX;

using namespace OMBRIX::Modulation;

namespace
{
constexpr int kVoices = 16;
constexpr int kBlockSamples = 512;
constexpr int kSegmentSamples = 16;

std::array<ModulationSlot, kNumModulationRouteSlots> fullRoutes()
{
    std::array<ModulationSlot, kNumModulationRouteSlots> routes {};

    for (size_t i = 0; i < routes.size(); ++i)
    {
        routes[i].src = 1 + (int) i % 23;
        routes[i].dst = 1 + (int) (i * 7) % 40; // per-voice destinations
        routes[i].depth = 0.25f + 0.02f * (float) i;
    }

    return routes;
}

void BM_VoiceModulationFullLoadBlock (benchmark::State& state)
{
    const auto routes = fullRoutes();
    std::array<VoiceModulation, kVoices> voices;
    VoiceModulationBaseValues base;
    VoiceModulationTargets targets;
    juce::AudioBuffer<float> signals (16, kBlockSamples);
    signals.clear();

    VoiceModulationSourceState sourceState;
    sourceState.modulationSignals = &signals;
    ModulationSourceValues sources;

    for (auto _ : state)
    {
        for (auto& voice : voices)
        {
            for (int offset = 0; offset < kBlockSamples; offset += kSegmentSamples)
            {
                sourceState.segmentOffset = offset;
                sourceState.segmentLength = kSegmentSamples;
                fillVoiceModulationSources (sourceState, sources);
                benchmark::DoNotOptimize (voice.update (routes, { false, false }, true, sources, base, targets));
            }
        }

        benchmark::ClobberMemory();
    }

    // The share of a 512-sample block at 48 kHz (10.67 ms) the modulation takes.
    state.counters["shareOfBlock"] = benchmark::Counter (
        (double) state.iterations() * ((double) kBlockSamples / 48000.0),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK (BM_VoiceModulationFullLoadBlock)->Unit (benchmark::kMicrosecond);

// The matrix evaluation alone for the same load, to show what the voice's own work adds.
void BM_MatrixEvaluationFullLoadBlock (benchmark::State& state)
{
    ModulationMatrixInput input;
    input.slots = fullRoutes();
    ModulationSourceValues sources;
    ModulationOutput output;

    for (auto _ : state)
    {
        for (int evaluation = 0; evaluation < kVoices * (kBlockSamples / kSegmentSamples); ++evaluation)
            benchmark::DoNotOptimize (evaluateModMatrix (input, sources, output));

        benchmark::ClobberMemory();
    }
}
BENCHMARK (BM_MatrixEvaluationFullLoadBlock)->Unit (benchmark::kMicrosecond);
} // namespace
