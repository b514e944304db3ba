/*
    StateAuthority: the guard of every whole-state operation (host save and
    restore, the init preset, preset loading, undo and redo, the intent
    transactions).

    One operation holds the authority at a time and gets a token for it; a
    caller on another thread waits in begin() until the running one ends.
    Before an operation is granted the authority serialises the whole state
    (the pre-operation snapshot): a host that asks for the state from the
    operation's own thread while it runs gets that snapshot, and a host
    restore arriving on that thread is queued rather than run inside the
    operation. The newest queued blob wins; queuing marks the running
    operation superseded, so it stops at its next check and publishes
    nothing, and end() then restores the queued blob under the same token.
    A call from the owner thread never waits: a nested intent step joins the
    enclosing candidate preview, a save reads the snapshot, a host restore is
    queued and anything else is refused.

    MIDI learn is paused around every operation through the MidiLearnGate:
    its readers are refused and drained before the snapshot is taken, the
    audio thread ignores controllers during state-changing operations, and
    when such an operation ends the map the restored state carried (or,
    without one, a drop of the values in flight) is applied.

    Threads. Any thread but the audio thread. The mutex guards the fields
    only for short updates: it is never held while serialising, restoring,
    calling the MIDI learn gate or waiting for its readers, so the gate's own
    lock is never taken inside it. The processor owns the authority from its
    constructor (after MIDI learn) to the start of its destructor.
*/
#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace OMBRIX::Processor
{
/** One granted (or refused) whole-state operation; passed by value. */
struct StateAuthorityToken
{
    std::uint64_t id = 0;       ///< the operation's id; 0 means refused
    bool nested = false;        ///< joins an operation the same thread holds; end() ignores it
    bool laneHoldTaken = false; ///< the caller took the FX lane registry's update hold

    /** True when an operation was granted or joined. */
    bool isGranted() const noexcept { return id != 0; }
};

class StateAuthority
{
public:
    /** The whole-state operations, with the numbers callers pass; every kind but save changes the state. */
    enum class OperationKind
    {
        save = 0,
        hostRestore = 1,
        initPreset = 2,
        intentCandidatePreview = 3,
        intentNestedStep = 4,
        presetLoad = 5,
        undo = 6,
        redo = 7,
        intentFullPresetPreview = 8,
        intentFullPresetRestore = 9
    };

    /** What the authority asks of MIDI learn; the processor's MIDI learn manager implements it. */
    class MidiLearnGate
    {
    public:
        virtual ~MidiLearnGate() = default;

        /** Counts an operation in (and, when it changes the state, stops the audio thread's controller scan). */
        virtual void enterStateOperation (bool changesState) = 0;

        /** Counts a running save as state-changing after all (it is restoring a queued blob). */
        virtual void markStateChanging() = 0;

        /** Undoes enterStateOperation (and markStateChanging when counted). */
        virtual void leaveStateOperation (bool countedAsChange) = 0;

        /** True on a thread that is inside MIDI learn's own parameter writes. */
        virtual bool isApplyingValuesOnThisThread() const = 0;

        /** Blocks until no reader of the binding table is left; new readers are refused meanwhile. */
        virtual void waitForReaders() = 0;

        /** Ends every open change gesture of the bindings. */
        virtual void endPendingGestures() = 0;

        /** Replaces the bindings with those of a "MidiLearnMap" tree. */
        virtual void restoreFromTree (const juce::ValueTree& map) = 0;

        /** Keeps the bindings but drops the controller values in flight and the pending learn. */
        virtual void dropInFlightValues() = 0;
    };

    /** What the authority needs of its owner; the processor implements it. */
    class Owner
    {
    public:
        virtual ~Owner() = default;

        /** The full host state blob of the live state. */
        virtual void serializeState (juce::MemoryBlock& destination) = 0;

        /** Runs the restore pipeline on a queued blob under the token (without its begin and success records). */
        virtual bool restoreCanonicalState (const void* data, size_t size, const StateAuthorityToken& token) = 0;

        /** Drops an intent preview in progress; a host restore replaced the sound it was based on. */
        virtual void discardIntentPreview() = 0;

        /** The MIDI learn manager, or null when there is none. */
        virtual MidiLearnGate* getMidiLearnGate() noexcept = 0;
    };

    /** Creates an idle authority for the owner, which must outlive it. */
    explicit StateAuthority (Owner& owner);
    ~StateAuthority();

    //==============================================================================
    /** Grants the authority for an operation, waiting while another thread's operation runs. From the
        thread that holds it: an intentNestedStep inside an intentCandidatePreview joins it (nested);
        anything else is refused (id 0) without side effects. */
    StateAuthorityToken begin (OperationKind kind);

    /** Ends the operation: restores any queued host blob under the token first, then applies the MIDI
        learn map and releases the authority. Ignores refused and nested tokens and tokens no longer held. */
    void end (const StateAuthorityToken& token);

    //==============================================================================
    /** When an operation is active and the caller is its thread (or inside MIDI learn's writes), copies
        the pre-operation snapshot into destination and returns true. */
    bool tryReadSnapshotForCurrentThread (juce::MemoryBlock& destination) const;

    /** Copies the pre-operation snapshot of the operation the token holds; false when it holds nothing. */
    bool readSnapshot (const StateAuthorityToken& token, juce::MemoryBlock& destination) const;

    /** When an operation is active and the caller is its thread (or inside MIDI learn's writes), queues a
        copy of the blob (replacing an older one), marks the operation superseded and returns true. */
    bool tryQueueHostBlob (const void* data, size_t size);

    //==============================================================================
    /** A restore starts under the token; it is superseded once a blob newer than generation (0: the
        newest so far) is queued. False when the token does not hold the authority. */
    bool markRestoreStarted (const StateAuthorityToken& token, std::uint64_t generation);

    /** The restore under the token has finished. */
    void markRestoreFinished (const StateAuthorityToken& token);

    /** Keeps the restored state's "MidiLearnMap" (a deep copy; none when present is false) for end(). */
    void stashMidiLearnMap (const StateAuthorityToken& token, bool present, const juce::ValueTree& map);

    //==============================================================================
    /** True when the token holds the authority (granted, not nested-refused, still active). */
    bool holds (const StateAuthorityToken& token) const;

    /** True when the token holds the authority and no host restore has superseded it. */
    bool isTokenCurrent (const StateAuthorityToken& token) const;

    /** True when the token no longer holds the authority or a newer host blob was queued meanwhile. */
    bool isTokenSuperseded (const StateAuthorityToken& token) const;

    /** True while an operation holds the authority or is taking its snapshot. */
    bool isBusy() const;

private:
    using ThreadId = juce::Thread::ThreadID;

    bool callerMayReenter (ThreadId caller) const;
    std::uint64_t takeNextTokenId();
    bool holdsLocked (const StateAuthorityToken& token) const noexcept;
    void releaseAbandonedCapture (bool changesState);
    bool runEndLoop (const StateAuthorityToken& token);

    Owner& owner;
    mutable std::mutex mutex;
    std::condition_variable released;

    bool active = false;
    bool capturing = false;
    ThreadId captureThread = nullptr;
    ThreadId ownerThread = nullptr;
    OperationKind kind = OperationKind::save;
    std::uint64_t token = 0;
    std::uint64_t nextToken = 1;
    bool superseded = false;
    bool endActionsPending = false;
    bool countedAsStateChange = false;
    bool hostRestoreOccurred = false;
    juce::MemoryBlock snapshot;
    juce::MemoryBlock pendingHostBlob;
    std::uint64_t pendingHostBlobGeneration = 0;
    std::uint64_t hostBlobGeneration = 0;
    bool restoreInProgress = false;
    std::uint64_t restoreGeneration = 0;
    bool stashedMidiLearnMapPresent = false;
    juce::ValueTree stashedMidiLearnMap;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StateAuthority)
};
} // namespace OMBRIX::Processor
