// Value-noise drift of the unison voices; see UnisonDrift.h.
#include "engine/oscillators/UnisonDrift.h"

#include "engine/oscillators/OscillatorMath.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::Oscillators
{
namespace
{
constexpr uint32_t sharedSalt = 0xC1F651C6u;
constexpr uint32_t voiceSalt = 0x9E3779B9u;
constexpr float wanderCentsPerAmount = 20.0f;
constexpr float staticCentsPerAmount = 6.0f;

// 2^(cents / 1200) - 1 without the cancellation of subtracting 1 from a float
// near 1. Drift stays within ±26 cents (|x| < 0.016), where the series to x^4
// is exact to well below float precision; larger values take expm1.
float centsToRatioOffset (float cents) noexcept
{
    const auto x = (double) cents * (0.69314718055994531 / 1200.0);

    if (std::abs (x) > 0.05)
        return (float) std::expm1 (x);

    return (float) (x * (1.0 + x * (0.5 + x * (1.0 / 6.0 + x * (1.0 / 24.0)))));
}
} // namespace

void UnisonDrift::Wander::seed (uint32_t seedValue) noexcept
{
    state = seedHash (seedValue);
    from = bipolarFromWord (xorshift32 (state));
    to = bipolarFromWord (xorshift32 (state));
    position = 0.0f;
}

void UnisonDrift::Wander::advance (float step) noexcept
{
    position += step;

    if (position >= 1.0f)
    {
        // The remainder carries over, so 0.9 plus 0.3 lands at 0.2 of the next glide. Callers keep
        // step at or below 1, so one new target per call is enough.
        position = std::min (position - 1.0f, 1.0f);
        from = to;
        to = bipolarFromWord (xorshift32 (state));
    }
}

float UnisonDrift::Wander::value() const noexcept
{
    // Smoothstep is flat at both ends, so the pitch has no kink when a new target arrives; at
    // position 0.25, w is 0.156.
    const auto w = position * position * (3.0f - 2.0f * position);
    return from + (to - from) * w;
}

float UnisonDrift::wanderRateHz (float driftAmount) noexcept
{
    return 0.8f + 5.2f * driftAmount;
}

float UnisonDrift::sharedShare (float driftAmount) noexcept
{
    return 0.15f + 0.15f * driftAmount;
}

void UnisonDrift::start (uint32_t baseSeed) noexcept
{
    shared.seed (baseSeed ^ sharedSalt);

    for (size_t i = 0; i < wanders.size(); ++i)
    {
        auto& wander = wanders[i];
        wander.seed (baseSeed + (uint32_t) (i + 1) * voiceSalt);
        // Third draw from this voice's generator, after its first two targets; reordering the
        // draws changes the drift a seed gives.
        staticOffsets[i] = bipolarFromWord (xorshift32 (wander.state));
    }

    samplesUntilControl = 0;
    stepsTaken = 0;
    startOffsets.fill (0.0f);
    offsetSteps.fill (0.0f);
    controlCents.fill (0.0f);

    // Needs the amount set beforehand: if drift is switched on only after this call, the first
    // interval ramps up from the undrifted pitch. A rate of 0 gives a step of 0, so each wander is
    // read without moving.
    if (active)
    {
        // Start on the drifted pitch rather than gliding into it.
        updateControlPoint (0.0, kMaxUnisonVoices);

        for (size_t i = 0; i < startOffsets.size(); ++i)
            startOffsets[i] = centsToRatioOffset (controlCents[i]);
    }
}

void UnisonDrift::setAmount (float newAmount) noexcept
{
    amount = std::clamp (finiteOr (newAmount, 0.0f), 0.0f, 1.0f);
    active = amount > kAmountEpsilon;

    // The voices return to their undrifted pitch at once, while the wanders and the control
    // countdown keep their place for when drift is switched on again.
    if (! active)
    {
        startOffsets.fill (0.0f);
        offsetSteps.fill (0.0f);
        controlCents.fill (0.0f);
        stepsTaken = 0;
    }
}

float UnisonDrift::getRatioOffset (int voice) const noexcept
{
    const auto i = (size_t) std::clamp (voice, 0, kMaxUnisonVoices - 1);
    return startOffsets[i] + offsetSteps[i] * (float) stepsTaken;
}

float UnisonDrift::getControlCents (int voice) const noexcept
{
    return controlCents[(size_t) std::clamp (voice, 0, kMaxUnisonVoices - 1)];
}

void UnisonDrift::updateControlPoint (double sampleRate, int voices) noexcept
{
    // Time to the next control point in seconds; 0 re-evaluates the present point.
    const auto seconds = sampleRate > 0.0 ? (double) kDriftControlInterval / sampleRate : 0.0;
    // At 48 kHz and full drift this is 32 / 48000 × 6 = 0.004 of a glide; the cap matters only at
    // very low rates.
    const auto step = std::min ((float) (seconds * (double) wanderRateHz (amount)), 1.0f);
    const auto share = sharedShare (amount);
    shared.advance (step);
    const auto common = share * shared.value();

    const auto count = (size_t) std::clamp (voices, 0, kMaxUnisonVoices);

    for (size_t i = 0; i < count; ++i)
    {
        wanders[i].advance (step);
        // The two shares sum to 1, so the common part never deepens the wander. With amount 0.5,
        // own value 1, shared value 0 and static offset 0.5, this gives 7.75 + 1.5 = 9.25 cents.
        controlCents[i] = ((1.0f - share) * wanders[i].value() + common) * wanderCentsPerAmount * amount
                          + staticOffsets[i] * staticCentsPerAmount * amount;
    }
}

void UnisonDrift::beginControlInterval (double sampleRate, int voices) noexcept
{
    // The new interval starts where the last one's ramp arrived.
    for (size_t i = 0; i < startOffsets.size(); ++i)
        startOffsets[i] += offsetSteps[i] * (float) stepsTaken;

    updateControlPoint (sampleRate, voices);
    constexpr auto inverseInterval = 1.0f / (float) kDriftControlInterval;
    const auto count = (size_t) std::clamp (voices, 0, kMaxUnisonVoices);

    for (size_t i = 0; i < count; ++i)
        offsetSteps[i] = (centsToRatioOffset (controlCents[i]) - startOffsets[i]) * inverseInterval;

    // A slope left here would be added again at each control point; zero holds the unused voices
    // at the offset they reached.
    for (size_t i = count; i < offsetSteps.size(); ++i)
        offsetSteps[i] = 0.0f;

    // This sample is the interval's first step.
    samplesUntilControl = kDriftControlInterval - 1;
    // The 31 advances that follow bring this to 32, so the next interval starts from a completed
    // ramp.
    stepsTaken = 1;
}
} // namespace OMBRIX::Oscillators
