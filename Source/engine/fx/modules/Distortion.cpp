/*
 * Drives, shapes and tone-filters a block in place, then blends it with the input. Lane settings
 * and modulation offsets are stored separately and resolved at the start of each stage that uses
 * them, so a block sees one value per control. The dry copy is taken before the drive and mixed
 * back last, which leaves everything in between on the wet path. Hold counters, filter states and
 * the last designed tone gain carry over from block to block.
 */
#include "engine/fx/modules/Distortion.h"

#include <cmath>
#include <limits>

using namespace OMBRIX;

namespace Vavavovuz
{
namespace
{
using Target = Vavavovuz::FxLaneTarget;
using Global = Vavavovuz::FxGlobalTarget;
using Shelf = juce::dsp::IIR::ArrayCoefficients<float>;

// Indexed by Value, like the tables below, so the order here must follow the enum. Only drive, mix
// and tone have a range and an offset; the other values are read straight from base.
const std::array<juce::NormalisableRange<float>, Distortion::kNumModulated> kRanges {
    juce::NormalisableRange<float> { 0.0f, 36.0f },
    juce::NormalisableRange<float> { 0.0f, 1.0f },
    juce::NormalisableRange<float> { 0.0f, 1.0f },
};

constexpr std::array<float, Distortion::kNumValues> kStartValues { 0.0f, 0.0f, 0.5f, 16.0f, 0.0f, 0.0f };

constexpr std::array<FXModule::LaneSetting, Distortion::kNumValues> kLanes {
    &EngineSettings::laneDistDrive, &EngineSettings::laneDistMix, &EngineSettings::laneDistTone,
    &EngineSettings::laneDistBitdepth, &EngineSettings::laneDistRatereduce, &EngineSettings::laneDistDownsample
};

constexpr std::array<Target, Distortion::kNumModulated> kTargets { Target::distDrive, Target::distMix, Target::distTone };

constexpr std::array<FXModule::GlobalTarget, Distortion::kNumModulated> kGlobals { Global::distDrive, Global::distMix, Global::distTone };

constexpr double kToneShelfHz = 1000.0;
constexpr float kToneShelfQ = 0.707f;

// 36 dB gives a factor of about 63; at -100 dB and below the result is exactly 0.
float gainFactorOfDb (float db) noexcept
{
    return db > -100.0f ? std::pow (10.0f, db / 20.0f) : 0.0f;
}

// Indexed directly by mode, so the order must match the first four Mode entries.
constexpr float (*kShapers[]) (float) = { Distortion::shapeTape, Distortion::shapeTube, Distortion::shapeDiode,
                                          Distortion::shapeHardClip };
} // namespace

Distortion::Distortion()
    : base (kStartValues),
      lastToneGainDb (std::numeric_limits<float>::quiet_NaN())
{
    toneFilter.state = new juce::dsp::IIR::Coefficients<float> (Shelf::makeHighShelf (sampleRate, kToneShelfHz, kToneShelfQ, 1.0f));
    mixer.setMixingRule (juce::dsp::DryWetMixingRule::linear);
}

//==============================================================================
float Distortion::shapeTape (float x) noexcept
{
    return std::tanh (x);
}

float Distortion::shapeTube (float x) noexcept
{
    const auto h = x * 0.5f;
    return h / (std::abs (h) + 1.0f);
}

float Distortion::shapeDiode (float x) noexcept
{
    return juce::jlimit (-0.8f, 0.8f, x);
}

float Distortion::shapeHardClip (float x) noexcept
{
    return juce::jlimit (-1.0f, 1.0f, x);
}

float Distortion::shapeWavefold (float x) noexcept
{
    constexpr auto pi = juce::MathConstants<float>::pi;
    constexpr auto twoPi = juce::MathConstants<float>::twoPi;
    constexpr auto halfPi = juce::MathConstants<float>::halfPi;

    // One fold period is 0.5 of input. Subtracting the nearest whole turn brings the angle into
    // -pi..pi: x = 0.2 gives 0.8 pi and stays, x = 0.45 gives 1.8 pi and becomes -0.2 pi.
    auto t = 4.0f * pi * x;
    t -= twoPi * std::floor (t / twoPi + 0.5f);

    // Sine is symmetric about a quarter turn, so reflecting there keeps its value: 0.8 pi becomes
    // 0.2 pi, and both have the sine 0.588. The polynomial is accurate only within this narrowed
    // range.
    if (t > halfPi)
        t = pi - t;
    else if (t < -halfPi)
        t = -pi - t;

    const auto t2 = t * t;
    return t * (1.0f - t2 * (1.0f / 6.0f - t2 * (1.0f / 120.0f - t2 / 5040.0f)));
}

//==============================================================================
void Distortion::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    toneFilter.prepare (spec);

    // The mixer starts at the module's current mix rather than ramping in from its own default.
    mixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, resolveValue (mix, base, offsets, kRanges)));
    mixer.prepare (spec);
    // NaN compares unequal to everything, so the next block designs the shelf for the new sample
    // rate even if the tone has not moved.
    lastToneGainDb = std::numeric_limits<float>::quiet_NaN();

    for (auto& blocker : dcBlockers)
    {
        blocker.setSampleRate (sampleRate);
        blocker.reset();
    }
}

void Distortion::updateParameters (const EngineSettings& settings) noexcept
{
    lane = laneOf (settings);
    readLaneValues (settings, kLanes, lane, base);
    // The clamp keeps mode a valid enum value, which the table lookup in process relies on; a
    // setting of 9 becomes 6, wavefold.
    mode = juce::jlimit (0, numModes - 1, settings.laneDistAlgo[(size_t) lane]);
}

void Distortion::applyModulation (const ModulationOutput& modulation) noexcept
{
    // Uses the lane stored by updateParameters, so that call has to come first for the offsets to
    // belong to the right lane.
    readLaneAmounts (modulation, kTargets, kGlobals, clampLane (lane), offsets);
}

//==============================================================================
void Distortion::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    const juce::ScopedNoDenormals noDenormals;
    auto& block = context.getOutputBlock();

    mixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, resolveValue (mix, base, offsets, kRanges)));
    // Must precede the drive, because the block is overwritten in place from here on.
    mixer.pushDrySamples (block);

    block.multiplyBy (gainFactorOfDb (resolveValue (drive, base, offsets, kRanges)));

    switch (mode)
    {
        case tape:
        case tube:
        case diode:
        case hardClip:
            shaper.functionToUse = kShapers[mode];
            shaper.process (context);
            break;

        case bitCrush:
            // The step count is 2^bits - 1 per unit of level: 4 bits give 15, 16 bits give 65535.
            // The hold runs from 1 to 101 samples.
            holdSamples (block, base[downsampleAmount] * 100.0f + 1.0f, std::exp2 (base[bitDepth]) - 1.0f);
            break;

        case rateReduce:
            holdSamples (block, base[rateReduceAmount] * 100.0f + 1.0f, 0.0f);
            break;

        case wavefold:
            for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
            {
                auto* samples = block.getChannelPointer (channel);

                for (size_t i = 0; i < block.getNumSamples(); ++i)
                    samples[i] = shapeWavefold (samples[i]);
            }
            break;

        default:
            break;
    }

    const auto softShaper = mode == tape || mode == tube || mode == wavefold;

    for (size_t channel = 0; channel < std::min (block.getNumChannels(), dcBlockers.size()); ++channel)
    {
        // Resetting while another mode runs keeps an old DC estimate from leaking into the signal
        // when a soft shaper is selected again.
        if (softShaper)
            dcBlockers[channel].process (block.getChannelPointer (channel), (int) block.getNumSamples());
        else
            dcBlockers[channel].reset();
    }

    // Maps 0..1 to -3..3 dB, so 0.5 is flat and 0.75 lifts the highs by 1.5 dB.
    const auto toneGainDb = (resolveValue (tone, base, offsets, kRanges) - 0.5f) * 6.0f;

    if (toneGainDb != lastToneGainDb)
    {
        *toneFilter.state = Shelf::makeHighShelf (sampleRate, kToneShelfHz, kToneShelfQ, gainFactorOfDb (toneGainDb));
        lastToneGainDb = toneGainDb;
    }

    toneFilter.process (context);
    mixer.mixWetSamples (block);
}

void Distortion::holdSamples (const juce::dsp::AudioBlock<float>& block, float holdLength, float levels) noexcept
{
    const auto numChannels = juce::jmin (block.getNumChannels(), heldSample.size());

    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        auto* samples = block.getChannelPointer (channel);
        auto& counter = holdCounter[channel];
        auto& held = heldSample[channel];

        for (size_t i = 0; i < block.getNumSamples(); ++i)
        {
            // The counter restarts from 0 instead of keeping the remainder, so a fractional length
            // rounds up: 2.5 holds each value for 3 samples. A length of 1 takes a new value every
            // sample.
            if (counter >= holdLength)
            {
                counter = 0.0f;
                held = samples[i];
            }

            // With 15 levels a held 0.5 becomes round (7.5) / 15 = 0.533. The held value itself
            // stays unquantised, so a change of bit depth acts at once, even in the middle of a
            // hold.
            samples[i] = levels > 0.0f ? std::round (levels * held) / levels : held;
            counter += 1.0f;
        }
    }
}
} // namespace Vavavovuz
