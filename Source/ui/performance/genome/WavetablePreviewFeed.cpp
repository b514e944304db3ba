/*
 * Decides on each capture which oscillator's wavetable preview to show and whether the caller
 * needs the whole frame, only its header or nothing. capture scores a cheap summary from both
 * providers, picks the higher and compares it with that oscillator's cache slot. A matching full
 * slot has its scalars refreshed in place; otherwise the preview is fetched, converted and cached.
 * Results go out through publish, which remembers the header, so that later captures can be judged
 * against what the caller last received. When the preview disappears, clear reports that once and
 * invalidates both slots.
 */
#include "ui/performance/genome/WavetablePreviewFeed.h"

#include "engine/OscillatorNumbering.h"
#include "processor/wavetables/AtlasTruthQueries.h"

#include <cmath>

using namespace OMBRIX::Processor;

namespace OMBRIX::UI::Genome
{
namespace
{
/** Not finite or negative gives 0, above 1 gives 1. */
float unit (float value) noexcept
{
    return std::isfinite (value) ? juce::jlimit (0.0f, 1.0f, value) : 0.0f;
}

/** The telemetry's table position overrides the frame's (step 4 of a build). */
void applyTelemetryPosition (WavetablePreviewFrame& frame, const AtlasTelemetryFrame* telemetry, int frameCount)
{
    if (telemetry == nullptr || ! telemetry->isValid() || frameCount <= 0)
        return;
    frame.positionKnown = true;
    frame.activeFrame01 = unit (telemetry->position);
    // The position is spread over the gaps between frames and rounded to the nearest: 0.5 over 5
    // frames gives round (2.0) = frame 2, and 1.0 gives frame 4. A single frame has no gap and is
    // index 0.
    frame.activeFrame = frameCount > 1 ? juce::jlimit (0, frameCount - 1, (int) std::round (frame.activeFrame01 * (float) (frameCount - 1))) : 0;
    if (! frame.frameSelectable)
        frame.activeFrameTrust = 1;
}

/** The frame without its arrays. */
WavetablePreviewFrame headerOf (const WavetablePreviewFrame& frame)
{
    auto header = frame;
    header.samples.clear();
    header.frameMetrics.clear();
    return header;
}

// The substitute is for an index past the end only. A stored value that is not finite still
// becomes 0 through unit, so a centroid can be 0.5 when absent and 0 when unreadable.
float metric (const std::vector<float>& values, size_t index, float missing) noexcept
{
    return index < values.size() ? unit (values[index]) : missing;
}
} // namespace

WavetablePreviewFrame buildPreviewFrame (const WavetablePreview& p, const AtlasTelemetryFrame* telemetry)
{
    WavetablePreviewFrame frame;
    if (! p.validate())
        return frame;

    frame.present = true;
    frame.realSource = p.sourceKind == 1;
    frame.analyticSource = p.sourceKind == 2;
    frame.populated = p.contextValid;
    frame.fresh = p.fresh;
    frame.realFrames = p.frameStackValid;
    frame.morphable = p.multiFrame;
    frame.canUseShell = isAtlasPreviewEligible (p);
    frame.canUseDepthShowcase = frame.canUseShell && frame.morphable;
    // Has to be set before applyTelemetryPosition runs, because that function reads it to decide
    // whether to replace the trust value.
    frame.frameSelectable = isPreviewFrameSelectable (p);

    frame.revision = p.revision;
    frame.sourceRevision = p.contentRevision;
    frame.frameRevision = p.identityRevision;
    frame.oscillator = p.oscillator;
    frame.frameCount = p.frameCount;
    frame.samplesPerFrame = p.samplesPerFrame;
    frame.activeFrame = p.activeFrameIndex;
    frame.sourceKind = p.sourceKind;
    frame.activeFrameTrust = p.activeFrameMode;
    frame.structureClass = p.structure.structureClass;
    frame.confidence = unit (p.sourceConfidence);

    if (p.hasActiveFrame && p.activeFrameIndex >= 0 && p.frameCount > 0)
    {
        frame.positionKnown = true;
        // An index past the end is pulled back to the last frame: index 9 of 8 frames becomes 7
        // and position 1.0. Index 2 of 5 frames gives 2/4 = 0.5.
        frame.activeFrame = juce::jmin (p.activeFrameIndex, p.frameCount - 1);
        frame.activeFrame01 = p.frameCount > 1 ? (float) frame.activeFrame / (float) (p.frameCount - 1) : 0.0f;
    }
    // Runs after the preview's own position has been written, so a valid telemetry position wins
    // and the preview's remains as the fall-back.
    applyTelemetryPosition (frame, telemetry, p.frameCount);

    // When the structure is not usable, these eight values keep the frame's defaults.
    if (p.structure.isUsable())
    {
        const auto& s = p.structure;
        frame.continuity = unit (s.continuity);
        frame.roughness = unit (s.roughness);
        frame.flatness = unit (s.flatness);
        frame.frameDelta = unit (s.frameDelta);
        frame.centroidJitter = unit (s.centroidJitter);
        frame.volatility = unit (s.volatility);
        frame.shellWorthiness = unit (s.shellWorthiness);
        frame.profileConfidence = unit (s.confidence);
    }

    frame.samples.resize (p.samples.size());
    // Samples are limited to -1..1, and one that is not finite becomes 0, so a bad value stays a
    // single point of the drawn wave.
    for (size_t i = 0; i < p.samples.size(); ++i)
        frame.samples[i] = std::isfinite (p.samples[i]) ? juce::jlimit (-1.0f, 1.0f, p.samples[i]) : 0.0f;
    // Four floats per table frame: level, delta, centroid and a constant 0. Frame 3 starts at
    // index 12. CacheSlot::isFull expects exactly this size.
    frame.frameMetrics.resize ((size_t) p.frameCount * 4);
    for (size_t i = 0; i < (size_t) p.frameCount; ++i)
    {
        frame.frameMetrics[i * 4] = metric (p.frameRmsLevels, i, 0.0f);
        frame.frameMetrics[i * 4 + 1] = metric (p.frameDeltas, i, 0.0f);
        frame.frameMetrics[i * 4 + 2] = metric (p.frameCentroids, i, 0.5f);
        frame.frameMetrics[i * 4 + 3] = 0.0f;
    }
    return frame;
}

// Builds the same scalars as buildPreviewFrame from the summary alone and leaves both arrays
// empty, which headerOnly tells the receiver. A valid summary can still report no preview, so
// callers have to look at present.
WavetablePreviewFrame buildPreviewHeader (const AtlasPreviewSummary& s, const AtlasTelemetryFrame* telemetry)
{
    WavetablePreviewFrame frame;
    if (! s.isValid())
        return frame;
    frame.present = s.hasPreview;
    frame.headerOnly = true;
    frame.realSource = s.sourceKind == 1;
    frame.analyticSource = s.sourceKind == 2;
    frame.populated = s.contextValid;
    frame.fresh = s.fresh;
    frame.realFrames = s.frameStackValid;
    frame.morphable = s.multiFrame;
    frame.revision = s.revision;
    frame.sourceRevision = s.contentRevision;
    frame.frameRevision = s.identityRevision;
    frame.oscillator = s.oscillator;
    frame.frameCount = s.frameCount;
    frame.samplesPerFrame = s.samplesPerFrame;
    frame.activeFrame = s.activeFrameIndex;
    frame.activeFrame01 = unit (s.activeFramePosition);
    frame.sourceKind = s.sourceKind;
    frame.activeFrameTrust = s.activeFrameMode;
    frame.structureClass = s.structureClass;
    frame.confidence = unit (s.sourceConfidence);
    frame.continuity = unit (s.continuity);
    frame.roughness = unit (s.roughness);
    frame.flatness = unit (s.flatness);
    frame.frameDelta = unit (s.frameDelta);
    frame.centroidJitter = unit (s.centroidJitter);
    frame.volatility = unit (s.volatility);
    frame.shellWorthiness = unit (s.shellWorthiness);
    frame.profileConfidence = unit (s.structureConfidence);
    frame.canUseShell = s.atlasEligible;
    frame.canUseDepthShowcase = s.atlasEligibleMultiFrame;
    frame.frameSelectable = s.liveFrameTracking;
    frame.positionKnown = s.hasActiveFrame;
    applyTelemetryPosition (frame, telemetry, s.frameCount);
    return frame;
}

// Ranks a summary so that capture can choose between the oscillators; an invalid one scores 0. The
// base of 1001 puts a real source first: with confidence from 0 to 1, another kind reaches at most
// 1 + 120 + 120 + 100 + 256 = 597. A real, fresh source in a valid context with 64 complete
// frames, confidence 0.9 and a positive structure confidence scores 1001 + 400 + 120 + 120 + 80 +
// 90 + 64 = 1875.
int scorePreviewSummary (const AtlasPreviewSummary& s)
{
    if (! s.isValid())
        return 0;
    const bool real = s.sourceKind == 1;
    auto score = real ? 1001 : 1;
    if (real && s.frameCount >= 2 && s.frameStackValid && ! s.frameStackIncomplete)
        score += 400;
    if (s.contextValid)
        score += 120;
    if (s.fresh)
        score += 120;
    if (real && s.contextValid && s.fresh && std::isfinite (s.structureConfidence) && s.structureConfidence > 0.0f)
        score += 80;
    score += (int) std::round (juce::jmin (1.0f, s.sourceConfidence) * 100.0f);
    score += juce::jmin (s.frameCount, 256);
    return score;
}

//==============================================================================
bool WavetablePreviewFeed::CacheSlot::isFull() const noexcept
{
    // The array sizes are checked against the counts, so a header or a partly filled frame is
    // never reused as the full data. Both factors are widened before multiplying, which keeps the
    // product out of int range limits.
    return frame.present && ! frame.headerOnly && frame.frameCount > 0 && frame.samplesPerFrame > 0
           && frame.samples.size() == (size_t) frame.frameCount * (size_t) frame.samplesPerFrame
           && frame.frameMetrics.size() == (size_t) frame.frameCount * 4;
}

// Compares what identifies the table data and leaves out position and confidence. A moving
// position therefore still matches, and the samples are not fetched again for it.
bool WavetablePreviewFeed::CacheSlot::matches (const AtlasPreviewSummary& s) const noexcept
{
    return valid && revision == s.revision && sourceRevision == s.contentRevision && frameRevision == s.identityRevision
           && oscillator == s.oscillator && sourceKind == s.sourceKind && frameCount == s.frameCount && samplesPerFrame == s.samplesPerFrame;
}

WavetablePreviewFeed::WavetablePreviewFeed (WavetableAtlasSource& source, OMBRIX::Processor::AtlasClock clock)
{
    // Oscillators are numbered from 1 for the provider and from 0 in the array.
    for (int o = 1; o <= 2; ++o)
        providers[(size_t) o - 1] = std::make_unique<ombrix::ui::WavetableAtlasDataProvider> (
            source, o, ombrix::ui::WavetableAtlasDataProvider::positionParameterIdFor (o), clock);
}

WavetablePreviewFeed::~WavetablePreviewFeed() = default;

WavetablePreviewFeed::CaptureResult WavetablePreviewFeed::publish (const WavetablePreviewFrame& frame, WavetablePreviewFrame& out)
{
    out = frame;
    // Only the header is remembered, since isSignificant and capture compare scalars; the caller's
    // out holds the arrays.
    published = headerOf (frame);
    return framePublished;
}

// Invalidating the slots forces a full fetch when a preview returns, and resetting published makes
// that frame count as new.
WavetablePreviewFeed::CaptureResult WavetablePreviewFeed::clear (WavetablePreviewFrame& out)
{
    for (auto& slot : slots)
        slot.valid = false;
    published.reset();
    out = {};
    return previewGone;
}

// Reports the loss once: clear empties published, so the next call returns nothingNew and leaves
// out untouched.
WavetablePreviewFeed::CaptureResult WavetablePreviewFeed::goneOrNothing (WavetablePreviewFrame& out)
{
    return published.has_value() && published->present ? clear (out) : nothingNew;
}

// Compares a header with the last published one, not with the last captured one. Small changes
// therefore add up over several captures until they cross a threshold, and a slow drift is not
// lost.
bool WavetablePreviewFeed::isSignificant (const WavetablePreviewFrame& h) const
{
    if (! published.has_value() || ! published->present)
        return true;
    const auto& p = *published;
    if (h.present != p.present || h.revision != p.revision || h.sourceRevision != p.sourceRevision || h.frameRevision != p.frameRevision
        || h.oscillator != p.oscillator || h.sourceKind != p.sourceKind || h.frameCount != p.frameCount || h.samplesPerFrame != p.samplesPerFrame)
        return true;
    // A quarter of the distance between neighbouring frames: 0.25 / 4 = 0.0625 for 5 frames, about
    // 0.004 for 64. Larger tables thus report finer movements.
    const auto quarterStep = h.frameCount >= 2 ? 0.25f / (float) (h.frameCount - 1) : 0.25f;
    if (std::abs (h.activeFrame01 - p.activeFrame01) >= quarterStep)
        return true;
    if (h.activeFrame != p.activeFrame || h.positionKnown != p.positionKnown || h.frameSelectable != p.frameSelectable
        || h.activeFrameTrust != p.activeFrameTrust || h.realSource != p.realSource || h.analyticSource != p.analyticSource
        || h.populated != p.populated || h.fresh != p.fresh || h.canUseShell != p.canUseShell
        || h.canUseDepthShowcase != p.canUseDepthShowcase || h.structureClass != p.structureClass)
        return true;
    const float ours[] = { h.confidence, h.continuity, h.roughness, h.flatness, h.frameDelta, h.centroidJitter, h.volatility, h.shellWorthiness, h.profileConfidence };
    const float theirs[] = { p.confidence, p.continuity, p.roughness, p.flatness, p.frameDelta, p.centroidJitter, p.volatility, p.shellWorthiness, p.profileConfidence };
    for (size_t i = 0; i < std::size (ours); ++i)
        if (std::abs (ours[i] - theirs[i]) >= 0.0025f)
            return true;
    return false;
}

WavetablePreviewFeed::CaptureResult WavetablePreviewFeed::capture (WavetablePreviewFrame& out)
{
    std::array<AtlasPreviewSummary, 2> summaries;
    std::array<AtlasTelemetryFrame, 2> telemetry;
    std::array<bool, 2> telemetryValid {};
    std::array<int, 2> scores {};
    for (size_t i = 0; i < 2; ++i)
    {
        const auto oscillator = OMBRIX::oscillatorAt (i);
        // A provider without a summary leaves its score at 0, which cannot win against a positive
        // score.
        if (providers[i]->getAnalysisSummary (oscillator, summaries[i]))
            scores[i] = scorePreviewSummary (summaries[i]);
        telemetryValid[i] = providers[i]->getTelemetry (oscillator, telemetry[i]);
    }
    if (scores[0] <= 0 && scores[1] <= 0)
        return goneOrNothing (out);

    // The comparison is strict, so the first oscillator wins a tie.
    const size_t chosen = scores[1] > scores[0] ? 1 : 0;
    // Each oscillator keeps its own slot, so the choice can switch back and forth without fetching
    // an unchanged table again.
    auto& slot = slots[chosen];
    const auto& summary = summaries[chosen];
    const auto* position = telemetryValid[chosen] ? &telemetry[chosen] : nullptr;

    if (slot.matches (summary) && slot.isFull())
    {
        const auto header = buildPreviewHeader (summary, position);
        if (! header.present)
            return goneOrNothing (out);
        // The arrays are moved aside first because assigning the header, whose arrays are empty,
        // would discard them. Moving also avoids copying the samples on each tick.
        auto samples = std::move (slot.frame.samples);
        auto metrics = std::move (slot.frame.frameMetrics);
        slot.frame = header;
        slot.frame.headerOnly = false;
        slot.frame.samples = std::move (samples);
        slot.frame.frameMetrics = std::move (metrics);

        // The caller last received nothing or another table, for example after a switch of
        // oscillator, so the cached frame goes out with its arrays.
        if (! published.has_value() || ! published->present || published->present != header.present || published->revision != header.revision
            || published->sourceRevision != header.sourceRevision || published->frameRevision != header.frameRevision
            || published->oscillator != header.oscillator)
            return publish (slot.frame, out);
        // The caller already has this table's arrays, so a header is enough, and only when
        // something visibly changed. On that path out arrives with empty arrays and headerOnly
        // set.
        if (published->sourceKind == header.sourceKind && published->frameCount == header.frameCount
            && published->samplesPerFrame == header.samplesPerFrame)
            return isSignificant (header) ? publish (header, out) : nothingNew;
        return publish (slot.frame, out);
    }

    WavetablePreview preview;
    // The preview is validated again here because it comes from a separate call after the summary.
    if (! providers[chosen]->getPreview (summary.oscillator, preview) || ! preview.validate())
        return goneOrNothing (out);
    slot.frame = buildPreviewFrame (preview, position);
    // The keys come from the frame that was stored, not from the summary. If the table changed
    // between the two calls, the slot still describes its own data, and the next summary is
    // compared with that.
    slot.revision = slot.frame.revision;
    slot.sourceRevision = slot.frame.sourceRevision;
    slot.frameRevision = slot.frame.frameRevision;
    slot.oscillator = slot.frame.oscillator;
    slot.sourceKind = slot.frame.sourceKind;
    slot.frameCount = slot.frame.frameCount;
    slot.samplesPerFrame = slot.frame.samplesPerFrame;
    // A frame that is not present leaves the slot invalid, so the next capture tries the fetch
    // again.
    slot.valid = slot.frame.present;
    return slot.frame.present ? publish (slot.frame, out) : goneOrNothing (out);
}
} // namespace OMBRIX::UI::Genome
