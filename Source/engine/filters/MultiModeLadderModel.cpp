// Varislope ladder: one-pole stages y += G (u - y) with G = g / (1 + g),
// g = tan (pi fc / fs), feedback from the fourth stage.
#include "engine/filters/MultiModeLadderModel.h"

#include "engine/filters/FilterMath.h"

#include <cmath>

namespace OMBRIXFilters
{

namespace
{
constexpr float defaultCutoffHz = 1000.0f;

// 5 ms, with the constant held in single precision: 220 samples at 44.1 kHz.
constexpr double rampSeconds = (double) 0.005f;
} // namespace

void MultiModeLadderModel::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    stageState.assign (spec.numChannels, StageRecord {});

    const auto rampSamples = (int) std::floor (sampleRate * rampSeconds);

    for (auto* smoother : { &cutoffSmoother, &resonanceSmoother, &slopeSmoother, &driveSmoother })
        smoother->reset (rampSamples);

    reset();
}

void MultiModeLadderModel::reset()
{
    std::fill (stageState.begin(), stageState.end(), StageRecord {});
}

void MultiModeLadderModel::process (juce::dsp::AudioBlock<float>& block)
{
    juce::ScopedNoDenormals noDenormals;

    const auto numChannels = juce::jmin (block.getNumChannels(), stageState.size());
    const auto numSamples = block.getNumSamples();
    const auto maxCutoff = maxCutoffHzFor (sampleRate);
    constexpr auto oneThird = 1.0f / 3.0f;
    constexpr auto twoThirds = 2.0f / 3.0f;

    for (size_t i = 0; i < numSamples; ++i)
    {
        const auto c = juce::jmin (cutoffSmoother.getNextValue(), maxCutoff);
        const auto r = resonanceSmoother.getNextValue();
        const auto s = slopeSmoother.getNextValue();
        const auto d = driveSmoother.getNextValue();

        const auto g = std::tan (juce::MathConstants<float>::pi * c / (float) sampleRate);
        const auto G = g / (1.0f + g);
        const auto k = 4.0f * r;
        const auto inGain = 1.0f - 0.4f * r;
        const auto dGain = 1.0f + 4.0f * d;

        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            auto& state = stageState[channel];
            auto* samples = block.getChannelPointer (channel);

            const auto u = std::tanh (dGain * (inGain * samples[i] - k * state.feedback));
            state.y1 += G * (u - state.y1);
            state.y2 += G * (state.y1 - state.y2);
            state.y3 += G * (state.y2 - state.y3);
            state.y4 += G * (state.y3 - state.y4);
            state.feedback = state.y4;

            float out;

            if (s <= oneThird)
            {
                const auto t = s / oneThird;
                out = (1.0f - t) * state.y1 + t * state.y2;
            }
            else if (s <= twoThirds)
            {
                const auto t = (s - oneThird) / oneThird;
                out = (1.0f - t) * state.y2 + t * state.y3;
            }
            else
            {
                const auto t = (s - twoThirds) / oneThird;
                out = (1.0f - t) * state.y3 + t * state.y4;
            }

            samples[i] = out;
        }
    }

    if (! stateIsFinite() || ! blockIsFinite (block))
        reset();
}

void MultiModeLadderModel::setParameters (float newCutoffHz, float newResonance, float newDrive, int character, float)
{
    cutoffHz = sanitiseCutoffHz (newCutoffHz, defaultCutoffHz);
    resonance = finiteOr (newResonance, 0.0f);
    drive = finiteOr (newDrive, 0.0f);
    slope = (character >= 0 && character <= 3) ? (float) character / 3.0f : 0.0f;

    cutoffSmoother.setTargetValue (cutoffHz);
    resonanceSmoother.setTargetValue (resonance);
    slopeSmoother.setTargetValue (slope);
    driveSmoother.setTargetValue (drive);
}

double MultiModeLadderModel::magnitudeAt (double frequencyHz, double rate) const
{
    if (! isValidMagnitudeQuery (frequencyHz, rate))
        return 1.0;

    const auto coefficients = juce::dsp::IIR::ArrayCoefficients<float>::makeLowPass (rate,
                                                                                     limitCutoffHz (cutoffHz, rate),
                                                                                     0.707f + 14.293f * resonance);
    const auto m = biquadMagnitudeAt (coefficients, frequencyHz, rate);
    return std::pow (m, 0.5 + 1.5 * (double) slope);
}

bool MultiModeLadderModel::stateIsFinite() const noexcept
{
    for (const auto& state : stageState)
        if (! (std::isfinite (state.y1) && std::isfinite (state.y2) && std::isfinite (state.y3)
               && std::isfinite (state.y4)))
            return false;

    return true;
}

} // namespace OMBRIXFilters
