/*
    The Diver Uror controls (24 engine controls per Diver Uror slot: slot A
    plays in oscillator 1, slot B in oscillator 2) and the per-slot selectors
    MOD1_FL_DST ... MOD32_FL_DST through which a modulation slot drives one
    of the 48 controls, with the id builders the rest of the system uses to
    reach them.
*/
#pragma once

#include "engine/parameters/ParameterSpec.h"

namespace OMBRIX::Parameters
{
/** Number of controls per Diver Uror slot. */
constexpr int kNumForgeLiveControlsPerSlot = 24;

/** Id of a control: "FL_" + ("B" or "A") + "_P" + (index + 1) in two digits. The index is not checked (0..23). */
juce::String forgeLiveParameterId (bool slotB, int controlIndex);

/** Id of route n's Diver Uror selector: "MOD" + n + "_FL_DST". The number is not checked (1..32). */
juce::String modRouteForgeLiveDestinationId (int routeNumber);

/** The 49-entry destination list: "Off", "Diver Uror A 01" ... "Diver Uror B 24". */
juce::StringArray makeForgeLiveDestinationNames();

/** Appends the 48 controls (slot A, then B) and then the 32 selectors. */
void addForgeLiveParameters (ParameterSpecList& list);

/** Appends the 48 control ids and MOD1_FL_DST ... MOD32_FL_DST, in layout order. */
void appendForgeLiveParameterIds (juce::StringArray& ids);
} // namespace OMBRIX::Parameters
