/*
    KorrinFeedbackLedger: the local file that remembers, per artifact, which
    keep, reject and preset-save signals were sent to the engine and the
    user's rating, so a sound is never rated twice for the same signal.

    Several instances of the system (a plug-in and the standalone program,
    or two plug-ins in one host) share the file. record() holds two locks for
    its whole read-modify-write: a process-wide mutex (flock is per open file
    description, so threads of one process need their own lock) and an
    exclusive flock on a lock file beside the ledger, which lives in the
    user's own data folder, so another user's lock file can never stand in
    for it. The wait is bounded (kLockTimeoutMs): a lock held by a hung
    process makes record() fail rather than block. The new text is written
    staged and renamed over the ledger, so the file is never half-written.

    record() blocks on the disk and the lock: call it off the message
    thread. load(), hasSignal() and ratingFor() take no lock and may see the
    state just before a concurrent write.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace ombrix::korrin
{
class KorrinFeedbackLedger
{
public:
    /** Longest wait for the ledger's locks, in milliseconds. */
    static constexpr int kLockTimeoutMs = 2000;
    /** Largest ledger read, in bytes; a larger file reads as empty. */
    static constexpr juce::int64 kMaxLedgerBytes = 16 * 1024 * 1024;

    explicit KorrinFeedbackLedger (juce::File ledgerFile) : file (std::move (ledgerFile)) {}

    const juce::File& getFile() const noexcept { return file; }

    /** The ledger as a JSON object; a new empty object when the file is missing, damaged or not an object. */
    juce::var load() const;

    /** Whether the artifact's entry lists the signal. */
    bool hasSignal (const juce::String& artifactId, const juce::String& signal) const;

    /** The stored rating of the artifact, or 0. */
    int ratingFor (const juce::String& artifactId) const;

    /** Adds the signal (once) and, for 1..5, the rating to the artifact's entry; true when the file was
        rewritten. False for an empty id, when the locks were not obtained in time or the write failed (the
        file then keeps its previous content). */
    bool record (const juce::String& artifactId, const juce::String& signal, int rating);

private:
    const juce::File file;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KorrinFeedbackLedger)
};
} // namespace ombrix::korrin
