// Complex frequency responses of the pieces the filter models are built from,
// for the models' magnitudeAt. Each is the exact transfer function of the
// discretisation that processes the sound: a biquad section in JUCE's array
// coefficients, the trapezoidal state-variable filter, a one-sample delay. A
// model composes them the way its signal flows (in series a product, in
// parallel a sum, a feedback loop a quotient), with its saturators taken at
// their slope through zero, so the response graph draws the filter that plays
// at low level.
#pragma once

#include <array>
#include <complex>

namespace OMBRIXFilters
{

/** A complex frequency response value. */
using Response = std::complex<double>;

/** e^(-jw) at frequencyHz: the response of a one-sample delay. */
Response unitDelayAt (double frequencyHz, double sampleRate) noexcept;

/** e^(-jw n): the response of a delay of n samples. */
Response delayAt (double samples, double frequencyHz, double sampleRate) noexcept;

/** A biquad given as JUCE's array coefficients {b0, b1, b2, a0, a1, a2}, normalised by
    a0 in single precision as BiquadSection and JUCE's coefficient objects store them,
    evaluated in double precision. 1 when a0 is 0 (BiquadSection then keeps passing audio). */
Response biquadResponseAt (const std::array<float, 6>& coefficients, double frequencyHz, double sampleRate) noexcept;

/** The three outputs of a trapezoidal (topology-preserving transform) state-variable filter. */
struct SvfResponse
{
    Response lowPass, bandPass, highPass;
};

/** The trapezoidal state-variable filter with g = tan (pi fc / fs) and damping k (1 / Q):
    the bilinear transform, prewarped at the cutoff, of 1, s and s^2 over s^2 + k s + 1,
    which the trapezoidal integrators realise exactly. The band-pass peaks at 1 / k. */
SvfResponse svfResponseAt (double g, double k, double frequencyHz, double sampleRate) noexcept;

/** JUCE's StateVariableTPTFilter<float> at a cutoff in Hz and its resonance control (the Q),
    with g and the damping rounded to float as the filter stores them. */
SvfResponse juceSvfResponseAt (float cutoffHz, float resonance, double frequencyHz, double sampleRate) noexcept;

/** |response|, or 1 (a flat line) when it is not finite, as on a pole exactly on the unit circle. */
double finiteMagnitude (Response response) noexcept;

} // namespace OMBRIXFilters
