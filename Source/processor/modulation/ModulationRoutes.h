/*
    ModulationRoutes: the processor's 32 modulation route slots. It writes,
    finds and clears routes, carries every change of a slot parameter to the
    route entries of the FX lane registry (owned by the FX rack) that the
    audio thread reads, keeps the registry, the analyser slots and the EQ
    modules' bindings in line with the state, and evaluates the matrix for
    the sources that are the same for every voice (the LFOs, the mod wheel
    and the macros).

    A route lives in six automatable parameters per slot (and, for FX-lane
    destinations, in state properties), so it is saved, automated and undone
    like any other parameter.

    Threads. Message thread, except: updateModulationSlotFromParameter may run
    on the host's automation thread or on the audio thread itself (it only
    compares ids and writes one field through the registry's busy count and
    version, never allocating and never blocking); readModulationSlot and
    evaluateGlobalModulation are the audio callback's (lock-free and
    allocation-free; the message thread's own snapshots read with a
    separate last good copy).

    The routes are built from the FX rack, whose registry holds their
    entries; the rack asks them back for their keys through FxRouteKeys.
*/
#pragma once

#include <functional>

#include "engine/EngineConstants.h"
#include "engine/fx/FxLaneRegistry.h"
#include "engine/fx/FxModTarget.h"
#include "engine/modulation/ModulationMatrix.h"
#include "engine/modulation/ModulationOutput.h"
#include "platform/MessageThreadId.h"
#include "processor/fx/FxRack.h"
#include "processor/modulation/ModulationSlotIds.h"
#include "processor/state/SoundStateParticipants.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace OMBRIX
{
struct EngineSettings;
}

namespace OMBRIX::Processor
{
class ModulationRoutes : public SoundStateParticipants::RoutingSteps,
                         public Vavavovuz::FxRouteKeys
{
public:
    /** Works on the parameter tree and the FX rack and tells the editor through the broadcaster; the global
        evaluation reads the LFO buffer, the mod wheel source and the settings' macros and route slots. None
        of them is touched until the first call. */
    ModulationRoutes (juce::AudioProcessorValueTreeState& parameters, juce::ChangeBroadcaster& editorNotifier, Vavavovuz::FxRack& fx,
                      const juce::AudioBuffer<float>& modulationBuffer, const std::atomic<float>& modWheelSourceValue,
                      const OMBRIX::EngineSettings& settings);

    /** Open and close the undo step of a route edit; set by the owner, either may be empty. */
    std::function<void (const juce::String& label)> beginRouteEdit;
    std::function<void()> endRouteEdit;

    /** One route edit for the scope's life: its writes, each in a gesture of its own for the host, undo as
        one step. */
    class RouteEdit
    {
    public:
        RouteEdit (ModulationRoutes& routes, const juce::String& label);
        ~RouteEdit();

        RouteEdit (const RouteEdit&) = delete;
        RouteEdit& operator= (const RouteEdit&) = delete;

    private:
        ModulationRoutes& routes;
    };

    /** Writes a route into the first free modulation slot; returns the slot index 0..31, or -1 when none is free. */
    int setModulationRoute (int source, int destination, int lane, const juce::String& parameterId,
                            const juce::String& displayText);

    /** The fresh sound's neutral route: slot 1 stays free, its depth at the middle of its range like a route
        the user cleared. Written without gestures, because a new sound is no edit to undo. */
    void placeNeutralRoute();

    /** Finds the FX chain target of a destination in a lane (by parameter id first); false when none matches. */
    bool findModulationDestination (int destination, int lane, const juce::String& parameterId, Vavavovuz::FxModTarget& target) const;

    /** Clears the route in slot index 0..31 (other values do nothing). */
    void clearModulationRoute (int slotIndex);

    /** Stores a slot parameter's new plain value in its route entry; true when the id is one of
        the 192 slot parameters. Any thread; lock-free and allocation-free. */
    bool updateModulationSlotFromParameter (const juce::String& parameterId, float newValue) noexcept;

    /** Aims route index 0..31 at the EQ instance; true when the registry binding resolved. */
    bool bindModRouteToLaneTarget (int slotIndex, const juce::String& instanceId);

    /** Drops route index 0..31's EQ instance (its lane stays) and resyncs its binding. */
    void clearModRouteLaneBinding (int slotIndex);

    /** Hands route index 0..31's lane and EQ instance, as the state holds them, to the registry. */
    void syncModRouteLaneBinding (int slotIndex);

    /** Makes the lane registry, the analyser slots and the EQ modules' bindings agree with the state. */
    void rebuildModulationRouting() override;

    /** Builds the slot parameter ids and state keys, then rebuilds the routing; once, at construction. */
    void buildModulationSlotIds();

    /** The slot parameter ids and the state keys of every route. */
    const ModulationSlotIdTable& getSlotIds() const noexcept override { return slotIds; }

    /** Route slot 0..31 as the registry holds it now; audio thread (or the constructing thread). */
    OMBRIX::ModulationSlot readModulationSlot (int slot) const noexcept;

    /** Reads every slot into slots, unless no write to the registry has ended since a read that found
        every entry live; true when it read. The audio callback's (one caller). */
    bool refreshModulationSlots (std::array<OMBRIX::ModulationSlot, OMBRIX::kNumModulationSlots>& slots) noexcept;

    /** The matrix evaluated at the sample for the global sources only; audio thread. */
    void evaluateGlobalModulation (int sampleIndex, OMBRIX::ModulationOutput& result) noexcept;

private:
    float readParameter (const juce::String& parameterId) const;
    Vavavovuz::FxLaneRegistry::ReaderCopies& currentThreadCopies() const noexcept;
    static OMBRIX::ModulationSlot slotFromView (const Vavavovuz::FxLaneRegistry::FxRouteBindingView& view) noexcept;

    juce::AudioProcessorValueTreeState& parameters;
    juce::ChangeBroadcaster& editorNotifier;
    Vavavovuz::FxRack& fx;
    const juce::AudioBuffer<float>& modulationBuffer;
    const std::atomic<float>& modWheelSourceValue;
    const OMBRIX::EngineSettings& settings;

    mutable Vavavovuz::FxLaneRegistry::ReaderCopies audioRouteCopies;   ///< the audio thread's last good routes
    mutable Vavavovuz::FxLaneRegistry::ReaderCopies messageRouteCopies; ///< the message thread's, for its own snapshots
    const OMBRIX::Platform::MessageThreadId messageThread;
    std::uint64_t refreshedWriteCount = 0; ///< the registry's write count before the last refresh read
    bool refreshSettled = false;           ///< that read found every entry live
    ModulationSlotIdTable slotIds;
    OMBRIX::Modulation::ModulationMatrixInput globalMatrixInput;
    OMBRIX::Modulation::ModulationSourceValues globalModulationSources;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModulationRoutes)
};
} // namespace OMBRIX::Processor
