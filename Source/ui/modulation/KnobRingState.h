/*
    KnobRingState: what one modulation route hitting a knob shows on its
    ring: the arc from the knob's value to where the route takes it at full
    source swing, the live position of the source, and the band the source's
    range sweeps (split at the zero point for a bipolar source). Positions
    are proportions 0..1 of the knob's rotary travel. One state per route, in
    route order, built before every paint.
*/
#pragma once

#include "ui/lookandfeel/KnobGlowStyle.h"

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::UI
{
struct KnobRingState
{
    float liveSourceValue = 0.0f;       ///< the route's source value now
    float depth = 0.0f;                 ///< the route's signed depth, -1..1
    juce::Colour colour { 0xffff00ff }; ///< the source's colour (magenta for an unknown source)
    KnobGlowFlags flags;                ///< shown, hovered, active, two reserved (false), enabled
    float baseProportion = 0.0f;        ///< the knob's own value
    float endProportion = 0.0f;         ///< where the route ends at full source swing
    float liveProportion = 0.0f;        ///< where the route puts the value now
    bool proportionsGiven = true;
    float rangeLow = 0.0f, rangeHigh = 0.0f; ///< the band swept by the source's whole range
    bool rangeVisible = false;               ///< the band is wider than 0.002
    bool preview = false;                    ///< the source's range is not known: the band is drawn faintly
    bool positiveHalfVisible = false;        ///< bipolar band: the half above the zero point
    float positiveLow = 0.0f, positiveHigh = 0.0f;
    bool negativeHalfVisible = false; ///< bipolar band: the half below the zero point
    float negativeLow = 0.0f, negativeHigh = 0.0f;
    juce::Colour negativeColour { 0xff36ceff }; ///< colour of the negative half
};
} // namespace OMBRIX::UI
