/*
    The atlas's active frame: the frame the oscillator reports when the
    preview allows it to be selected, else the frame nearest the smoothed
    wavetable position; and one frame of a preview as a flat waveform path
    inside a rectangle, for the active-frame pane.
*/
#pragma once

#include "processor/wavetables/WavetableAtlasPreview.h"

#include <juce_graphics/juce_graphics.h>

namespace ombrix::ui
{
/** The active display frame of display for the policy's emphasis level and the smoothed position follow
    (0..1); 0 when display does not validate. */
int atlasActiveFrameIndex (const OMBRIX::Processor::WavetablePreview& display, int emphasisLevel, float follow) noexcept;

/** Frame (negative: the first, beyond the last: the last) of preview across rect, a value of 1 at 0.08 of
    its height below the top when amplitude is 1; empty when there is nothing to draw. */
juce::Path buildFramePanePath (const OMBRIX::Processor::WavetablePreview& preview, int frame, juce::Rectangle<float> rect, float amplitude);
} // namespace ombrix::ui
