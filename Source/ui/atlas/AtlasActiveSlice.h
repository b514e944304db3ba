/*
    The frame the oscillator plays, picked out on top of the stack: the
    active slice with a layered glow (and, when the preview allows the LED,
    fading neighbours and a shimmering copy of its curve), then the waveform
    LED, a bright stroke whose brightness follows level, warp and mutate,
    with depth echoes a unison spread away.
*/
#pragma once

#include "ui/atlas/AtlasPassContext.h"

namespace ombrix::ui
{
/** The active slice's glow, edge, core, neighbours and shimmer. */
void paintAtlasActiveSlice (juce::Graphics& g, const AtlasPassContext& context);

/** The shimmering copy of slice's curve; empty without an LED gain. */
juce::Path buildLedShimmerPath (const AtlasPassContext& context, const FrameSlice& slice);

/** How visible the waveform LED is: 0.32 for estimated data, 0 without data, else by profile and showcase. */
float atlasLedVisibility (const AtlasPassContext& context) noexcept;

/** The waveform LED of the active slice and its unison echoes. */
void paintAtlasWaveformLed (juce::Graphics& g, const AtlasPassContext& context);
} // namespace ombrix::ui
