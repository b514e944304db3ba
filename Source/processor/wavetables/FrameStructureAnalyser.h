/*
    FrameStructureAnalyser: reads the frame stack of a real wavetable
    preview and fills its AtlasStructureProfile: thirteen features in 0..1,
    a shell worthiness, one of four structure classes with a confidence and
    a margin, an evidence text, timing, revisions and the CSV row.

    The stack is first resampled to a fixed grid of at most 64 frames of at
    most 256 samples (bilinear), so the work is bounded whatever the table:
    per grid frame a few time-domain sums and one Hann-windowed FFT
    magnitude spectrum (spectral flatness, entropy and centroid), then
    Pearson correlation, RMS difference and centroid and zero-crossing
    jitter between neighbouring frames. The class is the best of four
    weighted scores, each boosted when its gate of thresholds holds.

    The analyser keeps the last result in a one-entry cache keyed by the
    preview's revisions and sizes, so a preview pushed unchanged on every
    tick is analysed once. Message thread; the FFTs are planned on first
    use of each size.
*/
#pragma once

#include "processor/wavetables/WavetableAtlasPreview.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace OMBRIX::Processor
{
/** Milliseconds of a monotonic clock; JUCE's high-resolution counter unless a test injects its own. */
using AtlasClock = std::function<double()>;

class FrameStructureAnalyser
{
public:
    explicit FrameStructureAnalyser (AtlasClock clock);
    ~FrameStructureAnalyser();

    /** Fills preview's structure in place. The preview must already be stamped, so its truth, freshness,
        revisions and sizes are final. A preview whose revisions and sizes equal the cached ones gets the
        cached profile without any work. */
    void analyse (WavetablePreview& preview);

    /** Replaces preview's structure by the unavailable profile for reason and detail, with the preview's
        revision, nowMs and a CSV row rebuilt in four decimals. */
    static void markUnavailable (WavetablePreview& preview, int reason, const juce::String& detail, double nowMs);

    /** The cached profile when its key equals these revisions and sizes, else null. */
    const AtlasStructureProfile* findCachedProfile (std::uint64_t revision, std::uint64_t contentRevision,
                                                    std::uint64_t identityRevision, std::int32_t frameCount,
                                                    std::int32_t samplesPerFrame) const noexcept;

    /** Analyses run so far, failures after the grid included; the last analysisRevision issued. */
    std::int64_t getAnalysisCount() const noexcept { return analysisCounter; }

    /** The analysis grid's size for a stack: at most 64 frames and the largest power of two of at most
        256 samples that the frame length holds. */
    static std::pair<int, int> gridSizeFor (int frameCount, int samplesPerFrame) noexcept;

    /** The Pearson correlation of two frames of length samples, negative values as 0; 0.5 when either
        is constant, 0 for fewer than two samples. */
    static float frameCorrelation (const float* a, const float* b, int length) noexcept;

private:
    struct FrameFeatures
    {
        float rms = 0.0f, peak = 0.0f, crest = 0.0f, zeroCrossRate = 0.0f, derivativeEnergy = 0.0f, centroid = 0.0f,
              flatness = 0.0f, entropy = 0.0f, outlierShare = 0.0f;
    };

    struct CacheKey
    {
        std::uint64_t revision = 0, contentRevision = 0, identityRevision = 0;
        std::int32_t frameCount = 0, samplesPerFrame = 0;
        bool operator== (const CacheKey& o) const noexcept
        {
            return revision == o.revision && contentRevision == o.contentRevision && identityRevision == o.identityRevision
                   && frameCount == o.frameCount && samplesPerFrame == o.samplesPerFrame;
        }
    };

    static CacheKey keyOf (const WavetablePreview& preview) noexcept;
    bool resampleGrid (const WavetablePreview& preview);
    FrameFeatures extractFrameFeatures (const float* frame);
    void runAnalysis (WavetablePreview& preview, double startMs);
    void remember (const WavetablePreview& preview);

    AtlasClock now;
    std::int64_t analysisCounter = 0;
    CacheKey cachedKey;
    AtlasStructureProfile cachedProfile;

    // One analysis's grid and scratch, kept between analyses only for their storage.
    int gridFrames = 0, gridSamples = 0;
    std::vector<float> grid, spectrum;
    std::vector<FrameFeatures> features;
    std::array<std::unique_ptr<juce::dsp::FFT>, 9> ffts;                         ///< by order, up to 256 points
    std::array<std::unique_ptr<juce::dsp::WindowingFunction<float>>, 9> windows; ///< by order

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FrameStructureAnalyser)
};
} // namespace OMBRIX::Processor
