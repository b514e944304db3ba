// SEM-style state-variable filter: TPT step on a tanh-shaped input, output
// morphed low-pass -> notch -> band-pass.
#include "engine/filters/SemFilterModel.h"

#include "engine/filters/FilterMath.h"

#include <cmath>

namespace OMBRIXFilters
{

namespace
{
constexpr float defaultCutoffHz = 1000.0f;
constexpr float defaultResonance = 0.1f;
constexpr float controlTolerance = 1.0e-6f;
constexpr double rampSeconds = 0.005;
constexpr float notchScale = 0.7071f;
} // namespace

void SemFilterModel::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    channelState.resize (spec.numChannels);

    const auto rampSamples = (int) std::floor (sampleRate * rampSeconds);

    for (auto* smoother : { &cutoffSmoother, &qSmoother, &driveSmoother, &morphSmoother })
        smoother->reset (rampSamples);

    reset();
}

void SemFilterModel::reset()
{
    std::fill (channelState.begin(), channelState.end(), ChannelState {});

    appliedCutoff = cutoff.load();
    appliedResonance = resonance.load();
    appliedDrive = drive.load();
    appliedMorph = morph.load();

    cutoffSmoother.setCurrentAndTargetValue (appliedCutoff);
    qSmoother.setCurrentAndTargetValue (qForResonance (appliedResonance));
    driveSmoother.setCurrentAndTargetValue (appliedDrive);
    morphSmoother.setCurrentAndTargetValue (appliedMorph);
}

void SemFilterModel::process (juce::dsp::AudioBlock<float>& block)
{
    juce::ScopedNoDenormals noDenormals;

    const auto cutoffControl = cutoff.load();
    const auto resonanceControl = resonance.load();
    const auto driveControl = drive.load();
    const auto morphControl = morph.load();

    if (std::abs (cutoffControl - appliedCutoff) > controlTolerance)
    {
        appliedCutoff = cutoffControl;
        cutoffSmoother.setTargetValue (cutoffControl);
    }

    if (std::abs (resonanceControl - appliedResonance) > controlTolerance)
    {
        appliedResonance = resonanceControl;
        qSmoother.setTargetValue (qForResonance (resonanceControl));
    }

    if (std::abs (driveControl - appliedDrive) > controlTolerance)
    {
        appliedDrive = driveControl;
        driveSmoother.setTargetValue (driveControl);
    }

    if (std::abs (morphControl - appliedMorph) > controlTolerance)
    {
        appliedMorph = morphControl;
        morphSmoother.setTargetValue (morphControl);
    }

    const auto numChannels = juce::jmin (block.getNumChannels(), channelState.size());
    const auto maxCutoff = maxCutoffHzFor (sampleRate);
    constexpr auto halfPi = juce::MathConstants<float>::halfPi;

    for (size_t i = 0; i < block.getNumSamples(); ++i)
    {
        const auto f = juce::jmin (cutoffSmoother.getNextValue(), maxCutoff);
        const auto q = qSmoother.getNextValue();
        const auto d = driveSmoother.getNextValue();
        const auto m = morphSmoother.getNextValue();

        const auto g = std::tan (juce::MathConstants<float>::pi * f / (float) sampleRate);
        const auto k = 1.0f / juce::jmax (q, 0.0001f);
        const auto a1 = 1.0f / (1.0f + g * (g + k));
        const auto inGain = 1.0f + 4.0f * d;
        const auto outGain = 1.0f / (1.0f + 0.5f * d);

        const auto lowHalf = m < 0.5f;
        const auto theta = lowHalf ? 2.0f * m * halfPi : (m - 0.5f) * 2.0f * halfPi;
        const auto sinTheta = std::sin (theta);
        const auto cosTheta = std::cos (theta);

        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            auto& state = channelState[channel];
            auto* samples = block.getChannelPointer (channel);

            const auto x = std::tanh (inGain * samples[i]);
            const auto bp = (state.s1 + g * (x - state.s2)) * a1;
            const auto lp = state.s2 + g * bp;
            state.s1 = 2.0f * bp - state.s1;
            state.s2 = 2.0f * lp - state.s2;
            const auto hp = x - lp - k * bp;
            const auto notch = (lp + hp) * notchScale;

            const auto y = lowHalf ? sinTheta * notch + cosTheta * lp
                                   : cosTheta * notch + sinTheta * bp;
            samples[i] = y * outGain;
        }
    }

    if (! stateIsFinite() || ! blockIsFinite (block))
        reset();
}

void SemFilterModel::setParameters (float cutoffHz, float newResonance, float newDrive, int character, float)
{
    cutoff.store (sanitiseCutoffHz (cutoffHz, defaultCutoffHz));
    resonance.store (finiteOr (newResonance, defaultResonance));
    drive.store (finiteOr (newDrive, 0.0f));
    morph.store ((character >= 0 && character <= 3) ? (float) character / 3.0f : 0.0f);
}

double SemFilterModel::magnitudeAt (double frequencyHz, double rate) const
{
    if (! isValidMagnitudeQuery (frequencyHz, rate))
        return 1.0;

    using Makers = juce::dsp::IIR::ArrayCoefficients<float>;
    const auto f = limitCutoffHz (cutoff.load(), rate);
    const auto q = qForResonance (resonance.load());
    const auto low = biquadMagnitudeAt (Makers::makeLowPass (rate, f, q), frequencyHz, rate);
    const auto high = biquadMagnitudeAt (Makers::makeHighPass (rate, f, q), frequencyHz, rate);
    const auto band = biquadMagnitudeAt (Makers::makeBandPass (rate, f, q), frequencyHz, rate);
    const auto notchMagnitude = (high + low) * 0.70710678118;
    const auto m = (double) morph.load();

    if (m < 0.5)
    {
        const auto theta = 2.0 * m * juce::MathConstants<double>::halfPi;
        return std::sin (theta) * notchMagnitude + std::cos (theta) * low;
    }

    const auto theta = (m - 0.5) * 2.0 * juce::MathConstants<double>::halfPi;
    return std::cos (theta) * notchMagnitude + std::sin (theta) * band;
}

bool SemFilterModel::stateIsFinite() const noexcept
{
    for (const auto& state : channelState)
        if (! (std::isfinite (state.s1) && std::isfinite (state.s2)))
            return false;

    return true;
}

} // namespace OMBRIXFilters
