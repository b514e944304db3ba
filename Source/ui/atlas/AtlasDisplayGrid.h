/*
    The atlas's display grid: whatever the preview holds (any number of
    frames of any length) resampled bilinearly to the few dozen frames of
    one to two hundred samples that every later pass reads, with the
    per-frame measures interpolated between the same frames.
*/
#pragma once

#include "processor/wavetables/WavetableAtlasPreview.h"

#include <utility>

namespace ombrix::ui
{
/** The grid sizes used when the presentation gives no budget, by host and cadence. */
struct AtlasGridTuning
{
    int framesStandard = 24, framesPrism = 48, framesLowCadence = 16;
    int samplesStandard = 128, samplesPrism = 192, samplesLowCadence = 96;
};

/** What decides the grid's size. */
struct AtlasGridInputs
{
    int frameBudget = 0;  ///< the presentation's frames; below 1 for the tuning's
    int sampleBudget = 0; ///< the presentation's samples per frame; below 1 for the tuning's
    bool lowCadence = false;
    int hostKind = 0;       ///< 1 the Prism host
    int frameShape = 0;     ///< 1 hexagonal
    int cameraOverride = 0; ///< 1 true isometric
    bool analyticGuard = false;
    int truthKind = 0; ///< 0 empty, 1 real, 2 analytic
    AtlasGridTuning tuning;
};

/** Frames and samples per frame of the display grid; a real preview under the true-isometric camera is
    held within the bounds that camera reads well. */
std::pair<int, int> atlasDisplayGridSize (const AtlasGridInputs& inputs) noexcept;

/** display becomes source resampled to frames x samples (per-frame measures interpolated, every other field
    copied); false, and display the default preview, when source does not validate. */
bool resampleDisplayGrid (const OMBRIX::Processor::WavetablePreview& source, int frames, int samples, OMBRIX::Processor::WavetablePreview& display);
} // namespace ombrix::ui
