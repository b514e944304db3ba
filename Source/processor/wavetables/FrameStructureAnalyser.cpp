/*
 * Turns a stamped wavetable preview into a structure profile, or into an unavailable profile that
 * carries a reason. Unsuitable previews are refused first and an unchanged one is answered from
 * the cache. Otherwise the stack is resampled to a small grid, each grid frame is measured,
 * neighbouring frames are compared, and the results are blended into scores, a class, a confidence
 * and a description. The grid, spectrum buffer and feature list are shared members that every new
 * pass overwrites, so the steps depend on their order and one instance cannot serve two threads at
 * once. Failures met during a pass are cached like successes.
 */
#include "processor/wavetables/FrameStructureAnalyser.h"

#include "platform/FftFactory.h"
#include "processor/wavetables/AtlasRecords.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace OMBRIX::Processor
{
namespace
{
constexpr int kMaxGridFrames = 64;
// The FFT and window arrays have nine entries, orders 0 to 8, and 256 is 2 to the power 8. A
// larger limit here would index past them unless they grow too.
constexpr int kMaxGridSamples = 256;
constexpr int kMinGridSamples = 32;
// A table counts as silent only when its loudest frame RMS and its highest peak are both at or
// below these limits; the RMS limit alone also marks single frames as silent.
constexpr float kSilentRms = 0.018f;
constexpr float kSilentPeak = 0.05f;

/** Limits to 0..1 but lets NaN through, so a broken feature is still seen as not finite. */
float clamp01 (double v) noexcept
{
    // Both comparisons are false for NaN, so it falls through to the cast; the finite check at the
    // end of runAnalysis relies on this.
    return v < 0.0 ? 0.0f : (v > 1.0 ? 1.0f : (float) v);
}

// Sums in double so that long series lose little precision; whenEmpty guards the division by zero.
float mean (const std::vector<float>& values, float whenEmpty = 0.0f) noexcept
{
    if (values.empty())
        return whenEmpty;

    return (float) (std::accumulate (values.begin(), values.end(), 0.0) / (double) values.size());
}

/** The population standard deviation; 0 for fewer than two values. */
float seriesStdDev (const std::vector<float>& values) noexcept
{
    if (values.size() < 2)
        return 0.0f;

    const auto m = (double) mean (values);
    double sum = 0.0;

    for (const auto v : values)
        sum += ((double) v - m) * ((double) v - m);

    return (float) std::sqrt (sum / (double) values.size());
}

// The dead band of 0.0001 either side of zero gives sign 0, so tiny ripple around zero does not
// count as crossings.
int signOf (float v) noexcept
{
    return v > 0.0001f ? 1 : (v < -0.0001f ? -1 : 0);
}

// Builds the evidence text from the thresholds the profile meets within its class, in the order
// tested. Many limits repeat the gates in classifyStructure, so changing one there without the
// other lets text and class drift apart. Class 1 takes the default branch.
juce::String describeStructure (int structureClass, const AtlasStructureProfile& p, float volatilityMean)
{
    const auto C = p.continuity, R = p.roughness, Z = p.zeroCrossDensity, J = p.centroidJitter, O = p.outlierEnergy,
               M = p.correlationMean, D = p.derivativeEnergy, L = p.flatness, W = p.shellWorthiness;
    juce::StringArray phrases;
    auto addIf = [&phrases] (bool test, const char* phrase)
    {
        if (test)
            phrases.add (phrase);
    };

    switch (structureClass)
    {
        case 0:
            addIf (C >= 0.72f, "high continuity");
            addIf (M >= 0.74f, "strong inter-frame correlation");
            addIf (R <= 0.34f, "low roughness");
            addIf (W >= 0.68f, "shell-worthy silhouette");
            break;
        case 2:
            addIf (Z >= 0.58f, "high cross density");
            addIf (D >= 0.54f, "elevated derivative energy");
            addIf (R >= 0.52f, "complex local texture");
            addIf (C >= 0.28f, "retained macro continuity");
            break;
        case 3:
            addIf (C < 0.36f, "low continuity");
            addIf (M < 0.34f, "weak inter-frame correlation");
            addIf (J >= 0.62f, "high centroid jitter");
            addIf (O >= 0.6f, "bursty outlier energy");
            addIf (volatilityMean >= 0.55f, "phase-like discontinuity");
            break;
        default:
            addIf (C >= 0.48f, "readable continuity");
            addIf (R <= 0.62f, "controlled roughness");
            addIf (Z <= 0.66f, "bounded line pressure");
            addIf (M >= 0.46f, "coherent frame progression");
            break;
    }

    // The general phrases only fill up a thin text. The two shell tests exclude each other, so at
    // most two phrases are added here.
    if (phrases.size() < 2)
    {
        addIf (L >= 0.6f, "noise-leaning spectrum");
        addIf (W <= 0.32f, "low shell worthiness");
        addIf (W >= 0.68f, "stable shell candidate");
    }

    return phrases.isEmpty() ? juce::String ("feature-complete") : phrases.joinIntoString (" + ");
}
} // namespace

//==============================================================================
FrameStructureAnalyser::FrameStructureAnalyser (AtlasClock clock)
    : now (std::move (clock))
{
}

FrameStructureAnalyser::~FrameStructureAnalyser() = default;

std::pair<int, int> FrameStructureAnalyser::gridSizeFor (int frameCount, int samplesPerFrame) noexcept
{
    const auto frames = juce::jmin (frameCount, kMaxGridFrames);
    const auto limit = juce::jmin (samplesPerFrame, kMaxGridSamples);
    // Doubling from 1 keeps the last power of two within the limit, which the FFT needs. A stack
    // of 200 frames of 2048 samples gives 64 by 256, and 16 frames of 100 samples give 16 by 64. A
    // length below 1 leaves 0.
    auto samples = 0;

    for (auto s = 1; s <= limit; s *= 2)
        samples = s;

    return { frames, samples };
}

// Subtracting each frame's mean first makes the result ignore DC offset, and dividing by both
// energies makes it ignore level: a frame and its half-volume copy give 1, while a
// polarity-flipped copy gives -1, returned as 0.
float FrameStructureAnalyser::frameCorrelation (const float* a, const float* b, int length) noexcept
{
    if (length < 2)
        return 0.0f;

    double meanA = 0.0, meanB = 0.0;

    for (int j = 0; j < length; ++j)
    {
        meanA += a[j];
        meanB += b[j];
    }

    meanA /= length;
    meanB /= length;
    double cross = 0.0, squaresA = 0.0, squaresB = 0.0;

    for (int j = 0; j < length; ++j)
    {
        const auto da = (double) a[j] - meanA, db = (double) b[j] - meanB;
        cross += da * db;
        squaresA += da * da;
        squaresB += db * db;
    }

    // A constant frame has no variance to divide by, so the pair gets a middle value instead of
    // NaN.
    if (squaresA <= 1.0e-12 || squaresB <= 1.0e-12)
        return 0.5f;

    return clamp01 (cross / std::sqrt (squaresA * squaresB));
}

// The sizes are part of the key beside the three revisions, so a stack of another shape misses the
// cache even under equal revisions.
FrameStructureAnalyser::CacheKey FrameStructureAnalyser::keyOf (const WavetablePreview& p) noexcept
{
    return { p.revision, p.contentRevision, p.identityRevision, p.frameCount, p.samplesPerFrame };
}

// The pointer leads to the analyser's own member, so the next result that is remembered changes
// what the caller sees through it.
const AtlasStructureProfile* FrameStructureAnalyser::findCachedProfile (std::uint64_t revision, std::uint64_t contentRevision,
                                                                        std::uint64_t identityRevision, std::int32_t frameCount,
                                                                        std::int32_t samplesPerFrame) const noexcept
{
    const CacheKey key { revision, contentRevision, identityRevision, frameCount, samplesPerFrame };
    return key == cachedKey ? &cachedProfile : nullptr;
}

void FrameStructureAnalyser::markUnavailable (WavetablePreview& preview, int reason, const juce::String& detail, double nowMs)
{
    preview.structure = makeUnavailableAtlasAnalysis (reason, detail);
    preview.structure.sourcePreviewRevision = (std::int64_t) preview.revision;
    preview.structure.analysedAtMs = nowMs;
    // The row is formatted last because it is built from the fields set above; a caller that
    // changes a field afterwards has to format it again.
    preview.structure.csvRow = formatAtlasAnalysisCsvRow (preview.structure);
}

// Stores key and profile together. It must run after preview.structure has its final value, since
// that is what later hits receive.
void FrameStructureAnalyser::remember (const WavetablePreview& preview)
{
    cachedKey = keyOf (preview);
    cachedProfile = preview.structure;
}

void FrameStructureAnalyser::analyse (WavetablePreview& preview)
{
    // The preview's own status reason takes precedence; the fallback text is used only when it is
    // empty.
    const auto orReason = [&preview] (const char* fallback)
    { return preview.statusReason.isNotEmpty() ? preview.statusReason : juce::String (fallback); };

    // These four refusals come before the cache lookup because the key holds neither source kind
    // nor freshness: a preview gone stale under the same revisions would otherwise still get a
    // valid profile. They leave the cache untouched, so the earlier result is still there when the
    // preview becomes fresh again.
    if (preview.sourceKind != (int) AtlasPreviewTruth::RealPreview)
        return markUnavailable (preview, (int) AtlasAnalysisFailure::NotRealPreview, orReason ("nonRealPreview"), now());

    if (! preview.fresh)
        return markUnavailable (preview, (int) AtlasAnalysisFailure::AnalysisStale, orReason ("stalePreview"), now());

    if (preview.frameCount < 2)
        return markUnavailable (preview, (int) AtlasAnalysisFailure::InsufficientFrames, "frameCount<2", now());

    if (preview.samplesPerFrame < kMinGridSamples)
        return markUnavailable (preview, (int) AtlasAnalysisFailure::InsufficientSamples, "samplesPerFrame<32", now());

    if (keyOf (preview) == cachedKey)
    {
        // The copy keeps the time, cost and analysis revision of the pass that made it, so a hit
        // does not look like a new analysis.
        preview.structure = cachedProfile;
        return;
    }

    const auto startMs = now();

    if (! resampleGrid (preview))
    {
        const auto reason = preview.frameCount >= 2 ? AtlasAnalysisFailure::InsufficientSamples
                                                    : AtlasAnalysisFailure::InsufficientFrames;
        markUnavailable (preview, (int) reason, "analysisBufferBuildFailed", now());
        // The failure is cached too, so the same unusable stack is not tried again on every call.
        return remember (preview);
    }

    runAnalysis (preview, startMs);
    remember (preview);
}

// Fills the grid by bilinear interpolation, or returns false before touching the grid members.
bool FrameStructureAnalyser::resampleGrid (const WavetablePreview& p)
{
    const auto [frames, samples] = gridSizeFor (p.frameCount, p.samplesPerFrame);

    // The preview has to validate before the loops below index its samples by frame count and
    // frame length.
    if (! p.validate() || frames < 2 || samples < kMinGridSamples)
        return false;

    gridFrames = frames;
    gridSamples = samples;
    grid.resize ((size_t) frames * (size_t) samples);

    const auto lastFrame = juce::jmax (p.frameCount - 1, 0);
    const auto lastSample = juce::jmax (p.samplesPerFrame - 1, 0);
    const auto at = [&p] (int frame, int sample)
    { return p.samples[(size_t) frame * (size_t) p.samplesPerFrame + (size_t) sample]; };

    for (int i = 0; i < frames; ++i)
    {
        // Maps the ends of the grid onto the ends of the stack, so first and last frame are both
        // kept. With 256 frames on a 64-frame grid, i = 1 lands at 255 / 63 = 4.05, which mixes
        // frame 4 with about 5 percent of frame 5.
        const auto fi = (double) i / (double) juce::jmax (frames - 1, 1) * (double) lastFrame;
        const auto f0 = juce::jlimit (0, lastFrame, (int) std::floor (fi));
        // At the last grid frame the upper neighbour would lie past the stack; the limit turns it
        // into the last frame again.
        const auto f1 = juce::jlimit (0, lastFrame, (int) std::floor (fi) + 1);
        const auto tf = fi - std::floor (fi);

        for (int j = 0; j < samples; ++j)
        {
            const auto sj = (double) j / (double) juce::jmax (samples - 1, 1) * (double) lastSample;
            const auto s0 = juce::jlimit (0, lastSample, (int) std::floor (sj));
            const auto s1 = juce::jlimit (0, lastSample, (int) std::floor (sj) + 1);
            const auto ts = sj - std::floor (sj);
            const auto a = at (f0, s0) + (at (f0, s1) - at (f0, s0)) * ts;
            const auto b = at (f1, s0) + (at (f1, s1) - at (f1, s0)) * ts;
            grid[(size_t) i * (size_t) samples + (size_t) j] = (float) juce::jlimit (-1.0, 1.0, a + (b - a) * tf);
        }
    }

    return true;
}

// Measures one grid frame. The spectrum buffer first holds the limited samples and is then
// windowed and transformed in place, so every time-domain measure must be taken before the window
// is applied.
FrameStructureAnalyser::FrameFeatures FrameStructureAnalyser::extractFrameFeatures (const float* frame)
{
    const auto S = gridSamples;
    // The grid length is a power of two, so this is exact: 256 samples give order 8, 32 give order
    // 5.
    const auto order = (int) std::lround (std::log2 ((double) S));

    if (ffts[(size_t) order] == nullptr)
    {
        ffts[(size_t) order] = OMBRIX::Platform::makeFft (order);
        windows[(size_t) order] = std::make_unique<juce::dsp::WindowingFunction<float>> (
            (size_t) S, juce::dsp::WindowingFunction<float>::hann, true);
    }

    // The frequency-only transform works in place and needs twice the FFT size as room; assigning
    // also clears what the previous frame left behind.
    spectrum.assign ((size_t) S * 2, 0.0f);
    const auto m = (double) juce::jmax (S - 1, 1);
    double energy = 0.0, absSum = 0.0, weighted = 0.0, slopeEnergy = 0.0, peak = 0.0;
    int crossings = 0, lastSign = 0;

    for (int j = 0; j < S; ++j)
    {
        const auto x = juce::jlimit (-1.0f, 1.0f, frame[j]);
        spectrum[(size_t) j] = x;
        const auto sign = signOf (x);

        // Samples in the dead band leave lastSign alone, so 0.2, 0, -0.2 counts as one crossing
        // and 0.2, 0, 0.2 as none.
        if (sign != 0)
        {
            if (lastSign != 0 && sign != lastSign)
                ++crossings;

            lastSign = sign;
        }

        energy += (double) x * x;
        absSum += std::abs ((double) x);
        weighted += (double) j * std::abs ((double) x);
        peak = juce::jmax (peak, std::abs ((double) x));

        if (j >= 1)
        {
            const auto d = (double) x - (double) spectrum[(size_t) j - 1];
            slopeEnergy += d * d;
        }
    }

    const auto rms = std::sqrt (energy / S);
    const auto crest = peak / juce::jmax (rms, 0.0001);
    // The mean sample position weighted by absolute amplitude, scaled to 0..1; a silent frame sits
    // in the middle instead of dividing by zero.
    const auto timeCentroid = absSum > 1.0e-9 ? weighted / (m * absSum) : 0.5;
    // Samples are limited to 1, so once RMS exceeds about 0.45 the threshold passes 1 and nothing
    // counts as an outlier. A full-scale sine, with RMS 0.707, gets 1.56; a frame with RMS 0.3
    // uses the floor of 0.82.
    const auto threshold = juce::jmax (rms * 2.2, 0.82);
    double outlierSum = 0.0;

    for (int j = 0; j < S; ++j)
        if (std::abs ((double) spectrum[(size_t) j]) >= threshold)
            outlierSum += std::abs ((double) spectrum[(size_t) j]);

    windows[(size_t) order]->multiplyWithWindowingTable (spectrum.data(), (size_t) S);
    ffts[(size_t) order]->performFrequencyOnlyForwardTransform (spectrum.data());

    // The loops below take bins 1 to S / 2 - 1, leaving out DC and Nyquist, so w is exactly the
    // number of bins used: 127 for 256 samples.
    const auto bins = S / 2;
    const auto w = (double) (bins - 1);
    double sumP = 0.0, logSum = 0.0, centroidSum = 0.0;

    for (int k = 1; k < bins; ++k)
    {
        // The floor keeps the logarithm finite for empty bins.
        const auto P = juce::jmax ((double) spectrum[(size_t) k] * (double) spectrum[(size_t) k], 1.0e-12);
        sumP += P;
        logSum += std::log (P);
        centroidSum += ((double) k / w) * P;
    }

    // Geometric mean over arithmetic mean of the bin powers: 1 when all bins are equal, near 0
    // when a few dominate.
    const auto flatness = std::exp (logSum / w) / juce::jmax (1.0e-12, sumP / w);
    double entropy = 0.0;

    if (sumP > 1.0e-12)
    {
        for (int k = 1; k < bins; ++k)
        {
            const auto p = juce::jmax ((double) spectrum[(size_t) k] * (double) spectrum[(size_t) k], 1.0e-12) / sumP;

            if (p > 1.0e-12)
                entropy -= p * std::log (p);
        }

        // Dividing by the logarithm of the bin count, the highest entropy possible, brings the
        // value to 0..1.
        entropy /= bins <= 3 ? std::log (2.0) : std::log ((double) (bins - 1));
    }

    FrameFeatures f;
    f.rms = clamp01 (rms);
    f.peak = clamp01 (peak);
    // A square wave has crest 1 and maps to 0, a sine with 1.414 to about 0.08, and a crest of 6
    // or more to 1.
    f.crest = clamp01 ((crest - 1.0) / 5.0);
    f.zeroCrossRate = clamp01 (crossings / m);
    // Limited samples differ by at most 2, so each squared step is at most 4 and 4 * m is the
    // largest possible sum.
    f.derivativeEnergy = clamp01 (slopeEnergy / (4.0 * m));
    f.centroid = clamp01 ((sumP > 1.0e-12 ? centroidSum / sumP : 0.5) * 0.62 + (double) clamp01 (timeCentroid) * 0.38);
    f.flatness = clamp01 (flatness);
    f.entropy = clamp01 (entropy);
    f.outlierShare = clamp01 (outlierSum / juce::jmax (absSum, 1.0e-9));
    return f;
}

namespace
{
/** The structure class whose score (continuity, correlation, roughness, zero crossings, jitter, outliers,
    volatility, flatness, entropy, shell worthiness, each class with a bonus when its rule holds) is the
    highest, and the margin over the next, scaled so 0.45 apart is 1. */
void classifyStructure (AtlasStructureProfile& p, float volatilityMean)
{
    const double C = p.continuity, R = p.roughness, Z = p.zeroCrossDensity, J = p.centroidJitter, O = p.outlierEnergy,
                 V = p.volatility, M = p.correlationMean, D = p.derivativeEnergy, L = p.flatness, E = p.entropy,
                 W = p.shellWorthiness;
    // These gates are not exclusive and do not pick the class by themselves; each only adds a
    // bonus to its score, so a class can win without its gate.
    const auto hero = C >= 0.72 && M >= 0.74 && R <= 0.34 && Z <= 0.38 && J <= 0.28 && W >= 0.68;
    const auto structured = C >= 0.48 && M >= 0.46 && R <= 0.62 && Z <= 0.66 && W >= 0.42;
    const auto dense = Z >= 0.58 && D >= 0.54 && R >= 0.52 && C >= 0.28;
    const auto turbulent = C < 0.36 || M < 0.34 || J >= 0.62 || O >= 0.6 || V >= 0.64;
    // Triangular preferences for middling continuity: q58 is 1 at C = 0.58 and 0.5 at C = 0.29,
    // and q45 falls back to 0 at C = 0.9.
    const auto q58 = clamp01 (1.0 - std::abs (C - 0.58) / 0.58);
    const auto q45 = clamp01 (1.0 - std::abs (C - 0.45) / 0.45);

    // The weights in each row sum to 1 before the bonus, which keeps the four scores comparable; a
    // change to one weight needs a balancing change in its row.
    std::array<std::pair<int, float>, 4> scores { {
        { 0, clamp01 (C * 0.27 + M * 0.2 + (1 - R) * 0.15 + (1 - Z) * 0.1 + (1 - J) * 0.08 + (1 - O) * 0.08 + W * 0.12
                      + (hero ? 0.18 : 0.0)) },
        { 1, clamp01 (C * 0.22 + M * 0.16 + (1 - R) * 0.14 + (1 - Z) * 0.1 + (1 - J) * 0.08 + (1 - L) * 0.1 + q58 * 0.1
                      + W * 0.1 + (structured ? 0.1 : 0.0)) },
        { 2, clamp01 (Z * 0.24 + D * 0.2 + R * 0.16 + L * 0.1 + E * 0.1 + O * 0.08 + q45 * 0.06 + V * 0.06
                      + (dense ? 0.16 : 0.0)) },
        { 3, clamp01 ((1 - C) * 0.22 + (1 - M) * 0.18 + J * 0.16 + O * 0.16 + V * 0.14 + volatilityMean * 0.08 + L * 0.06
                      + (turbulent ? 0.2 : 0.0)) },
    } };
    // The sort is stable, so equal scores go to the lower class number.
    std::stable_sort (scores.begin(), scores.end(), [] (const auto& a, const auto& b)
                      { return a.second > b.second; });
    p.structureClass = scores[0].first;
    // Scores of 0.80 and 0.62 give 0.18 / 0.45 = 0.4.
    p.classMargin = clamp01 ((scores[0].second - scores[1].second) / 0.45);
}
} // namespace

void FrameStructureAnalyser::runAnalysis (WavetablePreview& preview, double startMs)
{
    const auto F = gridFrames, S = gridSamples;
    features.resize ((size_t) F);

    for (int i = 0; i < F; ++i)
        features[(size_t) i] = extractFrameFeatures (grid.data() + (size_t) i * (size_t) S);

    int silentFrames = 0;
    float maxRms = 0.0f, maxPeak = 0.0f;

    for (const auto& f : features)
    {
        silentFrames += f.rms <= kSilentRms ? 1 : 0;
        maxRms = juce::jmax (maxRms, f.rms);
        maxPeak = juce::jmax (maxPeak, f.peak);
    }

    const auto silentFraction = clamp01 ((double) silentFrames / F);

    // Both limits must hold, so a nearly empty table with a single click above 0.05 is still
    // analysed.
    if (maxRms <= kSilentRms && maxPeak <= kSilentPeak)
    {
        markUnavailable (preview, (int) AtlasAnalysisFailure::SilentTable, "lowEnergyTable", now());
        preview.structure.analysisCostMs = now() - startMs; // the row keeps the cost it was built with
        return;
    }

    AtlasStructureProfile p;
    p.analysisValid = true;
    p.failureReason = 0;
    p.sourcePreviewRevision = (std::int64_t) preview.revision;
    p.analysisRevision = ++analysisCounter;
    p.analysedAtMs = now();

    std::vector<float> correlation, delta, centroidJitter, zeroCrossJitter, volatility, centroids;

    for (int i = 0; i + 1 < F; ++i)
    {
        const auto* a = grid.data() + (size_t) i * (size_t) S;
        // Grid frames lie one after another, so the next frame starts S samples on; the loop stops
        // one frame early to keep b inside the grid.
        const auto* b = a + S;
        const auto& ra = features[(size_t) i];
        const auto& rb = features[(size_t) i + 1];
        double squares = 0.0;

        for (int j = 0; j < S; ++j)
            squares += ((double) b[j] - a[j]) * ((double) b[j] - a[j]);

        // Samples within -1..1 differ by at most 2, so dividing by 4 * S brings the RMS difference
        // to 0..1: a constant difference of 0.5 gives 0.25.
        const auto d = clamp01 (std::sqrt (squares / (4.0 * S)));
        const auto c = frameCorrelation (a, b, S);
        const auto cj = clamp01 (std::abs (rb.centroid - ra.centroid) * 2.0);
        const auto zj = clamp01 (std::abs (rb.zeroCrossRate - ra.zeroCrossRate) * 2.0);
        const auto dj = juce::jmin (1.0, std::abs ((double) rb.derivativeEnergy - ra.derivativeEnergy) * 1.8);
        delta.push_back (d);
        correlation.push_back (c);
        centroidJitter.push_back (cj);
        zeroCrossJitter.push_back (zj);
        // The weights sum to 1. A full-scale square wave followed by its inverse has c = 0 and d =
        // 1 but equal frame features, which gives 0.45 + 0.25 = 0.70.
        volatility.push_back (clamp01 ((1.0 - c) * 0.45 + d * 0.25 + zj * 0.15 + cj * 0.07 + dj * 0.08));
    }

    const auto perFrame = [this] (float FrameFeatures::*field)
    {
        std::vector<float> values;

        for (const auto& f : features)
            values.push_back (f.*field);

        return values;
    };

    centroids = perFrame (&FrameFeatures::centroid);
    const auto centroidSpread = clamp01 (seriesStdDev (centroids) * 2.8);
    const auto jitterMean = clamp01 (mean (centroidJitter));
    const auto volatilityMean = clamp01 (mean (volatility));
    const auto correlationMean = clamp01 (mean (correlation, 0.5f));
    // The weakest neighbouring pair is kept beside the mean, so one abrupt break in an otherwise
    // smooth table still lowers continuity and confidence.
    const auto correlationMin = correlation.empty() ? correlationMean
                                                    : clamp01 (*std::min_element (correlation.begin(), correlation.end()));
    const auto frameDelta = clamp01 (mean (delta));
    const auto deltaSpread = clamp01 (seriesStdDev (delta));
    const auto zeroCrossJitterMean = clamp01 (mean (zeroCrossJitter));
    const auto zc = clamp01 (mean (perFrame (&FrameFeatures::zeroCrossRate)));
    const auto flatness = clamp01 (mean (perFrame (&FrameFeatures::flatness)));
    const auto crest = clamp01 (mean (perFrame (&FrameFeatures::crest)));
    const auto entropy = clamp01 (mean (perFrame (&FrameFeatures::entropy)));
    const auto outlier = clamp01 (mean (perFrame (&FrameFeatures::outlierShare)));
    const auto derivative = clamp01 (mean (perFrame (&FrameFeatures::derivativeEnergy)));

    p.roughness = clamp01 (derivative * 0.32 + zc * 0.22 + flatness * 0.18 + crest * 0.12 + entropy * 0.08 + outlier * 0.08);
    // Set before continuity, volatility and shell worthiness because all three read it.
    p.centroidJitter = clamp01 (centroidSpread * 0.64 + jitterMean * 0.36);
    p.continuity = clamp01 (correlationMin * 0.18 + correlationMean * 0.36 + (1.0 - frameDelta) * 0.16
                            + (1.0 - p.centroidJitter) * 0.14 + (1.0 - zeroCrossJitterMean) * 0.1 + (1.0 - volatilityMean) * 0.06);
    p.volatility = clamp01 (p.centroidJitter * 0.24 + frameDelta * 0.34 + volatilityMean * 0.2 + outlier * 0.12
                            + (1.0 - correlationMean) * 0.1);
    p.flatness = flatness;
    p.frameDelta = frameDelta;
    p.zeroCrossDensity = zc;
    p.outlierEnergy = outlier;
    p.correlationMean = correlationMean;
    p.correlationMin = correlationMin;
    p.derivativeEnergy = derivative;
    p.crestFactor = crest;
    p.entropy = entropy;
    p.shellWorthiness = clamp01 (p.continuity * 0.34 + correlationMean * 0.24 + (1.0 - p.roughness) * 0.14
                                 + (1.0 - p.zeroCrossDensity) * 0.1 + (1.0 - p.centroidJitter) * 0.08 + (1.0 - outlier) * 0.1);
    // The two factors multiply, so a shortage in either direction lowers the result: 16 frames of
    // 256 samples give 0.5 * 1 = 0.5.
    p.resolutionAdequacy = clamp01 (juce::jmin (1.0, F / 32.0) * juce::jmin (1.0, S / 128.0));

    // The classifier reads the finished metrics, and the confidence and description below read the
    // class and margin it sets, so the order here matters.
    classifyStructure (p, volatilityMean);

    // Worth up to 0.28 and used in both support and steadiness; with half the frames silent it
    // adds 0.14 to each.
    const auto quiet = clamp01 ((1.0 - silentFraction) * 0.28);
    const auto support = clamp01 (p.resolutionAdequacy * 0.72 + quiet);
    const auto spread = clamp01 ((correlationMean - correlationMin) * 2.0);
    const auto steadiness = clamp01 ((1.0 - deltaSpread) * 0.44 + (1.0 - spread) * 0.28 + quiet);
    p.confidence = clamp01 (p.classMargin * 0.34 + support * 0.42 + steadiness * 0.24);
    p.description = describeStructure (p.structureClass, p, volatilityMean);

    p.analysisCostMs = now() - startMs;
    p.csvHeader = atlasAnalysisCsvHeader();
    // Formatted after every other field is set, cost included, so the row agrees with the profile.
    p.csvRow = formatAtlasAnalysisCsvRow (p);

    auto allFinite = std::isfinite (p.shellWorthiness) && std::isfinite (p.confidence);

    for (const auto v : { p.continuity, p.roughness, p.flatness, p.frameDelta, p.zeroCrossDensity, p.centroidJitter,
                          p.outlierEnergy, p.correlationMean, p.correlationMin, p.derivativeEnergy, p.crestFactor,
                          p.entropy, p.volatility })
        allFinite = allFinite && std::isfinite (v);

    if (! allFinite)
    {
        markUnavailable (preview, (int) AtlasAnalysisFailure::FeatureExtractionFailed, "nonFiniteStructureMetric", now());
        // markUnavailable has replaced the whole structure, so the revision and cost are set again
        // here and the row is rebuilt to include them.
        preview.structure.analysisRevision = ++analysisCounter;
        preview.structure.analysisCostMs = now() - startMs;
        preview.structure.csvRow = formatAtlasAnalysisCsvRow (preview.structure);
        return;
    }

    preview.structure = std::move (p);
}
} // namespace OMBRIX::Processor
