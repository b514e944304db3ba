/*
    The wavetable atlas's view of the table an oscillator plays, as the
    processor hands it over: WavetablePreview, a self-contained copy of the
    table's frames with per-frame measurements and bookkeeping, and
    AtlasPreviewSummary, a fixed-size digest of one. The atlas adds its own
    structure analysis (AtlasStructureProfile), staleness bookkeeping and
    fallbacks; those travel inside the same records.

    The processor keeps one AtlasPreviewCache per oscillator: a preview is
    rebuilt only when the oscillator's table object (or its frame count)
    changes, so the atlas's 30 or 60 polls a second cost one copy each.
    Since sets never change after they are published, the table's identity
    is enough to know the preview is current. A built preview is never
    changed again: the cache hands it out as a shared read-only record, so
    a reader that already holds the current revision copies nothing.

    The atlas's own names for these fields, where they differ:

        atlas name             field here
        ---------------------  ---------------------
        sourceRevision         contentRevision
        sourceContext          sourceTag
        tableRevision          identityRevision
        sourceSamplesPerFrame  sourceFrameSize
        engineType             sourceSlot
        currentFrameIndex      activeFrameIndex
        createdMs              captureTime
        buildCostMs            buildCost
        stampedMs              updateTime
        ageMs                  age
        frameRms               frameRmsLevels
        frameSlope             frameDeltas
        frameCentroid          frameCentroids
        truth                  sourceKind
        hasRealFrames          isRealTable
        hasAnalyticFrames      isEstimate
        oscillatorIndex        oscillator
        sourceName             sourceLabel
        frameStackConsistent   frameStackValid
        hasCurrentFrame        hasActiveFrame
        syntheticFrames        frameStackIncomplete
        sourceValid            contextValid
        frameSelectionState    activeFrameMode
        coverage               resolutionAdequacy   (in AtlasStructureProfile)

    and in AtlasPreviewSummary: oscillatorIndex is oscillator, currentFrameIndex
    activeFrameIndex, hasCurrentFrame hasActiveFrame, frameSelectionState
    activeFrameMode, position activeFramePosition, confidence
    structureConfidence, frameSelectable liveFrameTracking, shellEligible
    atlasEligible and shellMultiFrameEligible atlasEligibleMultiFrame.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace OMBRIX::Wavetable
{
class WavetableSet;
}

namespace OMBRIX::Processor
{
/** The atlas's structure analysis of a preview; the processor only reads it. */
struct AtlasStructureProfile
{
    int structureClass = 1; ///< 0 "HeroSmooth", 1 "Structured", 2 "Dense", 3 "Turbulent"
    float continuity = 0.0f;
    float roughness = 0.0f;
    float flatness = 0.0f;
    float frameDelta = 0.0f;
    float zeroCrossDensity = 0.0f;
    float centroidJitter = 0.0f;
    float outlierEnergy = 0.0f;
    float correlationMean = 0.0f;
    float correlationMin = 0.0f;
    float derivativeEnergy = 0.0f;
    float crestFactor = 0.0f;
    float entropy = 0.0f;
    float volatility = 0.0f;
    float shellWorthiness = 0.0f;
    float confidence = 0.0f;
    float resolutionAdequacy = 0.0f;
    float classMargin = 0.0f;
    bool analysisValid = false;
    int failureReason = 0;                  ///< 0 "none", 1 "notRealPreview", 2 "insufficientFrames", 3 "insufficientSamples", 4 "silentTable", 6 "analysisStale", other "featureExtractionFailed"
    std::int64_t analysisRevision = 0;      ///< the analyser's count when this profile was made
    std::int64_t sourcePreviewRevision = 0; ///< revision of the preview that was analysed
    double analysedAtMs = 0.0;              ///< when the analysis finished, ms of the high-resolution counter
    double analysisCostMs = 0.0;            ///< time the analysis took, ms
    juce::String description;               ///< the class's evidence phrases joined by " + ", or the failure detail
    juce::String failureDetail;             ///< why the analysis is unavailable; empty after a success
    juce::String csvHeader;                 ///< the CSV header line of the analysis log
    juce::String csvRow;                    ///< this profile as a CSV row

    /** True when the analysis is valid, reports no failure and its confidence is finite and within 0..1. */
    bool isUsable() const noexcept;
};

struct WavetablePreview
{
    std::uint64_t revision = 0;         ///< a new value on every rebuild; 0 in the empty preview
    std::uint64_t contentRevision = 0;  ///< revision of the frame content
    std::int64_t sourceTag = 0;         ///< the producer: 1 from the processor
    std::uint64_t identityRevision = 0; ///< revision of the table identity
    std::int32_t frameCount = 0;
    std::int32_t sourceFrameSize = 0; ///< samples per frame of the source table: 2048
    std::int32_t samplesPerFrame = 0; ///< samples per frame in samples: 2048
    std::int32_t sourceSlot = -1;     ///< 0 from the processor, -1 in the empty preview
    std::int32_t activeFrameIndex = -1;
    double captureTime = 0.0;          ///< ms, for the atlas
    double referenceTime = 0.0;        ///< ms, for the atlas
    double buildCost = 0.0;            ///< ms, for the atlas
    double updateTime = 0.0;           ///< ms, for the atlas
    double age = 0.0;                  ///< ms, for the atlas
    std::vector<float> samples;        ///< frameCount x samplesPerFrame, frame-major, each within -1..1
    std::vector<float> frameRmsLevels; ///< per frame (or empty): RMS, 0..1
    std::vector<float> frameDeltas;    ///< per frame (or empty): change from the previous frame, 0..1
    std::vector<float> frameCentroids; ///< per frame (or empty): where the energy sits in the cycle, 0..1
    std::int32_t sourceKind = 0;       ///< 0 no data, 1 real (the processor), 2 estimated (the atlas)
    float sourceConfidence = 0.0f;     ///< 0..1
    bool isRealTable = false;
    bool isEstimate = false;
    std::int32_t oscillator = 0; ///< 1 or 2
    juce::String sourceLabel;    ///< "Forge", "Mutation" or "Library" from the processor
    bool frameStackValid = false;
    bool hasActiveFrame = false;
    bool frameStackIncomplete = false;
    bool multiFrame = false;
    bool fresh = false;
    bool contextValid = false;
    std::int32_t activeFrameMode = 0; ///< 0 none, 2 when the atlas tracks a valid active frame
    juce::String statusReason;
    AtlasStructureProfile structure;

    /** True when the frame and sample counts agree, every per-frame list is empty or has one value per
        frame, the confidence is finite and within 0..1 and the five times are finite. */
    bool validate() const noexcept;
};

/** True when preview no longer describes what oscillator plays: another oscillator, another known
    engine type, another table revision, an older content revision (both non-zero), or an age since
    captureTime (ms) above maxAgeMs at nowMs; an age that is not finite is stale. */
bool isPreviewStale (const WavetablePreview& preview, int oscillator, int engineType, std::uint64_t tableRevision,
                     std::uint64_t contentRevision, double nowMs, double maxAgeMs) noexcept;

/** A fixed-size digest of a preview, without pointers. */
struct AtlasPreviewSummary
{
    bool hasPreview = false;
    bool hasFrames = false;
    bool isReal = false;
    bool isEstimated = false;
    bool contextValid = false;
    bool fresh = false;
    bool frameStackValid = false;
    bool multiFrame = false;
    bool frameStackIncomplete = false;
    std::uint64_t revision = 0;
    std::uint64_t contentRevision = 0;
    std::uint64_t identityRevision = 0;
    std::int64_t sourceTag = 0;
    std::int32_t oscillator = 0;
    std::int32_t frameCount = 0;
    std::int32_t samplesPerFrame = 0;
    std::int32_t sourceKind = 0;
    bool hasActiveFrame = false;
    bool liveFrameTracking = false;
    std::int32_t activeFrameIndex = -1;
    std::int32_t activeFrameMode = 0;
    float activeFramePosition = 0.0f;
    std::int32_t structureClass = 1;
    float sourceConfidence = 0.0f;
    float continuity = 0.0f;
    float roughness = 0.0f;
    float flatness = 0.0f;
    float frameDelta = 0.0f;
    float centroidJitter = 0.0f;
    float volatility = 0.0f;
    float shellWorthiness = 0.0f;
    float structureConfidence = 0.0f;
    bool atlasEligible = false;
    bool atlasEligibleMultiFrame = false;

    /** True when it has a preview with frames and its confidence and active-frame position are finite
        and within 0..1. */
    bool isValid() const noexcept;
};

/** The summary of a preview. */
AtlasPreviewSummary summariseAtlasPreview (const WavetablePreview& preview);

/** One oscillator's last built preview and what it was built from. */
struct AtlasPreviewCache
{
    std::shared_ptr<const WavetablePreview> preview; ///< null while the cache is empty
    std::uint64_t reuseKey = 0;                      ///< 0 while the cache is empty
    std::uint64_t revisionCounter = 0;               ///< counts rebuilds, never returns to 0
    /** The set the preview was built from: a key can only match while that same set is alive, so a new
        set at a freed set's address is never taken for it. */
    std::weak_ptr<const OMBRIX::Wavetable::WavetableSet> table;
};

/** Reuses or rebuilds oscillator's (1 or 2) cached preview of table with the given label; false (and the
    cache emptied) without a table or frames, else the preview's validate(). */
bool buildAtlasPreview (int oscillator, const std::shared_ptr<OMBRIX::Wavetable::WavetableSet>& table, const juce::String& sourceLabel,
                        AtlasPreviewCache& cache);
} // namespace OMBRIX::Processor
