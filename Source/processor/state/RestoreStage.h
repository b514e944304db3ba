/*
    The named stages of the restore pipeline, in the order the pipeline
    runs them. A restore that fails or stops records the stage it was in and
    a sentence, so the preset loader can say where a load failed ("Preset
    load failed at SAMPLE_SYNC: ..."); only the names are shown to users.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::Processor
{
enum class RestoreStage
{
    none,
    presetFileParse, ///< named for the preset loader; the pipeline never records it
    stateAuthorityBegin,
    binaryStateConversion,
    noteDnaPrepareSync,
    samplePublicationClear,
    apvtsReplaceState,
    noteDnaPublicationCommit,
    msegSync,
    forgeSync,
    awcSync,
    generatedWtSync,
    wtStableIdHydration,
    sampleSync,
    vavavovuzRebuild,
    modRouteMigration,
    stateAuthoritySuperseded,
    success
};

/** The stage's name as users see it ("MSEG_SYNC"); "UNKNOWN" for a value outside the enumeration. */
juce::String restoreStageName (RestoreStage stage);

/** The stage a restore last recorded, with its message (empty when none). */
struct RestoreStageRecord
{
    RestoreStage stage = RestoreStage::none;
    juce::String message;
};
} // namespace OMBRIX::Processor
