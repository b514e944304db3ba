// Our replacements of JUCE's DSP classes against the originals they match
// sample for sample: one second of stereo audio at 48 kHz as one voice uses
// the class (the ladder in 16-sample segments, the oversampler in blocks of
// 512), so the time per iteration is the share of one core one voice's
// instance takes.
#include "engine/filters/SimdLadderFilter.h"
#include "engine/voice/PolyphaseOversampler.h"

#include <benchmark/benchmark.h>

#include <juce_dsp/juce_dsp.h>

namespace
{
constexpr double kRate = 48000.0;
constexpr int kSegment = 16;
constexpr int kSecond = 48000;

juce::AudioBuffer<float> noiseSegment()
{
    juce::AudioBuffer<float> buffer (2, kSegment);
    juce::Random random (3);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < kSegment; ++i)
            buffer.setSample (ch, i, random.nextFloat() - 0.5f);

    return buffer;
}

template <typename Ladder, typename Process>
void runLadder (benchmark::State& state, Ladder& ladder, Process&& process)
{
    ladder.prepare ({ kRate, (juce::uint32) kSegment, 2 });
    auto segment = noiseSegment();
    juce::dsp::AudioBlock<float> block (segment);

    for (auto _ : state)
    {
        for (int start = 0; start < kSecond; start += kSegment)
        {
            // A cutoff that moves every segment, as an envelope drives it.
            ladder.setCutoffFrequencyHz (1000.0f + (float) (start % 4096));
            ladder.setResonance (0.4f);
            process (block);
        }

        benchmark::DoNotOptimize (segment.getReadPointer (0)[0]);
    }
}

void juceLadderFilter (benchmark::State& state)
{
    juce::dsp::LadderFilter<float> ladder;
    ladder.setMode (juce::dsp::LadderFilter<float>::Mode::LPF24);
    runLadder (state, ladder, [&] (juce::dsp::AudioBlock<float>& block)
               { ladder.process (juce::dsp::ProcessContextReplacing<float> (block)); });
}

void simdLadderFilter (benchmark::State& state)
{
    OMBRIXFilters::SimdLadderFilter ladder;
    runLadder (state, ladder, [&] (juce::dsp::AudioBlock<float>& block)
               { ladder.process (block); });
}
// The voice's use of an oversampler: a 512-sample host block whose
// internal-rate samples the render writes, then the down pass.
constexpr int kBlock = 512;

void fillInternalRate (juce::dsp::AudioBlock<float> block)
{
    for (size_t ch = 0; ch < block.getNumChannels(); ++ch)
        for (size_t i = 0; i < block.getNumSamples(); ++i)
            block.setSample ((int) ch, (int) i, (float) ((i * 7 + ch) % 13) * 0.1f - 0.6f);
}

void juceOversampling (benchmark::State& state)
{
    juce::dsp::Oversampling<float> oversampler (2, (size_t) state.range (0), juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false);
    oversampler.initProcessing (kBlock);
    juce::AudioBuffer<float> host (2, kBlock);
    juce::dsp::AudioBlock<float> hostBlock (host);

    for (auto _ : state)
    {
        for (int block = 0; block < kSecond / kBlock; ++block)
        {
            fillInternalRate (oversampler.processSamplesUp (hostBlock));
            oversampler.processSamplesDown (hostBlock);
        }

        benchmark::DoNotOptimize (host.getReadPointer (0)[0]);
    }
}

void polyphaseOversampler (benchmark::State& state)
{
    OMBRIX::Voice::PolyphaseOversampler oversampler (2, (int) state.range (0));
    oversampler.initProcessing (kBlock);
    juce::AudioBuffer<float> host (2, kBlock);
    juce::dsp::AudioBlock<float> hostBlock (host);

    for (auto _ : state)
    {
        for (int block = 0; block < kSecond / kBlock; ++block)
        {
            fillInternalRate (oversampler.getUpsampledBlock (2, kBlock));
            oversampler.processSamplesDown (hostBlock);
        }

        benchmark::DoNotOptimize (host.getReadPointer (0)[0]);
    }
}
} // namespace

BENCHMARK (juceOversampling)->ArgName ("stages")->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
BENCHMARK (polyphaseOversampler)->ArgName ("stages")->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
BENCHMARK (juceLadderFilter)->Unit (benchmark::kMillisecond);
BENCHMARK (simdLadderFilter)->Unit (benchmark::kMillisecond);
