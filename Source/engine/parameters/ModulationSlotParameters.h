/*
    The 32 slots of the modulation matrix: a source, a destination and a
    depth per slot. The slots' grain, EQ and Diver Uror destinations are
    separate parameters at the end of the layout.
*/
#pragma once

#include "engine/parameters/ChoiceLists.h"
#include "engine/parameters/ParameterSpec.h"

namespace OMBRIX::Parameters
{
/** Appends MOD1 to MOD32 (source, destination, depth): 96 parameters. */
void addModulationSlotParameters (ParameterSpecList& list, const SharedChoiceLists& lists);

/** The id of slot n's parameter with this suffix: "MOD" + n + "_" + suffix (n from 1, no leading zeros). */
juce::String modulationSlotParameterId (int slot, const char* suffix);
} // namespace OMBRIX::Parameters
