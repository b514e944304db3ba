// DAHDSR envelope; see DahdsrEnvelope.h.
#include "engine/envelopes/DahdsrEnvelope.h"

#include "platform/NumericHelpers.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::Envelopes
{
using Math::clampUnit;
using Math::finiteOr;

namespace
{
constexpr double defaultSampleRate = 44100.0;
constexpr float endThreshold = 0.00001f;

float fallCoefficient (float seconds, double sampleRate) noexcept
{
    if (! (seconds > 0.0f) || ! (sampleRate > 0.0))
        return 0.0f;

    const auto samples = (float) ((double) seconds * sampleRate);
    return std::exp (-5.0f / std::max (1.0f, samples));
}
} // namespace

DahdsrEnvelope::DahdsrEnvelope()
{
    setParameters (records[0]);
    records[1] = records[0];
}

void DahdsrEnvelope::setParameters (DahdsrParameters& p) const noexcept
{
    const DahdsrParameters defaults;
    p.delay = std::max (finiteOr (p.delay, defaults.delay), 0.0f);
    p.attack = std::max (finiteOr (p.attack, defaults.attack), 0.0001f);
    p.decay = std::max (finiteOr (p.decay, defaults.decay), 0.0001f);
    p.hold = std::max (finiteOr (p.hold, defaults.hold), 0.0f);
    p.sustain = clampUnit (finiteOr (p.sustain, defaults.sustain));
    p.release = std::max (finiteOr (p.release, defaults.release), 0.0001f);

    const auto rate = (float) sampleRate;
    p.delaySamples = (int64_t) std::floor (rate * p.delay + 0.5f);
    p.holdSamples = (int64_t) std::floor (rate * p.hold + 0.5f);
    p.attackIncrement = 1.0f / (rate * p.attack);
    p.attackExponent = std::pow (10.0f, -std::clamp (finiteOr (p.curve, defaults.curve), -1.0f, 1.0f));
    p.decayCoefficient = fallCoefficient (p.decay, sampleRate);
    p.releaseCoefficient = fallCoefficient (p.release, sampleRate);
}

void DahdsrEnvelope::publishParameters (const DahdsrParameters& inputs) noexcept
{
    auto& spare = activeParameters == &records[0] ? records[1] : records[0];
    spare.delay = inputs.delay;
    spare.attack = inputs.attack;
    spare.hold = inputs.hold;
    spare.decay = inputs.decay;
    spare.sustain = inputs.sustain;
    spare.release = inputs.release;
    spare.curve = inputs.curve;
    setParameters (spare);
    activeParameters = &spare;
}

void DahdsrEnvelope::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate > 0.0 && std::isfinite (newSampleRate) ? newSampleRate : defaultSampleRate;
    stage = idle;
    level = 0.0f;
    stageCounter = 0;
    elapsedSamples.store (0, std::memory_order_relaxed);
}

void DahdsrEnvelope::changeSampleRate (double newSampleRate) noexcept
{
    const auto rate = newSampleRate > 0.0 && std::isfinite (newSampleRate) ? newSampleRate : defaultSampleRate;

    if (rate == sampleRate)
        return;

    // The delay and hold counters count samples, so they are rescaled to keep
    // the time already spent; the level carries over as it is.
    const auto ratio = rate / sampleRate;
    stageCounter = (int64_t) std::llround ((double) stageCounter * ratio);
    elapsedSamples.store ((int64_t) std::llround ((double) elapsedSamples.load (std::memory_order_relaxed) * ratio),
                          std::memory_order_relaxed);
    sampleRate = rate;
    publishParameters (*activeParameters);
}

void DahdsrEnvelope::noteOn() noexcept
{
    stageCounter = 0;
    level = 0.0f;
    elapsedSamples.store (0, std::memory_order_relaxed);
    stage = delayStage;
}

void DahdsrEnvelope::noteOff() noexcept
{
    if (stage == idle)
        return;

    // The attack's output is the shaped ramp; releasing from the raw ramp
    // value would jump (up for a slow curve, down for a fast one).
    if (stage == attackStage)
        level = currentValue();

    stage = releaseStage;
}

float DahdsrEnvelope::shapedOutput (float rawLevel, const DahdsrParameters& p) const noexcept
{
    const auto clamped = clampUnit (rawLevel);
    return p.attackExponent == 1.0f ? clamped : std::pow (clamped, p.attackExponent);
}

float DahdsrEnvelope::currentValue() const noexcept
{
    if (! std::isfinite (level))
        return 0.0f;

    if (stage == attackStage)
        return shapedOutput (level, *activeParameters);

    return clampUnit (level);
}

bool DahdsrEnvelope::holdsSteady() const noexcept
{
    return stage == idle || (stage == sustainStage && std::isfinite (activeParameters->sustain));
}

void DahdsrEnvelope::advance (int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    // Idle and sustain change nothing but the sample count (and a sustain
    // level that was just published).
    if (holdsSteady())
    {
        elapsedSamples.store (elapsedSamples.load (std::memory_order_relaxed) + numSamples, std::memory_order_relaxed);

        if (stage == sustainStage)
            level = activeParameters->sustain;

        return;
    }

    // Only the audio thread writes the counter, so it may move once for the run.
    elapsedSamples.store (elapsedSamples.load (std::memory_order_relaxed) + numSamples, std::memory_order_relaxed);

    for (int i = 0; i < numSamples; ++i)
        stepSample();
}

void DahdsrEnvelope::renderBlock (float* output, int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    if (holdsSteady())
    {
        std::fill (output, output + numSamples, advanceSteady (numSamples));
        return;
    }

    // Only the audio thread writes the counter, so it may move once for the block.
    elapsedSamples.store (elapsedSamples.load (std::memory_order_relaxed) + numSamples, std::memory_order_relaxed);

    for (int i = 0; i < numSamples; ++i)
        output[i] = stepSample();
}

float DahdsrEnvelope::advanceSteady (int numSamples) noexcept
{
    jassert (holdsSteady());
    elapsedSamples.store (elapsedSamples.load (std::memory_order_relaxed) + juce::jmax (0, numSamples), std::memory_order_relaxed);

    if (stage == sustainStage)
        level = activeParameters->sustain;

    return stage == idle ? 0.0f : clampUnit (activeParameters->sustain);
}

float DahdsrEnvelope::getNextSample() noexcept
{
    // Only the audio thread writes the counter, so a plain load and store
    // suffices; the atomic only keeps display reads from tearing.
    elapsedSamples.store (elapsedSamples.load (std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    return stepSample();
}

float DahdsrEnvelope::stepSample() noexcept
{
    const auto& p = *activeParameters;
    float output = 0.0f;

    switch (stage)
    {
        case idle:
            return 0.0f;

        case delayStage:
            ++stageCounter;
            level = 0.0f;

            if (stageCounter >= p.delaySamples)
                stage = attackStage;

            output = level;
            break;

        case attackStage:
            level += p.attackIncrement;

            if (level >= 1.0f)
            {
                level = 1.0f;
                stage = holdStage;
                stageCounter = 0;
            }

            output = shapedOutput (level, p);
            break;

        case holdStage:
            ++stageCounter;
            level = 1.0f;

            if (stageCounter >= p.holdSamples)
                stage = decayStage;

            output = level;
            break;

        case decayStage:
        {
            const auto previous = level;
            level = (level - p.sustain) * p.decayCoefficient + p.sustain;

            // Near a sustain above 0 single-precision rounding can stall the
            // fall just outside the end threshold; a step that no longer moves
            // ends the decay as well.
            if (std::abs (level - p.sustain) < endThreshold || level == previous)
            {
                level = p.sustain;
                stage = sustainStage;
            }

            output = level;
            break;
        }

        case sustainStage:
            level = p.sustain;
            output = level;
            break;

        case releaseStage:
            level *= p.releaseCoefficient;

            if (level < endThreshold)
            {
                level = 0.0f;
                stage = idle;
            }

            output = level;
            break;

        default:
            level = 0.0f;
            output = 0.0f;
            break;
    }

    if (! std::isfinite (output) || ! std::isfinite (level))
    {
        // A broken level can never decay away; end the envelope instead.
        level = 0.0f;
        stage = idle;
        return 0.0f;
    }

    return clampUnit (output);
}
} // namespace OMBRIX::Envelopes
