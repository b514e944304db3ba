// What every FX module of the chain shares, checked over all of them: a mix
// of 0 is the identity (delayed by the module's latency), a lane outside
// 0..7 reads lane 0 for its values and its modulation (the six-band EQ
// instead keeps its previous settings and drops its modulation), full-scale
// noise at every corner of the parameter space gives finite bounded output,
// and the audio-thread operations neither allocate nor free, even while the
// values (and with them the filter coefficients) change every block.
#include <gtest/gtest.h>

#include "engine/fx/FxModulationIndex.h"
#include "engine/fx/VavavovuzEngine.h"
#include "engine/fx/FxModuleHarness.h"
#include "support/AllocationGuard.h"

#include <functional>
#include <map>
#include <vector>

using namespace Vavavovuz;

using namespace OMBRIX;

namespace
{
using Target = Vavavovuz::FxLaneTarget;
using Setter = std::function<void (EngineSettings&, size_t lane, float value)>;
using OffsetOfLane = std::function<size_t (int lane)>;

struct Parameter
{
    Setter set;
    float minimum, maximum;
};

struct Profile
{
    const char* type;
    std::vector<Parameter> parameters;
    Setter setMix;                         ///< null for a module without a mix
    Setter setAudible;                     ///< makes the lane's output differ from its input
    OffsetOfLane cancelOffset;             ///< a lane amount that undoes setAudible ...
    float cancelAmount;                    ///< ... at this amount
    float bound;                           ///< largest output sample for full-scale input
    int settleSamples = 0;                 ///< samples before a mix of 0 has settled (smoothed mixes ramp from their start)
    int latency = 0;                       ///< samples by which the module delays its input
    bool invalidLaneKeepsSettings = false; ///< a lane outside 0..7 keeps the previous settings
    int laneRenderLength = 8192;           ///< samples the lane check renders, judged over the second half
    std::map<int, float> cornerBounds {};  ///< corners of the bounded-output check whose own settings allow more
};

OffsetOfLane lane (Target target)
{
    return [target] (int l)
    { return (size_t) Vavavovuz::fxLaneOffsetIndex (target, l); };
}

/** Sets every band of the lane's EQ. */
template <typename T>
Setter eqBands (T OeqBandSettings::*member)
{
    return [member] (EngineSettings& s, size_t l, float v)
    {
        for (auto& band : s.oeqLanes[l].bands)
        {
            if constexpr (std::is_same_v<T, bool>)
                band.*member = v >= 0.5f;
            else if constexpr (std::is_same_v<T, int>)
                band.*member = juce::roundToInt (v);
            else
                band.*member = v;
        }
    };
}

/** Several setters at once. */
Setter all (std::vector<std::pair<Setter, float>> setters)
{
    return [setters] (EngineSettings& s, size_t l, float v)
    {
        for (const auto& [set, value] : setters)
            set (s, l, value * v);
    };
}

template <typename T>
Setter field (std::array<T, kNumFxLanes> EngineSettings::*member)
{
    return [member] (EngineSettings& s, size_t lane, float v)
    {
        if constexpr (std::is_same_v<T, bool>)
            (s.*member)[lane] = v >= 0.5f;
        else if constexpr (std::is_same_v<T, int>)
            (s.*member)[lane] = juce::roundToInt (v);
        else
            (s.*member)[lane] = v;
    };
}

Setter taps (std::array<std::array<float, 8>, kNumFxLanes> EngineSettings::*member)
{
    return [member] (EngineSettings& s, size_t lane, float v)
    { (s.*member)[lane].fill (v); };
}

std::vector<Profile> profiles()
{
    using S = EngineSettings;
    return {
        { "Distortion",
          { { field (&S::laneDistAlgo), 0, 6 }, { field (&S::laneDistDrive), 0, 36 }, { field (&S::laneDistTone), 0, 1 }, { field (&S::laneDistMix), 0, 1 }, { field (&S::laneDistBitdepth), 4, 16 }, { field (&S::laneDistRatereduce), 0, 1 }, { field (&S::laneDistDownsample), 0, 1 } },
          field (&S::laneDistMix),
          field (&S::laneDistMix),
          lane (Target::distMix),
          -1.0f,
          100.0f },
        { "EQ",
          { { field (&S::laneEqLowGain), 0, 1 }, { field (&S::laneEqMidFreq), 0, 1 }, { field (&S::laneEqMidGain), 0, 1 }, { field (&S::laneEqHighGain), 0, 1 }, { field (&S::laneEqMidQ), 0.1f, 18 } },
          nullptr,
          field (&S::laneEqLowGain),
          lane (Target::eqLowGain),
          -0.5f,
          100.0f },
        { "Delay",
          { { field (&S::laneDelayTime), 1, 2000 }, { field (&S::laneDelayFeedback), 0, 1 }, { field (&S::laneDelayMix), 0, 1 }, { field (&S::laneDelayTone), 0, 1 }, { field (&S::laneDelayModRate), 0.01f, 10 }, { field (&S::laneDelayModDepth), 0, 1 }, { field (&S::laneDelayRateSync), 0, 15 }, { field (&S::laneDelaySync), 0, 1 }, { field (&S::laneDelayPingPong), 0, 1 }, { field (&S::laneDelayRhythm), 0, 1 }, { field (&S::laneDelaySpread), 0, 1 }, { field (&S::laneDelayCharacter), 0, 1 }, { taps (&S::laneDelayTapLevel), 0, 1 }, { taps (&S::laneDelayTapFeedback), 0, 1 } },
          field (&S::laneDelayMix),
          field (&S::laneDelayMix),
          lane (Target::delayMix),
          -1.0f,
          1000.0f },
        { "Reverb",
          { { field (&S::laneReverbSize), 0, 1 }, { field (&S::laneReverbTone), 0, 1 }, { field (&S::laneReverbPreDelay), 0, 250 }, { field (&S::laneReverbWidth), 0, 1 }, { field (&S::laneReverbMix), 0, 1 }, { field (&S::laneReverbLowDecay), 0, 1 }, { field (&S::laneReverbCharacter), 0, 1 }, { field (&S::laneReverbDucking), 0, 1 }, { field (&S::laneReverbFreeze), 0, 1 }, { field (&S::laneReverbBypass), 0, 1 }, { field (&S::laneReverbAlgorithm), 0, 3 } },
          field (&S::laneReverbMix),
          field (&S::laneReverbMix),
          lane (Target::reverbMix),
          -1.0f,
          100.0f,
          // The mix glides to 0 over 20 ms; then Legacy's side balance returns to 1 over 2048 samples.
          3072 },
        // The ceiling stays at 0 dB here: a lower one acts even at mix 0 (it has a test of its own).
        { "Dynamics",
          { { field (&S::laneDynMode), 0, 4 }, { field (&S::laneDynDetector), 0, 2 }, { field (&S::laneDynClip), 0, 2 }, { field (&S::laneDynAutoMakeup), 0, 1 }, { field (&S::laneDynDrive), -12, 24 }, { field (&S::laneDynThreshold), -60, 0 }, { field (&S::laneDynRatio), 1, 20 }, { field (&S::laneDynAmount), 0, 1 }, { field (&S::laneDynAttack), 0.1f, 100 }, { field (&S::laneDynRelease), 10, 1500 }, { field (&S::laneDynKnee), 0, 24 }, { field (&S::laneDynMakeup), -24, 24 }, { field (&S::laneDynOutput), -24, 12 }, { field (&S::laneDynCeiling), 0, 0 }, { field (&S::laneDynMix), 0, 1 }, { field (&S::laneDynScHpf), 20, 300 }, { field (&S::laneDynBandMode), 0, 2 }, { field (&S::laneDynLowXover), 60, 400 }, { field (&S::laneDynHighXover), 800, 8000 }, { field (&S::laneDynLowTrim), -12, 12 }, { field (&S::laneDynMidTrim), -12, 12 }, { field (&S::laneDynHighTrim), -12, 12 }, { field (&S::laneDynUpdownBalance), -1, 1 }, { field (&S::laneDynQuality), 0, 2 } },
          field (&S::laneDynMix),
          field (&S::laneDynMix),
          lane (Target::dynMix),
          -1.0f,
          1.0001f,
          1024 },
        { "Chorus",
          { { field (&S::laneChorusRate), 0.01f, 20 }, { field (&S::laneChorusDepth), 0, 1 }, { field (&S::laneChorusFeedback), 0, 0.95f }, { field (&S::laneChorusCentreDelay), 1, 100 }, { field (&S::laneChorusMix), 0, 1 } },
          field (&S::laneChorusMix),
          field (&S::laneChorusMix),
          lane (Target::chorusMix),
          -1.0f,
          100.0f },
        { "Phaser",
          { { field (&S::lanePhaserRate), 0.01f, 20 }, { field (&S::lanePhaserDepth), 0, 1 }, { field (&S::lanePhaserFeedback), 0, 0.95f }, { field (&S::lanePhaserCentreFreq), 20, 20000 }, { field (&S::lanePhaserMix), 0, 1 } },
          field (&S::lanePhaserMix),
          field (&S::lanePhaserMix),
          lane (Target::phaserMix),
          -1.0f,
          100.0f },
        { "Parallax",
          { { field (&S::laneParallaxWidth), 0.5f, 2 }, { field (&S::laneParallaxDepth), 0, 1 }, { field (&S::laneParallaxBloom), 0, 1 }, { field (&S::laneParallaxCenterLock), 0, 1 }, { field (&S::laneParallaxSkew), -1, 1 }, { field (&S::laneParallaxPrecedence), 0, 25 }, { field (&S::laneParallaxAir), 0, 1 }, { field (&S::laneParallaxAnchor), 60, 300 }, { field (&S::laneParallaxMix), 0, 1 } },
          field (&S::laneParallaxMix),
          field (&S::laneParallaxMix),
          lane (Target::parallaxMix),
          -1.0f,
          // The saturation ends at 1; the DC blocker after it may carry a full-scale peak a few percent past.
          1.05f },
        // Fast steps, every step sliced: deterministic whatever the generator's seed.
        { "Fracture",
          { { field (&S::laneFractureRate), 0, 1 }, { field (&S::laneFractureSync), 0, 1 }, { field (&S::laneFractureSwing), 50, 75 }, { field (&S::laneFractureSlice), 10, 220 }, { field (&S::laneFractureRepeat), 0, 7 }, { field (&S::laneFractureGate), 0.1f, 1 }, { field (&S::laneFractureChance), 0, 1 }, { field (&S::laneFractureJitter), 0, 1 }, { field (&S::laneFractureReverse), 0, 1 }, { field (&S::laneFractureSpread), 0, 1 }, { field (&S::laneFractureMix), 0, 1 } },
          field (&S::laneFractureMix),
          all ({ { field (&S::laneFractureMix), 1.0f }, { field (&S::laneFractureRate), 1.0f }, { field (&S::laneFractureChance), 1.0f } }),
          lane (Target::fractureMix),
          -1.0f,
          3.0f,
          0,
          0,
          false,
          // The first step still has the default rate's length (0.47 s), and its capture finds nothing yet.
          48000 },
        { "Prism",
          { { field (&S::lanePrismFocus), 120, 12000 }, { field (&S::lanePrismSpan), 0.5f, 5 }, { field (&S::lanePrismWarp), -1, 1 }, { field (&S::lanePrismDiffuse), 0, 1 }, { field (&S::lanePrismMemory), 0, 1 }, { field (&S::lanePrismTilt), -12, 12 }, { field (&S::lanePrismSplit), 0, 1 }, { field (&S::lanePrismMix), 0, 1 } },
          field (&S::lanePrismMix),
          field (&S::lanePrismMix),
          lane (Target::prismMix),
          -1.0f,
          1.01f,
          0,
          192 },
        // Band 3 boosted, undone by its gain amount; lanes outside 0..7 keep the previous settings.
        { "OmbrixEQ",
          { { eqBands (&OeqBandSettings::type), 0, 6 },
            { eqBands (&OeqBandSettings::frequencyHz), 20, 20000 },
            { eqBands (&OeqBandSettings::q), 0.1f, 18 },
            { eqBands (&OeqBandSettings::gainDb), -24, 24 },
            { eqBands (&OeqBandSettings::enabled), 0, 1 },
            { eqBands (&OeqBandSettings::slope), 0, 3 },
            { eqBands (&OeqBandSettings::dynamicsEnabled), 0, 1 },
            { eqBands (&OeqBandSettings::dynamicsThresholdDb), -60, 0 },
            { eqBands (&OeqBandSettings::dynamicsAmount), -1, 1 },
            { [] (EngineSettings& s, size_t l, float v)
              { s.oeqLanes[l].mode = juce::roundToInt (v); },
              0, 2 },
            { [] (EngineSettings& s, size_t l, float v)
              { s.oeqLanes[l].outputGainDb = v; },
              -24, 24 } },
          nullptr,
          [] (EngineSettings& s, size_t l, float v)
          { s.oeqLanes[l].bands[2].gainDb = 24.0f * v; },
          [] (int l)
          { return (size_t) Vavavovuz::oeqOffsetIndex (l, 2, 2); },
          -0.5f,
          100.0f,
          0,
          0,
          true,
          8192,
          // Corner 2 sets all six bands to 48 dB/oct low-passes at 20 kHz and Q 18: 24 identical resonant
          // sections, a gain of 1.3e30 at 20 kHz. Its modulation, which moves band 1 down to 20 Hz, takes hold
          // only from the second block (a module new to its lane drops the first), so the noise of the first
          // block rings through the other 20 sections up to 3.55e13. Settled, the same corner stays below 0.07.
          { { 2, 1.0e14f } } },
    };
}

class FXModuleConventions : public ::testing::TestWithParam<Profile>
{
protected:
    std::unique_ptr<FXModule> makePrepared (int numChannels = 2)
    {
        auto module = VavavovuzEngine::createModule (GetParam().type);
        module->prepare (FxTest::specFor (numChannels));
        return module;
    }

    FxTest::Controls controls;
};

/** Names a profile by its type in test output. */
void PrintTo (const Profile& profile, std::ostream* os)
{
    *os << profile.type;
}

std::string profileName (const ::testing::TestParamInfo<Profile>& info)
{
    return info.param.type;
}

/** The input as a module of this latency passes it: later by that many samples, silence before. */
juce::AudioBuffer<float> delayed (const juce::AudioBuffer<float>& input, int latency)
{
    juce::AudioBuffer<float> result (input.getNumChannels(), input.getNumSamples());
    result.clear();

    for (int channel = 0; channel < input.getNumChannels(); ++channel)
        result.copyFrom (channel, latency, input, channel, 0, input.getNumSamples() - latency);

    return result;
}
} // namespace

TEST_P (FXModuleConventions, MixZeroIsTheIdentityWhateverTheOtherValues)
{
    const auto& profile = GetParam();

    if (profile.setMix == nullptr)
        GTEST_SKIP() << "no mix";

    for (auto top : { false, true })
    {
        for (const auto& parameter : profile.parameters)
            parameter.set (*controls.settings, 0, top ? parameter.maximum : parameter.minimum);

        profile.setMix (*controls.settings, 0, 0.0f);

        auto module = makePrepared();
        const auto input = FxTest::noise (2, 48000);
        auto output = input;
        FxTest::run (*module, controls, output);

        // A smoothed mix is judged once it has reached 0.
        const auto expected = delayed (input, profile.latency);
        const auto settled = profile.settleSamples;
        const auto length = input.getNumSamples() - settled;
        juce::AudioBuffer<float> settledExpected (2, length), settledOutput (2, length);

        for (int channel = 0; channel < 2; ++channel)
        {
            settledExpected.copyFrom (channel, 0, expected, channel, settled, length);
            settledOutput.copyFrom (channel, 0, output, channel, settled, length);
        }

        EXPECT_TRUE (FxTest::identical (settledOutput, settledExpected)) << (top ? "values at their top" : "values at their bottom");
    }
}

TEST_P (FXModuleConventions, ALaneOutsideZeroToSevenReadsLaneZeroForValuesAndModulation)
{
    const auto& profile = GetParam();
    profile.setAudible (*controls.settings, 0, 1.0f);
    const auto length = profile.laneRenderLength;
    const auto input = FxTest::noise (2, length, 0.5f);
    const auto expectedIdentity = delayed (input, profile.latency);
    const auto kept = profile.invalidLaneKeepsSettings;

    struct Case
    {
        int lane;
        int modulatedLane; ///< -1: no modulation
        bool expectIdentity;
    };

    // The audible value sits on lane 0 only; the cancelling amount on lane 0 undoes it, on lane 7 it does not.
    // A module that keeps its settings for a bad lane stays at its flat defaults there.
    for (const auto& c : { Case { 0, -1, false }, Case { 0, 0, true }, Case { 9, -1, kept }, Case { -1, -1, kept },
                           Case { 9, 0, true }, Case { -1, 0, true }, Case { 9, 7, kept } })
    {
        controls.modulation = {};

        if (c.modulatedLane >= 0)
            controls.modulation.offsets[profile.cancelOffset (c.modulatedLane)] = profile.cancelAmount;

        auto module = makePrepared();
        auto output = input;
        FxTest::run (*module, controls, output, c.lane);

        // Judged after the mixers' ramps: the second half of the render.
        auto difference = 0.0;
        for (int channel = 0; channel < 2; ++channel)
            for (int i = length / 2; i < length; ++i)
                difference = juce::jmax (difference, (double) std::abs (output.getSample (channel, i) - expectedIdentity.getSample (channel, i)));

        if (c.expectIdentity)
            EXPECT_LT (difference, 1.0e-4) << "lane " << c.lane << ", modulated lane " << c.modulatedLane;
        else
            EXPECT_GT (difference, 1.0e-2) << "lane " << c.lane << ", modulated lane " << c.modulatedLane;
    }
}

TEST_P (FXModuleConventions, FullScaleNoiseAtEveryExtremeGivesFiniteBoundedOutput)
{
    const auto& profile = GetParam();
    juce::Random random (21);

    // All at the bottom, all at the top, then random corners with random full-scale modulation.
    for (int corner = 0; corner < 26; ++corner)
    {
        for (const auto& parameter : profile.parameters)
        {
            const auto top = corner == 1 || (corner > 1 && random.nextBool());
            parameter.set (*controls.settings, 0, top ? parameter.maximum : parameter.minimum);
        }

        controls.modulation = {};

        if (corner > 1)
        {
            for (int target = 0; target < (int) Target::count; ++target)
                controls.modulation.offsets[(size_t) Vavavovuz::fxLaneOffsetIndex ((Target) target, 0)] = (float) random.nextInt (3) - 1.0f;

            for (int band = 0; band < kNumOeqBands; ++band)
                for (int value = 0; value < Vavavovuz::kNumOeqBandTargets; ++value)
                    controls.modulation.offsets[(size_t) Vavavovuz::oeqOffsetIndex (0, band, value)] = (float) random.nextInt (3) - 1.0f;
        }

        auto module = makePrepared();
        auto signal = FxTest::noise (2, 96000, 1.0f, corner);
        FxTest::run (*module, controls, signal);

        ASSERT_TRUE (FxTest::allFinite (signal)) << "corner " << corner;
        const auto own = profile.cornerBounds.find (corner);
        const auto bound = own != profile.cornerBounds.end() ? own->second : profile.bound;
        EXPECT_LT (signal.getMagnitude (0, signal.getNumSamples()), bound) << "corner " << corner;
    }
}

TEST_P (FXModuleConventions, AudioThreadOperationsNeitherAllocateNorFree)
{
    const auto& profile = GetParam();
    auto module = makePrepared();
    const auto source = FxTest::noise (2, FxTest::kBlockSize);
    auto signal = source;
    juce::Random random (5);

    std::vector<EngineSettings> variants (4);

    for (auto& variant : variants)
        for (const auto& parameter : profile.parameters)
            parameter.set (variant, 0, parameter.minimum + random.nextFloat() * (parameter.maximum - parameter.minimum));

    const OMBRIX::Testing::ScopedAllocationCounter counter;

    for (int block = 0; block < 64; ++block)
    {
        auto& settings = variants[(size_t) block % variants.size()];
        controls.modulation.offsets[profile.cancelOffset (0)] = (float) (block % 3) - 1.0f;
        module->applyModulation (controls.modulation);
        settings.currentFxLane = 0;
        module->updateParameters (settings);

        for (int channel = 0; channel < 2; ++channel)
            signal.copyFrom (channel, 0, source, channel, 0, FxTest::kBlockSize);

        juce::dsp::AudioBlock<float> block512 (signal);
        module->process (juce::dsp::ProcessContextReplacing<float> (block512));
    }

    EXPECT_EQ (counter.count(), 0);
    EXPECT_EQ (counter.releases(), 0);
}

INSTANTIATE_TEST_SUITE_P (AllModules, FXModuleConventions, ::testing::ValuesIn (profiles()), profileName);
