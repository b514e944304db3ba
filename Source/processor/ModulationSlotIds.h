/*
    The parameter ids of the 32 modulation slots, built once so the per-block
    snapshot and the route edits never compose ids at run time, and the
    state-tree keys of each slot's FX lane binding.
*/
#pragma once

#include "processor/EngineConstants.h"

#include <juce_core/juce_core.h>

#include <array>

struct ModulationSlotIds
{
    juce::String source;
    juce::String destination;
    juce::String depth;
    juce::String grainDestination;
    juce::String oeqDestination;
    juce::String flDestination;
};

struct ModulationSlotIdTable
{
    std::array<ModulationSlotIds, OMBRIX::kNumModulationSlots> slots;
    std::array<juce::String, OMBRIX::kNumModulationSlots> laneKeys;         ///< "MOD<n>_LANE"
    std::array<juce::String, OMBRIX::kNumModulationSlots> oeqInstanceKeys;  ///< "MOD<n>_OEQ_INSTANCE_ID"
};
