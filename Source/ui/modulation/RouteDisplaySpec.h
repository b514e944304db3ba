/*
    How an amount on each modulation destination is read: which kind of
    quantity the destination is and the factor that turns a bipolar amount
    into the target's own units. The route previews and texts, the knob and
    the synapses all start from it.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::UI
{
/** The kind of quantity a destination is. */
enum class RouteDisplayKind : int
{
    None = 0,           ///< not displayable
    Percent = 1,        ///< another route's depth
    Plain = 2,          ///< a plain value moved linearly
    Semitones = 4,      ///< a pitch offset in semitones
    SemitoneTravel = 5, ///< a pitch moved along the control's travel
    Cents = 6,          ///< a fine tune in cents
    CutoffTravel = 7,   ///< a cutoff moved in the 0.45-power cutoff domain
    Travel = 8,         ///< a value moved along the control's travel
    Seconds = 10,       ///< a time in seconds
    LfoRate = 11,       ///< an LFO rate in Hz
    SweepHz = 12,       ///< a sweep frequency in Hz
    Decibels = 13,      ///< a level or drive in dB
    RatioTravel = 15,   ///< a frequency ratio moved along the control's travel
    FmDepth = 16        ///< an FM depth
};

struct RouteDisplaySpec
{
    int destination = 0;
    int lane = -1;
    juce::String paramId;
    RouteDisplayKind kind = RouteDisplayKind::None;
    float scale = 0.0f; ///< target units per unit of bipolar amount
    juce::String unit;  ///< unit key
};

/** The display rule of a destination id; lane and parameter id are passed through. */
RouteDisplaySpec makeRouteDisplaySpec (int destination, int lane, const juce::String& paramId);

/** The short display name of a target parameter id; empty for an empty id. */
juce::String modulationTargetDisplayName (const juce::String& parameterId);

/** True when a label names no target of its own (empty, "parameter" or "target"). */
bool isGenericTargetLabel (const juce::String& label);
} // namespace OMBRIX::UI
