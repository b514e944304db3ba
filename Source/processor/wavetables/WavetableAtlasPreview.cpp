/*
 * Turns a wavetable set into a checked preview with per-frame figures, and condenses previews into
 * summaries. buildAtlasPreview keeps its last result in an AtlasPreviewCache supplied by the
 * caller and reuses it while oscillator, table object and frame count stay the same. A changed
 * table gets a new preview object and a new revision number, so readers can hold on to the old
 * one. The validity checks are shared by these steps, and isPreviewStale compares a preview with
 * the state its caller expects.
 */
#include "processor/wavetables/WavetableAtlasPreview.h"

#include "engine/wavetable/WavetableConstants.h"
#include "engine/wavetable/WavetableSet.h"

#include <cmath>
#include <limits>

namespace OMBRIX::Processor
{
using namespace OMBRIX::Wavetable;

namespace
{
// NaN and infinity fail here, so the validity checks built on it reject them too.
bool isWithinUnit (float value) noexcept
{
    return std::isfinite (value) && value >= 0.0f && value <= 1.0f;
}

/** A non-finite or negative value as 0, a value above 1 as 1. */
float madeSafe (float value) noexcept
{
    if (! std::isfinite (value) || value < 0.0f)
        return 0.0f;

    return juce::jmin (value, 1.0f);
}

// Per-frame figures are optional, but a list that is present must have one entry for each frame.
bool isEmptyOrPerFrame (const std::vector<float>& values, std::int32_t frameCount) noexcept
{
    return values.empty() || values.size() == (size_t) frameCount;
}

// Mixes the table's address with the oscillator from bit 60 and the frame count from bit 32.
// Oscillator 2 with 64 frames contributes 0x2000004000000000. An address can be used again after a
// table is freed, so a matching key alone does not prove that it is the same table.
std::uint64_t reuseKeyFor (int oscillator, const WavetableSet& table, std::uint64_t frameCount) noexcept
{
    const auto identity = (std::uint64_t) reinterpret_cast<std::uintptr_t> (&table);
    return identity ^ (((((std::uint64_t) oscillator) << 28) ^ frameCount) << 32);
}
} // namespace

//==============================================================================
bool AtlasStructureProfile::isUsable() const noexcept
{
    // All three must hold: a profile with a failure reason is unusable even if analysisValid is
    // set.
    return analysisValid && failureReason == 0 && isWithinUnit (confidence);
}

bool WavetablePreview::validate() const noexcept
{
    if (frameCount <= 0 || samplesPerFrame <= 0)
        return false;

    // The sizes are widened before multiplying, and the match must be exact, since readers index
    // frame i at i x samplesPerFrame.
    if (samples.size() != (size_t) frameCount * (size_t) samplesPerFrame)
        return false;

    if (! isEmptyOrPerFrame (frameRmsLevels, frameCount) || ! isEmptyOrPerFrame (frameDeltas, frameCount)
        || ! isEmptyOrPerFrame (frameCentroids, frameCount))
        return false;

    if (! isWithinUnit (sourceConfidence))
        return false;

    // One non-finite time is enough to reject the preview, because ages are computed from these
    // values.
    for (const auto time : { captureTime, referenceTime, buildCost, updateTime, age })
        if (! std::isfinite (time))
            return false;

    return true;
}

bool AtlasPreviewSummary::isValid() const noexcept
{
    return hasPreview && hasFrames && frameCount > 0 && samplesPerFrame > 0 && isWithinUnit (sourceConfidence)
           && isWithinUnit (activeFramePosition);
}

// Copies the preview's state without its samples and derives the flags that depend on several
// fields. The preview is not changed, so missing revisions are filled in only in the summary.
AtlasPreviewSummary summariseAtlasPreview (const WavetablePreview& p)
{
    AtlasPreviewSummary s;
    s.hasPreview = p.sourceKind != 0 && p.frameCount > 0 && p.samplesPerFrame > 0;
    s.hasFrames = s.hasPreview;
    s.isReal = p.sourceKind == 1;
    s.isEstimated = p.sourceKind == 2;
    s.contextValid = p.contextValid;
    s.fresh = p.fresh;
    s.frameStackValid = p.frameStackValid;
    s.multiFrame = p.multiFrame;
    s.frameStackIncomplete = p.frameStackIncomplete;
    s.revision = p.revision;
    s.contentRevision = p.contentRevision != 0 ? p.contentRevision : p.revision;
    // Uses the contentRevision already resolved above: with revision 5 and both others 0, all
    // three read 5.
    s.identityRevision = p.identityRevision != 0 ? p.identityRevision : s.contentRevision;
    s.sourceTag = p.sourceTag;
    s.oscillator = p.oscillator;
    s.frameCount = p.frameCount;
    s.samplesPerFrame = p.samplesPerFrame;
    s.sourceKind = p.sourceKind;
    s.hasActiveFrame = p.hasActiveFrame && p.activeFrameIndex >= 0 && p.activeFrameIndex < p.frameCount;
    s.activeFrameIndex = s.hasActiveFrame ? p.activeFrameIndex : -1;
    s.activeFrameMode = p.activeFrameMode;
    // Maps the first frame to 0 and the last to 1, so index 16 of 33 frames gives 0.5. A single
    // frame gives 0 and avoids dividing by 0.
    s.activeFramePosition = s.hasActiveFrame && p.frameCount > 1 ? (float) p.activeFrameIndex / (float) (p.frameCount - 1) : 0.0f;
    s.structureClass = p.structure.structureClass;
    s.sourceConfidence = madeSafe (p.sourceConfidence);

    s.liveFrameTracking = s.hasPreview && p.sourceKind == 1 && p.frameCount > 1 && p.frameStackValid
                          && ! p.frameStackIncomplete && p.activeFrameMode == 2;

    // Figures of a failed analysis are left out, so the summary keeps its defaults for them;
    // structureClass above is copied either way.
    if (p.structure.isUsable())
    {
        const auto& profile = p.structure;
        s.continuity = madeSafe (profile.continuity);
        s.roughness = madeSafe (profile.roughness);
        s.flatness = madeSafe (profile.flatness);
        s.frameDelta = madeSafe (profile.frameDelta);
        s.centroidJitter = madeSafe (profile.centroidJitter);
        s.volatility = madeSafe (profile.volatility);
        s.shellWorthiness = madeSafe (profile.shellWorthiness);
        // isUsable has already shown that the confidence is finite.
        s.structureConfidence = juce::jlimit (0.0f, 1.0f, profile.confidence);
    }

    s.atlasEligible = s.hasPreview && isWithinUnit (s.activeFramePosition) && p.sourceKind == 1 && p.frameCount > 1
                      && p.frameStackValid && ! p.frameStackIncomplete && p.contextValid && p.fresh
                      && s.sourceConfidence >= 0.6f;
    s.atlasEligibleMultiFrame = s.atlasEligible && s.multiFrame;
    return s;
}

//==============================================================================
bool buildAtlasPreview (int oscillator, const std::shared_ptr<WavetableSet>& table, const juce::String& sourceLabel,
                        AtlasPreviewCache& cache)
{
    constexpr auto frameSize = OMBRIX::kWavetableFrameSize;

    // Clears the cached preview but leaves revisionCounter alone, so the next table does not reuse
    // an earlier revision number.
    if (table == nullptr || table->frames.empty())
    {
        cache.preview.reset();
        cache.reuseKey = 0;
        cache.table.reset();
        return false;
    }

    const auto& frames = table->frames;
    const auto frameCount = (std::uint64_t) frames.size();
    const auto key = reuseKeyFor (oscillator, *table, frameCount);

    // The weak pointer guards against a new table at an old address, as it no longer locks once
    // the old table is gone. Tables are told apart by object and frame count, not by their
    // samples, so changed content needs a new WavetableSet to be picked up.
    if (key == cache.reuseKey && cache.table.lock() == table && cache.preview != nullptr && cache.preview->validate())
        return true;

    // Built aside and published whole: a reader may still hold the previous preview.
    auto built = std::make_shared<WavetablePreview>();
    auto& p = *built;
    p.frameCount = (std::int32_t) frameCount;
    p.sourceFrameSize = frameSize;
    p.samplesPerFrame = frameSize;
    p.samples.assign ((size_t) frameCount * frameSize, 0.0f);
    p.frameRmsLevels.assign ((size_t) frameCount, 0.0f);
    p.frameDeltas.assign ((size_t) frameCount, 0.0f);
    p.frameCentroids.assign ((size_t) frameCount, 0.5f);
    p.isRealTable = true;
    p.isEstimate = false;
    p.oscillator = oscillator;
    p.sourceLabel = sourceLabel;

    // A frame shorter than 2048 samples reads as silent where it ends.
    auto sampleOf = [] (const std::vector<float>& frame, size_t j)
    { return j < frame.size() ? frame[j] : 0.0f; };

    for (size_t i = 0; i < (size_t) frameCount; ++i)
    {
        double squares = 0.0, weighted = 0.0, magnitude = 0.0, change = 0.0;
        auto* stored = p.samples.data() + i * (size_t) frameSize;

        for (size_t j = 0; j < (size_t) frameSize; ++j)
        {
            // Clamped before storing and measuring, so the level and centroid describe the samples
            // a reader will see.
            const auto v = juce::jlimit (-1.0f, 1.0f, sampleOf (frames[i], j));
            stored[j] = v;
            squares += (double) v * v;
            weighted += ((double) j / (double) (frameSize - 1)) * std::abs ((double) v);
            magnitude += std::abs ((double) v);

            // Measured against the previous frame as the table holds it, before clamping.
            if (i > 0)
                change += std::abs ((double) v - (double) sampleOf (frames[i - 1], j));
        }

        p.frameRmsLevels[i] = (float) juce::jlimit (0.0, 1.0, std::sqrt (squares / frameSize));
        // A silent frame is given the centre, 0.5, as it has no magnitude to weigh.
        p.frameCentroids[i] = magnitude > 1.0e-9 ? (float) juce::jlimit (0.0, 1.0, weighted / magnitude) : 0.5f;
        // Two samples within -1..1 differ by at most 2, hence the factor: going from all 1 to all
        // -1 gives 1, and a constant difference of 0.5 gives 0.25. The first frame has no
        // predecessor and reads 0.
        p.frameDeltas[i] = i == 0 ? 0.0f : (float) juce::jlimit (0.0, 1.0, change / (2.0 * frameSize));
    }

    cache.reuseKey = key;
    cache.table = table;
    // Skips 0 when the counter wraps, because 0 stands for an unset revision.
    cache.revisionCounter = cache.revisionCounter + 1 == 0 ? 1 : cache.revisionCounter + 1;

    p.revision = p.contentRevision = p.identityRevision = cache.revisionCounter;
    p.multiFrame = frameCount > 1;
    p.sourceTag = 1;
    p.sourceSlot = 0;
    p.sourceKind = 1;
    p.sourceConfidence = 1.0f;
    p.frameStackValid = true;
    p.hasActiveFrame = false;
    p.activeFrameIndex = -1;
    p.activeFrameMode = 0;
    p.frameStackIncomplete = false;
    p.fresh = true;
    p.contextValid = true;
    // A captureTime of 0 means not stamped yet; the data provider puts the real time on its
    // copies.
    p.captureTime = p.updateTime = p.age = 0.0;
    const auto valid = p.validate();
    // Published after the last write to p, because from here on other holders may read the same
    // object.
    cache.preview = std::move (built);
    return valid;
}

// Checks identity first and age last, and the first mismatch decides. Unknown values, 0 for
// revisions and negative for slots, skip their check instead of making the preview stale.
bool isPreviewStale (const WavetablePreview& preview, int oscillator, int engineType, std::uint64_t tableRevision,
                     std::uint64_t contentRevision, double nowMs, double maxAgeMs) noexcept
{
    if (preview.oscillator != oscillator)
        return true;

    if (preview.sourceSlot >= 0 && engineType >= 0 && preview.sourceSlot != engineType)
        return true;

    // Any difference in table revision counts, whether higher or lower.
    if (tableRevision != 0 && preview.identityRevision != 0 && tableRevision != preview.identityRevision)
        return true;

    // Only older content is stale: a preview at 5 fails against 6, but one at 7 passes.
    if (contentRevision != 0 && preview.contentRevision != 0 && preview.contentRevision < contentRevision)
        return true;

    // A non-finite capture time counts as infinitely old, and one in the future as age 0. An age
    // equal to maxAgeMs is still accepted.
    const auto age = std::isfinite (preview.captureTime) ? juce::jmax (0.0, nowMs - preview.captureTime)
                                                         : std::numeric_limits<double>::infinity();
    return ! std::isfinite (age) || age > maxAgeMs;
}
} // namespace OMBRIX::Processor
