/*
    HostStateExchange: how a host thread that is not the message thread saves
    and restores the sound.

    Hosts on Linux call the state functions from threads of their own (a VST3
    host talks to JUCE's own message thread until its run loop attaches), and
    the live state may be written only on the message thread. So a host
    thread never touches it: a save or a restore is posted to the message
    thread, and the host waits for it, but only for a bounded time, since the
    message thread may be waiting for the host or not dispatching at all.

    A restore that has not run by then stays queued, the newest blob winning,
    and runs when the message thread gets to it. At most one save and one
    restore are posted at a time, so a host that calls faster than the
    message thread answers never floods the message queue; a blob given
    while a restore is outstanding waits for it, or for the processor's
    timer (applyQueuedRestore), and only the newest is restored. After each
    posted call, host threads wait as long as it took before they post the
    next, so several threads saving and restoring back to back leave the
    message thread time of its own. A save that is not answered
    in time returns the newest blob the host gave (when one is queued or not
    yet followed by a fresh save) or the snapshot the message thread keeps
    fresh. Once a posted call has missed its time-out, later calls do not
    wait again until it has run, so a project of many instances opening
    against a blocked message thread is not held up once per instance.

    Calls still posted when the exchange goes find it closed and do nothing.
*/
#pragma once

#include "platform/MessageThreadCall.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

namespace ombrix
{
class HostStateExchange
{
public:
    /** What the message thread does for the host: serialise the state, and restore a blob. */
    struct Handlers
    {
        std::function<void (juce::MemoryBlock&)> save;
        std::function<void (const juce::MemoryBlock&)> restore;
    };

    /** Longest a host thread waits for the message thread, in milliseconds. */
    static constexpr int kHostWaitTimeoutMs = 2000;

    /** How a host thread times its wait: JUCE's high-resolution millisecond counter and the event's own wait
        unless a test hands in a clock it steps and a wait that answers at once. */
    struct Timing
    {
        std::function<double()> clockMs;         ///< a millisecond counter
        OMBRIX::Platform::EventWait waitForCall; ///< the wait for a posted call to finish
    };

    explicit HostStateExchange (Handlers handlers, int hostWaitTimeoutMs = kHostWaitTimeoutMs, Timing timing = {});

    /** Closes the exchange: posted calls that have not run yet do nothing. */
    ~HostStateExchange();

    /** A host save from a thread that is not the message thread. */
    void saveFromHostThread (juce::MemoryBlock& destination);

    /** A host restore from a thread that is not the message thread; returns once it has run or is queued. */
    void restoreFromHostThread (const void* data, size_t size);

    /** Message thread, from a timer: restores a blob a host thread gave after the posted restore had taken
        its blob, when no posted restore is outstanding. */
    void applyQueuedRestore();

    /** Message thread: a restore arrived there directly, so any blob still queued from a host thread is older. */
    void supersedeQueuedRestore();

    /** Message thread: the state was just serialised; keeps it as the answer for saves not answered in time. */
    void keepSnapshot (const juce::MemoryBlock& blob);

    /** The thread that owns the live state (the message thread, or the one constructing the processor): the
        state was just copied, and writeBlob writes its blob from that copy on any thread.
        Kept as keepSnapshot keeps a blob, but the blob is written only when a save not answered in time
        first needs it, or at writePendingSnapshot(); a newer snapshot replaces it unwritten. */
    void keepPendingSnapshot (std::function<void (juce::MemoryBlock&)> writeBlob);

    /** Message thread, from a timer: writes the blob of a snapshot kept pending, so the copy goes. */
    void writePendingSnapshot();

    /** True while a posted call has missed its time-out and has not run yet. */
    bool isMessageThreadOverdue() const;

    /** The state the exchange shares with its posted calls. */
    struct Shared;

private:
    std::shared_ptr<Shared> shared;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HostStateExchange)
};
} // namespace ombrix
