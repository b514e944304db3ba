/*
 * Serialises or restores the whole state for one operation at a time, with the mutex free during
 * that slow work and held only to update fields. begin() takes the fields from idle through
 * capturing to active; end() drains queued host blobs, settles MIDI learn, clears the fields and
 * wakes the waiting threads. Since the lock is dropped between those stages, later stages check
 * the token again before they touch shared fields. A restore running in between leaves its
 * progress and its MIDI learn map here, for the superseded checks and for end() to read.
 */
#include "processor/state/StateAuthority.h"

namespace OMBRIX::Processor
{
namespace
{
// Written as the one exception, so a kind added to the enum counts as a change unless it is
// exempted here.
bool changesState (StateAuthority::OperationKind kind) noexcept
{
    return kind != StateAuthority::OperationKind::save;
}

// Counts that continue at 1 after their largest value: 0 always means "none".
std::uint64_t nextNonZero (std::uint64_t value) noexcept
{
    return value + 1 == 0 ? 1 : value + 1;
}
} // namespace

StateAuthority::StateAuthority (Owner& ownerToUse)
    : owner (ownerToUse)
{
}

StateAuthority::~StateAuthority() = default;

//==============================================================================
bool StateAuthority::callerMayReenter (ThreadId caller) const
{
    // Both callers hold the mutex. During the capture active is still false, so even the owner
    // thread is refused until the snapshot exists.
    if (active && caller == ownerThread)
        return true;

    auto* gate = owner.getMidiLearnGate();
    return active && gate != nullptr && gate->isApplyingValuesOnThisThread();
}

std::uint64_t StateAuthority::takeNextTokenId()
{
    // Needs the mutex. After the largest id the counter wraps to 0, which would read as a refusal,
    // so that call hands out 1 and leaves 2 for the next.
    auto id = nextToken++;

    if (id == 0)
    {
        id = 1;
        nextToken = 2;
    }

    return id;
}

bool StateAuthority::holdsLocked (const StateAuthorityToken& t) const noexcept
{
    return t.id != 0 && active && token == t.id;
}

bool StateAuthority::holds (const StateAuthorityToken& t) const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return holdsLocked (t);
}

bool StateAuthority::isBusy() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return active || capturing;
}

//==============================================================================
StateAuthorityToken StateAuthority::begin (OperationKind requested)
{
    const auto caller = juce::Thread::getCurrentThreadId();
    auto* gate = owner.getMidiLearnGate();
    std::uint64_t id = 0;

    {
        std::unique_lock<std::mutex> lock (mutex);

        if (active && caller == ownerThread)
        {
            // The nested token carries the running operation's id, so it passes the same checks as
            // the outer one, while its nested flag keeps end() from closing the outer operation.
            if (requested == OperationKind::intentNestedStep && kind == OperationKind::intentCandidatePreview)
                return { token, true, false };

            return {};
        }

        // serializeState() calling back into begin() on this thread would otherwise wait for a
        // capture that cannot finish until it returns.
        if (capturing && caller == captureThread)
            return {};

        released.wait (lock, [this]
                       { return ! active && ! capturing; });

        // Counted before the capture, so new MIDI learn readers are refused from here on.
        if (gate != nullptr)
            gate->enterStateOperation (changesState (requested));

        // From here other threads stay in the wait above, although active remains false until the
        // snapshot is stored.
        capturing = true;
        captureThread = ownerThread = caller;
        kind = requested;
        id = takeNextTokenId();
        token = id;
        superseded = false;
        endActionsPending = countedAsStateChange = changesState (requested);
        hostRestoreOccurred = requested == OperationKind::hostRestore;
        pendingHostBlob.reset();
        pendingHostBlobGeneration = 0;
        restoreInProgress = false;
        // The blob count runs on across operations, so a new one starts level with it and only
        // blobs queued later count as newer.
        restoreGeneration = hostBlobGeneration;
        stashedMidiLearnMapPresent = false;
        stashedMidiLearnMap = {};
        snapshot.reset();
    }

    if (gate != nullptr && ! gate->isApplyingValuesOnThisThread())
        gate->waitForReaders();

    juce::MemoryBlock captured;
    // Filled into a local with the mutex free: a callback that reaches this object from inside
    // takes the same non-recursive mutex.
    owner.serializeState (captured);

    bool kept = false;
    bool pending = false;

    {
        const std::lock_guard<std::mutex> lock (mutex);

        // Another thread may have taken over while the mutex was free.
        kept = capturing && token == id && captureThread == caller;

        if (kept)
        {
            // Snapshot and active change under one lock, so a caller that finds the operation
            // active also finds its snapshot.
            snapshot = std::move (captured);
            active = true;
            capturing = false;
            captureThread = nullptr;
            pending = endActionsPending;
        }
    }

    if (! kept)
    {
        releaseAbandonedCapture (changesState (requested));
        return {};
    }

    const StateAuthorityToken granted { id, false, false };

    if (! pending || gate == nullptr)
        return granted;

    // The operation is already active here, so a host restore arriving on this thread during the
    // call is queued and caught by the check below.
    gate->endPendingGestures();

    {
        const std::lock_guard<std::mutex> lock (mutex);

        if (holdsLocked (granted) && ! superseded)
            return granted;
    }

    // Superseded while the gestures were being ended: give the authority back.
    end (granted);
    // The caller sees a plain refusal, yet end() has already run the restore of the queued blob.
    return {};
}

void StateAuthority::releaseAbandonedCapture (bool wasStateChanging)
{
    if (auto* gate = owner.getMidiLearnGate())
        gate->leaveStateOperation (wasStateChanging);

    released.notify_all();
}

//==============================================================================
void StateAuthority::end (const StateAuthorityToken& t)
{
    if (t.id == 0 || t.nested)
        return;

    // The authority is still held when this returns true, so waiting threads cannot start before
    // the queued restores and the MIDI learn work are done.
    if (! runEndLoop (t))
        return;

    bool restoredHostState = false;

    {
        const std::lock_guard<std::mutex> lock (mutex);

        if (! holdsLocked (t))
            return;

        restoredHostState = hostRestoreOccurred;
    }

    if (restoredHostState)
        owner.discardIntentPreview();

    bool wasCounted = false;

    {
        const std::lock_guard<std::mutex> lock (mutex);

        if (! holdsLocked (t))
            return;

        // Read before the reset, because a save that restored a queued blob was promoted to a
        // change and must leave the gate as one.
        wasCounted = countedAsStateChange;
        active = false;
        ownerThread = nullptr;
        kind = OperationKind::save;
        token = 0;
        superseded = endActionsPending = countedAsStateChange = hostRestoreOccurred = false;
        restoreInProgress = stashedMidiLearnMapPresent = false;
        snapshot.reset();
        pendingHostBlob.reset();
        pendingHostBlobGeneration = 0;
        stashedMidiLearnMap = {};
    }

    if (auto* gate = owner.getMidiLearnGate())
        gate->leaveStateOperation (wasCounted);

    released.notify_all();
}

bool StateAuthority::runEndLoop (const StateAuthorityToken& t)
{
    auto* gate = owner.getMidiLearnGate();

    for (;;)
    {
        std::unique_lock<std::mutex> lock (mutex);

        if (! holdsLocked (t))
            return false;

        if (pendingHostBlobGeneration != 0)
        {
            // Blob and generation are taken and cleared before unlocking, so a blob queued during
            // this restore stands out as new. If 3 is being restored when 4 arrives, 4 is picked
            // up on the next pass.
            juce::MemoryBlock blob (std::move (pendingHostBlob));
            const auto generation = pendingHostBlobGeneration;
            pendingHostBlob.reset();
            pendingHostBlobGeneration = 0;
            hostRestoreOccurred = endActionsPending = true;
            const auto promoteToChange = ! countedAsStateChange;
            countedAsStateChange = true;
            lock.unlock();

            if (promoteToChange && gate != nullptr)
                gate->markStateChanging();

            markRestoreStarted (t, generation);
            owner.restoreCanonicalState (blob.getData(), blob.getSize(), t);

            const std::lock_guard<std::mutex> relock (mutex);

            if (holdsLocked (t))
                restoreInProgress = false;

            continue;
        }

        const auto pending = endActionsPending;
        lock.unlock();

        // A save with no queued blob ends here and leaves the bindings and values in flight alone.
        if (! pending || gate == nullptr)
            return true;

        gate->endPendingGestures();

        bool present = false;
        juce::ValueTree map;

        {
            const std::lock_guard<std::mutex> relock (mutex);

            if (! holdsLocked (t))
                return false;

            // Ending the gestures may have let another blob in. It is restored first, since the
            // stashed map would belong to the state it replaces.
            if (pendingHostBlobGeneration != 0)
                continue;

            present = stashedMidiLearnMapPresent;
            map = stashedMidiLearnMap;
        }

        if (present)
            gate->restoreFromTree (map);
        else
            gate->dropInFlightValues();

        return true;
    }
}

//==============================================================================
bool StateAuthority::tryReadSnapshotForCurrentThread (juce::MemoryBlock& destination) const
{
    const std::lock_guard<std::mutex> lock (mutex);

    if (! callerMayReenter (juce::Thread::getCurrentThreadId()))
        return false;

    destination = snapshot;
    return true;
}

bool StateAuthority::readSnapshot (const StateAuthorityToken& t, juce::MemoryBlock& destination) const
{
    const std::lock_guard<std::mutex> lock (mutex);

    // Unlike the read for the current thread, this one also reports an empty snapshot as a
    // failure.
    if (! holdsLocked (t) || snapshot.isEmpty())
        return false;

    destination = snapshot;
    return true;
}

bool StateAuthority::tryQueueHostBlob (const void* data, size_t size)
{
    // Refused before anything changes, so an empty blob cannot supersede the running operation.
    if (data == nullptr || size == 0)
        return false;

    const std::lock_guard<std::mutex> lock (mutex);

    if (! callerMayReenter (juce::Thread::getCurrentThreadId()))
        return false;

    hostBlobGeneration = nextNonZero (hostBlobGeneration);
    pendingHostBlobGeneration = hostBlobGeneration;
    pendingHostBlob.replaceAll (data, size);
    superseded = true;
    return true;
}

//==============================================================================
bool StateAuthority::markRestoreStarted (const StateAuthorityToken& t, std::uint64_t generation)
{
    const std::lock_guard<std::mutex> lock (mutex);

    if (! holdsLocked (t))
        return false;

    restoreInProgress = true;
    // With 5 blobs counted so far, generation 0 becomes 5, and the restore is superseded once blob
    // 6 is queued.
    restoreGeneration = generation != 0 ? generation : hostBlobGeneration;
    endActionsPending = true;
    return true;
}

void StateAuthority::markRestoreFinished (const StateAuthorityToken& t)
{
    const std::lock_guard<std::mutex> lock (mutex);

    if (holdsLocked (t))
        restoreInProgress = false;
}

void StateAuthority::stashMidiLearnMap (const StateAuthorityToken& t, bool present, const juce::ValueTree& map)
{
    const std::lock_guard<std::mutex> lock (mutex);

    if (! holdsLocked (t))
        return;

    stashedMidiLearnMapPresent = present;
    // The deep copy keeps later edits of the caller's tree out of the map that end() applies.
    stashedMidiLearnMap = present ? map.createCopy() : juce::ValueTree();
}

//==============================================================================
bool StateAuthority::isTokenCurrent (const StateAuthorityToken& t) const
{
    const std::lock_guard<std::mutex> lock (mutex);
    // Once a blob is queued this stays false until the operation ends, even after that blob has
    // been restored.
    return holdsLocked (t) && ! superseded;
}

bool StateAuthority::isTokenSuperseded (const StateAuthorityToken& t) const
{
    const std::lock_guard<std::mutex> lock (mutex);

    if (! holdsLocked (t))
        return true;

    // A queued blob is restored while superseded is still set, so the generations decide here;
    // going by the flag, that restore would stop itself. Restoring blob 3 goes on while 3 is the
    // newest and stops when 4 arrives.
    if (restoreInProgress)
        return restoreGeneration < hostBlobGeneration;

    return superseded;
}
} // namespace OMBRIX::Processor
