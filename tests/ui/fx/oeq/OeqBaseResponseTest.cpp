// The EQ panel's base response: the sections it designs against the cookbook written out again here,
// the fallbacks and limits of the band values, and the response the record then gives.
#include "ui/fx/oeq/OeqBaseResponse.h"
#include "ui/fx/oeq/OeqResponseEvaluation.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace OMBRIX;

namespace
{
using namespace Vavavovuz;
using OMBRIX::DSP::OeqBiquadCoefficients;

/** The Audio EQ Cookbook's sections, normalised by a0, straight from its formulas. */
OeqBiquadCoefficients cookbook (int type, double fs, double f, double q, double gainDb)
{
    // w is the angle per sample: 1000 Hz at 48000 Hz gives 0.1309, and with q = 4 alpha becomes
    // 0.1305 / 8 = 0.0163. Nothing guards against a zero fs or q, so callers must pass usable
    // values.
    const double w = 2.0 * M_PI * f / fs, cw = std::cos (w), alpha = std::sin (w) / (2.0 * q);
    // The divisor is 40 and not 20 because A is the square root of the linear gain and the bell
    // reaches A squared at its centre: 12 dB gives A = 1.995 and a peak of 3.98.
    const double A = std::pow (10.0, gainDb / 40.0), sq = 2.0 * std::sqrt (A) * alpha;
    double b[3] {}, a[3] {};
    auto set = [&] (double b0, double b1, double b2, double a0, double a1, double a2)
    {
        b[0] = b0, b[1] = b1, b[2] = b2, a[0] = a0, a[1] = a1, a[2] = a2;
    };
    // By their formulas the numbers stand for low-pass, high-pass, low shelf, high shelf, bell and
    // notch; the default branch is the band-pass with a peak of 0 dB, which the tests reach as
    // type 6. Only the shelves and the bell use the gain.
    switch (type)
    {
        case 0: set ((1 - cw) / 2, 1 - cw, (1 - cw) / 2, 1 + alpha, -2 * cw, 1 - alpha); break;
        case 1: set ((1 + cw) / 2, -(1 + cw), (1 + cw) / 2, 1 + alpha, -2 * cw, 1 - alpha); break;
        case 2:
            set (A * ((A + 1) - (A - 1) * cw + sq), 2 * A * ((A - 1) - (A + 1) * cw), A * ((A + 1) - (A - 1) * cw - sq),
                 (A + 1) + (A - 1) * cw + sq, -2 * ((A - 1) + (A + 1) * cw), (A + 1) + (A - 1) * cw - sq);
            break;
        case 3:
            set (A * ((A + 1) + (A - 1) * cw + sq), -2 * A * ((A - 1) + (A + 1) * cw), A * ((A + 1) + (A - 1) * cw - sq),
                 (A + 1) - (A - 1) * cw + sq, 2 * ((A - 1) - (A + 1) * cw), (A + 1) - (A - 1) * cw - sq);
            break;
        case 4: set (1 + alpha * A, -2 * cw, 1 - alpha * A, 1 + alpha / A, -2 * cw, 1 - alpha / A); break;
        case 5: set (1, -2 * cw, 1, 1 + alpha, -2 * cw, 1 - alpha); break;
        default: set (alpha, 0, -alpha, 1 + alpha, -2 * cw, 1 - alpha); break;
    }
    // Dividing by a0 makes it 1, which is why the struct has no field for it.
    return { b[0] / a[0], b[1] / a[0], b[2] / a[0], a[1] / a[0], a[2] / a[0] };
}

// Clears only the enabled flags. Types, frequencies and the output gain stay at their defaults, so
// a test sets whatever else it depends on.
OeqSettings flatBands()
{
    auto s = makeDefaultOeqSettings();
    for (auto& b : s.bands)
        b.enabled = false;
    return s;
}

TEST (OeqBaseResponse, DesignsEveryTypeAsTheCookbookAndAsTheModuleDoes)
{
    struct Case
    {
        int type;
        double fs, f, q, gain;
    };
    // Each type appears once, spread over three sample rates, with boosts and a cut among the
    // types that have a gain and 0 for the rest.
    for (const auto& c : { Case { 0, 48000, 120, 0.707, 0 }, Case { 1, 44100, 2500, 2.0, 0 }, Case { 2, 48000, 80, 0.707, 6 },
                           Case { 3, 96000, 8000, 0.9, -9 }, Case { 4, 48000, 1000, 4.0, 12 }, Case { 5, 44100, 50, 4, 0 },
                           Case { 6, 48000, 3000, 1.5, 0 } })
    {
        OeqBiquadCoefficients ours, module;
        ASSERT_TRUE (designOeqBiquad (c.type, c.fs, c.f, c.q, c.gain, ours)) << c.type;
        ASSERT_TRUE (OMBRIX::DSP::designOeqSection (c.type, c.fs, c.f, c.q, c.gain, module));
        const auto ref = cookbook (c.type, c.fs, c.f, c.q, c.gain);
        // The tolerance allows for rounding, as the same formula may be evaluated in another
        // order.
        for (auto [got, want] : { std::pair { ours.b0, ref.b0 }, { ours.b1, ref.b1 }, { ours.b2, ref.b2 }, { ours.a1, ref.a1 }, { ours.a2, ref.a2 } })
            EXPECT_NEAR (got, want, 1e-12) << "type " << c.type;
        // Against the module the match must be exact, so that the drawn curve is the one being
        // played. Even a harmless reordering of the arithmetic on one side can fail here.
        EXPECT_EQ (ours.b0, module.b0);
        EXPECT_EQ (ours.a2, module.a2);
    }
}

TEST (OeqBaseResponse, RefusesUnusableInputAndGivesTheIdentityForAFlatBell)
{
    OeqBiquadCoefficients out { 9, 9, 9, 9, 9 };
    // In turn: a zero rate, a negative frequency, a zero q, a type one past the last, and a NaN
    // rate. The NaN needs its own case because every ordered comparison with it is false, so a
    // check such as fs <= 0 would let it pass.
    for (auto [type, fs, f, q] : { std::tuple { 4, 0.0, 1000.0, 1.0 }, { 4, 48000.0, -1.0, 1.0 }, { 4, 48000.0, 1000.0, 0.0 }, { 7, 48000.0, 1000.0, 1.0 }, { 4, NAN, 1000.0, 1.0 } })
        EXPECT_FALSE (designOeqBiquad (type, fs, f, q, 3.0, out));
    EXPECT_EQ (out.b0, 9.0) << "a refused design leaves the section as it was";

    ASSERT_TRUE (designOeqBiquad (4, 48000, 1000, 1, 0.0, out));
    EXPECT_EQ (out.b0, 1.0);
    // The formula at 0 dB also gives a flat response, but with b1 and a1 both at about -1.861. The
    // zeros asked for here show that the section is the true identity.
    EXPECT_EQ (out.b1, 0.0);
    EXPECT_EQ (out.a1, 0.0);
    EXPECT_EQ (out.a2, 0.0);
}

TEST (OeqBaseResponse, BuildsSectionsPerSlopeWithTheFallbacksAndTheFrequencyLimit)
{
    auto bands = flatBands();
    // The fields are type, frequency, q, gain, enabled and slope index. Index 3 is the 48 dB
    // slope, four sections of 12 dB each.
    bands.bands[0] = { OeqBandType::HighPass, 100.0f, 0.707f, 5.0f, true, 3 };
    bands.bands[1] = { OeqBandType::Peak, 1000.0f, 1.0f, 6.0f, true, 3 };
    bands.bands[2] = { OeqBandType::Peak, 18000.0f, 1.0f, 3.0f, true, 1 };
    bands.bands[3] = { OeqBandType::Peak, NAN, NAN, NAN, true, 1 };
    bands.bands[4] = { 9, 8000.0f, 0.707f, 2.0f, true, 7 };
    bands.outputGainDb = 99.0f;
    bands.mode = 5;

    // The low rate makes the limit bite: 0.45 * 32000 is 14400, below the 18000 asked for, whereas
    // at 48000 the limit would be 21600 and the band would pass unchanged.
    const auto s = buildOeqBaseSettings (bands, 32000.0);
    EXPECT_EQ (s.slot, -1);
    EXPECT_EQ (s.mode, 2);
    EXPECT_EQ (s.outputGainDb, 24.0f);
    EXPECT_FALSE (s.crossfading);
    EXPECT_EQ (s.bands[0].current.stageCount, 4) << "a 48 dB high-pass is four sections";
    EXPECT_EQ (s.bands[1].current.stageCount, 1) << "a bell is one whatever its slope";
    EXPECT_FLOAT_EQ (s.bands[2].frequencyHz, 14400.0f) << "no band above 0.45 fs";
    EXPECT_FLOAT_EQ (s.bands[3].frequencyHz, 4000.0f) << "band 4's own default";
    EXPECT_FLOAT_EQ (s.bands[3].q, 1.0f);
    EXPECT_EQ (s.bands[3].gainDb, 0.0f);
    EXPECT_EQ (s.bands[4].type, OeqBandType::HighShelf) << "band 5's default type";
    // An unknown slope is replaced, not clamped: 7 becomes 1 and not the valid 3. The output gain,
    // by contrast, is held at its bound, 99 becoming 24.
    EXPECT_EQ (s.bands[4].slope, 1);
    EXPECT_FALSE (s.bands[5].current.enabled);
    EXPECT_EQ (s.bands[5].current.stageCount, 0);

    OeqBiquadCoefficients at14k4;
    ASSERT_TRUE (designOeqBiquad (4, 32000, 14400, 1, 3, at14k4));
    // Shows that the section itself was designed at the limited frequency, not just that the
    // record reports it.
    EXPECT_EQ (s.bands[2].current.sections[0].b0, at14k4.b0);
    EXPECT_EQ (buildOeqBaseSettings (bands, 0.0).sampleRate, 48000.0);
    EXPECT_EQ (s.bands[0].previous.stageCount, s.bands[0].current.stageCount) << "the second chain is a copy";
}

TEST (OeqBaseResponse, FlatBandsGiveTheOutputGainAndABellItsGain)
{
    auto bands = flatBands();
    bands.outputGainDb = 6.0f;
    // 10^(6/20) is 1.995, not 2: six decibels of output read back as 6.00, not 6.02.
    EXPECT_NEAR (responseMagnitudeDb (buildOeqBaseSettings (bands, 48000), 1000, -160), 6.0, 1e-9);

    bands.outputGainDb = 0.0f;
    bands.bands[2] = { OeqBandType::Peak, 1000.0f, 1.0f, 0.0f, true, 1 };
    EXPECT_NEAR (responseMagnitudeDb (buildOeqBaseSettings (bands, 48000), 1000, -160), 0.0, 1e-12) << "0 dB bell is flat";
    // At its centre a bell gives exactly its gain whatever its q: A is 10^(9/40) = 1.679 and A
    // squared is 2.818, which is 9 dB.
    bands.bands[2].gainDb = 9.0f;
    EXPECT_NEAR (responseMagnitudeDb (buildOeqBaseSettings (bands, 48000), 1000, -160), 9.0, 1e-6);
}
} // namespace
