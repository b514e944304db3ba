// Responses of the filter models' building blocks; see FilterResponse.h.
#include "engine/filters/FilterResponse.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace OMBRIXFilters
{

// Evaluates transfer functions at a single frequency by putting the unit delay z^-1 on the unit
// circle. The biquad and state-variable responses are both built on that one complex value, and
// finiteMagnitude turns a composed response into the number a graph draws. Nothing is stored
// between calls, and the sample rate must not be 0.
Response unitDelayAt (double frequencyHz, double sampleRate) noexcept
{
    return delayAt (1.0, frequencyHz, sampleRate);
}

// The samples count may be fractional. One sample at 12000 Hz and a rate of 48000 gives a phase of
// -pi/2, so the result is -j.
Response delayAt (double samples, double frequencyHz, double sampleRate) noexcept
{
    return std::polar (1.0, -juce::MathConstants<double>::twoPi * frequencyHz * samples / sampleRate);
}

Response biquadResponseAt (const std::array<float, 6>& coefficients, double frequencyHz, double sampleRate) noexcept
{
    const auto a0 = coefficients[3];

    if (a0 == 0.0f)
        return 1.0;

    // The division happens in float before widening, so the rounding matches the stored
    // coefficients.
    const auto b0 = (double) (coefficients[0] / a0);
    const auto b1 = (double) (coefficients[1] / a0);
    const auto b2 = (double) (coefficients[2] / a0);
    const auto a1 = (double) (coefficients[4] / a0);
    const auto a2 = (double) (coefficients[5] / a0);

    const auto z1 = unitDelayAt (frequencyHz, sampleRate);
    const auto z2 = z1 * z1;
    return (b0 + b1 * z1 + b2 * z2) / (1.0 + a1 * z1 + a2 * z2);
}

SvfResponse svfResponseAt (double g, double k, double frequencyHz, double sampleRate) noexcept
{
    // s = (1 - z^-1) / (g (1 + z^-1)); numerator and denominator multiplied
    // through by g^2 (1 + z^-1)^2, which keeps every term finite up to Nyquist.
    const auto z1 = unitDelayAt (frequencyHz, sampleRate);
    const auto difference = 1.0 - z1;
    const auto sum = g * (1.0 + z1);
    // The three numerators, with the band-pass one times k, add up to this denominator, so low + k
    // * band + high is 1. At Nyquist z1 is -1, sum is 0 and difference is 2, which leaves low-pass
    // 0 and high-pass 1; at 0 Hz the roles swap.
    const auto denominator = difference * difference + k * difference * sum + sum * sum;
    return { sum * sum / denominator, difference * sum / denominator, difference * difference / denominator };
}

SvfResponse juceSvfResponseAt (float cutoffHz, float resonance, double frequencyHz, double sampleRate) noexcept
{
    // The cutoff must lie below half the sample rate, where the tangent would jump to negative
    // values. At the 0.45 limit g is about 6.3.
    const auto g = (float) std::tan (juce::MathConstants<double>::pi * cutoffHz / sampleRate);
    // The resonance must be above 0; a Q of 5 gives a damping of 0.2.
    const auto damping = (float) (1.0 / resonance);
    return svfResponseAt (g, damping, frequencyHz, sampleRate);
}

double finiteMagnitude (Response response) noexcept
{
    const auto magnitude = std::abs (response);
    return std::isfinite (magnitude) ? magnitude : 1.0;
}

} // namespace OMBRIXFilters
