/*
    Building wavetable behaviour models from the atlas's analysis of a
    table (its structure profile and the preview it was made from), and
    loading the models the program ships as the embedded resource
    "WAVETABLE_BEHAVIOR_MODELS_json".

    The builders are pure functions: every feature is clamped into 0..1 (a
    value that is not finite becomes 0), the brightness is the mean frame
    centroid when a usable preview gives one and an estimate from the
    features otherwise, and a curve is made only from a usable preview and
    valid regions. A consumer whose load fails keeps an empty store and
    proceeds without behaviour data.
*/
#pragma once

#include "engine/wavetable/WavetableBehaviorData.h"
#include "engine/wavetable/WavetableCatalogEntry.h"
#include "processor/wavetables/WavetableAtlasPreview.h"

namespace OMBRIX::Wavetable
{
/** The calm region and danger onset along a table's frames, each 0..1 of the frame range. */
struct BehaviorRegions
{
    float calmStart01 = 0.0f;
    float calmEnd01 = 1.0f;
    float dangerOnset01 = 1.0f;
    float confidence01 = 0.0f;
    bool valid = false;
};

/** The calm region and danger onset of a real preview of several frames, from its smoothed per-frame mix
    0.45 x change + 0.55 x centroid: the longest run at or below the 35th percentile is calm, the first
    frame after it at or above the 75th percentile the danger onset. The default regions otherwise. */
BehaviorRegions deriveBehaviorRegions (const OMBRIX::Processor::WavetablePreview& preview);

/** A preview the behaviour builders may read: valid, real table data of several frames, fresh, in
    context, complete, with a confidence above 0 and at most 1. */
bool isBehaviorPreviewUsable (const OMBRIX::Processor::WavetablePreview& preview);

/** The aggregate of an atlas profile; preview (may be null) supplies the brightness when usable. */
WavetableBehaviorAggregate buildBehaviorAggregate (const OMBRIX::Processor::AtlasStructureProfile& profile, const OMBRIX::Processor::WavetablePreview* preview);

/** The per-frame curve of a usable preview within valid regions; the default curve otherwise. */
WavetableBehaviorCurve buildBehaviorCurve (const OMBRIX::Processor::WavetablePreview& preview, const BehaviorRegions& regions);

/** A model for the catalogue entry (its slot, stable id and kind) from the analysis; the curve only with a
    preview. The caller keeps it only when it is valid. */
WavetableBehaviorModel buildBehaviorModel (const OMBRIX::Wavetable::WavetableCatalogEntry& entry, const OMBRIX::Processor::AtlasStructureProfile& profile,
                                           const OMBRIX::Processor::WavetablePreview* preview, const BehaviorRegions& regions,
                                           const juce::String& analysisVersion);

/** Fills the store from the embedded behaviour models; false (store unchanged, error set when given) when the
    resource is absent or does not parse. */
bool loadEmbeddedWavetableBehaviorData (WavetableBehaviorData& store, juce::String* error);
} // namespace OMBRIX::Wavetable
