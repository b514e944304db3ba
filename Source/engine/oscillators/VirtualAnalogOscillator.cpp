// Virtual-analog oscillator with unison; see VirtualAnalogOscillator.h.
#include "engine/oscillators/VirtualAnalogOscillator.h"

#include "engine/oscillators/LaneMath.h"
#include "engine/oscillators/OscillatorMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace OMBRIX::Oscillators
{
namespace
{
using namespace LaneMath;

// sin (2π t) for t in 0..1: reflected into -π/2..π/2, then an odd Taylor
// polynomial to the 11th power (error below 1e-7).
Lane sineOfPhase (Lane t) noexcept
{
    const auto half = Lane::expand (0.5f);
    const auto quarter = Lane::expand (0.25f);
    auto x = half - t; // sin (2π t) = sin (2π (0.5 - t)), x in -0.5..0.5
    const auto upper = Lane::greaterThan (x, quarter);
    const auto lower = Lane::lessThan (x, Lane::expand (-0.25f));
    x = select (upper, half - x, select (lower, Lane::expand (-0.5f) - x, x));
    const auto a = x * Lane::expand (kTwoPi);
    const auto a2 = a * a;
    auto p = Lane::expand (-2.5052108e-8f);
    p = p * a2 + Lane::expand (2.7557319e-6f);
    p = p * a2 + Lane::expand (-1.9841270e-4f);
    p = p * a2 + Lane::expand (8.3333333e-3f);
    p = p * a2 + Lane::expand (-1.6666667e-1f);
    p = p * a2 + Lane::expand (1.0f);
    return a * p;
}
// One sample of four lanes of a waveform: phase, clamped step, 1 / |step|,
// pulse width and phase shift in, the band-limited value out. Shared by the
// per-sample and the block render, so both give the same samples. Forward:
// the phases lie in 0..1, the steps are not negative and the shift is 0, so
// the read position is the phase itself, exactly as the general form gives it.
template <int Waveform, bool Forward = false>
forcedinline Lane waveformLanes (Lane phase, Lane dt, Lane inverseStepSize, Lane width, Lane shift) noexcept
{
    const auto one = Lane::expand (1.0f);
    const auto t = Forward ? phase : fracLane (phase + shift);
    const auto stepSize = Forward ? dt : Lane::abs (dt);

    if constexpr (Waveform == 0)
    {
        return (t + t) - one - polyBlep (t, stepSize, inverseStepSize);
    }
    else if constexpr (Waveform == 1)
    {
        const auto level = select (Lane::greaterThan (width, t), one, Lane::expand (-1.0f));
        return polyBlep (t, stepSize, inverseStepSize) + level
               - polyBlep (fracLane (t - width + one), stepSize, inverseStepSize);
    }
    else if constexpr (Waveform == 2)
    {
        return sineOfPhase (t);
    }
    else if constexpr (Waveform == 3)
    {
        const auto half = Lane::expand (0.5f);
        const auto opposite = fracLane (t + half);
        const auto corner = Lane::expand (8.0f) * stepSize;
        const auto linear = one - Lane::expand (4.0f) * Lane::abs (t - half);
        return corner * polyBlamp (t, stepSize, inverseStepSize) + linear
               - corner * polyBlamp (opposite, stepSize, inverseStepSize);
    }
    else
    {
        return Lane::expand (0.0f);
    }
}

// The drift's linear steps can carry a step past the bound between two
// recomputations; the clamp keeps every lane below Nyquist.
forcedinline Lane clampedStep (const float* steps) noexcept
{
    const auto maxStep = Lane::expand (kMaxPhaseIncrement);
    return Lane::min (Lane::max (Lane::fromRawArray (steps), Lane::expand (0.0f) - maxStep), maxStep);
}
} // namespace

VirtualAnalogOscillator::VirtualAnalogOscillator() = default;

//==============================================================================
void VirtualAnalogOscillator::start (uint32_t seed) noexcept
{
    unison.start (seed, phases.data());
    stepFrequency = std::numeric_limits<float>::quiet_NaN();
}

float VirtualAnalogOscillator::getPhase (int voice) const noexcept
{
    return phases[(size_t) std::clamp (voice, 0, kMaxUnisonVoices - 1)];
}

void VirtualAnalogOscillator::resetPhases() noexcept
{
    std::fill (phases.begin(), phases.begin() + getVoiceCount(), 0.0f);
}

void VirtualAnalogOscillator::scalePhases (float amount) noexcept
{
    const auto keep = 1.0f - finiteOr (amount, 0.0f);

    for (int i = 0; i < getVoiceCount(); ++i)
        phases[(size_t) i] = wrapPhase (keep * phases[(size_t) i]);
}

//==============================================================================
void VirtualAnalogOscillator::render (float frequency, float pulseWidth, float phaseInput, double sampleRate,
                                      float& outLeft, float& outRight) noexcept
{
    outLeft = 0.0f;
    outRight = 0.0f;
    wrapped = false;

    if (! (sampleRate > 0.0) || ! std::isfinite (sampleRate))
    {
        unison.refreshIfNeeded();
        return;
    }

    updateFrequencies (finiteOr (frequency, 0.0f), sampleRate);

    const auto width = std::clamp (finiteOr (pulseWidth, 0.5f), 0.05f, 0.95f);
    const auto phaseShift = wrapPhase (finiteOr (phaseInput, 0.0f));

    switch (waveform)
    {
        case 0: renderLanes<0> (width, phaseShift, outLeft, outRight); break;
        case 1: renderLanes<1> (width, phaseShift, outLeft, outRight); break;
        case 2: renderLanes<2> (width, phaseShift, outLeft, outRight); break;
        case 3: renderLanes<3> (width, phaseShift, outLeft, outRight); break;
        default: renderLanes<-1> (width, phaseShift, outLeft, outRight); break;
    }

    if (! std::isfinite (outLeft) || ! std::isfinite (outRight))
    {
        outLeft = 0.0f;
        outRight = 0.0f;
    }
}

void VirtualAnalogOscillator::updateFrequencies (float frequency, double sampleRate) noexcept
{
    // The detuned frequencies only change with the pitch, the unison settings
    // and the drift, and the drift moves them linearly between its control
    // points. So while the pitch holds, a sample costs one add per lane; the
    // full computation (and the division of the residuals) runs at pitch
    // changes and control points only.
    const auto refreshed = unison.refreshIfNeeded();
    const auto controlPoint = unison.advanceDrift (sampleRate);
    const auto activeLanes = unison.getActiveLanes();

    if (! refreshed && ! controlPoint && frequency == stepFrequency && sampleRate == stepRate)
    {
        for (int lane = 0; lane < activeLanes; lane += kLanesPerRegister)
            (Lane::fromRawArray (steps.data() + lane) + Lane::fromRawArray (stepChanges.data() + lane))
                .copyToRawArray (steps.data() + lane);

        return;
    }

    recomputeSteps (frequency, sampleRate);
}

void VirtualAnalogOscillator::recomputeSteps (float frequency, double sampleRate) noexcept
{
    const auto activeLanes = unison.getActiveLanes();
    stepFrequency = frequency;
    stepRate = sampleRate;
    const auto rate = Lane::expand ((float) (1.0 / sampleRate));
    const auto maxStep = Lane::expand (kMaxPhaseIncrement);
    alignas (16) std::array<float, kMaxUnisonVoices> frequencies {};
    unison.computeFrequencies (frequency, frequencies.data());
    unison.computeFrequencySteps (frequency, stepChanges.data());

    for (int lane = 0; lane < activeLanes; lane += kLanesPerRegister)
    {
        auto dt = Lane::fromRawArray (frequencies.data() + lane) * rate;
        dt = Lane::min (Lane::max (dt, Lane::expand (0.0f) - maxStep), maxStep);
        dt.copyToRawArray (steps.data() + lane);
        (Lane::fromRawArray (stepChanges.data() + lane) * rate).copyToRawArray (stepChanges.data() + lane);
        inverseStep (Lane::abs (dt)).copyToRawArray (inverseStepSizes.data() + lane);
    }
}

template <int Waveform>
void VirtualAnalogOscillator::renderLanes (float pulseWidth, float phaseShift, float& outLeft, float& outRight) noexcept
{
    const auto shift = Lane::expand (phaseShift);
    const auto width = Lane::expand (pulseWidth);
    const auto* gainsLeft = unison.getGainsLeft();
    const auto* gainsRight = unison.getGainsRight();
    const auto activeLanes = unison.getActiveLanes();
    auto left = Lane::expand (0.0f);
    auto right = Lane::expand (0.0f);

    for (int lane = 0; lane < activeLanes; lane += kLanesPerRegister)
    {
        const auto dt = clampedStep (steps.data() + lane);
        const auto phase = Lane::fromRawArray (phases.data() + lane);
        const auto y = waveformLanes<Waveform> (phase, dt, Lane::fromRawArray (inverseStepSizes.data() + lane), width, shift);

        const auto advanced = phase + dt;
        (advanced - floorLane (advanced)).copyToRawArray (phases.data() + lane);

        if (lane == 0)
            wrapped = advanced.get (0) >= 1.0f;

        left = left + y * Lane::fromRawArray (gainsLeft + lane);
        right = right + y * Lane::fromRawArray (gainsRight + lane);
    }

    outLeft = left.sum();
    outRight = right.sum();
}

//==============================================================================
void VirtualAnalogOscillator::renderBlock (float frequency, float pulseWidth, float phaseInput, double sampleRate,
                                           float* outLeft, float* outRight, int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    wrapped = false;

    if (! (sampleRate > 0.0) || ! std::isfinite (sampleRate))
    {
        unison.refreshIfNeeded();
        std::fill (outLeft, outLeft + numSamples, 0.0f);
        std::fill (outRight, outRight + numSamples, 0.0f);
        return;
    }

    const auto f = finiteOr (frequency, 0.0f);
    const auto width = std::clamp (finiteOr (pulseWidth, 0.5f), 0.05f, 0.95f);
    const auto phaseShift = wrapPhase (finiteOr (phaseInput, 0.0f));

    switch (waveform)
    {
        case 0: renderBlockOfWaveform<0> (f, width, phaseShift, sampleRate, outLeft, outRight, numSamples); break;
        case 1: renderBlockOfWaveform<1> (f, width, phaseShift, sampleRate, outLeft, outRight, numSamples); break;
        case 2: renderBlockOfWaveform<2> (f, width, phaseShift, sampleRate, outLeft, outRight, numSamples); break;
        case 3: renderBlockOfWaveform<3> (f, width, phaseShift, sampleRate, outLeft, outRight, numSamples); break;
        default: renderBlockOfWaveform<-1> (f, width, phaseShift, sampleRate, outLeft, outRight, numSamples); break;
    }
}

template <int Waveform>
void VirtualAnalogOscillator::renderBlockOfWaveform (float frequency, float pulseWidth, float phaseShift, double sampleRate,
                                                     float* outLeft, float* outRight, int numSamples) noexcept
{
    // The settings cannot change inside a block, so the register count is
    // known once the layout is current. A new layout needs new steps.
    if (unison.refreshIfNeeded())
        stepFrequency = std::numeric_limits<float>::quiet_NaN();

    // A positive frequency gives steps that are never negative, and with no
    // phase input the kernel can skip its wraps of the read position.
    if (phaseShift == 0.0f && frequency >= 0.0f)
        renderBlockOfRegisters<Waveform, true> (frequency, pulseWidth, phaseShift, sampleRate, outLeft, outRight, numSamples);
    else
        renderBlockOfRegisters<Waveform, false> (frequency, pulseWidth, phaseShift, sampleRate, outLeft, outRight, numSamples);
}

template <int Waveform, bool Forward>
void VirtualAnalogOscillator::renderBlockOfRegisters (float frequency, float pulseWidth, float phaseShift, double sampleRate,
                                                      float* outLeft, float* outRight, int numSamples) noexcept
{
    switch (unison.getActiveLanes() / kLanesPerRegister)
    {
        case 1: renderBlockLanes<Waveform, 1, Forward> (frequency, pulseWidth, phaseShift, sampleRate, outLeft, outRight, numSamples); break;
        case 2: renderBlockLanes<Waveform, 2, Forward> (frequency, pulseWidth, phaseShift, sampleRate, outLeft, outRight, numSamples); break;
        case 3: renderBlockLanes<Waveform, 3, Forward> (frequency, pulseWidth, phaseShift, sampleRate, outLeft, outRight, numSamples); break;
        default: renderBlockLanes<Waveform, 4, Forward> (frequency, pulseWidth, phaseShift, sampleRate, outLeft, outRight, numSamples); break;
    }
}

template <int Waveform, int Registers, bool Forward>
void VirtualAnalogOscillator::renderBlockLanes (float frequency, float pulseWidth, float phaseShift, double sampleRate,
                                                float* outLeft, float* outRight, int numSamples) noexcept
{
    static_assert (Registers * kLanesPerRegister <= kMaxUnisonVoices, "the lanes fit the unison state");

    const auto one = Lane::expand (1.0f);
    const auto shift = Lane::expand (phaseShift);
    const auto width = Lane::expand (pulseWidth);
    std::array<Lane, Registers> phase, gainLeft, gainRight;

    for (size_t r = 0; r < (size_t) Registers; ++r)
    {
        // Rounding can leave a phase at exactly 1 after a backward step; it
        // reads as 0, as in the general kernel.
        phase[r] = Lane::fromRawArray (phases.data() + r * kLanesPerRegister);
        phase[r] = Forward ? fracLane (phase[r]) : phase[r];
        gainLeft[r] = Lane::fromRawArray (unison.getGainsLeft() + r * kLanesPerRegister);
        gainRight[r] = Lane::fromRawArray (unison.getGainsRight() + r * kLanesPerRegister);
    }

    // The steps live in registers too; they go back to memory only around a
    // recomputation and at the end, so the next call continues from them.
    std::array<Lane, Registers> step, change, inverse;
    const auto loadSteps = [&]
    {
        for (size_t r = 0; r < (size_t) Registers; ++r)
        {
            step[r] = Lane::fromRawArray (steps.data() + r * kLanesPerRegister);
            change[r] = Lane::fromRawArray (stepChanges.data() + r * kLanesPerRegister);
            inverse[r] = Lane::fromRawArray (inverseStepSizes.data() + r * kLanesPerRegister);
        }
    };

    loadSteps();
    const auto maxStep = Lane::expand (kMaxPhaseIncrement);
    const auto minStep = Forward ? Lane::expand (0.0f) : Lane::expand (0.0f) - maxStep;
    auto firstAdvanced = Lane::expand (0.0f);

    for (int i = 0; i < numSamples; ++i)
    {
        // As updateFrequencies, with the layout already current.
        const auto controlPoint = unison.advanceDrift (sampleRate);

        if (controlPoint || ! (frequency == stepFrequency) || sampleRate != stepRate)
        {
            recomputeSteps (frequency, sampleRate);
            loadSteps();
        }
        else
        {
            for (size_t r = 0; r < (size_t) Registers; ++r)
                step[r] = step[r] + change[r];
        }

        auto left = Lane::expand (0.0f);
        auto right = Lane::expand (0.0f);

        for (size_t r = 0; r < (size_t) Registers; ++r)
        {
            const auto dt = Lane::min (Lane::max (step[r], minStep), maxStep);
            const auto y = waveformLanes<Waveform, Forward> (phase[r], dt, inverse[r], width, shift);
            const auto advanced = phase[r] + dt;

            // Forward, a sum lies in 0..1.5: subtracting 1 past 1 is the floor.
            if constexpr (Forward)
                phase[r] = advanced - (one & Lane::greaterThanOrEqual (advanced, one));
            else
                phase[r] = advanced - floorLane (advanced);

            if (r == 0)
                firstAdvanced = advanced;

            left = left + y * gainLeft[r];
            right = right + y * gainRight[r];
        }

        const auto sumLeft = left.sum();
        const auto sumRight = right.sum();
        const auto finite = std::isfinite (sumLeft) && std::isfinite (sumRight);
        outLeft[i] = finite ? sumLeft : 0.0f;
        outRight[i] = finite ? sumRight : 0.0f;
    }

    wrapped = firstAdvanced.get (0) >= 1.0f;

    for (size_t r = 0; r < (size_t) Registers; ++r)
    {
        phase[r].copyToRawArray (phases.data() + r * kLanesPerRegister);
        step[r].copyToRawArray (steps.data() + r * kLanesPerRegister);
    }
}
} // namespace OMBRIX::Oscillators
