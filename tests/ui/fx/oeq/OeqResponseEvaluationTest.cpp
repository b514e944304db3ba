// Evaluating an EQ settings record: the complex crossfade, the section limit, skipped and vanishing
// sections, the Nyquist clamp and the floor.
#include "ui/fx/oeq/OeqBaseResponse.h"
#include "ui/fx/oeq/OeqResponseEvaluation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace Vavavovuz;
using namespace OMBRIX::DSP;

/** A section whose response is the constant k. */
OeqBiquadCoefficients gainOf (double k) { return { k, 0, 0, 0, 0 }; }

// stageCount serves as both write index and count, so it must start at 0 in a new filter, and the
// list must not be longer than the sections array.
OeqAnalyzerFilter chainOf (std::initializer_list<OeqBiquadCoefficients> sections)
{
    OeqAnalyzerFilter f;
    f.enabled = true;
    for (auto& s : sections)
        f.sections[(size_t) f.stageCount++] = s;
    return f;
}

TEST (OeqResponseEvaluation, CrossfadeMixesComplexValuesNotDecibels)
{
    auto s = makeEmptyOeqAnalyzerSettings();
    s.bands[0].current = chainOf ({ gainOf (1.0) });
    s.bands[0].previous = chainOf ({ gainOf (-1.0) }); // opposite phase: a dB mix would read 0 dB
    s.crossfading = true;

    struct Case
    {
        float weight;
        double expectedDb;
    };
    // At 0.25 the mix is 0.25 * 1 + 0.75 * -1 = -0.5, so -6.02 dB, and at 0.5 the chains cancel
    // down to the floor. Weights outside 0 to 1 are clamped: an unclamped 3 would give 3 + 2 = 5,
    // about 14 dB.
    for (auto c : { Case { 0.25f, 20 * std::log10 (0.5) }, Case { 1.0f, 0.0 }, Case { 3.0f, 0.0 }, Case { -2.0f, 0.0 },
                    Case { 0.5f, -160.0 } })
    {
        s.crossfadeProgress = c.weight;
        EXPECT_NEAR (responseMagnitudeDb (s, 1000, -160), c.expectedDb, 1e-9) << "weight " << c.weight;
    }
    // The weight is set back to 0.25, so a result of 0 dB shows that the flag decides and not the
    // weight.
    s.crossfading = false;
    s.crossfadeProgress = 0.25f;
    EXPECT_NEAR (responseMagnitudeDb (s, 1000, -160), 0.0, 1e-12) << "no crossfade, no previous chain";
}

TEST (OeqResponseEvaluation, OnlyFourSectionsCountAndUnusableOnesAreSkipped)
{
    auto s = makeEmptyOeqAnalyzerSettings();
    s.bands[1].current = chainOf ({ gainOf (2), gainOf (2), gainOf (2), gainOf (2) });
    // The count claims more than the four sections filled in. The evaluation has to stop at four:
    // 2^4 = 16, about 24.08 dB.
    s.bands[1].current.stageCount = 9;
    EXPECT_NEAR (responseMagnitudeDb (s, 500, -160), 20 * std::log10 (16.0), 1e-9);

    s.bands[1].current = chainOf ({ gainOf (2), { NAN, 0, 0, 0, 0 } });
    EXPECT_NEAR (responseMagnitudeDb (s, 500, -160), 20 * std::log10 (2.0), 1e-9) << "the NaN section counts as 1";

    s.bands[1].current.enabled = false;
    EXPECT_NEAR (responseMagnitudeDb (s, 500, -160), 0.0, 1e-12) << "an invalid chain contributes nothing";
}

TEST (OeqResponseEvaluation, AVanishingDenominatorGivesTheFloorAndFrequenciesStopAtNyquist)
{
    // 1 + a1 z^-1 with a1 = -1 vanishes at DC
    EXPECT_EQ (evaluateBiquadResponse ({ 1, 0, 0, -1, 0 }, 48000, 0), std::complex<double> (0, 0));
    auto s = makeEmptyOeqAnalyzerSettings();
    s.bands[0].current = chainOf ({ { 1, 0, 0, -1, 0 } });
    // A magnitude of zero has no finite logarithm, so the caller's floor comes back exactly.
    EXPECT_EQ (responseMagnitudeDb (s, 0, -160), -160);

    OeqBiquadCoefficients lowPass;
    ASSERT_TRUE (designOeqBiquad (0, 48000, 1000, 0.707, 0, lowPass));
    // Without the clamp 30000 Hz would alias and read like 18000 Hz; with it, everything above
    // 24000 reads as the value at Nyquist.
    EXPECT_EQ (evaluateBiquadResponse (lowPass, 48000, 30000), evaluateBiquadResponse (lowPass, 48000, 24000));
    EXPECT_EQ (evaluateBiquadResponse (lowPass, 48000, -1), std::complex<double> (1, 0)) << "unusable frequency: skipped";
    EXPECT_EQ (evaluateBiquadResponse (lowPass, 0, 1000), std::complex<double> (1, 0));
}
} // namespace
