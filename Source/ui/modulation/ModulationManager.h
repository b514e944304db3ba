/*
    ModulationManager: the editor's index of the 32 modulation slots by
    target. The editor owns one for its whole life; every modulatable knob
    asks it in one lookup which routes hit its target and listens to its
    change broadcast. It watches the slot parameters and the slot state
    properties and never writes anything.

    Threads. parameterChanged runs on whatever thread changed the parameter,
    the audio thread too when the host automates a slot: it only sets an
    atomic flag, since posting a message there would lock the message queue
    and write to its pipe. The manager's message-thread timer, or in the
    editor the processor's heartbeat (which ticks anyway, so the manager adds
    no timer round of its own), rebuilds the
    index when the flag is set and then broadcasts, so a burst of changes (a
    preset load, a route written as several parameters and properties) costs
    one rebuild and one broadcast. Everything but parameterChanged belongs to
    the message thread, and nothing is locked.
*/
#pragma once

#include "processor/modulation/ModulationSlotIds.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <map>
#include <vector>

namespace OMBRIX::UI
{
class ModulationManager : public juce::AudioProcessorValueTreeState::Listener,
                          public juce::ValueTree::Listener,
                          public juce::ChangeBroadcaster,
                          private juce::Timer
{
public:
    /** One route that hits a target. */
    struct RouteInfo
    {
        int slot = 0;                 ///< slot index 0..31
        int source = 0;               ///< source id, at least 1
        int destination = 0;          ///< fixed destination, 0 unless the route targets one
        int grainDestination = 0;     ///< 0 unless a grain route
        int oeqDestination = 0;       ///< 0 unless an EQ route
        int forgeLiveDestination = 0; ///< 0 unless a Diver Uror route
        int lane = -1;                ///< FX lane of a lane or EQ target, else -1
        juce::String depthParamId;    ///< "MOD<n>_DEPTH"
        juce::String paramId;         ///< the slot's MOD<n>_PARAM_ID, or empty
        juce::String display;         ///< the slot's MOD<n>_DISPLAY, or empty (always for Diver Uror)
        juce::String oeqInstanceId;   ///< the EQ instance of an EQ route, else empty
    };

    using RouteList = std::vector<RouteInfo>;

    /** How often the message thread looks for pending changes. */
    static constexpr int kRebuildIntervalMs = 16;

    /** Listens to the state's slot parameters and root properties and builds the index once, without a broadcast.
        Must be destroyed before the parameter state. */
    explicit ModulationManager (juce::AudioProcessorValueTreeState& parameters);
    ~ModulationManager() override;

    /** Routes to the destination in the lane (-1 for none). The lists returned by the lookups stay valid until
        the next rebuild; a miss returns the same empty list. */
    const RouteList& findRoutes (int destination, int lane) const;
    const RouteList& findOeqRoutes (int oeqDestination, const juce::String& instanceId) const;
    const RouteList& findGrainRoutes (int grainDestination) const;
    const RouteList& findForgeLiveRoutes (int forgeLiveDestination) const;

    /** Rebuilds at once (dropping a pending rebuild) and broadcasts; for a writer that must see its own write. */
    void rebuildNow();

    /** Rebuilds and broadcasts when a change is pending: what the manager's timer does at each tick. */
    void rebuildIfStale();

    /** Stops the manager's own timer, for an owner that calls rebuildIfStale() at ticks of its own
        (the editor, at the processor's heartbeat). */
    void stopTicking() { stopTimer(); }

    /** The destination map's key of a destination in a lane. */
    static int makeRouteKey (int destination, int lane) noexcept;

    /** The EQ map's key: instance id, "#", EQ destination. */
    static juce::String makeOeqRouteKey (const juce::String& instanceId, int oeqDestination);

    /** Any thread: marks the index stale. */
    void parameterChanged (const juce::String& parameterId, float newValue) override;

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

private:
    void timerCallback() override { rebuildIfStale(); }
    void rebuildRouteIndex();
    void attachListeners();
    void detachListeners();

    juce::AudioProcessorValueTreeState& parameters;
    juce::ValueTree state;
    OMBRIX::Processor::ModulationSlotIdTable slotIds;
    std::array<juce::Identifier, OMBRIX::kNumModulationSlots> parameterIdKeys; ///< "MOD<n>_PARAM_ID"
    std::array<juce::Identifier, OMBRIX::kNumModulationSlots> displayKeys;     ///< "MOD<n>_DISPLAY"
    std::map<int, RouteList> destinationRoutes;
    std::map<int, RouteList> grainRoutes;
    std::map<juce::String, RouteList> oeqRoutes;
    std::map<int, RouteList> forgeLiveRoutes;
    const RouteList noRoutes;
    std::atomic<bool> indexStale { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModulationManager)
};
} // namespace OMBRIX::UI
