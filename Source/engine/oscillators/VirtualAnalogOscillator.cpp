// Virtual-analog oscillator with unison; see VirtualAnalogOscillator.h.
#include "engine/oscillators/VirtualAnalogOscillator.h"

#include "engine/oscillators/LaneMath.h"
#include "engine/oscillators/OscillatorMath.h"

#include <algorithm>
#include <cmath>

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
} // namespace

VirtualAnalogOscillator::VirtualAnalogOscillator() = default;

//==============================================================================
void VirtualAnalogOscillator::start (uint32_t seed) noexcept
{
    unison.start (seed, phases.data());
    stepFrequency = -1.0f;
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
    const auto one = Lane::expand (1.0f);
    const auto maxStep = Lane::expand (kMaxPhaseIncrement);
    const auto shift = Lane::expand (phaseShift);
    const auto width = Lane::expand (pulseWidth);
    const auto* gainsLeft = unison.getGainsLeft();
    const auto* gainsRight = unison.getGainsRight();
    const auto activeLanes = unison.getActiveLanes();
    auto left = Lane::expand (0.0f);
    auto right = Lane::expand (0.0f);

    for (int lane = 0; lane < activeLanes; lane += kLanesPerRegister)
    {
        // The drift's linear steps can carry a step past the bound between two
        // recomputations; the clamp keeps every lane below Nyquist.
        const auto dt = Lane::min (Lane::max (Lane::fromRawArray (steps.data() + lane), Lane::expand (0.0f) - maxStep), maxStep);
        const auto phase = Lane::fromRawArray (phases.data() + lane);
        const auto t = fracLane (phase + shift);
        const auto stepSize = Lane::abs (dt);
        const auto inverseStepSize = Lane::fromRawArray (inverseStepSizes.data() + lane);
        Lane y = Lane::expand (0.0f);

        if constexpr (Waveform == 0)
        {
            y = (t + t) - one - polyBlep (t, stepSize, inverseStepSize);
        }
        else if constexpr (Waveform == 1)
        {
            const auto level = select (Lane::greaterThan (width, t), one, Lane::expand (-1.0f));
            y = polyBlep (t, stepSize, inverseStepSize) + level
                - polyBlep (fracLane (t - width + one), stepSize, inverseStepSize);
        }
        else if constexpr (Waveform == 2)
        {
            y = sineOfPhase (t);
        }
        else if constexpr (Waveform == 3)
        {
            const auto half = Lane::expand (0.5f);
            const auto opposite = fracLane (t + half);
            const auto corner = Lane::expand (8.0f) * stepSize;
            const auto linear = one - Lane::expand (4.0f) * Lane::abs (t - half);
            y = corner * polyBlamp (t, stepSize, inverseStepSize) + linear
                - corner * polyBlamp (opposite, stepSize, inverseStepSize);
        }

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
} // namespace OMBRIX::Oscillators
