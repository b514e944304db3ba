/*
    The parameter ids of the 32 modulation slots, built once so the per-block
    snapshot and the route edits never compose ids at run time, and the
    state-tree keys of each slot's FX lane binding.
*/
#pragma once

#include "engine/EngineConstants.h"

#include <juce_core/juce_core.h>

#include <array>

namespace OMBRIX::Processor
{
/** The six parameter ids of one slot, in this order. */
struct ModulationSlotIds
{
    juce::String source;           ///< "MOD<n>_SRC"
    juce::String destination;      ///< "MOD<n>_DST"
    juce::String grainDestination; ///< "MOD<n>_GRAIN_DST"
    juce::String oeqDestination;   ///< "MOD<n>_OEQ_DST"
    juce::String depth;            ///< "MOD<n>_DEPTH"
    juce::String flDestination;    ///< "MOD<n>_FL_DST"
};

struct ModulationSlotIdTable
{
    /** Fills every slot's ids and keys, slot n = index + 1. */
    void build();

    std::array<ModulationSlotIds, OMBRIX::kNumModulationSlots> slots;
    std::array<juce::String, OMBRIX::kNumModulationSlots> laneKeys;        ///< "MOD<n>_LANE"
    std::array<juce::String, OMBRIX::kNumModulationSlots> oeqInstanceKeys; ///< "MOD<n>_OEQ_INSTANCE_ID"
};
} // namespace OMBRIX::Processor
