/*
    SoundState: the whole sound as one state. It owns the state authority, the
    host state exchange, the restore pipeline and its stage record, the undo
    history, the session and restore counters, the state-load flag and the
    cutoff envelope law the state carries. The intent preview's record
    belongs to the intent transactions, which a host restore tells to drop
    it (onIntentPreviewDiscarded).

    Every whole-state operation (host save and restore, preset load, undo, the
    intent transactions) runs under the state authority, on the message
    thread: a host thread's state calls are posted there with a bounded wait.
    A restore goes through one pipeline of named stages that checks
    everything that can fail before the live sound changes, sets every
    parameter to exactly its stored value, and stops early when a newer host
    restore supersedes it. What the save and the pipeline ask of the other
    parts of the sound goes through SoundStateParticipants, one small
    interface per part, which each part implements itself.

    Threads. Message thread, except: the host's state calls (any thread; a
    host thread's are posted to the message thread), markHostStateChanged and
    noteTreeChange (any thread, the audio thread included: one relaxed store),
    the counters, the state-load flag and the cutoff law (any thread,
    lock-free), and the restore stage record (any thread but the audio thread,
    under its own lock, which is taken inside no other).

    Order. The processor creates the authority after MIDI learn and opens the
    host exchange last in its constructor; its destructor closes the exchange
    first, then releases the authority after MIDI learn shut down, then
    cancels the pending callbacks.
*/
#pragma once

#include "processor/state/HostStateExchange.h"
#include "processor/state/ParameterLookup.h"
#include "platform/MessageThreadId.h"
#include "processor/state/RestoreStage.h"
#include "processor/state/SoundStateParticipants.h"
#include "processor/state/StateAuthority.h"
#include "processor/state/UndoHistory.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace OMBRIX::Processor
{
class SoundState : private StateAuthority::Owner
{
public:
    /** The state of the parameter tree, whose processor is the one the sound belongs to, and the parts that
        carry their own steps of saving and restoring it (every one set); all must outlive it. */
    SoundState (juce::AudioProcessorValueTreeState& parameters, SoundStateParticipants participants);
    ~SoundState() override;

    //==============================================================================
    // Lifetime, in the processor's fixed order
    /** Creates the state authority; the constructor's step after MIDI learn exists. */
    void createStateAuthority();

    /** Opens the host state exchange and keeps the construction's state as its snapshot; the constructor's last step. */
    void openHostExchange();

    /** Closes the host state exchange: host calls still posted find it closed and do nothing. */
    void closeHostExchange();

    /** Destroys the state authority; getStateAuthority() is null while it goes. */
    void releaseStateAuthority();

    /** Cancels the deferred state-load clear and the undo history's pending commit. */
    void cancelPendingCallbacks();

    //==============================================================================
    // The host's calls
    /** The host's save, from any thread. */
    void getStateInformation (juce::MemoryBlock& destData);

    /** The host's restore, from any thread; a blob that does not parse or has another root changes nothing. */
    void setStateInformation (const void* data, int sizeInBytes);

    /** The processor timer's step: restores a blob a host thread queued after the posted restore took its own. */
    void applyQueuedHostRestore();

    /** The processor timer's step: refreshes the snapshot kept for host threads once a change has settled
        (a tick found no change newer than the tick before), and at most once a second while changes go on. */
    void keepHostSnapshotFresh();

    /** Replaces the monotonic millisecond clock the refresh interval is timed by (a test's); an empty one
        restores JUCE's high-resolution counter. The interval starts again from the new clock's now. */
    void setHostSnapshotClock (std::function<double()> clock);

    /** The sound changed since the last kept snapshot; any thread, lock-free. */
    void markHostStateChanged() noexcept
    {
        hostStateChangeCount.fetch_add (1, std::memory_order_relaxed);
        hostStateChanged.store (true, std::memory_order_relaxed);
    }

    /** What the heartbeat's rest rule reads, any thread, lock-free: a change not yet in the kept
        snapshot, and the count of marks (one that moves is a change going on). */
    bool isHostSnapshotStale() const noexcept { return hostStateChanged.load (std::memory_order_relaxed); }
    std::uint32_t getHostStateChangeCount() const noexcept { return hostStateChangeCount.load (std::memory_order_relaxed); }

    /** A change of the parameter tree: marks the host state changed unless it is the save's own write. */
    void noteTreeChange() noexcept
    {
        if (! serialisingState)
            markHostStateChanged();
    }

    //==============================================================================
    // Whole-state operations
    /** The guard of every whole-state operation; null only while the processor is being destroyed. */
    StateAuthority* getStateAuthority() noexcept { return stateAuthority.get(); }

    /** Count of live-state replacements, 1 after construction; raised before every whole-state operation. */
    std::uint64_t getSessionGeneration() const noexcept { return sessionGeneration.load(); }

    /** Raises the session generation by one and returns the new value. */
    std::uint64_t advanceSessionGeneration() noexcept { return sessionGeneration.fetch_add (1) + 1; }

    /** The calling pattern of a state-changing operation: advances the session generation, takes the
        authority for the kind and, unless the token is nested, the FX lane registry's update hold. A
        refused token (id 0) holds nothing. */
    StateAuthorityToken beginStateTransaction (StateAuthority::OperationKind kind);

    /** Ends the operation, then releases the update hold when the token took it. */
    void endStateTransaction (const StateAuthorityToken& token);

    /** True when the token holds the authority and no host restore superseded it. */
    bool isStateTokenCurrent (const StateAuthorityToken& token) const;

    /** Message thread, for an operation that replaces the whole sound in place (the init) rather than
        through a restore: the voices that sound fade out first, and with chainChanges the chain's tail
        too, whose output then stays silent until releaseFadedChain, as a restore does it. */
    void fadeOutBeforeReplacing (bool chainChanges);
    void releaseFadedChain();

    /** True when the token lost the authority or a newer host restore arrived meanwhile. */
    bool isStateTokenSuperseded (const StateAuthorityToken& token) const;

    /** A deep copy of the live tree after bringing its FX, sample, wavetable and law entries up to
        date, without "MidiLearnMap"; message thread (it writes the live tree first). */
    juce::ValueTree copyCurrentState();

    /** The full host state blob: copyCurrentState plus the MIDI learn map and the Korrin session. */
    void serializeState (juce::MemoryBlock& destination) override;

    /** The tree serializeState writes; message thread. */
    juce::ValueTree copyFullState();

    /** The reduced blob of undo and the intent transactions: copyCurrentState alone, in the same envelope. */
    void captureStateBinary (juce::MemoryBlock& destination);

    /** Replaces the live sound with a blob under the token (which must hold the authority); true only when
        the restore finished and was not superseded. Message thread. */
    bool restoreStateWithAuthority (const void* data, size_t size, const StateAuthorityToken& token);

    /** Replaces the live sound with a tree this instance captured (an undo step's) under the token, as
        restoreStateWithAuthority replaces it with the step's blob, without reading the blob back; liveState
        is the live sound's copyCurrentState taken right before, which comes back should the restore stop.
        Neither tree is changed. Message thread. */
    bool restoreOwnSnapshotWithAuthority (const juce::ValueTree& snapshot, const juce::ValueTree& liveState,
                                          const StateAuthorityToken& token);

    /** The restore pipeline itself; also run by the authority for a queued host blob. */
    bool restoreCanonicalState (const void* data, size_t size, const StateAuthorityToken& token) override;

    /** The stage the last restore recorded and its message. */
    RestoreStageRecord getRestoreStage() const;

    /** Records a restore stage and its message. */
    void setRestoreStage (RestoreStage stage, const juce::String& message);

    /** True from a restore's first change until the message loop has delivered its notifications. */
    bool isStateLoadInProgress() const noexcept { return stateLoadInProgress.load(); }

    /** Number of restores that got past their first check; the voices re-read their settings when it moves. */
    std::int32_t getStateRestoreCount() const noexcept { return stateRestoreCount.load(); }

    /** The law by which the filter envelope moves the cutoff: 2 for every sound made here, 1 (the
        earlier, linear law) for a restored state that carries no version. Any thread, lock-free. */
    int getCutoffEnvLawVersion() const noexcept { return cutoffEnvLawVersion.load (std::memory_order_relaxed); }

    //==============================================================================
    // Undo and redo: whole-state snapshots in the owned UndoHistory
    /** A snapshot of the live state: its reduced tree, the blob and MD5 written once it becomes a step. */
    UndoSnapshot captureUndoSnapshot();

    /** Restores the state before the newest step (redo: after the newest undone one) under the state
        authority; nothing when the stack is empty, the authority is refused or the restore fails. */
    void undo();
    void redo();

    /** The undo steps, their gestures and transactions. */
    UndoHistory& getUndoHistory() noexcept { return undoHistory; }
    const UndoHistory& getUndoHistory() const noexcept { return undoHistory; }

    //==============================================================================
    /** Drops the intent preview in force without touching the sound, when a host restore replaced the sound
        it was based on; set by the keeper of the preview (the intent transactions), empty when there is none.
        Called on the thread that ran the restore. */
    std::function<void()> onIntentPreviewDiscarded;

private:
    /** Clears the state-load flag once the notifications of a state load have been delivered. */
    class DeferredStateLoadClear : public juce::AsyncUpdater
    {
    public:
        explicit DeferredStateLoadClear (SoundState& owner);
        ~DeferredStateLoadClear() override;

    private:
        void handleAsyncUpdate() override;

        SoundState& owner;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeferredStateLoadClear)
    };

    // StateAuthority::Owner
    void discardIntentPreview() override;
    StateAuthority::MidiLearnGate* getMidiLearnGate() noexcept override;

    // The host's entry points on the message thread
    void saveForHost (juce::MemoryBlock& destination);
    void restoreForHost (const void* data, size_t size);

    void writeCutoffEnvLawVersion (juce::ValueTree& tree) const;
    void applyUndoStep (bool isUndo);

    // The restore pipeline's steps (SoundStateRestore.cpp)
    struct PreparedSound;

    /** How far applying a prepared sound got: to the end, nowhere (the live sound is as it was), or
        stopped after it changed the live sound, by a failure or a newer host restore. */
    enum class ApplyOutcome
    {
        finished,
        untouched,
        failed,
        superseded
    };

    /** The live sound as a restore that stops puts it back: its copyCurrentState and its Korrin session. */
    struct Rollback
    {
        juce::ValueTree state;
        juce::ValueTree korrinState;
    };

    bool restoreUnderAuthority (const StateAuthorityToken& token, const std::function<bool()>& restore);
    PreparedSound prepareSound (const juce::XmlElement& xml) const;
    PreparedSound prepareOwnSnapshot (const juce::ValueTree& snapshot) const;
    bool restoreSound (PreparedSound& incoming, const juce::ValueTree* liveState, const StateAuthorityToken& token);
    ApplyOutcome applySound (PreparedSound& sound, const StateAuthorityToken* token);
    Rollback captureRollbackSnapshot (const juce::ValueTree* liveState);
    void putBack (const Rollback& previous, const StateAuthorityToken& token);
    bool isRestoreSuperseded (const StateAuthorityToken* token);
    void finishRestore();
    void abandonRestore();
    void replaceLiveState (const juce::ValueTree& newState, bool isShared);
    const ombrix::ParameterLookup& getParameterLookup();
    std::vector<float> readStoredParameterValues (const juce::ValueTree& state);
    void applyParameterValues (const std::vector<float>& stored);

    /** Calls onDifference (lookup entry, plain value stored, normalised value to set) for each parameter whose
        value differs from the stored one (a missing one standing for the default). */
    template <typename OnDifference>
    void forEachDifferingParameterValue (const std::vector<float>& stored, OnDifference&& onDifference);
    int countDifferingParameterValues (const std::vector<float>& stored);

    /** The most parameter values a restore changes under sounding voices without fading them out. */
    static constexpr int kValuesChangedUnderSoundingVoices = 4;
    bool migrateModulationRoutes (const StateAuthorityToken* token);

    UndoHistory::Hooks makeUndoHistoryHooks();
    bool isOffTheMessageThread() const noexcept;
    /** The host snapshot clock's now, in ms. */
    double hostSnapshotNow() const;

    juce::AudioProcessorValueTreeState& parameters;
    const SoundStateParticipants participants;
    const OMBRIX::Platform::MessageThreadId messageThread;
    std::atomic<bool> stateLoadInProgress { false };
    std::unique_ptr<StateAuthority> stateAuthority;
    std::unique_ptr<ombrix::HostStateExchange> hostStateExchange;
    std::atomic<std::uint64_t> sessionGeneration { 1 };
    std::atomic<std::int32_t> stateRestoreCount { 0 };
    mutable juce::CriticalSection restoreStageLock;
    RestoreStage restoreStage = RestoreStage::none;
    juce::String restoreStageMessage;
    std::atomic<bool> hostStateChanged { false };
    std::atomic<std::uint32_t> hostStateChangeCount { 0 }; ///< raised by every mark; tells a settled change from one going on
    std::uint32_t changeCountAtLastTick = 0;
    bool serialisingState = false;
    std::function<double()> hostSnapshotClock;
    double lastHostSnapshotMs = 0.0;
    std::atomic<int> cutoffEnvLawVersion { 2 };
    UndoHistory undoHistory;
    std::unique_ptr<ombrix::ParameterLookup> parameterLookup;
    DeferredStateLoadClear deferredStateLoadClear { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SoundState)
};
} // namespace OMBRIX::Processor
