// SEM-style state-variable filter: TPT step on a tanh-shaped input, output
// morphed low-pass -> notch -> band-pass.
#include "engine/filters/SemFilterModel.h"

#include "engine/filters/FilterMath.h"
#include "engine/filters/FilterResponse.h"

#include <cmath>

namespace OMBRIXFilters
{

namespace
{
constexpr float defaultCutoffHz = 1000.0f;
constexpr float defaultResonance = 0.1f;
// The comparison is with the last value applied, so a slow drift adds up until it passes this
// threshold and is then taken over.
constexpr float controlTolerance = 1.0e-6f;
constexpr double rampSeconds = 0.005;
constexpr float notchScale = 0.7071f;

/** The integrator gain g and the damping k for a cutoff in Hz (already limited) and a Q. */
float integratorGainFor (float cutoffHz, double rate) noexcept { return std::tan (juce::MathConstants<float>::pi * cutoffHz / (float) rate); }
// The floor on Q prevents a division by zero and caps the damping at about 10000. Higher Q means
// less damping: Q 10 gives 0.1.
float dampingFor (float q) noexcept { return 1.0f / juce::jmax (q, 0.0001f); }

/** The gain into the input tanh and the gain after the filter. */
float inputGainFor (float drive) noexcept { return 1.0f + 4.0f * drive; }
float outputGainFor (float drive) noexcept { return 1.0f / (1.0f + 0.5f * drive); }

/** The morph's angle within its half: low-pass to notch below 0.5, notch to band-pass above. */
float morphAngle (float morph) noexcept
{
    constexpr auto halfPi = juce::MathConstants<float>::halfPi;
    // Morph 1/3 gives 60 degrees and morph 2/3 gives 30. The angle returns to 0 at 0.5, where the
    // mix also changes its pair of outputs; both sides are all notch there, so nothing jumps.
    return morph < 0.5f ? 2.0f * morph * halfPi : (morph - 0.5f) * 2.0f * halfPi;
}
} // namespace

void SemFilterModel::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    channelState.resize (spec.numChannels);

    const auto rampSamples = (int) std::floor (sampleRate * rampSeconds);

    for (auto* smoother : { &cutoffSmoother, &qSmoother, &driveSmoother, &morphSmoother })
        smoother->reset (rampSamples);

    // Comes after the ramp lengths are set and the channels sized, since it clears every channel
    // and settles the smoothers.
    reset();
}

void SemFilterModel::reset()
{
    std::fill (channelState.begin(), channelState.end(), ChannelState {});

    // Each control is loaded once and the smoother set from that copy, so the two agree even if
    // setParameters stores a new value in between.
    appliedCutoff = cutoff.load();
    appliedResonance = resonance.load();
    appliedDrive = drive.load();
    appliedMorph = morph.load();

    // Jumps straight to the controls, so the first block after a reset plays at its settings
    // without a ramp. The same happens when process resets after a non-finite result.
    cutoffSmoother.setCurrentAndTargetValue (appliedCutoff);
    qSmoother.setCurrentAndTargetValue (qForResonance (appliedResonance));
    driveSmoother.setCurrentAndTargetValue (appliedDrive);
    morphSmoother.setCurrentAndTargetValue (appliedMorph);
}

void SemFilterModel::process (juce::dsp::AudioBlock<float>& block)
{
    juce::ScopedNoDenormals noDenormals;

    // Loaded once per block, so the test, the applied copy and the smoother's target all use the
    // same value. A value stored later is picked up by the next block.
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
        // The ramp runs in Q, not in resonance, so the conversion is needed only when the control
        // changes.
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

    for (size_t i = 0; i < block.getNumSamples(); ++i)
    {
        // The cap follows the smoother, keeping the tangent in integratorGainFor away from half
        // the sample rate, where it grows without bound.
        const auto f = juce::jmin (cutoffSmoother.getNextValue(), maxCutoff);
        const auto q = qSmoother.getNextValue();
        const auto d = driveSmoother.getNextValue();
        const auto m = morphSmoother.getNextValue();

        const auto g = integratorGainFor (f, sampleRate);
        const auto k = dampingFor (q);
        // Solves the loop within the sample. Putting hp = x - lp - k * bp and lp = s2 + g * bp
        // into bp = s1 + g * hp leaves bp * (1 + g * (g + k)) on one side. With g and k both 1, a1
        // is 1/3.
        const auto a1 = 1.0f / (1.0f + g * (g + k));
        const auto inGain = inputGainFor (d);
        const auto outGain = outputGainFor (d);

        const auto lowHalf = m < 0.5f;
        const auto theta = morphAngle (m);
        const auto sinTheta = std::sin (theta);
        const auto cosTheta = std::cos (theta);

        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            auto& state = channelState[channel];
            auto* samples = block.getChannelPointer (channel);

            const auto x = std::tanh (inGain * samples[i]);
            const auto bp = (state.s1 + g * (x - state.s2)) * a1;
            const auto lp = state.s2 + g * bp;
            // Trapezoidal integrators store twice the output less the old state. Both updates wait
            // until bp and lp have been computed from the old values.
            state.s1 = 2.0f * bp - state.s1;
            state.s2 = 2.0f * lp - state.s2;
            const auto hp = x - lp - k * bp;
            // The sum equals x - k * bp, which cancels at the cutoff. Well below it only lp
            // remains, so the notch output passes lows at about 0.707.
            const auto notch = (lp + hp) * notchScale;

            // Character 1 gives morph 1/3, so the output is about 0.866 of the notch plus 0.5 of
            // the low-pass.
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

    // The filter at its controls, the input tanh at its slope of 1; the
    // outputs mix as signals, phase and all.
    const auto f = juce::jmin (cutoff.load(), maxCutoffHzFor (rate));
    const auto svf = svfResponseAt (integratorGainFor (f, rate), dampingFor (qForResonance (resonance.load())), frequencyHz, rate);
    const auto notch = (double) notchScale * (svf.lowPass + svf.highPass);
    const auto m = morph.load();
    const auto theta = morphAngle (m);
    const auto sinTheta = (double) std::sin (theta);
    const auto cosTheta = (double) std::cos (theta);
    const auto mix = m < 0.5f ? sinTheta * notch + cosTheta * svf.lowPass : cosTheta * notch + sinTheta * svf.bandPass;
    const auto d = drive.load();
    return (double) (inputGainFor (d) * outputGainFor (d)) * finiteMagnitude (mix);
}

// The two integrator states are all that a channel carries from one sample to the next, so testing
// them covers its whole memory.
bool SemFilterModel::stateIsFinite() const noexcept
{
    for (const auto& state : channelState)
        if (! (std::isfinite (state.s1) && std::isfinite (state.s2)))
            return false;

    return true;
}

} // namespace OMBRIXFilters
