/*
    drawOeqKnob: the six-band EQ's rotary knob, drawn whole from its layers
    (shadow, ticks, body, ring, cap, value arc with glow, pointer and the two
    end dots) at a nominal diameter of 76 x scale. Angles are clockwise from
    12 o'clock, as JUCE's rotary sliders give them.
*/
#pragma once

#include "ui/lookandfeel/OeqColourSet.h"

namespace OMBRIX::UI
{
/** Draws the knob centred on centre at scale (1 = 76 px) with the position 0..1 between the angles. */
void drawOeqKnob (juce::Graphics& g, juce::Point<float> centre, float scale, float position, float startAngle, float endAngle,
                  bool disabled, bool pressed, const OeqColourSet& colours);
} // namespace OMBRIX::UI
