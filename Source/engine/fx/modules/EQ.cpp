#include "engine/fx/modules/EQ.h"

#include <cmath>
#include <limits>

namespace
{
using Target = Vavavovuz::FxLaneTarget;
using Global = Vavavovuz::FxGlobalTarget;
using Design = juce::dsp::IIR::ArrayCoefficients<float>;

const juce::NormalisableRange<float> unitRange { 0.0f, 1.0f };
const juce::NormalisableRange<float> qRange { 0.1f, 18.0f, 0.01f, 0.5f };

constexpr double kLowShelfHz = 150.0;
constexpr double kHighShelfHz = 4000.0;
constexpr float kShelfQ = 0.707f;

float gainFactorOfDb (float db) noexcept
{
    return db > -100.0f ? std::pow (10.0f, db / 20.0f) : 0.0f;
}

bool nearlyEqual (float a, float b) noexcept
{
    const auto difference = std::abs (a - b);
    return difference <= std::numeric_limits<float>::min()
           || difference <= std::numeric_limits<float>::epsilon() * juce::jmax (std::abs (a), std::abs (b));
}

juce::dsp::IIR::Coefficients<float>* flatCoefficients()
{
    return new juce::dsp::IIR::Coefficients<float> (Design::makePeakFilter (44100.0, 1000.0f, 1.0f, 1.0f));
}
} // namespace

EQ::EQ()
{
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

    updateCoefficients (true);
}

void EQ::updateParameters (const EngineSettings& settings) noexcept
{
    lane = laneOf (settings);
    const auto l = (size_t) lane;
    lowGain = settings.laneEqLowGain[l];
    midFreq = settings.laneEqMidFreq[l];
    midGain = settings.laneEqMidGain[l];
    highGain = settings.laneEqHighGain[l];
    midQ = settings.laneEqMidQ[l];
}

void EQ::applyModulation (const ModulationOutput& modulation) noexcept
{
    const auto l = clampLane (lane);
    lowOffset = laneAmount (modulation, Target::eqLowGain, l) + globalAmount (modulation, Global::eqLowGain);
    midFreqOffset = laneAmount (modulation, Target::eqMidFreq, l) + globalAmount (modulation, Global::eqMidFreq);
    midGainOffset = laneAmount (modulation, Target::eqMidGain, l) + globalAmount (modulation, Global::eqMidGain);
    midQOffset = laneAmount (modulation, Target::eqMidQ, l);
    highOffset = laneAmount (modulation, Target::eqHighGain, l) + globalAmount (modulation, Global::eqHighGain);
}

EQ::Resolved EQ::resolveValues() const noexcept
{
    return { (resolve (lowGain, lowOffset, unitRange) - 0.5f) * 24.0f,
             (resolve (midGain, midGainOffset, unitRange) - 0.5f) * 24.0f,
             (resolve (highGain, highOffset, unitRange) - 0.5f) * 24.0f,
             200.0f * std::pow (25.0f, resolve (midFreq, midFreqOffset, unitRange)),
             resolve (midQ, midQOffset, qRange) };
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
