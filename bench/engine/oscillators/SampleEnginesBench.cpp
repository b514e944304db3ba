// Rendering cost of the sample engines at 16 synth voices: one second of
// audio at 48 kHz per iteration (the wall time is then the share of one
// core). The grain engine in its worst case (density 120, 500 ms grains, so
// all 48 slots sound) in the voice's 16-sample render calls, and the sample
// player with 16 unison voices, each on a ten-second stereo sample.
#include "engine/oscillators/SampleOscillator.h"
#include "engine/oscillators/ZerozIzodaEngine.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>

namespace
{
using namespace OMBRIX::Oscillators;

constexpr int synthVoices = 16;
constexpr double sampleRate = 48000.0;
constexpr int samplesPerSecond = 48000;

// Ten seconds of audio, 441000 / 44100, at a rate below the 48 kHz the engines render at. The
// channels step by 0.031 and 0.033 radians per sample, about 218 and 232 Hz, so left and right
// carry different data.
std::shared_ptr<OMBRIX::Sampling::SampleAsset> makeStereoSample()
{
    auto s = std::make_shared<OMBRIX::Sampling::SampleAsset>();
    s->numChannels = 2;
    s->lengthSamples = 441000;
    s->sampleRate = 44100.0;
    s->buffer.setSize (2, 441000);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 441000; ++i)
            s->buffer.setSample (c, i, 0.5f * std::sin ((float) i * (0.031f + 0.002f * (float) c)));

    return s;
}

void renderWorstGrainFieldAtSixteenVoices (benchmark::State& state)
{
    // The engines receive only the raw pointer from sample.get(). This shared_ptr is declared
    // before them, so it is destroyed after them and keeps the sample alive throughout.
    const auto sample = makeStereoSample();
    std::array<std::unique_ptr<ZerozIzodaEngine>, synthVoices> engines;
    GrainParameters parameters;
    parameters.density = 120.0f;
    parameters.sizeMs = 500.0f;
    parameters.spray = 0.5f;
    parameters.pitchSpread = 3.0f;
    parameters.scanRate = 0.2f;
    const GrainModulation modulation;

    for (int v = 0; v < synthVoices; ++v)
    {
        engines[(size_t) v] = std::make_unique<ZerozIzodaEngine>();
        engines[(size_t) v]->setSampleRate (sampleRate);
        engines[(size_t) v]->beginNote (sample.get(), { (uint32_t) v, 1, 60, 1 }, 0.5f);

        // Fill the slots before timing.
        for (int i = 0; i < samplesPerSecond; ++i)
        {
            float l, r;
            // One second of single-sample calls covers twice the 500 ms grain size. The output is
            // discarded; only the engine state it leaves behind matters to the timed loop.
            engines[(size_t) v]->renderSample (261.6f, 0.0f, 1.0f, 60, parameters, modulation, l, r, sampleRate);
        }
    }

    // The voice's shortest render call: one 16-sample modulation segment.
    constexpr int callLength = 16;
    std::array<float, callLength> left {}, right {};

    for (auto _ : state)
    {
        float sum = 0.0f;

        // Each engine renders its whole second, 48000 / 16 = 3000 calls, before the next one
        // starts. The call length must divide 48000, or the last call would run past the second.
        // Engine state carries over between iterations.
        for (auto& engine : engines)
            for (int i = 0; i < samplesPerSecond; i += callLength)
            {
                engine->renderBlock (261.6f, 0.0f, 1.0f, 60, parameters, modulation, left.data(), right.data(), callLength, sampleRate);
                sum += left[callLength - 1] + right[callLength - 1];
            }

        // Using the sum keeps the compiler from discarding the rendering as unused work.
        benchmark::DoNotOptimize (sum);
    }

    // Read once after timing and from the first engine only, so it shows the grain load at the end
    // of the run, not an average.
    state.counters["grains"] = engines[0]->getActiveCount();
    state.SetLabel ("one second of audio: the time per iteration is the share of one core");
}

void renderSixteenSampleVoicesOfSixteenUnison (benchmark::State& state)
{
    const auto sample = makeStereoSample();
    std::array<std::unique_ptr<SampleOscillator>, synthVoices> players;
    SampleSettings settings;
    settings.mode = 2;
    settings.loopStart = 0.1f;
    settings.loopEnd = 0.9f;
    settings.crossfadeMs = 50.0f;
    const SampleModulation modulation;

    UnisonSettings unison;
    unison.detune = 0.3f;
    unison.spread = 1.0f;

    for (int v = 0; v < synthVoices; ++v)
    {
        players[(size_t) v] = std::make_unique<SampleOscillator>();
        auto& p = *players[(size_t) v];
        p.setSampleRate (sampleRate);
        // This 16 counts unison voices inside one player; with 16 players, 256 sound in all.
        p.setVoiceCount (16);
        p.setUnisonSettings (unison);
        p.start (sample.get(), (uint32_t) (v + 1), 60, -1.0);
    }

    for (auto _ : state)
    {
        float sum = 0.0f;

        for (int v = 0; v < synthVoices; ++v)
        {
            // Cycles through 261.6, 523.2 and 784.8 Hz, so six players read at the base pitch and
            // five at each of the others.
            const auto frequency = 261.6f * (float) (1 + v % 3);

            for (int i = 0; i < samplesPerSecond; ++i)
            {
                float l, r;
                players[(size_t) v]->render (frequency, settings, modulation, l, r, sampleRate);
                sum += l + r;
            }
        }

        benchmark::DoNotOptimize (sum);
    }

    state.SetLabel ("one second of audio: the time per iteration is the share of one core");
}
} // namespace

// One second of audio is 1000 ms, so a result of 250 ms means a quarter of a core.
BENCHMARK (renderWorstGrainFieldAtSixteenVoices)->Unit (benchmark::kMillisecond);
BENCHMARK (renderSixteenSampleVoicesOfSixteenUnison)->Unit (benchmark::kMillisecond);
