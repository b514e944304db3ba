/*
    ModulationRoute: one modulation slot as the editor sees it, decoded on
    demand from the slot's parameters and state properties. The editor keeps
    no copy of the matrix: a view that needs to know what a slot does reads
    it here (or asks the modulation manager). A plain value: it holds no
    reference to the state tree. Message thread.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace OMBRIX::UI
{
struct ModulationRoute
{
    /** What a route targets. */
    enum class Kind : int
    {
        None = 0,
        Destination = 1,   ///< the fixed destination (in `lane` for an FX-lane destination)
        Oeq = 2,           ///< a band parameter of the EQ instance that sits in `lane`
        Grain = 3,         ///< a grain destination
        OeqUnresolved = 4, ///< an EQ target whose instance is missing, ambiguous or in another lane
        ForgeLive = 5      ///< a Diver Uror control
    };

    /** The empty route. */
    ModulationRoute() = default;

    /** Decodes the raw slot values; the state tree serves only to check the EQ instance. */
    ModulationRoute (const juce::ValueTree& state, int source, int destination, int grainDestination,
                     int oeqDestination, int lane, const juce::String& oeqInstanceId, int forgeLiveDestination);

    int source = 0;
    int destination = 0;
    int grainDestination = 0;
    int oeqDestination = 0;
    int forgeLiveDestination = 0;
    int lane = -1;
    juce::String oeqInstanceId;
    Kind kind = Kind::None;
    bool oeqResolved = false;
    bool hasOeqBinding = false;
    bool isEmpty = true;
    bool isActive = false;
    bool isIncomplete = false;
};

/** Slot index 0..31 read from the parameter state; the empty route for any other index. */
ModulationRoute readModulationSlot (const juce::AudioProcessorValueTreeState& parameters, int slotIndex);

/** True when the EQ instance sits, exactly once, in the lane 0..7. */
bool resolveOeqBinding (const juce::ValueTree& state, const juce::String& instanceId, int lane);
} // namespace OMBRIX::UI
