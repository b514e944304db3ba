// Rendering cost of the virtual-analog oscillator's unison lanes: one
// oscillator at 1 and 16 unison voices, with and without drift, for a block
// of 16 host samples at 4x oversampling (one voice segment).
#include "engine/oscillators/VirtualAnalogOscillator.h"

#include <benchmark/benchmark.h>

namespace
{
using OMBRIX::Oscillators::UnisonSettings;
using OMBRIX::Oscillators::VirtualAnalogOscillator;

constexpr int segmentSamples = 16 * 4;
constexpr double internalRate = 44100.0 * 4;

void renderUnison (benchmark::State& state)
{
    VirtualAnalogOscillator osc;
    UnisonSettings settings;
    settings.voices = (int) state.range (0);
    settings.detune = 0.4f;
    settings.spread = 1.0f;
    settings.blend = 0.5f;
    settings.phaseRandom = 1.0f;
    settings.drift = state.range (1) != 0 ? 0.5f : 0.0f;
    settings.mode = 0;
    osc.setUnisonSettings (settings);
    osc.setWaveform ((int) state.range (2));
    osc.start (12345);
    float frequency = 220.0f;

    for (auto _ : state)
    {
        float sumLeft = 0.0f, sumRight = 0.0f;

        for (int i = 0; i < segmentSamples; ++i)
        {
            float left, right;
            osc.render (frequency, 0.5f, 0.0f, internalRate, left, right);
            sumLeft += left;
            sumRight += right;
        }

        benchmark::DoNotOptimize (sumLeft);
        benchmark::DoNotOptimize (sumRight);
        frequency = frequency < 880.0f ? frequency * 1.0001f : 220.0f;
    }

    state.SetItemsProcessed (state.iterations() * segmentSamples * state.range (0));
    state.SetLabel ("items = unison-lane samples");
}
} // namespace

// Arguments: unison voices, drift on, waveform (0 saw, 1 pulse, 2 sine, 3 triangle).
BENCHMARK (renderUnison)
    ->Args ({ 1, 0, 0 })
    ->Args ({ 16, 0, 0 })
    ->Args ({ 16, 1, 0 })
    ->Args ({ 16, 1, 1 })
    ->Args ({ 16, 1, 2 })
    ->Args ({ 16, 1, 3 });
