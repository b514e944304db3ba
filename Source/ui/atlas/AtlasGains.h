/*
    The atlas's gains for what it draws of the active frame and the slice
    surface: how strongly the slices are filled, whether the waveform LED of
    the active frame may show, how bright it and its depth echoes are, and
    the tint that goes with the preview's kind of truth.
*/
#pragma once

#include "processor/wavetables/WavetableAtlasPreview.h"
#include "ui/atlas/AtlasLayerPlan.h"
#include "ui/atlas/AtlasMaterial.h"

namespace ombrix::ui
{
/** The previews and decisions the gains read. */
struct AtlasGainInputs
{
    const AtlasPresentationPolicy* policy = nullptr;
    const AtlasLayerPlan* plan = nullptr;
    const AtlasShowcaseState* showcase = nullptr;
    const OMBRIX::Processor::WavetablePreview* source = nullptr;
    const OMBRIX::Processor::WavetablePreview* display = nullptr;
    int truthKind = 0;
    bool displaySourceValid = false; ///< the display preview's in-context flag as recorded at the last paint
};

/** Real data reads as ink towards the trace, estimated as the estimate colour, none as a faded empty colour. */
juce::Colour atlasTruthTint (int truthKind, const AtlasMaterial& material) noexcept;

/** The fill strength of the slice surface. */
float atlasSurfaceGain (const AtlasGainInputs& inputs) noexcept;

/** The emphasis is above minimal and the shown preview has a selectable current frame. */
bool canShowWaveformLed (const AtlasGainInputs& inputs) noexcept;

/** The strength of the waveform LED; 0 when it is off. */
float atlasWaveformLedGain (const AtlasGainInputs& inputs) noexcept;

/** The strength of the LED's depth echoes; 0 when they are off. */
float atlasWaveformDepthGain (const AtlasGainInputs& inputs) noexcept;
} // namespace ombrix::ui
