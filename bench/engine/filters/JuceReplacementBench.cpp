// Our replacements of JUCE's DSP classes against the originals they match
// sample for sample: one second of stereo audio at 48 kHz in the 16-sample
// segments a voice filters with, so the time per iteration is the share of one
// core one voice's instance takes.
#include "engine/filters/SimdLadderFilter.h"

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
} // namespace

BENCHMARK (juceLadderFilter)->Unit (benchmark::kMillisecond);
BENCHMARK (simdLadderFilter)->Unit (benchmark::kMillisecond);
