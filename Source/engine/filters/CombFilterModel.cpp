// Feedback comb: delay line with a tanh, a first-order all-pass (diffusion) and
// a damping low-pass in the loop.
#include "engine/filters/CombFilterModel.h"

#include "engine/filters/FilterMath.h"
#include "engine/filters/FilterResponse.h"

#include <cmath>

namespace OMBRIXFilters
{

namespace
{
constexpr float defaultCombFrequencyHz = 1000.0f;
constexpr double maxDelaySeconds = 0.1;

/** The loop's gain into its tanh for a feedback control. */
float loopGainFor (float feedback) noexcept { return 0.98f * feedback; }
} // namespace

float CombFilterModel::delayInSamples (double rate, int maximumDelay) const noexcept
{
    // The loop's first-order all-pass adds one sample to the line's delay, so
    // the line is one sample shorter than the period, or the comb rings flat
    // (by most of a semitone in the upper octaves).
    const auto maxDelay = (float) (maximumDelay - 2);
    return juce::jlimit (0.0f, juce::jmax (0.0f, maxDelay), (float) rate / combFrequencyHz - 1.0f);
}

CombFilterModel::CombFilterModel()
{
    damping.setType (juce::dsp::StateVariableTPTFilterType::lowpass);
}

void CombFilterModel::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    preparedChannels = juce::jmin ((size_t) spec.numChannels, diffusionState.size());
    delayLine.prepare ((int) preparedChannels, (int) (maxDelaySeconds * sampleRate));
    damping.prepare (spec);
    applyDampingCutoff();
    reset();
}

void CombFilterModel::reset()
{
    delayLine.reset();
    damping.reset();

    for (auto& state : diffusionState)
        state.x1 = state.y1 = 0.0f;
}

void CombFilterModel::process (juce::dsp::AudioBlock<float>& block)
{
    const auto delay = delayInSamples (sampleRate, delayLine.getMaximumDelayInSamples());
    const auto sign = invertPolarity ? -1.0f : 1.0f;
    const auto g = loopGainFor (feedback);
    const auto numChannels = juce::jmin (block.getNumChannels(), preparedChannels);

    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        auto* samples = block.getChannelPointer (channel);
        auto& state = diffusionState[channel];
        const auto c = (int) channel;

        for (size_t i = 0; i < block.getNumSamples(); ++i)
        {
            const auto x = samples[i];
            const auto d = delayLine.popSample (c);
            const auto u = std::tanh ((d + x) * g);
            const auto a = state.coefficient * u + state.x1 - state.coefficient * state.y1;
            state.x1 = u;
            state.y1 = a;
            const auto v = damping.processSample (c, a);
            delayLine.pushSample (c, x + sign * v);
            samples[i] = d + x;
        }
    }

    delayLine.setDelay (delay);

    if (! stateIsFinite() || ! blockIsFinite (block))
        reset();
}

void CombFilterModel::setParameters (float cutoffHz, float resonance, float drive, int character, float keyFrequencyHz)
{
    if (std::isfinite (cutoffHz) && std::isfinite (keyFrequencyHz))
    {
        const auto semitones = (cutoffHz - 20.0f) * 48.0f / 19980.0f - 24.0f;
        const auto tuned = std::pow (2.0f, semitones / 12.0f) * keyFrequencyHz;
        combFrequencyHz = limitCutoffHz (tuned, sampleRate);
    }
    else
    {
        combFrequencyHz = defaultCombFrequencyHz;
    }

    feedback = finiteOr (resonance, 0.0f);

    // A non-finite drive gives the defaults: positive feedback, no diffusion.
    const auto safeDrive = finiteOr (drive, 0.5f);
    invertPolarity = safeDrive < 0.5f;
    diffusion = std::abs (safeDrive - 0.5f) * 2.0f;

    for (auto& state : diffusionState)
        state.coefficient = juce::jlimit (0.0f, 0.75f, diffusion);

    const auto safeCharacter = (character >= 0 && character <= 3) ? character : 0;
    dampingCutoffHz = 18000.0f - (float) safeCharacter * 17400.0f / 3.0f;
    applyDampingCutoff();
}

void CombFilterModel::applyDampingCutoff()
{
    damping.setCutoffFrequency (limitCutoffHz (dampingCutoffHz, sampleRate));
}

double CombFilterModel::magnitudeAt (double frequencyHz, double rate) const
{
    if (! isValidMagnitudeQuery (frequencyHz, rate))
        return 1.0;

    // The output is the input plus the line's output, D (1 + T W); the line
    // holds x + T (D W + x) with the loop T = ±g A L (tanh at its slope of 1,
    // all-pass A, damping L), so the comb is (1 + D) / (1 - T D).
    const auto delay = delayInSamples (rate, (int) (maxDelaySeconds * rate));
    const auto whole = std::floor (delay);
    const auto fraction = (double) (delay - whole);
    const auto z1 = unitDelayAt (frequencyHz, rate);
    const auto line = delayAt ((double) whole, frequencyHz, rate) * ((1.0 - fraction) + fraction * z1);

    const auto c = (double) diffusionState[0].coefficient;
    const auto allPass = (c + z1) / (1.0 + c * z1);
    const auto damped = juceSvfResponseAt (limitCutoffHz (dampingCutoffHz, rate), (float) (1.0 / std::sqrt (2.0)), frequencyHz, rate).lowPass;
    const auto loop = (invertPolarity ? -1.0 : 1.0) * (double) loopGainFor (feedback) * allPass * damped;
    return finiteMagnitude ((1.0 + line) / (1.0 - loop * line));
}

bool CombFilterModel::stateIsFinite() const noexcept
{
    for (const auto& state : diffusionState)
        if (! (std::isfinite (state.x1) && std::isfinite (state.y1)))
            return false;

    return true;
}

void CombFilterModel::makeResident() const noexcept
{
    delayLine.makeResident();
}

} // namespace OMBRIXFilters
