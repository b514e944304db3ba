// Cost of the reverb at 48 kHz in stereo blocks of 512 samples, as a share
// of one core ("core_%"): each of the four algorithms through the reverb
// module, fully wet, at the size that gives it a 1 kHz reverberation time of
// about 2.4 s; JUCE's own dsp::Reverb beside them in the same run at the
// same decay; and the algorithms' delay line against JUCE's delay line in
// the reverb's read-then-write pattern. lv2_reverb_compare.py beside this
// file measures a packaged LV2 reverb at a matching decay.
#include "engine/fx/modules/OmbrixReverb.h"
#include "engine/fx/modules/reverb/ReverbDelayLine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

using namespace Vavavovuz;

using namespace OMBRIX;

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
const char* const kAlgorithms[] = { "Legacy", "Event Horizon", "Prism", "Singularity" };

/** Sizes with a 1 kHz T60 of 2.4 s: from each network's mid decay time, and measured for Legacy (JUCE's reverb). */
const float kMatchedSizes[] = { 0.75f, 0.3585f, 0.362f, 0.2997f };

juce::AudioBuffer<float> noise()
{
    juce::AudioBuffer<float> buffer (2, kBlock);
    juce::Random random (1);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < kBlock; ++i)
            buffer.setSample (channel, i, 0.25f * (2.0f * random.nextFloat() - 1.0f));

    return buffer;
}

void reportCoreShare (benchmark::State& state, int samplesPerIteration = kBlock)
{
    const auto audioSeconds = (double) state.iterations() * samplesPerIteration / kRate;
    state.counters["core_%"] = benchmark::Counter (audioSeconds / 100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void reverbAlgorithm (benchmark::State& state)
{
    OmbrixReverb reverb;
    reverb.prepare ({ kRate, (juce::uint32) kBlock, 2 });
    auto settings = std::make_unique<EngineSettings>();
    settings->currentFxLane = 0;
    settings->laneReverbAlgorithm[0] = (int) state.range (0);
    settings->laneReverbMix[0] = 1.0f;
    settings->laneReverbSize[0] = kMatchedSizes[state.range (0)];
    settings->laneReverbCharacter[0] = 0.5f;
    settings->laneReverbPreDelay[0] = 20.0f;
    const ModulationOutput modulation;
    const auto source = noise();
    auto buffer = source;

    // Past the crossfade from Legacy, so only the chosen algorithm runs.
    for (int block = 0; block < 16; ++block)
    {
        reverb.updateParameters (*settings);
        juce::dsp::AudioBlock<float> audio (buffer);
        reverb.process (juce::dsp::ProcessContextReplacing<float> (audio));
    }

    for (auto _ : state)
    {
        for (int channel = 0; channel < 2; ++channel)
            buffer.copyFrom (channel, 0, source, channel, 0, kBlock);

        reverb.applyModulation (modulation);
        reverb.updateParameters (*settings);
        juce::dsp::AudioBlock<float> audio (buffer);
        reverb.process (juce::dsp::ProcessContextReplacing<float> (audio));
        benchmark::DoNotOptimize (buffer.getReadPointer (1)[kBlock - 1]);
    }

    state.SetLabel (kAlgorithms[state.range (0)]);
    reportCoreShare (state);
}

void juceDspReverb (benchmark::State& state)
{
    juce::dsp::Reverb reverb;
    reverb.prepare ({ kRate, (juce::uint32) kBlock, 2 });
    juce::Reverb::Parameters parameters;
    parameters.roomSize = kMatchedSizes[0];
    parameters.damping = 0.5f;
    parameters.wetLevel = 1.0f;
    parameters.dryLevel = 0.0f;
    reverb.setParameters (parameters);
    const auto source = noise();
    auto buffer = source;

    for (auto _ : state)
    {
        for (int channel = 0; channel < 2; ++channel)
            buffer.copyFrom (channel, 0, source, channel, 0, kBlock);

        juce::dsp::AudioBlock<float> audio (buffer);
        reverb.process (juce::dsp::ProcessContextReplacing<float> (audio));
        benchmark::DoNotOptimize (buffer.getReadPointer (1)[kBlock - 1]);
    }

    reportCoreShare (state);
}

/** Delays in samples that a modulated line reads: slowly moving and fractional. */
std::vector<float> movingDelays()
{
    std::vector<float> delays (kBlock);

    for (int i = 0; i < kBlock; ++i)
        delays[(size_t) i] = 9000.0f + 40.0f * std::sin (0.01f * (float) i) + 0.37f;

    return delays;
}

void reverbDelayLine (benchmark::State& state)
{
    Vavavovuz::ReverbDelayLine line;
    line.prepare (1, 144000);
    const auto delays = movingDelays();
    auto x = 0.1f;

    for (auto _ : state)
    {
        for (int i = 0; i < kBlock; ++i)
        {
            x = 0.5f * line.read (0, delays[(size_t) i]) + 0.25f;
            line.write (0, x);
            line.advance();
        }

        benchmark::DoNotOptimize (x);
    }

    reportCoreShare (state);
}

void juceDelayLine (benchmark::State& state)
{
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> line (144000);
    line.prepare ({ kRate, (juce::uint32) kBlock, 1 });
    const auto delays = movingDelays();
    auto x = 0.1f;

    for (auto _ : state)
    {
        for (int i = 0; i < kBlock; ++i)
        {
            x = 0.5f * line.popSample (0, delays[(size_t) i]) + 0.25f;
            line.pushSample (0, x);
        }

        benchmark::DoNotOptimize (x);
    }

    reportCoreShare (state);
}

double smallest (const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::min_element (values.begin(), values.end());
}
} // namespace

BENCHMARK (reverbAlgorithm)->DenseRange (0, 3)->ComputeStatistics ("min", smallest);
BENCHMARK (juceDspReverb)->ComputeStatistics ("min", smallest);
BENCHMARK (reverbDelayLine)->ComputeStatistics ("min", smallest);
BENCHMARK (juceDelayLine)->ComputeStatistics ("min", smallest);
