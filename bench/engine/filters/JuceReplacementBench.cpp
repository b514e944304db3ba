// Our replacements of JUCE's DSP classes against the originals they match
// sample for sample: one second of stereo audio at 48 kHz as one voice uses
// the class (the ladder in 16-sample segments, the oversampler in blocks of
// 512), so the time per iteration is the share of one core one voice's
// instance takes.
#include "engine/filters/SimdLadderFilter.h"
#include "engine/voice/PolyphaseOversampler.h"

#include <benchmark/benchmark.h>

#include <juce_dsp/juce_dsp.h>

#include <memory>
#include <vector>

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
// Eight voices' ladders (the supersaw patch's), one after another as each
// voice filtered its own segment, and together as the synthesiser filters
// the segment of all voices at once.
void eightLadders (benchmark::State& state)
{
    constexpr int voices = 8;
    const auto together = state.range (0) != 0;
    std::vector<std::unique_ptr<OMBRIXFilters::SimdLadderFilter>> ladders;
    std::vector<juce::AudioBuffer<float>> segments;
    std::vector<juce::dsp::AudioBlock<float>> blocks;

    for (int v = 0; v < voices; ++v)
    {
        ladders.push_back (std::make_unique<OMBRIXFilters::SimdLadderFilter>());
        ladders.back()->prepare ({ kRate, (juce::uint32) kSegment, 2 });
        segments.push_back (noiseSegment());
    }

    for (auto& segment : segments)
        blocks.emplace_back (segment);

    std::vector<OMBRIXFilters::SimdLadderFilter*> filters;
    std::vector<juce::dsp::AudioBlock<float>*> blockPointers;

    for (int v = 0; v < voices; ++v)
    {
        filters.push_back (ladders[(size_t) v].get());
        blockPointers.push_back (&blocks[(size_t) v]);
    }

    for (auto _ : state)
    {
        for (int start = 0; start < kSecond; start += kSegment)
        {
            for (int v = 0; v < voices; ++v)
            {
                ladders[(size_t) v]->setCutoffFrequencyHz (1000.0f + (state.range (1) != 0 ? (float) (start % 4096) : 0.0f) + 10.0f * (float) v);
                ladders[(size_t) v]->setResonance (0.4f);
            }

            if (together)
                OMBRIXFilters::SimdLadderFilter::processTogether (filters.data(), blockPointers.data(), voices);
            else
                for (int v = 0; v < voices; ++v)
                    ladders[(size_t) v]->process (blocks[(size_t) v]);
        }

        benchmark::DoNotOptimize (segments[0].getReadPointer (0)[0]);
    }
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
BENCHMARK (eightLadders)->ArgNames ({ "together", "moving" })->Args ({ 0, 0 })->Args ({ 1, 0 })->Args ({ 0, 1 })->Args ({ 1, 1 })->Unit (benchmark::kMillisecond);
BENCHMARK (juceLadderFilter)->Unit (benchmark::kMillisecond);
BENCHMARK (simdLadderFilter)->Unit (benchmark::kMillisecond);
