/*
    ForgeHandover: an instance's way to the Forge generator and back.

    It keeps each oscillator's last stored Forge snapshot and writes its JSON
    into the state ("OSC1_FORGE_JSON", "OSC2_FORGE_JSON"), queues the renders
    (and the Mutate and DNA Flux jobs TableMutation hands it) for the Forge
    generator thread, and hands a finished render to whoever installs tables.
    The processor owns one and wires it to the tables through its hooks.

    Besides the sent recipe, each oscillator keeps the Forge page's draft
    ("OSC1_FORGE_DRAFT_JSON", "OSC2_FORGE_DRAFT_JSON"): the design on the
    page, which undo, presets and host saves carry, but which nothing
    renders. Only a send stores a snapshot, so a restored sound plays the
    table that was heard, not a design that was never sent.

    Threads. Every call comes on the message thread; the generator thread
    runs the queued work and only touches the queues, which carry their own
    locks. The processor timer takes one finished render per tick with
    applyNextResult. The generator thread is started by startGenerator and
    stopped by stopGenerator (or, at the latest, when the hand-over goes),
    before the queues it reads are destroyed. A restart waits for the
    generator thread on a shared worker, so the message thread never does.
*/
#pragma once

#include "engine/forge/ForgeGenerationQueues.h"
#include "engine/forge/ForgeGenerationThread.h"
#include "engine/forge/ForgeSnapshot.h"
#include "platform/SharedWorkers.h"
#include "processor/state/SoundStateParticipants.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <set>

namespace OMBRIX::Wavetable
{
class WavetableSet;
}

namespace OMBRIX::Processor
{
class ForgeHandover : public SoundStateParticipants::ForgeSteps
{
public:
    /** What the hand-over asks of its owner; each is called on the message thread. */
    struct Hooks
    {
        /** A new snapshot was stored for oscillator index 0 or 1: a Forge Mutate of the earlier material is stale. */
        std::function<void (size_t oscillatorIndex)> snapshotStored;

        /** Installs a finished Forge table for target 1, 2 or 3. */
        std::function<void (std::shared_ptr<OMBRIX::Wavetable::WavetableSet> table, int target)> installTable;

        /** The sound changed outside the parameters: a Forge file was loaded. */
        std::function<void()> soundChanged;

        /** The Forge table oscillator 1 or 2 plays now, or null. */
        std::function<std::shared_ptr<OMBRIX::Wavetable::WavetableSet> (int oscillator)> currentForgeTable;
    };

    /** Binds the generator to "FORGE_QUALITY" and the snapshots to the parameters' state. */
    ForgeHandover (juce::AudioProcessorValueTreeState& parameters, Hooks hooks);

    /** Starts the generator thread; its result is kept as the generator status. */
    juce::Result startGenerator() { return generationThread.startGenerator(); }

    /** Stops the generator thread, waiting at most its stop timeout, after a restart still running. */
    void stopGenerator();

    /** Stores a snapshot for target 1 (oscillator 1), 2 (oscillator 2) or 3 (both): keeps it as the
        oscillator's snapshot, writes its JSON into "OSC1_FORGE_JSON" / "OSC2_FORGE_JSON" and queues its
        render, superseding the renders still waiting for those oscillators. Returns the request id, or 0
        (nothing stored) for target 0 or while the generator restarts. */
    int storeForgeSnapshot (const OMBRIX::Forge::ForgeSnapshot& snapshot, int target);

    /** The snapshot last stored for oscillator 1 or 2; the defaults before the first and for other numbers. */
    OMBRIX::Forge::ForgeSnapshot getStoredForgeSnapshot (int oscillator) const;

    /** The Forge page's reset: every waiting and running render is dropped at once, and the generator
        thread is stopped and started on a fresh loop off the message thread; poll isForgeGeneratorRestarting
        and then read getForgeGeneratorStatus. Fails at once, changing nothing, when a reset is already
        running. */
    juce::Result restartForgeGenerator();

    /** True from a reset's start until the generator runs again or has failed to; any thread. */
    bool isForgeGeneratorRestarting() const noexcept { return queues.isRestarting(); }

    /** Whether the Forge generator thread is running: the result of its last start or restart. */
    juce::Result getForgeGeneratorStatus() const { return generationThread.getStartResult(); }

    /** What became of a request. */
    enum class RequestState
    {
        queued,    ///< waiting for the generator thread
        rendering, ///< being rendered, or rendered and waiting for the timer
        dropped,   ///< refused (id 0), superseded by a newer request, dropped by a reset or a new sound, or lost
        installed  ///< the timer installed its table
    };

    /** The state of a request id storeForgeSnapshot returned; dropped for ids it never returned. */
    RequestState getForgeRequestState (int requestId) const;

    /** The request id of the last Forge render the timer installed (0 before the first); the Forge page
        compares it with the id its send got back to know that the send has arrived. */
    int getLastAppliedForgeRequestId() const noexcept { return lastAppliedRequestId.load(); }

    /** Finished Forge renders waiting for the timer, which installs one per tick. */
    size_t getNumWaitingForgeResults() const { return queues.numWaitingResults(); }

    /** Builds a table named "Live Forge 1", "Live Forge 2" or "Live Forge Both" from the 2048-sample frames
        of channel 0 and installs it through the installTable hook; nothing for a target outside 1..3 or
        fewer than 2048 samples. */
    void publishLiveForgeWavetable (const juce::AudioBuffer<float>& frames, int target);

    /** The timer's step: installs the next finished render of the current epoch and records its request
        id; false when there was none. */
    bool applyNextResult();

    /** Stores Forge JSON text in "OSC1_FORGE_JSON" (target 1 or 3) and "OSC2_FORGE_JSON" (target 2 or 3). */
    void setOscillatorForgeJson (int target, const juce::String& json);

    /** The recipe text oscillator 1 or 2 last stored ("OSCn_FORGE_JSON"); empty when absent. */
    juce::String getOscillatorForgeJson (int oscillator) const;

    /** Stores the Forge page's unsent design for target 1, 2 or 3 ("OSCn_FORGE_DRAFT_JSON"); nothing renders it. */
    void setOscillatorForgeDraftJson (int target, const juce::String& json);

    /** The design the Forge page shows for oscillator 1 or 2: its draft, or without one its sent recipe. */
    juce::String getOscillatorForgeDesignJson (int oscillator) const;

    /** Loads a Forge preset file into oscillator 1 or 2 and switches it to the Forge-mode wavetable engine;
        a missing, oversized or invalid file changes nothing and returns false. */
    bool setOscillatorEngine (const juce::File& file, int oscillator);

    /** Re-applies both oscillators' Forge snapshots from the live tree. */
    void syncForgeJsonFromState() override;

    /** Re-applies oscillator 1 or 2's Forge snapshot from "OSC<n>_FORGE_JSON"; nothing when it is absent,
        empty or not JSON, or when the oscillator still plays the table rendered from that very snapshot
        (an undo or a preset that left the Forge alone renders nothing). */
    void syncForgeJsonForOscillator (int oscillator);

    /** Drops the renders requested for the sound being replaced: a new epoch, both queues emptied. */
    void advanceForgeGenerationEpoch() override;

    /** The generator's queues, through which the Mutate and DNA Flux jobs go and come back. */
    OMBRIX::Forge::ForgeGenerationQueues& getQueues() noexcept { return queues; }

    /** Wakes the generator thread after a job was queued. */
    void wakeGenerator() { generationThread.wake(); }

private:
    juce::AudioProcessorValueTreeState& parameters;
    Hooks hooks;
    std::array<OMBRIX::Forge::ForgeSnapshot, 2> storedSnapshots; ///< the last snapshot stored per oscillator

    /** Per oscillator, the newest render asked for and the one installed, each as its snapshot's text. */
    struct RenderRecord
    {
        int requestId = 0;
        juce::String requestedText, installedText;
        std::weak_ptr<OMBRIX::Wavetable::WavetableSet> installedTable;
    };

    std::array<RenderRecord, 2> renders;
    OMBRIX::Forge::ForgeGenerationQueues queues;
    OMBRIX::Forge::ForgeGenerationThread generationThread { queues, parameters.getRawParameterValue ("FORGE_QUALITY") };
    std::atomic<int> lastAppliedRequestId { 0 };
    std::set<int> installedRequestIds;       ///< the newest ids the timer installed
    OMBRIX::SharedWorkers restartJobs { 1 }; ///< the restart's wait for the generator; goes before the thread

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ForgeHandover)
};
} // namespace OMBRIX::Processor
