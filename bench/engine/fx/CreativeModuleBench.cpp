// Cost of the slicer, the stereo-field module and the spectral module at
// 48 kHz in stereo blocks of 512 samples, as a share of one core
// ("core_%"), each fully wet with middling values: Fracture synced to a
// playing host at sixteenth notes with four repeats, Parallax with its taps
// and air, Prism with every spectral stage working.
#include "engine/fx/VavavovuzEngine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

using namespace Vavavovuz;

using namespace OMBRIX;

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
const char* const kTypes[] = { "Fracture", "Parallax", "Prism" };

double smallest (const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::min_element (values.begin(), values.end());
}

void reportCoreShare (benchmark::State& state)
{
    const auto audioSeconds = (double) state.iterations() * kBlock / kRate;
    state.counters["core_%"] = benchmark::Counter (audioSeconds / 100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

std::unique_ptr<EngineSettings> wetSettings()
{
    auto s = std::make_unique<EngineSettings>();
    s->laneFractureMix.fill (1.0f);
    s->laneFractureRate.fill (0.8f);
    s->laneFractureRepeat.fill (3);
    s->laneFractureChance.fill (1.0f);
    s->laneParallaxMix.fill (1.0f);
    s->laneParallaxDepth.fill (0.6f);
    s->laneParallaxAir.fill (0.5f);
    s->laneParallaxSkew.fill (0.3f);
    s->lanePrismMix.fill (1.0f);
    s->lanePrismWarp.fill (0.5f);
    s->lanePrismDiffuse.fill (0.5f);
    s->lanePrismMemory.fill (0.5f);
    s->lanePrismSplit.fill (0.5f);
    s->tempoBpm = 120.0;
    s->transportPlaying = true;
    s->transportRunning = true;
    s->currentFxLane = 0;
    return s;
}

void creativeModule (benchmark::State& state)
{
    auto module = VavavovuzEngine::createModule (kTypes[state.range (0)]);
    module->prepare ({ kRate, (juce::uint32) kBlock, 2 });
    auto settings = wetSettings();
    const ModulationOutput modulation;
    juce::AudioBuffer<float> source (2, kBlock);
    juce::Random random (1);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < kBlock; ++i)
            source.setSample (channel, i, 0.5f * (2.0f * random.nextFloat() - 1.0f));

    auto buffer = source;

    for (auto _ : state)
    {
        for (int channel = 0; channel < 2; ++channel)
            buffer.copyFrom (channel, 0, source, channel, 0, kBlock);

        settings->ppqPosition += kBlock * settings->tempoBpm / (60.0 * kRate);
        module->applyModulation (modulation);
        module->updateParameters (*settings);
        juce::dsp::AudioBlock<float> block (buffer);
        module->process (juce::dsp::ProcessContextReplacing<float> (block));
        benchmark::DoNotOptimize (buffer.getReadPointer (1)[kBlock - 1]);
    }

    state.SetLabel (kTypes[state.range (0)]);
    reportCoreShare (state);
}
} // namespace

BENCHMARK (creativeModule)->DenseRange (0, 2)->ComputeStatistics ("min", smallest);
