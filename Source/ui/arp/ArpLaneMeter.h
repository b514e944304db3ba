/*
    One step column's lane meter: a sunk well with a 9 px track, ticks and
    scale labels, a bar from the bottom (or from the middle for bipolar
    lanes), a chamfered handle at the value and the value text in a box
    under the track.
*/
#pragma once

#include "ui/arp/ArpPalette.h"
#include "ui/arp/ArpStepLanes.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
struct ArpLaneMeter
{
    float position = 0.0f; ///< 0 at the bottom of the travel, 1 at the top (held to that)
    bool bipolar = false;
    bool selected = false;
    bool hovered = false;
    bool dragging = false;
    juce::String valueText;
};

/** The handle's travel in a lane row of that height: from 4 px below the track's top to 4 px
    above its bottom. */
float laneMeterTravel (float rowHeight) noexcept;

/** The parts that do not move with the value: well, track, centre line, ticks, scale labels and
    the value box's ground. */
void drawArpLaneMeterStill (juce::Graphics& g, juce::Rectangle<float> row, bool bipolar, const LaneScaleLabels& labels,
                            const ArpPalette& palette);

/** The parts that follow the value and the state: the bar, the handle, the value box's edge and
    text and the selection outline, over the still parts. */
void drawArpLaneMeter (juce::Graphics& g, juce::Rectangle<float> row, const ArpLaneMeter& meter, const ArpPalette& palette);
} // namespace OMBRIX::UI
