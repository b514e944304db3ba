/*
    The software renderer's clip as the rectangles it is made of, in device
    pixels, while the context only moves by whole pixels: where a drawing of
    ours may go one rectangle at a time, as the renderer's own fills go
    through a clip of rectangles. Message thread only.
*/
#pragma once

#include "ui/rendering/SoftwareRendererAccess.h"

namespace OMBRIX::UI
{
/** The clip's rectangles (device pixels) and the offset from the context's coordinates to the
    device's; false under any other transform or a clip that is not rectangles. */
bool deviceClipRectangles (const RendererState& state, juce::Point<int>& offset, juce::RectangleList<int>& clip);
} // namespace OMBRIX::UI
