// Virtual-analog oscillator with unison; see VirtualAnalogOscillator.h.
#include "engine/oscillators/VirtualAnalogOscillator.h"

#include "engine/oscillators/LaneMath.h"
#include "engine/oscillators/OscillatorMath.h"
#include "engine/oscillators/VaBlockRun.h"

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

    renderBlockRuns (f, width, phaseShift, sampleRate, outLeft, outRight, numSamples);
}

void VirtualAnalogOscillator::renderBlockRuns (float frequency, float pulseWidth, float phaseShift, double sampleRate,
                                               float* outLeft, float* outRight, int numSamples) noexcept
{
    // The settings cannot change inside a block, so the register count is
    // known once the layout is current. A new layout needs new steps.
    if (unison.refreshIfNeeded())
        stepFrequency = std::numeric_limits<float>::quiet_NaN();

    VaBlockRun run {};
    run.waveform = waveform;
    run.registers = unison.getActiveLanes() / kLanesPerRegister;
    // A positive frequency gives steps that are never negative, and with no
    // phase input the kernel can skip its wraps of the read position.
    run.forward = phaseShift == 0.0f && frequency >= 0.0f;
    run.pulseWidth = pulseWidth;
    run.phaseShift = phaseShift;
    run.phases = phases.data();
    run.steps = steps.data();
    run.stepChanges = stepChanges.data();
    run.inverseStepSizes = inverseStepSizes.data();
    run.gainsLeft = unison.getGainsLeft();
    run.gainsRight = unison.getGainsRight();

    // Each run starts at a sample that may be a drift control point or need
    // new steps (as updateFrequencies decides per sample) and goes on up to
    // the next control point, the steps moving by their per-sample change.
    for (int i = 0; i < numSamples;)
    {
        const auto controlPoint = unison.advanceDrift (sampleRate);
        const auto recompute = controlPoint || ! (frequency == stepFrequency) || sampleRate != stepRate;

        if (recompute)
            recomputeSteps (frequency, sampleRate);

        const auto beforeControl = unison.getDrift().samplesBeforeControl (sampleRate);
        const auto length = beforeControl >= numSamples - i - 1 ? numSamples - i : 1 + beforeControl;
        run.numSamples = length;
        run.firstAddsChange = ! recompute;
        run.outLeft = outLeft + i;
        run.outRight = outRight + i;
        renderVaBlockRun (run);

        unison.advanceDriftInsideInterval (length - 1, sampleRate);
        i += length;
    }

    wrapped = run.firstLaneWrapped;
}
} // namespace OMBRIX::Oscillators
