/*
 * Computes the curve from the bottom up: sections multiply into a filter, filters into a chain
 * over the bands, and the chain becomes a level in dB. Values stay complex until that last step,
 * because phase matters when two chains are mixed. A separate comparison tells whether two records
 * would give the same drawing.
 */
#include "ui/fx/oeq/OeqResponseEvaluation.h"

#include <algorithm>
#include <cmath>

namespace Vavavovuz
{
using namespace OMBRIX::DSP;

std::complex<double> evaluateBiquadResponse (const OeqBiquadCoefficients& c, double fs, double f) noexcept
{
    // Unusable input gives 1, which leaves the product as it was, whereas the 0 returned further
    // down wipes out the whole chain.
    if (! areCoefficientsFinite (c) || ! std::isfinite (fs) || fs <= 0.0 || ! std::isfinite (f) || f < 0.0)
        return { 1.0, 0.0 };

    const auto w = 2.0 * juce::MathConstants<double>::pi * std::min (fs / 2.0, f) / fs;
    // This is z to the power -1, hence the negative sine; its square serves the second-order
    // terms.
    const std::complex<double> z1 (std::cos (w), -std::sin (w));
    const auto z2 = z1 * z1;
    const auto den = 1.0 + c.a1 * z1 + c.a2 * z2;
    const auto denSize = std::abs (den);
    if (! std::isfinite (denSize) || denSize <= 1.0e-18)
        return { 0.0, 0.0 };

    const auto h = (c.b0 + c.b1 * z1 + c.b2 * z2) / den;
    if (! std::isfinite (h.real()) || ! std::isfinite (h.imag()))
        return { 0.0, 0.0 };
    return h;
}

std::complex<double> evaluateFilterResponse (const OeqAnalyzerFilter& filter, double fs, double f) noexcept
{
    std::complex<double> h (1.0, 0.0);
    if (! filter.enabled || filter.stageCount <= 0)
        return h;
    for (int i = 0; i < std::min (filter.stageCount, kMaxOeqStages); ++i)
        h *= evaluateBiquadResponse (filter.sections[(size_t) i], fs, f);
    return h;
}

std::complex<double> evaluateBandChainResponse (const OeqAnalyzerSettings& settings, double f, OeqChain chain) noexcept
{
    std::complex<double> h (1.0, 0.0);
    for (const auto& band : settings.bands)
        h *= evaluateFilterResponse (chain == OeqChain::current ? band.current : band.previous, settings.sampleRate, f);
    return h;
}

double responseMagnitudeDb (const OeqAnalyzerSettings& settings, double f, double floorDb) noexcept
{
    auto h = evaluateBandChainResponse (settings, f, OeqChain::current);
    if (settings.crossfading)
    {
        const auto w = (double) std::max (std::min (settings.crossfadeProgress, 1.0f), 0.0f);
        // Mixing before taking the magnitude lets opposite phases cancel: with w = 0.25, H0 = 1
        // and H1 = -1 the sum is -0.5, about -6 dB, where mixing magnitudes would give 0 dB.
        h = w * h + (1.0 - w) * evaluateBandChainResponse (settings, f, OeqChain::previous);
    }

    const auto g = std::pow (10.0, (double) settings.outputGainDb / 20.0);
    const auto m = std::hypot (g * h.real(), g * h.imag());
    // Caught before the logarithm, which has no finite value at 0.
    if (! std::isfinite (m) || m <= 0.0)
        return floorDb;
    return std::max (20.0 * std::log10 (m), floorDb);
}
namespace
{
bool sameFilter (const OeqAnalyzerFilter& a, const OeqAnalyzerFilter& b) noexcept
{
    if (a.enabled != b.enabled || a.stageCount != b.stageCount)
        return false;
    // Compares every slot of the array, including those past stageCount, so a difference in an
    // idle section also counts.
    for (size_t i = 0; i < (size_t) kMaxOeqStages; ++i)
    {
        const auto &x = a.sections[i], &y = b.sections[i];
        if (x.b0 != y.b0 || x.b1 != y.b1 || x.b2 != y.b2 || x.a1 != y.a1 || x.a2 != y.a2)
            return false;
    }
    return true;
}
} // namespace

// The comparison is exact, and a NaN in a compared field makes a record differ even from itself. Q
// and slope are not compared directly; they count through the stage count and the coefficients.
bool drawSameResponse (const OeqAnalyzerSettings& a, const OeqAnalyzerSettings& b) noexcept
{
    if (a.sampleRate != b.sampleRate || a.outputGainDb != b.outputGainDb || a.crossfading != b.crossfading
        || a.crossfadeProgress != b.crossfadeProgress)
        return false;
    for (size_t k = 0; k < a.bands.size(); ++k)
    {
        const auto &x = a.bands[k], &y = b.bands[k];
        if (x.enabled != y.enabled || x.type != y.type || x.frequencyHz != y.frequencyHz || x.gainDb != y.gainDb
            || ! sameFilter (x.current, y.current) || ! sameFilter (x.previous, y.previous))
            return false;
    }
    return true;
}
} // namespace Vavavovuz
