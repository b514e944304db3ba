/*
    The response of an EQ settings record at a frequency: one section's
    complex transfer function on the unit circle, the product of one chain
    of sections over all six bands, and the magnitude in dB of the whole EQ
    with its output gain and, while the module crossfades between two filter
    sets, the complex mix of the current and the previous chain. Pure
    functions; nothing allocates.
*/
#pragma once

#include "engine/fx/OeqAnalyzerRecords.h"

#include <complex>

namespace Vavavovuz
{
/** Which chain of every band: the running one, or the one a crossfade leaves. */
enum class OeqChain
{
    current,
    previous
};

/** H(e^jw) of one section at f Hz (clamped to fs / 2); 1 when a coefficient, fs or f is not usable
    (the section is skipped), 0 when the denominator vanishes there or the result is not finite. */
std::complex<double> evaluateBiquadResponse (const OMBRIX::DSP::OeqBiquadCoefficients& section, double fs, double f) noexcept;

/** The product of the first min(stageCount, 4) sections of one chain, 1 for a chain that is not valid. */
std::complex<double> evaluateFilterResponse (const OMBRIX::DSP::OeqAnalyzerFilter& filter, double fs, double f) noexcept;

/** The product of one chain over every band whose chain is valid. */
std::complex<double> evaluateBandChainResponse (const OMBRIX::DSP::OeqAnalyzerSettings& settings, double f, OeqChain chain) noexcept;

/** The whole EQ in dB at f: the current chains, mixed w H0 + (1 - w) H1 with the previous ones while a
    crossfade runs (w its progress, limited to 0..1), times the output gain; never below floorDb. */
double responseMagnitudeDb (const OMBRIX::DSP::OeqAnalyzerSettings& settings, double f, double floorDb) noexcept;

/** True when two records draw the same: equal rate, output, crossfade and, per band, switch, type,
    frequency, gain and both chains. The publishing fields (slot, owner, token, sequence) do not count. */
bool drawSameResponse (const OMBRIX::DSP::OeqAnalyzerSettings& a, const OMBRIX::DSP::OeqAnalyzerSettings& b) noexcept;
} // namespace Vavavovuz
