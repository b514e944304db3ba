/*
    The drag-and-drop descriptions that carry modulation sources and route
    slots between components. A description comes from whatever component
    started the drag, so it is checked here before anything is written: a
    source must be a real source (not "Off"), a slot one of the 32.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace OMBRIX::UI
{
/** The source id 1..25 that a dragged source (an integer) carries; none for anything else. */
std::optional<int> draggedModulationSource (const juce::var& description);

/** The slot index 0..31 of a dragged route slot (type "synapse_slot", "slotIndex"); none for anything else. */
std::optional<int> draggedModulationSlot (const juce::var& description);
} // namespace OMBRIX::UI
