/*
    The words a modulation widget shows for a route: its amount and travel
    in the target's units, the base value and the value it reaches, and a
    target value in its units. Amounts are bipolar and snapped first
    (clamped to -1..1, ±1 from 0.98 on, 0 below 0.0005). Numbers with 0
    decimals use the general form (up to six significant digits, no trailing
    zeros), not a rounded whole number. Message thread; pure functions.
*/
#pragma once

#include "ui/modulation/RouteDisplaySpec.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace OMBRIX::UI
{
/** The route's amount and its travel in the target's units ("+50% / +24 st travel"). */
juce::String modulationTravelText (const RouteDisplaySpec& spec, float amount);

/** The amount, the base value and the value it reaches over the target's range ("+50% / 0.40->0.70"). */
juce::String modulationRangeText (const RouteDisplaySpec& spec, float amount, float baseValue,
                                  const juce::NormalisableRange<float>& range);

/** A target value in its units ("12.5 kHz", "250 ms", "1.50:1"). */
juce::String modulationValueText (RouteDisplayKind kind, float value, const juce::NormalisableRange<float>& range,
                                  bool isSigned);

/** A proportion as a percentage, unsigned and unclamped ("120%"). */
juce::String percentText (float proportion);

juce::String semitoneText (float value, bool isSigned);
juce::String centsText (float value, bool isSigned);
juce::String decibelText (float value, bool isSigned);

/** Milliseconds, or seconds from 1000 ms on ("99.5 ms", "15.5 s"). */
juce::String millisecondsText (float milliseconds);
} // namespace OMBRIX::UI
