// Cost of the FX rack at 48 kHz in stereo blocks of 512 samples, as a share
// of one core ("core_%": processing time over the audio time processed):
// each module wet with middling values, driven per block as the callback
// drives it; a chain of eight through the engine; and JUCE's own chorus and
// phaser with matching settings beside the modules that correspond to them.
#include "engine/fx/VavavovuzEngine.h"
#include "platform/MessageThreadTicks.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

using namespace Vavavovuz;

using namespace OMBRIX;

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
// state.range (0) indexes this table, and the same string goes to createModule and to the label,
// so a new module needs only its name here. The registration below takes its range from the
// table's size.
const char* const kTypes[] = { "Distortion", "EQ", "Delay", "Chorus", "Phaser", "Dynamics" };

// The seed is fixed, so every benchmark here processes the same samples on every run. A random
// value of 0.75 becomes 0.5 * (1.5 - 1) = 0.25, and the result stays within -0.5 to 0.5.
juce::AudioBuffer<float> noise()
{
    juce::AudioBuffer<float> buffer (2, kBlock);
    juce::Random random (1);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < kBlock; ++i)
            buffer.setSample (channel, i, 0.5f * (2.0f * random.nextFloat() - 1.0f));

    return buffer;
}

/** Every lane wet, with values away from the ends of their ranges. */
std::unique_ptr<EngineSettings> wetSettings()
{
    // fill writes every lane, so a module finds the same values whichever lane index it reads.
    auto s = std::make_unique<EngineSettings>();
    s->laneDistAlgo.fill (0);
    s->laneDistDrive.fill (12.0f);
    s->laneDistMix.fill (1.0f);
    s->laneDistTone.fill (0.6f);
    s->laneEqLowGain.fill (0.6f);
    s->laneEqMidGain.fill (0.4f);
    s->laneEqHighGain.fill (0.55f);
    s->laneDelayMix.fill (0.5f);
    s->laneDelayFeedback.fill (0.5f);
    s->laneDelayModDepth.fill (0.2f);
    s->laneDelayCharacter.fill (0.5f);
    s->laneDelaySpread.fill (0.7f);
    s->laneChorusMix.fill (1.0f);
    s->laneChorusFeedback.fill (0.3f);
    s->lanePhaserMix.fill (1.0f);
    s->lanePhaserFeedback.fill (0.5f);
    s->tempoBpm = 120.0;
    return s;
}

// Must run after the timed loop, since state.iterations() is still 0 before it. The rate flag
// divides the counter by the measured CPU time and the invert flag turns that over, leaving 100 *
// time / audio time. For 1000 blocks, 10.67 s of audio, processed in 0.0213 s, this gives 0.2.
void reportCoreShare (benchmark::State& state)
{
    const auto audioSeconds = (double) state.iterations() * kBlock / kRate;
    state.counters["core_%"] = benchmark::Counter (audioSeconds / 100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void fxModule (benchmark::State& state)
{
    auto module = VavavovuzEngine::createModule (kTypes[state.range (0)]);
    module->prepare ({ kRate, (juce::uint32) kBlock, 2 });
    auto settings = wetSettings();
    settings->currentFxLane = 0;
    const ModulationOutput modulation;
    const auto source = noise();
    auto buffer = source;

    for (auto _ : state)
    {
        // Processing replaces the buffer in place, so the input is restored for each block.
        // Without this a module would be fed its own output and the signal level would drift from
        // block to block. The copy is inside the timing.
        for (int channel = 0; channel < 2; ++channel)
            buffer.copyFrom (channel, 0, source, channel, 0, kBlock);

        module->applyModulation (modulation);
        // Parameters are set before the block that uses them, and their cost counts towards the
        // module's share.
        module->updateParameters (*settings);
        juce::dsp::AudioBlock<float> block (buffer);
        module->process (juce::dsp::ProcessContextReplacing<float> (block));
        benchmark::DoNotOptimize (buffer.getReadPointer (1)[kBlock - 1]);
    }

    state.SetLabel (kTypes[state.range (0)]);
    reportCoreShare (state);
}

void fxChainOfEight (benchmark::State& state)
{
    VavavovuzEngine engine;
    // Declared after the engine it refers to, so it is destroyed first and never outlives it.
    OMBRIX::Platform::MessageThreadTicks ticks { engine };
    engine.prepareToPlay ({ kRate, (juce::uint32) kBlock, 2 });

    // EQ, Delay and Chorus appear twice and Dynamics not at all, so the chain's cost is not the
    // sum of the fxModule results.
    for (auto* type : { "Distortion", "EQ", "Delay", "Chorus", "Phaser", "Delay", "EQ", "Chorus" })
        engine.addModule (8, type);

    auto settings = wetSettings();
    const ModulationOutput modulation;
    const auto source = noise();
    auto buffer = source;

    for (auto _ : state)
    {
        for (int channel = 0; channel < 2; ++channel)
            buffer.copyFrom (channel, 0, source, channel, 0, kBlock);

        // The temporary block only points at buffer's samples, so the chain's output lands in
        // buffer.
        engine.renderChain (*settings, modulation, juce::dsp::AudioBlock<float> (buffer));
        benchmark::DoNotOptimize (buffer.getReadPointer (1)[kBlock - 1]);
    }

    reportCoreShare (state);
}

void juceChorus (benchmark::State& state)
{
    juce::dsp::Chorus<float> chorus;
    chorus.prepare ({ kRate, (juce::uint32) kBlock, 2 });
    chorus.setRate (0.5f);
    chorus.setDepth (0.35f);
    chorus.setCentreDelay (7.0f);
    // Feedback and mix repeat the chorus values in wetSettings; change them together to keep the
    // comparison fair.
    chorus.setFeedback (0.3f);
    chorus.setMix (1.0f);
    const auto source = noise();
    auto buffer = source;

    for (auto _ : state)
    {
        for (int channel = 0; channel < 2; ++channel)
            buffer.copyFrom (channel, 0, source, channel, 0, kBlock);

        juce::dsp::AudioBlock<float> block (buffer);
        chorus.process (juce::dsp::ProcessContextReplacing<float> (block));
        benchmark::DoNotOptimize (buffer.getReadPointer (1)[kBlock - 1]);
    }

    reportCoreShare (state);
}

void jucePhaser (benchmark::State& state)
{
    juce::dsp::Phaser<float> phaser;
    phaser.prepare ({ kRate, (juce::uint32) kBlock, 2 });
    phaser.setRate (1.0f);
    phaser.setDepth (0.5f);
    phaser.setCentreFrequency (1000.0f);
    // Feedback and mix equal the phaser lane values in wetSettings.
    phaser.setFeedback (0.5f);
    phaser.setMix (1.0f);
    const auto source = noise();
    auto buffer = source;

    for (auto _ : state)
    {
        for (int channel = 0; channel < 2; ++channel)
            buffer.copyFrom (channel, 0, source, channel, 0, kBlock);

        juce::dsp::AudioBlock<float> block (buffer);
        phaser.process (juce::dsp::ProcessContextReplacing<float> (block));
        benchmark::DoNotOptimize (buffer.getReadPointer (1)[kBlock - 1]);
    }

    reportCoreShare (state);
}

// Receives one value per repetition, so "min" is reported only when the benchmarks run with
// several repetitions. The empty case is handled first because min_element would return end(),
// which must not be dereferenced.
double smallest (const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::min_element (values.begin(), values.end());
}
} // namespace

// DenseRange includes both ends, hence the - 1: six names give 0 to 5, and 6 would index past the
// table.
BENCHMARK (fxModule)->DenseRange (0, (int) std::size (kTypes) - 1)->ComputeStatistics ("min", smallest);
BENCHMARK (fxChainOfEight)->ComputeStatistics ("min", smallest);
BENCHMARK (juceChorus)->ComputeStatistics ("min", smallest);
BENCHMARK (jucePhaser)->ComputeStatistics ("min", smallest);
