// Rendering cost of the wavetable oscillator with 16 unison voices at 16
// synth voices: one second of audio at 48 kHz (the wall time is then the share
// of one core), with the cubic and linear reads, with and without a warp and
// DNA Flux, sample by sample and in blocks. A 64-frame factory table with its
// mip levels is played.
#include "engine/oscillators/WavetableOscillator.h"
#include "engine/wavetable/FactoryWavetables.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace
{
using OMBRIX::Oscillators::UnisonSettings;
using OMBRIX::Oscillators::WavetableOscillator;

constexpr int synthVoices = 16;
constexpr double sampleRate = 48000.0;
constexpr int samplesPerSecond = 48000;

void renderSixteenVoicesOfSixteenUnison (benchmark::State& state)
{
    const auto quality = (int) state.range (0);
    const auto warpMode = (int) state.range (1);
    const auto flux = state.range (2) != 0;
    const auto blockLength = (int) state.range (3);
    const auto morphMoves = state.range (4) != 0;
    auto table = OMBRIX::Wavetable::makeFactoryWavetable (0);
    auto fluxTable = OMBRIX::Wavetable::makeFactoryWavetable (5);
    std::array<std::unique_ptr<WavetableOscillator>, synthVoices> oscillators;

    UnisonSettings settings;
    settings.voices = 16;
    settings.detune = 0.3f;
    settings.spread = 1.0f;
    settings.drift = 0.3f;

    for (int v = 0; v < synthVoices; ++v)
    {
        oscillators[(size_t) v] = std::make_unique<WavetableOscillator>();
        auto& osc = *oscillators[(size_t) v];
        osc.setWavetable (table);
        osc.setDnaFluxTable (flux ? fluxTable : nullptr);
        osc.setDnaFlux (flux, 0.5f);
        osc.setUnisonSettings (settings);
        osc.start ((uint32_t) (v + 1));
    }

    for (auto _ : state)
    {
        float sum = 0.0f;

        for (int v = 0; v < synthVoices; ++v)
        {
            auto& osc = *oscillators[(size_t) v];
            const auto frequency = 110.0f * (float) (1 + v % 5);

            if (blockLength > 0)
            {
                // As a voice renders a steady stretch: one call per segment.
                std::array<float, 64> left {}, right {};

                for (int i = 0; i < samplesPerSecond; i += blockLength)
                {
                    // A moving morph (an LFO on the table position) gives every segment a morph of its own.
                    const auto morph = morphMoves ? 0.3f + 0.2f * (float) i / samplesPerSecond : 0.3f;
                    osc.renderBlock (frequency, morph, 0.0f, warpMode, 0.4f, quality, left.data(), right.data(), blockLength, sampleRate);
                    sum += left[0] + right[(size_t) blockLength - 1];
                }
            }
            else
            {
                for (int i = 0; i < samplesPerSecond; ++i)
                {
                    float left, right;
                    osc.render (frequency, (float) i / samplesPerSecond, 0.0f, warpMode, 0.4f, quality, left, right, sampleRate);
                    sum += left + right;
                }
            }
        }

        benchmark::DoNotOptimize (sum);
    }

    state.SetLabel ("one second of audio: the time per iteration is the share of one core");
}
} // namespace

// block 0: sample by sample (the render core's coupled path), a morph sweep;
// block 16: the 16-sample segments of a steady stretch at 1x, morph 0.3,
// with each warp at amount 0.4; morphing: the morph moves from segment to
// segment.
BENCHMARK (renderSixteenVoicesOfSixteenUnison)
    ->ArgNames ({ "cubic", "warp", "flux", "block", "morphing" })
    ->Args ({ 1, 0, 0, 0, 0 })
    ->Args ({ 0, 0, 0, 0, 0 })
    ->Args ({ 1, 7, 0, 0, 0 })
    ->Args ({ 1, 7, 1, 0, 0 })
    ->Args ({ 1, 0, 0, 16, 0 })
    ->Args ({ 0, 0, 0, 16, 0 })
    ->Args ({ 1, 7, 0, 16, 0 })
    ->Args ({ 1, 1, 0, 16, 0 })
    ->Args ({ 1, 2, 0, 16, 0 })
    ->Args ({ 1, 3, 0, 16, 0 })
    ->Args ({ 1, 4, 0, 16, 0 })
    ->Args ({ 1, 5, 0, 16, 0 })
    ->Args ({ 1, 6, 0, 16, 0 })
    ->Args ({ 1, 7, 1, 16, 0 })
    ->Args ({ 1, 0, 0, 16, 1 })
    ->Args ({ 1, 6, 0, 16, 1 })
    ->Unit (benchmark::kMillisecond);
