// Sub oscillator and the scalar form of the virtual-analog waveforms.
#include "engine/oscillators/SubOscillator.h"

#include "engine/oscillators/OscillatorMath.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::Oscillators
{
float renderVaWaveform (int waveform, float t, float dt, float pulseWidth) noexcept
{
    switch (waveform)
    {
        case 0:
            return 2.0f * t - 1.0f - polyBlep (t, dt);

        case 1:
            return polyBlep (t, dt) + (pulseWidth > t ? 1.0f : -1.0f)
                   - polyBlep (wrapPhase (t - pulseWidth + 1.0f), dt);

        case 2:
            return std::sin (kTwoPi * t);

        case 3:
        {
            const auto d = std::min (dt, 0.5f);
            const auto opposite = t < 0.5f ? t + 0.5f : t - 0.5f;
            return 8.0f * d * polyBlamp (t, d) + (1.0f - 4.0f * std::abs (t - 0.5f)) - 8.0f * d * polyBlamp (opposite, d);
        }

        default:
            return 0.0f;
    }
}

int SubOscillator::waveformForSubWave (int subWaveChoice) noexcept
{
    switch (subWaveChoice)
    {
        case 1: return 1;
        case 2: return 3;
        default: return 2;
    }
}

float SubOscillator::render (float frequency, float pulseWidth, float phaseOffset, double sampleRate) noexcept
{
    wrapped = false;
    const auto t = wrapPhase (phase + finiteOr (phaseOffset, 0.0f));
    const auto dt = phaseIncrement (frequency, sampleRate);
    const auto y = renderVaWaveform (waveform, t, std::abs (dt), finiteOr (pulseWidth, 0.5f));
    const auto advanced = phase + dt;
    wrapped = advanced >= 1.0f;
    phase = wrapPhase (advanced);
    return std::isfinite (y) ? y : 0.0f;
}

void SubOscillator::advance (float frequency, double sampleRate, int numSamples) noexcept
{
    // The phase stays in 0..1 and a step below one half, so a sum lies in
    // -0.5..1.5, where one add or subtract wraps it exactly as a floor would.
    const auto dt = phaseIncrement (frequency, sampleRate);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto advanced = phase + dt;
        wrapped = advanced >= 1.0f;
        const auto raised = advanced + 1.0f; // a tiny negative sum rounds up to 1, which wraps to 0
        phase = wrapped ? advanced - 1.0f : (advanced < 0.0f ? (raised < 1.0f ? raised : 0.0f) : advanced);
    }
}
} // namespace OMBRIX::Oscillators
