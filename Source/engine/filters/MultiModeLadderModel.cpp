// Varislope ladder: one-pole stages y += G (u - y) with G = g / (1 + g),
// g = tan (pi fc / fs), feedback from the fourth stage.
#include "engine/filters/MultiModeLadderModel.h"

#include "engine/filters/FilterMath.h"
#include "engine/filters/FilterResponse.h"

#include <cmath>

namespace OMBRIXFilters
{

namespace
{
constexpr float defaultCutoffHz = 1000.0f;

// 5 ms, with the constant held in single precision: 220 samples at 44.1 kHz.
constexpr double rampSeconds = (double) 0.005f;
/** The drive's gain into the input tanh and the input's level under the resonance. */
float driveGainFor (float drive) noexcept { return 1.0f + 4.0f * drive; }
// Full resonance lowers the input to 0.6 of its level, while zero resonance leaves it unchanged.
float inputGainFor (float resonance) noexcept { return 1.0f - 0.4f * resonance; }
} // namespace

// Slope 0.5 gives stage 1 and fraction 0.5, half y2 and half y3. At 1/3 the first branch gives
// fraction 1, which is all y2, just where the second branch begins, so the crossfade is
// continuous. The stage never exceeds 2, which keeps the stage + 1 read in process within its four
// entries.
MultiModeLadderModel::SlopeTap MultiModeLadderModel::slopeTap (float slope) noexcept
{
    constexpr auto oneThird = 1.0f / 3.0f;
    constexpr auto twoThirds = 2.0f / 3.0f;

    if (slope <= oneThird)
        return { 0, slope / oneThird };

    if (slope <= twoThirds)
        return { 1, (slope - oneThird) / oneThird };

    return { 2, (slope - twoThirds) / oneThird };
}

void MultiModeLadderModel::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    // The per-channel memory is allocated here, so process and reset work without allocating.
    // Channels beyond this count are left unfiltered.
    stageState.assign (spec.numChannels, StageRecord {});

    const auto rampSamples = (int) std::floor (sampleRate * rampSeconds);

    for (auto* smoother : { &cutoffSmoother, &resonanceSmoother, &slopeSmoother, &driveSmoother })
        smoother->reset (rampSamples);

    reset();
}

// Leaves the smoothers alone, so a reset from process does not disturb a control ramp.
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

    for (size_t i = 0; i < numSamples; ++i)
    {
        // The controls advance once per sample, outside the channel loop; inside it, a stereo
        // block would finish its ramps in half the time. The cutoff is capped after smoothing
        // because the tangent grows without bound towards half the sample rate.
        const auto c = juce::jmin (cutoffSmoother.getNextValue(), maxCutoff);
        const auto r = resonanceSmoother.getNextValue();
        const auto s = slopeSmoother.getNextValue();
        const auto d = driveSmoother.getNextValue();

        const auto g = std::tan (juce::MathConstants<float>::pi * c / (float) sampleRate);
        // At 1000 Hz and 44.1 kHz, g is about 0.0714 and G about 0.0666. G stays below 1 for any
        // positive g, so each stage moves part of the way to its input and cannot overshoot it.
        const auto G = g / (1.0f + g);
        const auto k = 4.0f * r;
        const auto inGain = inputGainFor (r);
        const auto dGain = driveGainFor (d);
        const auto tap = slopeTap (s);

        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            auto& state = stageState[channel];
            auto* samples = block.getChannelPointer (channel);

            // The feedback is the fourth stage's output from the previous sample, which avoids
            // solving the loop within the sample. It sits inside the tanh, so drive raises the
            // loop gain along with the input, and u stays within -1 to 1 however strong the
            // feedback.
            const auto u = std::tanh (dGain * (inGain * samples[i] - k * state.feedback));
            // The order matters: each stage takes the value its predecessor has just computed.
            // Reversing it would add a sample of delay per stage and no longer match magnitudeAt.
            state.y1 += G * (u - state.y1);
            state.y2 += G * (state.y1 - state.y2);
            state.y3 += G * (state.y2 - state.y3);
            state.y4 += G * (state.y3 - state.y4);
            state.feedback = state.y4;

            const float stages[] { state.y1, state.y2, state.y3, state.y4 };
            samples[i] = (1.0f - tap.fraction) * stages[tap.stage] + tap.fraction * stages[tap.stage + 1];
        }
    }

    // The memories are tested as well as the output, because the tap may not include a later stage
    // that has gone bad on the last sample.
    if (! stateIsFinite() || ! blockIsFinite (block))
        reset();
}

void MultiModeLadderModel::setParameters (float newCutoffHz, float newResonance, float newDrive, int character, float)
{
    cutoffHz = sanitiseCutoffHz (newCutoffHz, defaultCutoffHz);
    resonance = finiteOr (newResonance, 0.0f);
    drive = finiteOr (newDrive, 0.0f);
    // Character 2 gives slope 2/3, which slopeTap turns into all y3, 18 dB per octave. Characters
    // outside 0..3 take slope 0, the output of y1.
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

    // The ladder at its targets, the tanh at its slope of 1: each stage is
    // G / (1 - (1 - G) z^-1), and the fourth returns k times a sample late.
    const auto c = juce::jmin (cutoffHz, maxCutoffHzFor (rate));
    // Computed in single precision like process, so both arrive at the same coefficient when the
    // rates match.
    const auto g = std::tan (juce::MathConstants<float>::pi * c / (float) rate);
    const auto G = (double) (g / (1.0f + g));
    const auto z1 = unitDelayAt (frequencyHz, rate);
    const auto pole = G / (1.0 - (1.0 - G) * z1);
    const auto driveGain = (double) driveGainFor (drive);
    const auto feedback = (double) (4.0f * resonance);
    // Solves u = driveGain * (inputGain * x - feedback * z1 * pole^4 * u) for u, with the tanh
    // taken as linear.
    const auto input = driveGain * (double) inputGainFor (resonance)
                       / (1.0 + driveGain * feedback * z1 * pole * pole * pole * pole);

    const auto tap = slopeTap (slope);
    auto below = input * pole;

    // One pole is already applied, so tap.stage 1 gives pole squared, the response at y2, and the
    // return line blends it with y3.
    for (int stage = 0; stage < tap.stage; ++stage)
        below *= pole;

    return finiteMagnitude ((1.0 - (double) tap.fraction) * below + (double) tap.fraction * below * pole);
}

// The feedback field needs no test of its own, being a copy of y4 after each sample.
bool MultiModeLadderModel::stateIsFinite() const noexcept
{
    for (const auto& state : stageState)
        if (! (std::isfinite (state.y1) && std::isfinite (state.y2) && std::isfinite (state.y3)
               && std::isfinite (state.y4)))
            return false;

    return true;
}

} // namespace OMBRIXFilters
