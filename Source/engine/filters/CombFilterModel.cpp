// Feedback comb: delay line with a tanh, a first-order all-pass (diffusion) and
// a damping low-pass in the loop.
#include "engine/filters/CombFilterModel.h"

#include "engine/filters/FilterMath.h"

#include <cmath>

namespace OMBRIXFilters
{

namespace
{
constexpr float defaultCombFrequencyHz = 1000.0f;
constexpr double maxDelaySeconds = 0.1;
} // namespace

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
    // The loop's first-order all-pass adds one sample to the line's delay, so
    // the line is one sample shorter than the period, or the comb rings flat
    // (by most of a semitone in the upper octaves).
    const auto maxDelay = (float) (delayLine.getMaximumDelayInSamples() - 2);
    const auto delay = juce::jlimit (0.0f, juce::jmax (0.0f, maxDelay), (float) sampleRate / combFrequencyHz - 1.0f);
    const auto sign = invertPolarity ? -1.0f : 1.0f;
    const auto g = 0.98f * feedback;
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

    auto b = 0.99 * (double) feedback;

    if (invertPolarity)
        b = -b;

    const auto r = 1.0 - 2.0 * b * std::cos (juce::MathConstants<double>::twoPi * frequencyHz / (double) combFrequencyHz) + b * b;
    return r < 1.0e-9 ? 1.0 : 1.0 / std::sqrt (r);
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
