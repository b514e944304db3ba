// The FX chain at rest: every module type, once its input and output have
// stayed below -120 dBFS for longer than its longest delay, sleeps, and the
// chain gives exact zeros; input that returns wakes it where it stopped,
// without a click; the chain's input loses its DC; and none of it allocates
// or locks on the audio thread.
#include <gtest/gtest.h>

#include "engine/dsp/BlockPeak.h"
#include "engine/fx/FxModuleHarness.h"
#include "engine/fx/VavavovuzEngine.h"
#include "support/AllocationGuard.h"
#include "support/LockGuard.h"
#include "platform/MessageThreadTicks.h"

#include <functional>

using namespace Vavavovuz;

using namespace OMBRIX;

namespace
{
using Settings = std::function<void (EngineSettings&)>;

struct SilenceCase
{
    const char* name;
    const char* type;
    Settings settings;  ///< lane 0's values: audible, with the longest tail the type has
    bool deterministic; ///< no free-running modulation: a woken module plays what one kept awake plays
};

std::vector<SilenceCase> silenceCases()
{
    return {
        { "Distortion", "Distortion", [] (EngineSettings& s)
          { s.laneDistMix[0] = 1.0f; s.laneDistDrive[0] = 12.0f; },
          true },
        { "EQ", "EQ", [] (EngineSettings& s)
          { s.laneEqLowGain[0] = 1.0f; s.laneEqMidGain[0] = 1.0f; },
          true },
        { "Delay", "Delay", [] (EngineSettings& s)
          { s.laneDelayMix[0] = 0.5f; s.laneDelayFeedback[0] = 0.7f; s.laneDelayTime[0] = 300.0f; },
          true },
        { "ReverbLegacy", "Reverb", [] (EngineSettings& s)
          { s.laneReverbMix[0] = 0.5f; s.laneReverbSize[0] = 0.9f; },
          true },
        { "ReverbEventHorizon", "Reverb", [] (EngineSettings& s)
          { s.laneReverbMix[0] = 0.5f; s.laneReverbSize[0] = 0.6f; s.laneReverbAlgorithm[0] = 1; },
          false },
        { "ReverbPrism", "Reverb", [] (EngineSettings& s)
          { s.laneReverbMix[0] = 0.5f; s.laneReverbSize[0] = 0.6f; s.laneReverbAlgorithm[0] = 2; },
          false },
        { "ReverbSingularity", "Reverb", [] (EngineSettings& s)
          { s.laneReverbMix[0] = 0.5f; s.laneReverbSize[0] = 0.6f; s.laneReverbAlgorithm[0] = 3; },
          false },
        { "Chorus", "Chorus", [] (EngineSettings& s)
          { s.laneChorusMix[0] = 0.5f; s.laneChorusFeedback[0] = 0.6f; },
          false },
        { "Phaser", "Phaser", [] (EngineSettings& s)
          { s.lanePhaserMix[0] = 0.7f; s.lanePhaserFeedback[0] = 0.7f; },
          false },
        { "Parallax", "Parallax", [] (EngineSettings& s)
          { s.laneParallaxMix[0] = 1.0f; s.laneParallaxWidth[0] = 1.8f; s.laneParallaxDepth[0] = 1.0f; },
          true },
        { "Fracture", "Fracture", [] (EngineSettings& s)
          { s.laneFractureMix[0] = 1.0f; s.laneFractureRate[0] = 1.0f; s.laneFractureChance[0] = 1.0f; s.laneFractureSync[0] = false; },
          false },
        { "Prism", "Prism", [] (EngineSettings& s)
          { s.lanePrismMix[0] = 0.8f; s.lanePrismMemory[0] = 1.0f; },
          true },
        { "Dynamics", "Dynamics", [] (EngineSettings& s)
          { s.laneDynMix[0] = 1.0f; s.laneDynMakeup[0] = 12.0f; },
          true },
        { "OmbrixEQ", "OmbrixEQ", [] (EngineSettings&) {}, true },
    };
}

constexpr int kBlock = FxTest::kBlockSize;

/** One module on lane 0 of a prepared engine, playing its case's settings. */
struct Rig
{
    explicit Rig (const SilenceCase& c)
    {
        engine.prepareToPlay (FxTest::specFor());
        engine.addModuleAt (0, c.type, 0);
        c.settings (*controls.settings);
    }

    FXModule& module() { return *engine.getAudioCell (0).module; }

    /** One block through the chain; the block's output. */
    juce::AudioBuffer<float> render (juce::AudioBuffer<float> block)
    {
        engine.renderChain (*controls.settings, controls.modulation, juce::dsp::AudioBlock<float> (block));
        return block;
    }

    VavavovuzEngine engine;
    OMBRIX::Platform::MessageThreadTicks ticks { engine };
    FxTest::Controls controls;
};

juce::AudioBuffer<float> silentBlock()
{
    juce::AudioBuffer<float> block (2, kBlock);
    block.clear();
    return block;
}

/** A block of a longer signal. */
juce::AudioBuffer<float> blockOf (const juce::AudioBuffer<float>& signal, int index)
{
    juce::AudioBuffer<float> block (signal.getNumChannels(), kBlock);

    for (int channel = 0; channel < signal.getNumChannels(); ++channel)
        block.copyFrom (channel, 0, signal, channel, index * kBlock, kBlock);

    return block;
}

float peakOf (const juce::AudioBuffer<float>& block)
{
    return OMBRIX::DSP::peakOf (juce::dsp::AudioBlock<const float> (block));
}

float largestStep (const juce::AudioBuffer<float>& block)
{
    auto largest = 0.0f;

    for (int channel = 0; channel < block.getNumChannels(); ++channel)
        for (int i = 1; i < block.getNumSamples(); ++i)
            largest = std::max (largest, std::abs (block.getSample (channel, i) - block.getSample (channel, i - 1)));

    return largest;
}

constexpr int kNoiseBlocks = 47; // half a second
constexpr int kLongestRestBlocks = 40 * 48000 / kBlock;
} // namespace

class ChainSilence : public ::testing::TestWithParam<SilenceCase>
{
};

TEST_P (ChainSilence, AModuleSleepsOnceItHasBeenSilentForLongerThanItsLongestDelayAndTheChainGivesExactZeros)
{
    Rig rig (GetParam());
    const auto noise = FxTest::noise (2, kNoiseBlocks * kBlock, 0.5f, 11);

    // What the module hears: the chain's input after its DC blocker, whose own tail outlasts the noise.
    std::array<OMBRIX::DSP::DcBlocker, 2> heard;

    for (auto& blocker : heard)
        blocker.setSampleRate (FxTest::kSampleRate);

    const auto hear = [&heard] (juce::AudioBuffer<float> block)
    {
        for (int channel = 0; channel < 2; ++channel)
            heard[(size_t) channel].process (block.getWritePointer (channel), kBlock);

        return peakOf (block);
    };

    for (int b = 0; b < kNoiseBlocks; ++b)
    {
        rig.render (blockOf (noise, b));
        hear (blockOf (noise, b));
    }

    EXPECT_FALSE (rig.module().isAsleep()) << "it has just heard sound";

    int lastSounding = -1, sleptAt = -1;

    for (int b = 0; b < kLongestRestBlocks && sleptAt < 0; ++b)
    {
        const auto out = rig.render (silentBlock());

        const auto heardPeak = hear (silentBlock());

        if (peakOf (out) >= FXModule::kSilenceLevel || heardPeak >= FXModule::kSilenceLevel)
            lastSounding = b;

        if (rig.module().isAsleep())
            sleptAt = b;
    }

    ASSERT_GE (sleptAt, 0) << "still awake after 40 s of silence";

    // Not before its quiet time has passed (its input and output silent), and no later than the block after.
    const auto hold = rig.module().getLongestDelaySamples() + (int) std::ceil (FXModule::kMinimumQuietSeconds * FxTest::kSampleRate);
    EXPECT_GE ((sleptAt - lastSounding) * kBlock, hold);
    EXPECT_LE ((sleptAt - lastSounding - 1) * kBlock, hold);

    // Asleep: exact zeros, nothing left in the chain's DC blocker, and a chain at rest.
    for (int b = 0; b < 64; ++b)
    {
        const auto out = rig.render (silentBlock());
        ASSERT_EQ (peakOf (out), 0.0f) << "block " << b << " of its sleep";
    }

    EXPECT_TRUE (rig.module().isAsleep());
    EXPECT_TRUE (rig.engine.wasOutputSilent());
    EXPECT_TRUE (rig.engine.isChainAsleep());
}

TEST_P (ChainSilence, InputThatReturnsWakesTheModuleWhereItStoppedWithoutAClick)
{
    // One rig sleeps; the other is woken before every block and so never does.
    Rig sleeping (GetParam()), awake (GetParam());
    const auto noise = FxTest::noise (2, kNoiseBlocks * kBlock, 0.5f, 11);

    for (int b = 0; b < kNoiseBlocks; ++b)
    {
        sleeping.render (blockOf (noise, b));
        awake.render (blockOf (noise, b));
    }

    for (int b = 0; b < kLongestRestBlocks && ! sleeping.module().isAsleep(); ++b)
    {
        sleeping.render (silentBlock());
        awake.module().wake();
        awake.render (silentBlock());
    }

    ASSERT_TRUE (sleeping.module().isAsleep());

    for (int b = 0; b < 32; ++b)
    {
        sleeping.render (silentBlock());
        awake.module().wake();
        awake.render (silentBlock());
    }

    // A chord that starts at once: the sleeper wakes on its first block.
    const auto chord = FxTest::sine (2, 8 * kBlock, 220.0, 0.3f);
    auto largestDifference = 0.0f, firstSteps = 0.0f, laterSteps = 0.0f;

    for (int b = 0; b < 8; ++b)
    {
        const auto woken = sleeping.render (blockOf (chord, b));
        const auto reference = awake.render (blockOf (chord, b));
        EXPECT_FALSE (sleeping.module().isAsleep());

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < kBlock; ++i)
                largestDifference = std::max (largestDifference, std::abs (woken.getSample (channel, i) - reference.getSample (channel, i)));

        (b == 0 ? firstSteps : laterSteps) = std::max (b == 0 ? firstSteps : laterSteps, largestStep (woken));
    }

    // What it kept lay below -120 dBFS, so it plays as if it had never slept; where the module's own
    // modulation ran on in the one kept awake, the two part, but a stale state would step out of the chord
    // as the module wakes: it moves no faster then than later.
    if (GetParam().deterministic)
    {
        EXPECT_LT (largestDifference, 1.0e-4f);
    }
    else
    {
        EXPECT_LE (firstSteps, 1.5f * laterSteps + 1.0e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P (AllModules, ChainSilence, ::testing::ValuesIn (silenceCases()),
                          [] (const ::testing::TestParamInfo<SilenceCase>& info)
                          { return std::string (info.param.name); });

TEST (ChainSilenceChain, AWholeChainFallsAsleepAndWakesWithoutAllocatingOrLocking)
{
    VavavovuzEngine engine;
    OMBRIX::Platform::MessageThreadTicks ticks { engine };
    FxTest::Controls controls;
    engine.prepareToPlay (FxTest::specFor());

    for (const auto* type : { "Distortion", "Delay", "Reverb", "Prism" })
        engine.addModule (8, type);

    auto& s = *controls.settings;
    s.laneDistMix[0] = 1.0f;
    s.laneDelayMix[1] = 0.4f;
    s.laneDelayFeedback[1] = 0.5f;
    s.laneReverbMix[2] = 0.4f;
    s.laneReverbAlgorithm[2] = 1;
    s.lanePrismMix[3] = 0.6f;

    // Every block the test hands the chain is made before the counting starts.
    const auto noise = FxTest::noise (2, kNoiseBlocks * kBlock, 0.5f, 5);
    std::vector<juce::AudioBuffer<float>> noiseBlocks;

    for (int b = 0; b < kNoiseBlocks; ++b)
        noiseBlocks.push_back (blockOf (noise, b));

    const auto silence = silentBlock();
    auto block = silentBlock();
    const auto render = [&] (const juce::AudioBuffer<float>& input)
    {
        for (int channel = 0; channel < 2; ++channel)
            block.copyFrom (channel, 0, input, channel, 0, kBlock);

        engine.renderChain (s, controls.modulation, juce::dsp::AudioBlock<float> (block));
    };

    const OMBRIX::Testing::ScopedAllocationCounter allocations;
    const OMBRIX::Testing::ScopedLockCounter locks;

    for (const auto& input : noiseBlocks)
        render (input);

    for (int b = 0; b < kLongestRestBlocks && ! engine.isChainAsleep(); ++b)
        render (silence);

    EXPECT_TRUE (engine.isChainAsleep());
    EXPECT_TRUE (engine.wasOutputSilent());
    EXPECT_EQ (peakOf (block), 0.0f);

    render (noiseBlocks[0]);
    EXPECT_FALSE (engine.getAudioCell (0).module->isAsleep());
    EXPECT_GT (peakOf (block), 0.01f);

    EXPECT_EQ (allocations.count(), 0);
    EXPECT_EQ (allocations.releases(), 0);
    EXPECT_EQ (locks.count(), 0);
}

TEST (ChainInputDc, TheVoicesSumLosesItsDcAndEndsInExactZeros)
{
    VavavovuzEngine engine;
    OMBRIX::Platform::MessageThreadTicks ticks { engine };
    FxTest::Controls controls;
    engine.prepareToPlay (FxTest::specFor());

    // A quarter of full scale of DC under a tone of two cycles a block: within 0.2 s the offset has gone.
    auto block = silentBlock();
    double mean = 0.0;

    for (int b = 0; b < 48; ++b)
    {
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < kBlock; ++i)
                block.setSample (channel, i, 0.25f + 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * 2.0 * i / kBlock));

        engine.renderChain (*controls.settings, controls.modulation, juce::dsp::AudioBlock<float> (block));

        if (b >= 24)
            for (int i = 0; i < kBlock; ++i)
                mean += block.getSample (0, i) / (24.0 * kBlock);
    }

    EXPECT_NEAR (mean, 0.0, 1.0e-3);
    EXPECT_FALSE (engine.wasOutputSilent());

    // Silence after it: the blocker's own tail dies into exact zeros within about half a second.
    auto zeroBlocks = 0;

    for (int b = 0; b < 56; ++b)
    {
        block.clear();
        engine.renderChain (*controls.settings, controls.modulation, juce::dsp::AudioBlock<float> (block));
        zeroBlocks = peakOf (block) == 0.0f ? zeroBlocks + 1 : 0;
    }

    EXPECT_GT (zeroBlocks, 0);
    EXPECT_TRUE (engine.wasOutputSilent());

    // A sample that is not a number counts as silence in the blocker rather than staying in it.
    block.clear();
    block.setSample (0, 7, std::numeric_limits<float>::quiet_NaN());
    engine.renderChain (*controls.settings, controls.modulation, juce::dsp::AudioBlock<float> (block));
    block.clear();
    engine.renderChain (*controls.settings, controls.modulation, juce::dsp::AudioBlock<float> (block));
    EXPECT_EQ (peakOf (block), 0.0f);
}
