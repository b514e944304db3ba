// The frame structure analysis: the grid it reads, the reasons it gives up,
// the silence threshold, the one-entry cache, frame correlation, and the
// features, class and confidence of four tables against a plain reference
// of the same measures (double precision, a direct DFT, no grid).
#include <gtest/gtest.h>

#include "processor/wavetables/AtlasRecords.h"
#include "processor/wavetables/FrameStructureAnalyser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

using namespace OMBRIX::Processor;

namespace
{
using Frames = std::vector<std::vector<float>>;

/** A preview as the provider hands it to the analysis: real, fresh and stamped. */
WavetablePreview stampedPreview (const Frames& frames, std::uint64_t revision = 1)
{
    WavetablePreview p;
    p.frameCount = (int) frames.size();
    // The first frame sets the length for all, so the frames passed in must be equally long. No
    // frames give a length of 0.
    p.samplesPerFrame = frames.empty() ? 0 : (int) frames[0].size();
    p.sourceFrameSize = p.samplesPerFrame;

    // Frames are laid end to end: sample j of frame i is at i * samplesPerFrame + j.
    for (const auto& f : frames)
        p.samples.insert (p.samples.end(), f.begin(), f.end());

    // All three revisions start equal; a test that needs them to differ changes one afterwards.
    p.revision = p.contentRevision = p.identityRevision = revision;
    p.sourceKind = 1;
    p.sourceConfidence = 1.0f;
    p.fresh = p.contextValid = true;
    p.oscillator = 1;
    return p;
}

Frames constantFrames (int frames, int samples, float value)
{
    return Frames ((size_t) frames, std::vector<float> ((size_t) samples, value));
}

// Calls the function frame by frame and sample by sample within a frame. The order matters for
// noise(), whose result depends on the calls before it.
Frames framesOf (int frames, int samples, const std::function<double (int, int)>& value)
{
    Frames result ((size_t) frames, std::vector<float> ((size_t) samples));

    for (int i = 0; i < frames; ++i)
        for (int j = 0; j < samples; ++j)
            result[(size_t) i][(size_t) j] = (float) value (i, j);

    return result;
}

// The clock holds a pointer to this stub, so the stub is declared before the analyser and outlives
// it.
struct ClockStub
{
    double ms = 1000.0;
    AtlasClock clock()
    {
        return [this]
        { return ms; };
    }
};

//==============================================================================
// The reference: the same measures written out directly.
double clamp01 (double v) { return std::clamp (v, 0.0, 1.0); }

// The second argument is the result for an empty list; the mean correlation passes 0.5, the same
// neutral value a flat pair gets.
double meanOf (const std::vector<double>& v, double empty = 0.0)
{
    return v.empty() ? empty : std::accumulate (v.begin(), v.end(), 0.0) / (double) v.size();
}

// Divides by the count, not the count less one. Fewer than two values have no spread and give 0.
double stdDevOf (const std::vector<double>& v)
{
    if (v.size() < 2)
        return 0.0;

    const auto m = meanOf (v);
    double s = 0.0;

    for (auto x : v)
        s += (x - m) * (x - m);

    return std::sqrt (s / (double) v.size());
}

// The fields are filled by position at the end of referenceAnalysis, so their order has to match
// the list there. The class comes last because it is an int.
struct Reference
{
    double continuity, roughness, flatness, frameDelta, zeroCrossDensity, centroidJitter, outlierEnergy, correlationMean,
        correlationMin, derivativeEnergy, crestFactor, entropy, volatility, shellWorthiness, confidence;
    int structureClass;
};

// Needs at least two frames of equal length, since the smallest correlation is read from the list
// of neighbouring pairs, and enough samples for several spectrum bins. It works in three stages:
// measures per frame, measures per pair of neighbours, then weighted sums that give the class and
// confidence.
Reference referenceAnalysis (const Frames& frames)
{
    const auto F = (int) frames.size(), S = (int) frames[0].size();
    const double m = S - 1, pi = 3.14159265358979323846;
    std::vector<double> window ((size_t) S);

    // A symmetric Hann window: dividing by S - 1 makes both the first and the last sample 0.
    for (int j = 0; j < S; ++j)
        window[(size_t) j] = 0.5 - 0.5 * std::cos (2.0 * pi * j / (S - 1));

    const auto windowSum = std::accumulate (window.begin(), window.end(), 0.0);

    struct Row
    {
        // Filled by position in the push_back below, so the order must match.
        double rms, peak, crest, zc, derivative, centroid, flatness, entropy, outlier;
    };

    std::vector<Row> rows;

    for (const auto& x : frames)
    {
        double energy = 0, absSum = 0, weighted = 0, slope = 0, peak = 0;
        int crossings = 0, last = 0;

        for (int j = 0; j < S; ++j)
        {
            const double v = x[(size_t) j];
            // Values within 0.0001 of zero have no sign. As the last sign is kept across them,
            // plus, zero, minus counts as one crossing and plus, zero, plus as none.
            const int sign = v > 0.0001 ? 1 : (v < -0.0001 ? -1 : 0);

            if (sign != 0)
            {
                crossings += (last != 0 && sign != last) ? 1 : 0;
                last = sign;
            }

            energy += v * v;
            absSum += std::abs (v);
            weighted += j * std::abs (v);
            peak = std::max (peak, std::abs (v));
            // The first sample has no predecessor, so S samples give S - 1 steps.
            slope += j > 0 ? (v - x[(size_t) j - 1]) * (v - x[(size_t) j - 1]) : 0.0;
        }

        const auto rms = std::sqrt (energy / S);
        // The fixed floor rules for quiet frames: an rms of 0.3 gives 0.66, so 0.82 is used. An
        // rms of 0.5 gives 1.1, which no sample within -1 to 1 reaches, so the outlier sum stays
        // 0.
        const auto threshold = std::max (rms * 2.2, 0.82);
        double outlier = 0;

        for (auto v : x)
            outlier += std::abs (v) >= threshold ? std::abs (v) : 0.0;

        // Bins 1 to B - 1 are used, leaving out the constant part and the topmost frequency. For
        // 64 samples B is 32 and w, the number of bins, is 31.
        const int B = S / 2;
        const double w = B - 1;
        std::vector<double> P;

        for (int k = 1; k < B; ++k)
        {
            double re = 0, im = 0;

            for (int j = 0; j < S; ++j)
            {
                // S / windowSum makes up for the level the window takes away, as if its mean were
                // 1.
                const auto v = x[(size_t) j] * window[(size_t) j] * S / windowSum;
                re += v * std::cos (2.0 * pi * k * j / S);
                im -= v * std::sin (2.0 * pi * k * j / S);
            }

            // The floor keeps the logarithm finite and the sum of powers above 0, even for a frame
            // of zeros.
            P.push_back (std::max (re * re + im * im, 1.0e-12));
        }

        double sumP = 0, logSum = 0, centroidSum = 0;

        for (int k = 1; k < B; ++k)
        {
            // Bin 1 is stored at index 0, hence the k - 1.
            sumP += P[(size_t) k - 1];
            logSum += std::log (P[(size_t) k - 1]);
            centroidSum += (k / w) * P[(size_t) k - 1];
        }

        double entropy = 0;

        for (auto p : P)
            entropy -= (p / sumP) > 1.0e-12 ? (p / sumP) * std::log (p / sumP) : 0.0;

        // A frame without signal has no centre of its own and is placed in the middle.
        const auto timeCentroid = absSum > 1.0e-9 ? weighted / (m * absSum) : 0.5;
        // The divisors bring each measure to 0..1. A step between samples in -1..1 is at most 2,
        // its square 4, hence 4 * m for the slope. A sine's peak is about 1.41 times its rms,
        // giving a crest of about 0.08. Flatness is the geometric mean of the powers over their
        // arithmetic mean, and entropy is divided by its largest possible value for that many
        // bins.
        rows.push_back ({ clamp01 (rms), clamp01 (peak), clamp01 ((peak / std::max (rms, 0.0001) - 1) / 5), clamp01 (crossings / m),
                          clamp01 (slope / (4 * m)), clamp01 ((centroidSum / sumP) * 0.62 + clamp01 (timeCentroid) * 0.38),
                          clamp01 (std::exp (logSum / w) / std::max (1.0e-12, sumP / w)), clamp01 (entropy / std::log (B - 1.0)),
                          clamp01 (outlier / std::max (absSum, 1.0e-9)) });
    }

    // All lists but centroids hold one entry per pair of neighbours, so F - 1 of them; centroids
    // holds one per frame.
    std::vector<double> corr, delta, cj, zj, vol, centroids;

    for (int i = 0; i + 1 < F; ++i)
    {
        const auto &a = frames[(size_t) i], &b = frames[(size_t) i + 1];
        const auto ma = std::accumulate (a.begin(), a.end(), 0.0) / S, mb = std::accumulate (b.begin(), b.end(), 0.0) / S;
        double sab = 0, saa = 0, sbb = 0, sq = 0;

        for (int j = 0; j < S; ++j)
        {
            sab += (a[(size_t) j] - ma) * (b[(size_t) j] - mb);
            saa += (a[(size_t) j] - ma) * (a[(size_t) j] - ma);
            sbb += (b[(size_t) j] - mb) * (b[(size_t) j] - mb);
            sq += ((double) b[(size_t) j] - a[(size_t) j]) * ((double) b[(size_t) j] - a[(size_t) j]);
        }

        // A frame without variation has no defined correlation and gets the neutral 0.5. Negative
        // correlations are cut to 0, so opposed frames count the same as unrelated ones.
        const auto c = (saa <= 1e-12 || sbb <= 1e-12) ? 0.5 : clamp01 (sab / std::sqrt (saa * sbb));
        // Two samples in -1..1 differ by at most 2, so 4 * S is the largest possible sum of
        // squares.
        const auto d = clamp01 (std::sqrt (sq / (4.0 * S)));
        const auto &ra = rows[(size_t) i], &rb = rows[(size_t) i + 1];
        // Doubling makes a change of 0.5 or more count as the full 1.
        const auto cji = clamp01 (std::abs (rb.centroid - ra.centroid) * 2), zji = clamp01 (std::abs (rb.zc - ra.zc) * 2);
        corr.push_back (c);
        delta.push_back (d);
        cj.push_back (cji);
        zj.push_back (zji);
        // The five weights add up to 1, with lost correlation weighing most.
        vol.push_back (clamp01 ((1 - c) * 0.45 + d * 0.25 + zji * 0.15 + cji * 0.07
                                + std::min (1.0, std::abs (rb.derivative - ra.derivative) * 1.8) * 0.08));
    }

    // Takes a pointer to a Row field, so one loop averages any of the measures over the frames.
    auto meanRow = [&rows] (double Row::*field)
    {
        double s = 0;

        for (const auto& r : rows)
            s += r.*field;

        return clamp01 (s / (double) rows.size());
    };

    for (const auto& r : rows)
        centroids.push_back (r.centroid);

    Reference ref {};
    const auto volatilityMean = clamp01 (meanOf (vol)), M = clamp01 (meanOf (corr, 0.5));
    const auto Mmin = clamp01 (*std::min_element (corr.begin(), corr.end()));
    const auto frameDelta = clamp01 (meanOf (delta)), zcj = clamp01 (meanOf (zj));
    const auto zc = meanRow (&Row::zc), L = meanRow (&Row::flatness), crest = meanRow (&Row::crest), E = meanRow (&Row::entropy),
               O = meanRow (&Row::outlier), D = meanRow (&Row::derivative);
    // R and J come first because C, V and W build on them, and W also on C. In each of the sums R,
    // C, V and W the weights add up to 1; terms written as 1 - x reward a low value.
    const auto R = clamp01 (D * 0.32 + zc * 0.22 + L * 0.18 + crest * 0.12 + E * 0.08 + O * 0.08);
    // Joins the spread of the centroids over the whole table with their mean change from frame to
    // frame, so a slow drift counts even when each single step is small.
    const auto J = clamp01 (clamp01 (stdDevOf (centroids) * 2.8) * 0.64 + clamp01 (meanOf (cj)) * 0.36);
    const auto C = clamp01 (Mmin * 0.18 + M * 0.36 + (1 - frameDelta) * 0.16 + (1 - J) * 0.14 + (1 - zcj) * 0.1
                            + (1 - volatilityMean) * 0.06);
    const auto V = clamp01 (J * 0.24 + frameDelta * 0.34 + volatilityMean * 0.2 + O * 0.12 + (1 - M) * 0.1);
    const auto W = clamp01 (C * 0.34 + M * 0.24 + (1 - R) * 0.14 + (1 - zc) * 0.1 + (1 - J) * 0.08 + (1 - O) * 0.1);
    const auto Z = zc;
    // Full only from 32 frames of 128 samples. 16 x 128 gives 0.5, and 12 x 64 gives 0.375 * 0.5 =
    // 0.1875.
    const auto coverage = std::min (1.0, F / 32.0) * std::min (1.0, S / 128.0);
    // The four conditions do not choose the class. More than one can hold at once; each only adds
    // a bonus to its own score below.
    const bool hero = C >= 0.72 && M >= 0.74 && R <= 0.34 && Z <= 0.38 && J <= 0.28 && W >= 0.68;
    const bool structured = C >= 0.48 && M >= 0.46 && R <= 0.62 && Z <= 0.66 && W >= 0.42;
    const bool dense = Z >= 0.58 && D >= 0.54 && R >= 0.52 && C >= 0.28;
    const bool turbulent = C < 0.36 || M < 0.34 || J >= 0.62 || O >= 0.6 || V >= 0.64;
    // Peaks of 1 at a continuity of 0.58 and 0.45, falling off on both sides, so that the middle
    // classes prefer a middling continuity. At C = 1 the first is still about 0.28.
    const auto q58 = clamp01 (1 - std::abs (C - 0.58) / 0.58), q45 = clamp01 (1 - std::abs (C - 0.45) / 0.45);
    // The position in this array is the class number, which order[0] later returns as the result.
    std::array<double, 4> score {
        clamp01 (C * 0.27 + M * 0.2 + (1 - R) * 0.15 + (1 - Z) * 0.1 + (1 - J) * 0.08 + (1 - O) * 0.08 + W * 0.12 + (hero ? 0.18 : 0)),
        clamp01 (C * 0.22 + M * 0.16 + (1 - R) * 0.14 + (1 - Z) * 0.1 + (1 - J) * 0.08 + (1 - L) * 0.1 + q58 * 0.1 + W * 0.1
                 + (structured ? 0.1 : 0)),
        clamp01 (Z * 0.24 + D * 0.2 + R * 0.16 + L * 0.1 + E * 0.1 + O * 0.08 + q45 * 0.06 + V * 0.06 + (dense ? 0.16 : 0)),
        clamp01 ((1 - C) * 0.22 + (1 - M) * 0.18 + J * 0.16 + O * 0.16 + V * 0.14 + volatilityMean * 0.08 + L * 0.06
                 + (turbulent ? 0.2 : 0)),
    };
    std::array<int, 4> order { 0, 1, 2, 3 };
    // The stable sort gives a tie to the lower class number.
    std::stable_sort (order.begin(), order.end(), [&score] (int a, int b)
                      { return score[(size_t) a] > score[(size_t) b]; });
    // A lead of 0.45 over the runner-up counts as full certainty; a lead of 0.09 gives 0.2.
    const auto margin = clamp01 ((score[(size_t) order[0]] - score[(size_t) order[1]]) / 0.45);
    int silent = 0;

    for (const auto& r : rows)
        silent += r.rms <= 0.018 ? 1 : 0;

    // 0.28 when no frame is silent, 0.14 when half are. It completes the weights of both support
    // and steadiness to 1.
    const auto quiet = clamp01 ((1 - (double) silent / F) * 0.28);
    const auto support = clamp01 (coverage * 0.72 + quiet);
    const auto steadiness = clamp01 ((1 - clamp01 (stdDevOf (delta))) * 0.44 + (1 - clamp01 ((M - Mmin) * 2)) * 0.28 + quiet);

    // Positional, in the order of Reference's fields. The confidence joins margin, support and
    // steadiness with weights that add up to 1.
    ref = { C, R, L, frameDelta, Z, J, O, M, Mmin, D, crest, E, V, W, clamp01 (margin * 0.34 + support * 0.42 + steadiness * 0.24),
            order[0] };
    return ref;
}

std::uint32_t lcgState = 12345;
// A fixed generator in place of a library one, so the noise table is the same on every run.
// Unsigned overflow wraps by definition. The low 8 bits are dropped, and the remaining 24 are
// scaled to -1 up to, but not including, 1.
double noise()
{
    lcgState = lcgState * 1664525u + 1013904223u;
    return (double) (lcgState >> 8) / (double) (1u << 24) * 2.0 - 1.0;
}
} // namespace

TEST (FrameStructureAnalyser, TheGridIsBoundedAndAPowerOfTwoLong)
{
    struct Case
    {
        int frames, samples, gridFrames, gridSamples;
    };

    // Frames are capped at 64. The length is capped at 256 and goes down to a power of two: 100
    // becomes 64 and 255 becomes 128, while 32 stays.
    for (const auto& c : { Case { 256, 2048, 64, 256 }, Case { 3, 100, 3, 64 }, Case { 64, 256, 64, 256 },
                           Case { 2, 32, 2, 32 }, Case { 70, 255, 64, 128 } })
    {
        const auto [f, s] = FrameStructureAnalyser::gridSizeFor (c.frames, c.samples);
        EXPECT_EQ (f, c.gridFrames) << c.frames << " x " << c.samples;
        EXPECT_EQ (s, c.gridSamples) << c.frames << " x " << c.samples;
    }
}

// The first five cases are turned down before any analysis and leave the cache empty. The last two
// get as far as building the grid or measuring its level, and their failed profile is kept.
TEST (FrameStructureAnalyser, EachFailureNamesItsReasonAndOnlyAnalysedOnesAreCached)
{
    struct Case
    {
        const char* what;
        std::function<void (WavetablePreview&)> spoil;
        int reason;
        const char* detail;
        bool cached;
    };

    // Cases that assign a whole new preview also reset its revision from 7 to 1, so the checks
    // below read p.revision and not a fixed number. Dropping one sample leaves 255 where 4 x 64
    // needs 256.
    const std::vector<Case> cases {
        { "analytic", [] (auto& p)
          { p.sourceKind = 2; },
          1, "nonRealPreview", false },
        { "analytic with a reason", [] (auto& p)
          { p.sourceKind = 2; p.statusReason = "noRealFrameStack"; },
          1, "noRealFrameStack", false },
        { "stale", [] (auto& p)
          { p.fresh = false; },
          6, "stalePreview", false },
        { "one frame", [] (auto& p)
          { p = stampedPreview (constantFrames (1, 64, 0.5f)); },
          2, "frameCount<2", false },
        { "short frames", [] (auto& p)
          { p = stampedPreview (constantFrames (4, 16, 0.5f)); },
          3, "samplesPerFrame<32", false },
        { "does not validate", [] (auto& p)
          { p.samples.pop_back(); },
          3, "analysisBufferBuildFailed", true },
        { "silent", [] (auto& p)
          { p = stampedPreview (constantFrames (4, 64, 0.01f)); },
          4, "lowEnergyTable", true },
    };

    for (const auto& c : cases)
    {
        ClockStub clock;
        FrameStructureAnalyser analyser { clock.clock() };
        auto p = stampedPreview (framesOf (4, 64, [] (int i, int j)
                                           { return std::sin (j * 0.1 + i); }),
                                 7);
        c.spoil (p);
        analyser.analyse (p);

        EXPECT_FALSE (p.structure.isUsable()) << c.what;
        EXPECT_EQ (p.structure.failureReason, c.reason) << c.what;
        EXPECT_EQ (p.structure.failureDetail, c.detail) << c.what;
        EXPECT_EQ (p.structure.description, c.detail) << c.what;
        EXPECT_EQ (p.structure.sourcePreviewRevision, (std::int64_t) p.revision) << c.what;
        EXPECT_EQ (p.structure.analysedAtMs, 1000.0) << c.what;
        // The analyser's rows write these zeros with four decimals, unlike
        // makeUnavailableAtlasAnalysis, so the prefix cannot be shared with that test.
        EXPECT_TRUE (p.structure.csvRow.startsWith (juce::String ("0,Unavailable,0.0000,0.0000,") + atlasFailureReasonName (c.reason)))
            << c.what << ": " << p.structure.csvRow;
        // The lookup needs all three revisions and both sizes, taken here after the spoiling.
        EXPECT_EQ (analyser.findCachedProfile (p.revision, p.contentRevision, p.identityRevision, p.frameCount, p.samplesPerFrame)
                       != nullptr,
                   c.cached)
            << c.what;
    }
}

TEST (FrameStructureAnalyser, SilenceEndsAtAnRmsOf0_018)
{
    ClockStub clock;
    FrameStructureAnalyser analyser { clock.clock() };
    // The rms of a constant frame is the constant itself, so 0.01 and 0.02 lie on either side of
    // the threshold.
    auto quiet = stampedPreview (constantFrames (4, 64, 0.01f), 1);
    auto audible = stampedPreview (constantFrames (4, 64, 0.02f), 2);
    // The silent table has to go first through the same analyser; otherwise the revision of 1
    // expected below would prove nothing.
    analyser.analyse (quiet);
    analyser.analyse (audible);

    EXPECT_EQ (quiet.structure.failureReason, 4);
    EXPECT_TRUE (audible.structure.isUsable()) << audible.structure.failureDetail;
    EXPECT_EQ (audible.structure.analysisRevision, 1) << "a silent table uses no analysis revision";
}

TEST (FrameStructureAnalyser, AnUnchangedPreviewIsAnalysedOnce)
{
    ClockStub clock;
    FrameStructureAnalyser analyser { clock.clock() };
    const auto frames = framesOf (8, 128, [] (int i, int j)
                                  { return 0.8 * std::sin (2 * M_PI * j / 128.0 + 0.1 * i); });
    auto first = stampedPreview (frames, 3);
    analyser.analyse (first);
    ASSERT_TRUE (first.structure.isUsable());

    for (int tick = 0; tick < 100; ++tick)
    {
        clock.ms += 16.0;
        // A new object with the same revisions and sizes, so a hit cannot depend on the preview's
        // address. The clock has moved on, yet the profile keeps the time of the first analysis.
        auto again = stampedPreview (frames, 3);
        analyser.analyse (again);
        ASSERT_EQ (again.structure.analysisRevision, 1);
        ASSERT_EQ (again.structure.analysedAtMs, first.structure.analysedAtMs);
    }

    EXPECT_EQ (analyser.getAnalysisCount(), 1);

    auto retabled = stampedPreview (frames, 3);
    // The samples and the other revisions stay the same, so the table revision alone must cause
    // the miss.
    retabled.identityRevision = 4;
    analyser.analyse (retabled);
    EXPECT_EQ (retabled.structure.analysisRevision, 2) << "another table revision is analysed again";
}

TEST (FrameStructureAnalyser, CorrelationOfFlatAndOpposedFrames)
{
    std::vector<float> wave (64), negated (64), flat (64, 0.3f);

    for (size_t j = 0; j < wave.size(); ++j)
    {
        wave[j] = std::sin ((float) j * 0.3f);
        negated[j] = -wave[j];
    }

    // The matching wave goes through a square root and may round, hence the tolerant comparison.
    // The others must be exact: 0.5 for frames without variation, and 0 where -1 is cut off.
    EXPECT_FLOAT_EQ (FrameStructureAnalyser::frameCorrelation (wave.data(), wave.data(), 64), 1.0f);
    EXPECT_EQ (FrameStructureAnalyser::frameCorrelation (flat.data(), flat.data(), 64), 0.5f);
    EXPECT_EQ (FrameStructureAnalyser::frameCorrelation (wave.data(), negated.data(), 64), 0.0f);
    // A single sample gives 0, not the 0.5 of a flat frame, although it has no variation either.
    EXPECT_EQ (FrameStructureAnalyser::frameCorrelation (wave.data(), wave.data(), 1), 0.0f);
}

TEST (FrameStructureAnalyser, FeaturesClassAndConfidenceMatchTheReference)
{
    // Must come before the fixtures, which call noise() as they are built. It keeps the table
    // independent of earlier use of the generator, for instance when the tests are repeated.
    lcgState = 12345;
    // The reference uses no grid, so each table must already fit it: at most 64 frames, with
    // lengths of 64, 128 or 256. Any other size would compare different samples.
    const std::vector<std::pair<const char*, Frames>> fixtures {
        { "drifting sine", framesOf (16, 128, [] (int i, int j)
                                     { return 0.8 * std::sin (2 * M_PI * j / 128.0 + 0.04 * i); }) },
        { "saw to square", framesOf (12, 64, [] (int i, int j)
                                     {
                                         // mix runs from 0 in the first of the 12 frames, a pure
                                         // saw, to 1 in the last, a pure square.
                                         const auto t = (double) j / 64.0, mix = i / 11.0;
                                         return 0.7 * ((1 - mix) * (2 * t - 1) + mix * (t < 0.5 ? 1.0 : -1.0)); }) },
        { "noise", framesOf (10, 64, [] (int, int)
                             { return 0.9 * noise(); }) },
        { "dense partials", framesOf (8, 256, [] (int i, int j)
                                      {
                                          // The partials move from 40 up to 47 and from 97 down to
                                          // 90 around a fixed 71, all below the 128 that 256
                                          // samples can hold. The amplitudes add up to 0.85, so
                                          // nothing exceeds 1.
                                          const auto t = 2 * M_PI * j / 256.0;
                                          return 0.3 * std::sin (t * (40 + i)) + 0.3 * std::sin (t * 71) + 0.25 * std::sin (t * (97 - i)); }) },
    };

    std::vector<int> classes;

    for (const auto& [name, frames] : fixtures)
    {
        // An analyser for each table starts with an empty cache. All the tables carry revision 1,
        // so in a shared cache only their sizes would tell them apart.
        ClockStub clock;
        FrameStructureAnalyser analyser { clock.clock() };
        auto p = stampedPreview (frames);
        analyser.analyse (p);
        ASSERT_TRUE (p.structure.isUsable()) << name << ": " << p.structure.failureDetail;

        const auto ref = referenceAnalysis (frames);
        const auto& s = p.structure;
        const std::array<std::pair<const char*, std::pair<double, double>>, 15> values { {
            { "continuity", { s.continuity, ref.continuity } },
            { "roughness", { s.roughness, ref.roughness } },
            { "flatness", { s.flatness, ref.flatness } },
            { "frameDelta", { s.frameDelta, ref.frameDelta } },
            { "zeroCrossDensity", { s.zeroCrossDensity, ref.zeroCrossDensity } },
            { "centroidJitter", { s.centroidJitter, ref.centroidJitter } },
            { "outlierEnergy", { s.outlierEnergy, ref.outlierEnergy } },
            { "correlationMean", { s.correlationMean, ref.correlationMean } },
            { "correlationMin", { s.correlationMin, ref.correlationMin } },
            { "derivativeEnergy", { s.derivativeEnergy, ref.derivativeEnergy } },
            { "crestFactor", { s.crestFactor, ref.crestFactor } },
            { "entropy", { s.entropy, ref.entropy } },
            { "volatility", { s.volatility, ref.volatility } },
            { "shellWorthiness", { s.shellWorthiness, ref.shellWorthiness } },
            { "confidence", { s.confidence, ref.confidence } },
        } };

        // The tolerance allows for the rounding between the analyser's float values and the double
        // reference. A change to a weight or limit in one has to be made in the other too.
        for (const auto& [field, pair] : values)
            EXPECT_NEAR (pair.first, pair.second, 1.0e-4) << name << ": " << field;

        EXPECT_EQ (s.structureClass, ref.structureClass) << name;
        EXPECT_EQ (s.csvRow.upToFirstOccurrenceOf (",", false, false), "1") << name;
        EXPECT_FALSE (s.description.isEmpty()) << name;
        classes.push_back (s.structureClass);
    }

    // Index 2 is the noise table; classes follows the order of the fixtures, so a table inserted
    // before it shifts this index.
    EXPECT_EQ (classes[2], (int) AtlasStructureClass::Turbulent) << "noise is turbulent";
    EXPECT_NE (classes[0], classes[2]);
}
