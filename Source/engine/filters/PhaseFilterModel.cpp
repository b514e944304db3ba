// All-pass cascade with global feedback and a stage-count crossfade.
#include "engine/filters/PhaseFilterModel.h"

#include "engine/filters/FilterConstants.h"
#include "engine/filters/FilterMath.h"
#include "engine/filters/FilterResponse.h"

#include <cmath>

namespace OMBRIXFilters
{

namespace
{
constexpr float defaultCutoffHz = 1000.0f;
constexpr double crossfadeSeconds = 0.03;

int stagesForCharacter (int character) noexcept
{
    switch (character)
    {
        case 0: return 2;
        case 1: return 4;
        case 2: return 6;
        case 3: return 8;
        default: return 4;
    }
}

/** Whether the output tanh runs, and the gain into it. */
bool driveApplies (float drive) noexcept { return drive > 0.01f; }
// The square makes the drive enter gently: 0.5 gives a gain of 2 and 1 gives 5, while just above
// the 0.01 threshold it is about 1.0004, so switching on the tanh hardly changes the level of
// small signals.
float driveGainFor (float drive) noexcept { return 1.0f + 4.0f * drive * drive; }
} // namespace

PhaseFilterModel::PhaseFilterModel()
{
    setStageCount (4);
}

void PhaseFilterModel::setStageCount (int n)
{
    n = juce::jlimit (1, maxStages, n);

    // Once prepared, asking for the present length changes nothing, so the filter memories
    // survive.
    if (n == stageCount && spec.sampleRate > 0.0 && currentCount > 0)
        return;

    // Only stages beyond the current length become identities. Growing from 4 to 6 touches indices
    // 4 and 5, and the first four keep their coefficients.
    for (int i = currentCount; i < n; ++i)
    {
        current()[(size_t) i].left.setIdentity();
        current()[(size_t) i].right.setIdentity();
    }

    stageCount = n;
    currentCount = n;

    // Storage that served an earlier cascade may still hold its memories, so they are cleared
    // before it is heard.
    if (spec.sampleRate > 0.0)
        resetCascade (current());
}

void PhaseFilterModel::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    // Stored first because setStageCount reads the rate from it. Coefficients are computed only in
    // setParameters, so that must be called after a change of rate for the stages to match.
    spec = newSpec;
    sampleRate = spec.sampleRate;
    crossfadeSmoother.reset ((int) std::floor (sampleRate * crossfadeSeconds));
    setStageCount (stageCount);
    reset();
}

void PhaseFilterModel::reset()
{
    for (auto& cascade : cascades)
        resetCascade (cascade);

    lastLeft = lastRight = retiringLastLeft = retiringLastRight = 0.0f;
    // With no crossfade running, process gives the current cascade full weight, whatever the
    // smoother holds.
    crossfading = false;
    retiringCount = 0;
    crossfadeSmoother.setCurrentAndTargetValue (0.0f);
}

void PhaseFilterModel::resetCascade (Cascade& cascade) noexcept
{
    for (auto& stage : cascade)
    {
        stage.left.reset();
        stage.right.reset();
    }
}

void PhaseFilterModel::process (juce::dsp::AudioBlock<float>& block)
{
    const auto dGain = driveGainFor (drive);
    const auto applyDrive = driveApplies (drive);
    const auto hasRight = block.getNumChannels() >= 2;
    // The block needs at least one channel. Channels after the second are not touched.
    auto* left = block.getChannelPointer (0);
    auto* right = hasRight ? block.getChannelPointer (1) : nullptr;

    for (size_t i = 0; i < block.getNumSamples(); ++i)
    {
        const auto xLeft = left[i];
        auto s = xLeft + feedback * lastLeft;

        for (int k = 0; k < currentCount; ++k)
            s = current()[(size_t) k].left.processSample (s);

        // Kept before the crossfade and the tanh, so each cascade's loop carries only its own
        // output and the drive stays outside the feedback.
        lastLeft = s;

        // The left channel may end the crossfade further down, so the state at the start of the
        // sample is kept for the right.
        const auto fadingThisSample = crossfading;
        auto w = 1.0f;

        if (fadingThisSample)
        {
            auto r = xLeft + feedback * retiringLastLeft;

            for (int k = 0; k < retiringCount; ++k)
                r = retiring()[(size_t) k].left.processSample (r);

            retiringLastLeft = r;
            w = crossfadeSmoother.getNextValue();
            // The weights add up to 1, and w climbs to 1 over about 1323 samples at 44.1 kHz. The
            // smoother advances only here; the right channel reuses w.
            s = (1.0f - w) * r + w * s;

            if (! crossfadeSmoother.isSmoothing())
            {
                crossfading = false;
                retiringCount = 0;
            }
        }

        left[i] = applyDrive ? std::tanh (s * dGain) : s;

        if (right != nullptr)
        {
            const auto xRight = right[i];
            auto t = xRight + feedback * lastRight;

            for (int k = 0; k < currentCount; ++k)
                t = current()[(size_t) k].right.processSample (t);

            lastRight = t;

            // On the sample where the left channel ends the fade, w has reached 1 and
            // retiringCount is 0. Skipping the mix then gives the right channel the same full
            // weight on the new cascade.
            if (fadingThisSample && crossfading)
            {
                auto r = xRight + feedback * retiringLastRight;

                for (int k = 0; k < retiringCount; ++k)
                    r = retiring()[(size_t) k].right.processSample (r);

                retiringLastRight = r;
                t = (1.0f - w) * r + w * t;
            }

            right[i] = applyDrive ? std::tanh (t * dGain) : t;
        }
    }

    if (! stateIsFinite() || ! blockIsFinite (block))
        reset();
}

void PhaseFilterModel::setParameters (float newCutoffHz, float resonance, float newDrive, int character, float)
{
    const auto n = stagesForCharacter (character);

    if (n != stageCount)
    {
        // The current cascade retires and keeps running during the crossfade; the
        // older retiring cascade, if any, is dropped.
        retiringCount = currentCount;
        // The retiring loop continues from the feedback sample it had. The new cascade starts from
        // the same sample too, since lastLeft and lastRight are not cleared, but with empty
        // stages.
        retiringLastLeft = lastLeft;
        retiringLastRight = lastRight;
        // Swaps the roles of the two cascades without copying: from index 0 to 1, retiring() now
        // returns cascade 0. The old length has to be saved before this point.
        currentIndex = 1 - currentIndex;
        // Makes setStageCount treat every stage as new.
        currentCount = 0;
        setStageCount (n);
        // The smoother has to be put back to 0 first. After an earlier fade it stands at 1, and
        // setting the target to 1 would then start no ramp.
        crossfadeSmoother.setCurrentAndTargetValue (0.0f);
        crossfadeSmoother.setTargetValue (1.0f);
        crossfading = true;
    }

    // Uses the new stage count. An all-pass has a gain of 1 at every frequency, so a feedback
    // below 1 keeps the loop stable; a limit of 0.98 allows peaks of up to 1 / 0.02 = 50.
    // Resonance 0.5 with 6 stages gives 0.48.
    const auto e = stageCount < 6 ? 0.98f : (stageCount < 8 ? 0.96f : 0.94f);
    feedback = juce::jlimit (0.0f, e, e * finiteOr (resonance, 0.0f));

    cutoffHz = limitCutoffHz (finiteOr (newCutoffHz, defaultCutoffHz), sampleRate);
    drive = finiteOr (newDrive, 0.0f);

    const auto coefficients = juce::dsp::IIR::ArrayCoefficients<float>::makeAllPass (sampleRate, cutoffHz);

    // All current stages on both channels share one set of coefficients. A retiring cascade keeps
    // its old ones until its fade ends.
    for (int k = 0; k < currentCount; ++k)
    {
        current()[(size_t) k].left.setCoefficients (coefficients);
        current()[(size_t) k].right.setCoefficients (coefficients);
    }
}

double PhaseFilterModel::magnitudeAt (double frequencyHz, double rate) const
{
    if (! isValidMagnitudeQuery (frequencyHz, rate))
        return 1.0;

    // The cascade's output returns to its input a sample late:
    // A^n / (1 - feedback z^-1 A^n), the tanh at the drive's gain.
    const auto allPass = biquadResponseAt (juce::dsp::IIR::ArrayCoefficients<float>::makeAllPass (rate, cutoffHz), frequencyHz, rate);
    Response cascade = 1.0;

    // Counts the current stages only, so during a crossfade the result is that of the new cascade
    // alone.
    for (int k = 0; k < stageCount; ++k)
        cascade *= allPass;

    const auto response = cascade / (1.0 - (double) feedback * unitDelayAt (frequencyHz, rate) * cascade);
    const auto gain = driveApplies (drive) ? (double) driveGainFor (drive) : 1.0;
    return gain * finiteMagnitude (response);
}

bool PhaseFilterModel::stateIsFinite() const noexcept
{
    if (! (std::isfinite (lastLeft) && std::isfinite (lastRight)))
        return false;

    for (const auto& cascade : cascades)
        for (const auto& stage : cascade)
            if (! (stage.left.hasFiniteState() && stage.right.hasFiniteState()))
                return false;

    return true;
}

} // namespace OMBRIXFilters
