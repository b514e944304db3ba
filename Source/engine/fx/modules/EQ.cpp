/*
 * Turns five lane values plus their modulation offsets into three filter designs and runs the
 * block through them in series. updateParameters stores the bases and applyModulation the offsets;
 * process then resolves both and redesigns before it filters, so a change takes effect at a block
 * boundary. The value tables share the order of EQ::Value, and a new value needs an entry at the
 * same place in each. prepare has to run first, since without a sample rate no design is made.
 */
#include "engine/fx/modules/EQ.h"

#include <cmath>
#include <limits>

using namespace OMBRIX;

namespace Vavavovuz
{
namespace
{
using Target = Vavavovuz::FxLaneTarget;
using Global = Vavavovuz::FxGlobalTarget;
using Design = juce::dsp::IIR::ArrayCoefficients<float>;

const std::array<juce::NormalisableRange<float>, EQ::kNumValues> kRanges {
    juce::NormalisableRange<float> { 0.0f, 1.0f },
    juce::NormalisableRange<float> { 0.0f, 1.0f },
    juce::NormalisableRange<float> { 0.0f, 1.0f },
    juce::NormalisableRange<float> { 0.1f, 18.0f, 0.01f, 0.5f },
    juce::NormalisableRange<float> { 0.0f, 1.0f },
};

constexpr std::array<float, EQ::kNumValues> kStartValues { 0.5f, 0.5f, 0.5f, 1.0f, 0.5f };

constexpr std::array<FXModule::LaneSetting, EQ::kNumValues> kLanes {
    &EngineSettings::laneEqLowGain, &EngineSettings::laneEqMidFreq, &EngineSettings::laneEqMidGain,
    &EngineSettings::laneEqMidQ, &EngineSettings::laneEqHighGain
};

constexpr std::array<Target, EQ::kNumValues> kTargets { Target::eqLowGain, Target::eqMidFreq, Target::eqMidGain, Target::eqMidQ,
                                                        Target::eqHighGain };

// The mid Q has no global target, so its place holds nullopt to keep the order.
constexpr std::array<FXModule::GlobalTarget, EQ::kNumValues> kGlobals { Global::eqLowGain, Global::eqMidFreq, Global::eqMidGain,
                                                                        std::nullopt, Global::eqHighGain };

constexpr double kLowShelfHz = 150.0;
constexpr double kHighShelfHz = 4000.0;
constexpr float kShelfQ = 0.707f;

// Turns dB into the linear gain the JUCE designs expect: +12 dB gives about 3.98 and -12 dB about
// 0.25.
float gainFactorOfDb (float db) noexcept
{
    return db > -100.0f ? std::pow (10.0f, db / 20.0f) : 0.0f;
}

// The first test covers values at or near zero, where the relative one would be too strict. NaN
// fails both and so counts as changed.
bool nearlyEqual (float a, float b) noexcept
{
    const auto difference = std::abs (a - b);
    return difference <= std::numeric_limits<float>::min()
           || difference <= std::numeric_limits<float>::epsilon() * juce::jmax (std::abs (a), std::abs (b));
}

// A peak of gain 1 passes the signal unchanged at any sample rate, so the rate used here does not
// matter.
juce::dsp::IIR::Coefficients<float>* flatCoefficients()
{
    return new juce::dsp::IIR::Coefficients<float> (Design::makePeakFilter (44100.0, 1000.0f, 1.0f, 1.0f));
}
} // namespace

EQ::EQ()
    : base (kStartValues)
{
    // NaN equals nothing, so the first comparison cannot skip the design.
    constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
    last = { nan, nan, nan, nan, nan };

    for (auto* band : { &lowShelf, &midPeak, &highShelf })
        band->state = flatCoefficients();
}

void EQ::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;

    for (auto* band : { &lowShelf, &midPeak, &highShelf })
    {
        band->prepare (spec);
        band->reset();
    }

    // Forced, because a new sample rate needs new coefficients even when no value moved.
    updateCoefficients (true);
}

void EQ::updateParameters (const EngineSettings& settings) noexcept
{
    lane = laneOf (settings);
    readLaneValues (settings, kLanes, lane, base);
}

void EQ::applyModulation (const ModulationOutput& modulation) noexcept
{
    readLaneAmounts (modulation, kTargets, kGlobals, clampLane (lane), offsets);
}

EQ::Resolved EQ::resolveValues() const noexcept
{
    // A gain of 0.75 gives +6 dB, and a mid frequency of 0.5 gives 200 * 5 = 1000 Hz.
    const auto values = resolveAll (base, offsets, kRanges);
    return { (values[lowGain] - 0.5f) * 24.0f, (values[midGain] - 0.5f) * 24.0f, (values[highGain] - 0.5f) * 24.0f,
             200.0f * std::pow (25.0f, values[midFreq]), values[midQ] };
}

void EQ::updateCoefficients (bool forced) noexcept
{
    if (sampleRate <= 0.0)
        return;

    const auto now = resolveValues();

    if (! forced && nearlyEqual (now.lowDb, last.lowDb) && nearlyEqual (now.midDb, last.midDb)
        && nearlyEqual (now.highDb, last.highDb) && nearlyEqual (now.midHz, last.midHz)
        && nearlyEqual (now.midQ, last.midQ))
        return;

    // The assignments write into the state objects that the filters of all channels share, so the
    // pointers stay as they are.
    last = now;
    *lowShelf.state = Design::makeLowShelf (sampleRate, kLowShelfHz, kShelfQ, gainFactorOfDb (now.lowDb));
    *midPeak.state = Design::makePeakFilter (sampleRate, now.midHz, now.midQ, gainFactorOfDb (now.midDb));
    *highShelf.state = Design::makeHighShelf (sampleRate, kHighShelfHz, kShelfQ, gainFactorOfDb (now.highDb));
}

void EQ::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    updateCoefficients (false);
    lowShelf.process (context);
    midPeak.process (context);
    highShelf.process (context);
}
} // namespace Vavavovuz
