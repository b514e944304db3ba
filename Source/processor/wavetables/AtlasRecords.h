/*
    The atlas's enumerations and the small operations on its structure
    profile: the class, failure and truth texts, the profile of an analysis
    that could not run, and the CSV form in which the atlas logs a profile.
    Everything here is a pure function of its arguments.
*/
#pragma once

#include "processor/wavetables/WavetableAtlasPreview.h"

namespace OMBRIX::Processor
{
/** What a preview's frames are (WavetablePreview::sourceKind). */
enum class AtlasPreviewTruth : std::int32_t
{
    Empty = 0,           ///< no usable frames
    RealPreview = 1,     ///< frames of the oscillator's wavetable
    AnalyticFallback = 2 ///< frames synthesised from the oscillator's display frame
};

/** The structure class of an analysed frame stack (AtlasStructureProfile::structureClass). */
enum class AtlasStructureClass : std::int32_t
{
    HeroSmooth = 0,
    Structured = 1,
    Dense = 2,
    Turbulent = 3
};

/** Why a structure analysis is unavailable (AtlasStructureProfile::failureReason). */
enum class AtlasAnalysisFailure : std::int32_t
{
    None = 0,
    NotRealPreview = 1,
    InsufficientFrames = 2,
    InsufficientSamples = 3,
    SilentTable = 4,
    FeatureExtractionFailed = 5,
    AnalysisStale = 6
};

/** "Empty", "RealPreview" or "AnalyticFallback"; any value but 1 and 2 reads "Empty". */
const char* atlasTruthName (int truth) noexcept;

/** "HeroSmooth", "Structured", "Dense" or "Turbulent"; any other value reads "Structured". */
const char* atlasClassName (int structureClass) noexcept;

/** The failure text of a reason; any value outside 0..6 reads "featureExtractionFailed". */
const char* atlasFailureReasonName (int reason) noexcept;

/** The CSV header of the analysis log, 21 columns. */
const juce::String& atlasAnalysisCsvHeader();

/** A profile as a CSV row: usable flag, class text ("Unavailable" when not usable), confidence and
    shell worthiness, failure text, the two revisions, the cost and the thirteen features; every
    number but the revisions with four decimals. */
juce::String formatAtlasAnalysisCsvRow (const AtlasStructureProfile& profile);

/** The default profile marked unavailable for reason, with detail as its description and failure
    detail, the header and the fixed unavailable row; revisions and times stay 0 for the caller. */
AtlasStructureProfile makeUnavailableAtlasAnalysis (int reason, const juce::String& detail);
} // namespace OMBRIX::Processor
