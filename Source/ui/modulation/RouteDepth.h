/*
    Where a route takes its target and the depth that reaches a wanted
    value: the arithmetic behind a knob's ring segment and its depth drag.
    Amounts are bipolar -1..1 and snapped first. The knob's slider gives the
    range and, through its value-to-position mapping, the skew of the
    travel kinds. Message thread; pure apart from reading the slider.
*/
#pragma once

#include "ui/modulation/RouteDisplaySpec.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
/** The target value the amount produces from the base value. */
float previewModulatedValue (const RouteDisplaySpec& spec, float baseValue, float amount, juce::Slider& slider);

/** The depth -1..1 that moves the base value to the wanted value. */
float depthForTargetValue (const RouteDisplaySpec& spec, float baseValue, float targetValue, juce::Slider& slider);

/** The bipolar amount that moves the proportion from to the proportion to (both 0..1): the share of the
    way to 1 upwards, to 0 downwards; 0 where there is no way left. */
float relativeMove (float from, float to);

/** A proportion 0..1 moved by the amount: towards 1 for positive amounts, towards 0 for negative ones. */
float modulatedProportion (float proportion, float amount);

/** The value limited to the bounds; not finite, or of magnitude below 0.0005, gives 0. */
float clampFiniteValue (float value, float lowerBound, float upperBound);

/** The relative move in the cutoff's 0.45-power domain from one frequency to another, -1..1. */
float cutoffRelativeOffset (float baseHz, float targetHz);
} // namespace OMBRIX::UI
