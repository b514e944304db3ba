// Trapezoidal state-variable filter (Zavalishin's TPT form) with five fixed
// output modes and a character-selected saturator.
#include "engine/filters/SvfFilterModel.h"

#include "engine/filters/FilterMath.h"
#include "engine/filters/FilterResponse.h"

#include <cmath>

namespace OMBRIXFilters
{

namespace
{
// Fallback cutoff passed to the sanitiser, the same 20000 Hz a new model starts with.
constexpr float defaultCutoffHz = 20000.0f;

/** The integrator gain g and the damping k of the filter for a cutoff in Hz and a resonance. */
struct SvfCoefficients
{
    float g, k;
};

SvfCoefficients svfCoefficients (float cutoffHz, float resonance, double rate) noexcept
{
    return { std::tan (juce::MathConstants<float>::pi * limitCutoffHz (cutoffHz, rate) / (float) rate),
             1.0f / (0.5f + 24.5f * resonance) };
}

/** The gain in front of the saturator and the gain after it. */
float driveGainFor (float drive) noexcept { return 1.0f + 9.0f * drive; }
// Makes up part of the drive gain: at drive 1 a quiet signal is multiplied by 10 and then by 1 /
// 1.5, about 6.67 in all.
float outputGainFor (float drive) noexcept { return 1.0f / (1.0f + 0.5f * drive); }
} // namespace

SvfFilterModel::SvfFilterModel (SvfMode newMode)
    : mode (newMode)
{
}

// Sizes the state per channel. Until this has run both vectors are empty and process leaves the
// block unfiltered.
void SvfFilterModel::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    s1.assign (spec.numChannels, 0.0f);
    s2.assign (spec.numChannels, 0.0f);
}

void SvfFilterModel::reset()
{
    std::fill (s1.begin(), s1.end(), 0.0f);
    std::fill (s2.begin(), s2.end(), 0.0f);
}

void SvfFilterModel::process (juce::dsp::AudioBlock<float>& block)
{
    const auto [g, k] = svfCoefficients (cutoffHz, resonance, sampleRate);
    // The band-pass output depends on the low-pass output of the same sample. This factor solves
    // that delay-free loop in closed form, so no iteration or extra sample of delay is needed.
    const auto a1 = 1.0f / (1.0f + g * (g + k));
    const auto driveGain = driveGainFor (drive);
    const auto outGain = outputGainFor (drive);

    // Channels beyond the prepared count have no state and pass through unchanged.
    const auto numChannels = juce::jmin (block.getNumChannels(), s1.size());

    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        auto* samples = block.getChannelPointer (channel);
        auto& m1 = s1[channel];
        auto& m2 = s2[channel];

        for (size_t i = 0; i < block.getNumSamples(); ++i)
        {
            const auto x = samples[i];
            const auto bp = (m1 + g * (x - m2)) * a1;
            const auto lp = m2 + g * bp;
            // Trapezoidal integrator update. Both outputs must be computed from the old states
            // before either state is overwritten.
            m1 = 2.0f * bp - m1;
            m2 = 2.0f * lp - m2;
            // Follows from x = lp + k * bp + hp, so the notch sum lp + hp equals x - k * bp.
            const auto hp = x - lp - k * bp;

            float y;

            switch (mode)
            {
                case SvfMode::lowPass: y = lp; break;
                case SvfMode::highPass: y = hp; break;
                case SvfMode::bandPass: y = bp; break;
                case SvfMode::notch: y = lp + hp; break;
                case SvfMode::peak: y = lp - hp; break;
                default: y = lp; break;
            }

            // The saturator sits after the filter loop, so the states stay linear and magnitudeAt
            // can describe the filter by its linear response.
            samples[i] = saturate (y * driveGain) * outGain;
        }
    }

    // A NaN or infinity in the state would feed back into all later samples, so the state is
    // cleared and the next block starts from silence.
    if (! stateIsFinite() || ! blockIsFinite (block))
        reset();
}

void SvfFilterModel::setParameters (float newCutoffHz, float newResonance, float newDrive, int newCharacter, float)
{
    cutoffHz = sanitiseCutoffHz (newCutoffHz, defaultCutoffHz);
    resonance = finiteOr (newResonance, 0.0f);
    drive = finiteOr (newDrive, 0.0f);
    character = newCharacter;
}

double SvfFilterModel::magnitudeAt (double frequencyHz, double rate) const
{
    if (! isValidMagnitudeQuery (frequencyHz, rate))
        return 1.0;

    // Every saturator passes small signals at a slope of 1.
    const auto [g, k] = svfCoefficients (cutoffHz, resonance, rate);
    // The taps are combined as complex values before the magnitude is taken; adding magnitudes
    // would lose the cancellation that forms the notch.
    const auto svf = svfResponseAt (g, k, frequencyHz, rate);
    const auto gain = (double) (driveGainFor (drive) * outputGainFor (drive));

    switch (mode)
    {
        case SvfMode::lowPass: return gain * finiteMagnitude (svf.lowPass);
        case SvfMode::highPass: return gain * finiteMagnitude (svf.highPass);
        case SvfMode::bandPass: return gain * finiteMagnitude (svf.bandPass);
        case SvfMode::notch: return gain * finiteMagnitude (svf.lowPass + svf.highPass);
        case SvfMode::peak: return gain * finiteMagnitude (svf.lowPass - svf.highPass);
        default: return gain * finiteMagnitude (svf.lowPass);
    }
}

// Output limits differ by character: ±1 for 0 and 2, ±2/3 for 1, and +1 to -0.5 for 3. Other
// values pass the signal unchanged.
float SvfFilterModel::saturate (float y) const noexcept
{
    switch (character)
    {
        case 0: return std::tanh (y);
        case 1:
        {
            // Cubic soft clip on the clipped input: the polynomial alone turns
            // over beyond ±1 and grows without bound.
            const auto c = juce::jlimit (-1.0f, 1.0f, y);
            return c - c * c * c / 3.0f;
        }
        case 2: return juce::jlimit (-1.0f, 1.0f, y);
        case 3: return y > 0.0f ? std::tanh (y) : 0.5f * std::tanh (2.0f * y);
        default: return y;
    }
}

bool SvfFilterModel::stateIsFinite() const noexcept
{
    for (size_t i = 0; i < s1.size(); ++i)
        if (! (std::isfinite (s1[i]) && std::isfinite (s2[i])))
            return false;

    return true;
}

} // namespace OMBRIXFilters
