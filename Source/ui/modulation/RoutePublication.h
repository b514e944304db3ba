/*
    Route publication: writing the routes that the processor's own
    setModulationRoute does not write, to a grain destination, to a band of
    an EQ module of the FX chain or to a Diver Uror control, and taking them
    out again. A publication takes the first free slot (a slot whose source
    and four target choices are all 0) and never reuses one that already
    holds the same route. The source is set to Off first and to the new source last,
    so the voices never play a half-written slot. Every writer ends with the
    processor's change message. Message thread; slot indices are 0-based.
*/
#pragma once

#include "ui/modulation/OeqTargets.h"

#include "processor/modulation/ModulationRoutes.h"

namespace obfl
{
class RdnaCoordinator;
}

namespace OMBRIX::UI
{
/** What the writers work on: the processor's parameter state, its route slots, the broadcaster that tells
    the editor of a route change (the processor's own) and its Diver Uror coordinator (null: none, and no
    Diver Uror route can be published). */
struct RouteWriteTarget
{
    juce::AudioProcessorValueTreeState& parameters;
    OMBRIX::Processor::ModulationRoutes& routes;
    juce::ChangeBroadcaster& notifier;
    const obfl::RdnaCoordinator* diverUror = nullptr;
};

/** A route from the source to grain destination 1..18; the slot index, or -1 when no slot is free. A source of
    0 writes an incomplete route. */
int publishGrainRoute (const RouteWriteTarget& processor, int source, int grainDestination,
                       const juce::String& parameterId, const juce::String& display);

/** A route from source 1..25 to EQ destination 1..30 of the instance; the slot index, or -1 with the slot left
    as it was. */
int publishOeqRoute (const RouteWriteTarget& processor, int source, int oeqDestination, const juce::String& instanceId,
                     const juce::String& parameterId, const juce::String& display);

/** Points the slot at the EQ band, clearing its other targets; the depth is not touched. True when the slot
    addresses that band; on false it is left with source 0 and no target. */
bool assignOeqTarget (const RouteWriteTarget& processor, int slotIndex, int oeqDestination,
                      const juce::String& instanceId, const juce::String& parameterId, const juce::String& display);

/** Writes the slot's EQ instance, lane, parameter id and display (the overrides when not empty, else the
    resolved target's); fills the target when given. False when the target does not resolve. */
bool writeOeqRouteState (juce::ValueTree state, int slotIndex, const juce::String& instanceId, int oeqDestination,
                         const juce::String& parameterIdOverride, const juce::String& displayOverride,
                         OeqTarget* resolved = nullptr);

/** A route from source 1..25 to Diver Uror destination 1..48 (side (d - 1) / 24, control (d - 1) % 24); the
    slot index, or -1 when there is no coordinator, the side's engine is not a known realtime engine or no
    slot is free. */
int publishForgeLiveRoute (const RouteWriteTarget& processor, int source, int forgeLiveDestination,
                           const juce::String& parameterId, const juce::String& display);

/** The slot's Diver Uror destination choice; 0 when the parameter is missing. */
int slotForgeLiveDestination (const juce::AudioProcessorValueTreeState& parameters, int slotIndex);

/** Sets the slot's Diver Uror destination to 0 when the parameter exists. */
void clearSlotForgeLiveDestination (juce::AudioProcessorValueTreeState& parameters, int slotIndex);

/** Removes the slot's Diver Uror target: a slot that keeps another target stays a route of that kind
    (losing only its Diver Uror texts), any other is freed. */
void clearModulationSlot (const RouteWriteTarget& processor, int slotIndex);

/** Sets the slot's grain destination to 0; nothing else. */
void clearSlotGrainDestination (const RouteWriteTarget& processor, int slotIndex);

/** Sets the slot's EQ destination to 0 and releases its EQ binding. */
void clearSlotOeqDestination (const RouteWriteTarget& processor, int slotIndex);

/** As clearSlotOeqDestination, and removes the slot's lane, parameter id and display; source and depth stay. */
void clearSlotOeqBinding (const RouteWriteTarget& processor, int slotIndex);

/** Removes the slot's EQ target: a slot that keeps another target stays a route of that kind (losing only
    its EQ texts), any other is freed. */
void clearOeqModulationSlot (const RouteWriteTarget& processor, int slotIndex);
} // namespace OMBRIX::UI
