// Cost of the six-band EQ at 48 kHz in stereo blocks of 512 samples, as a
// share of one core ("core_%"): every band dynamic (Peak and shelves with
// their detectors running, and the bands' levels moving the gains every
// control tick), in each stereo mode, with and without an analyser slot
// taking every sample and a snapshot every 16.
#include "engine/fx/OmbrixEQAnalyzerService.h"
#include "engine/fx/modules/OmbrixEQ.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

using namespace OMBRIX;

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;

double smallest (const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::min_element (values.begin(), values.end());
}

void reportCoreShare (benchmark::State& state)
{
    const auto audioSeconds = (double) state.iterations() * kBlock / kRate;
    state.counters["core_%"] = benchmark::Counter (audioSeconds / 100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void ombrixEqAllBandsDynamic (benchmark::State& state)
{
    const auto mode = (int32_t) state.range (0);
    const auto bound = state.range (1) != 0;
    auto settings = std::make_unique<EngineSettings>();
    auto& lane = settings->oeqLanes[0];
    const float frequencies[] = { 90, 250, 1000, 3000, 6000, 12000 };

    for (size_t b = 0; b < (size_t) kNumOeqBands; ++b)
    {
        auto& band = lane.bands[b];
        band.type = b == 0 ? OeqBandType::LowShelf : (b == 5 ? OeqBandType::HighShelf : OeqBandType::Peak);
        band.frequencyHz = frequencies[b];
        band.q = 1.2f;
        band.gainDb = 3.0f;
        band.enabled = true;
        band.dynamicsEnabled = true;
        band.dynamicsThresholdDb = -30.0f;
        band.dynamicsAmount = -0.5f;
    }

    lane.mode = mode;
    settings->currentFxLane = 0;

    OMBRIX::DSP::OmbrixEQAnalyzerService analyzer { false };
    OMBRIX::DSP::OmbrixEQ eq;
    const ModulationOutput modulation;
    eq.applyModulation (modulation);
    eq.updateParameters (*settings);
    eq.prepare ({ kRate, (juce::uint32) kBlock, 2 });

    if (bound)
    {
        analyzer.bindSlot (0, 1, 1);
        analyzer.setSlotFlag (0, OMBRIX::DSP::OmbrixEQAnalyzerService::SlotFlag::enabled, true);
        analyzer.setSlotVisibleCount (0, 1);
        eq.bindAnalyser (&analyzer, 0, 1, 1);
    }

    juce::AudioBuffer<float> source (2, kBlock);
    juce::Random random (1);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < kBlock; ++i)
            source.setSample (channel, i, 0.5f * (2.0f * random.nextFloat() - 1.0f));

    auto buffer = source;
    auto blocks = 0;

    for (auto _ : state)
    {
        for (int channel = 0; channel < 2; ++channel)
            buffer.copyFrom (channel, 0, source, channel, 0, kBlock);

        eq.applyModulation (modulation);
        eq.updateParameters (*settings);
        juce::dsp::AudioBlock<float> block (buffer);
        eq.process (juce::dsp::ProcessContextReplacing<float> (block));
        benchmark::DoNotOptimize (buffer.getReadPointer (1)[kBlock - 1]);

        // The analyser's consumer, off the clock, so the ring never fills.
        if (bound && ++blocks % 16 == 0)
        {
            state.PauseTiming();
            while (analyzer.analysePending())
            {
            }
            state.ResumeTiming();
        }
    }

    const char* modes[] = { "stereo", "mid", "side" };
    state.SetLabel (juce::String (modes[mode]).toStdString() + (bound ? ", analyser bound" : ""));
    reportCoreShare (state);
}
} // namespace

BENCHMARK (ombrixEqAllBandsDynamic)->Args ({ 0, 0 })->Args ({ 1, 0 })->Args ({ 2, 0 })->Args ({ 0, 1 })->ComputeStatistics ("min", smallest);
