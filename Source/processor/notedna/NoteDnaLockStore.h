/*
    NoteDnaLockStore: the instrument's per-note Note DNA locks as the
    processor holds them. It owns the publication pool through which the
    audio thread reads the lock table, the controller that edits the locks
    and answers the editor's queries, the availability rules the controller
    asks, and the revision the editor compares to notice that the whole lock
    store was replaced.

    The processor makes it with the pool alone and attaches it once the
    parameter tree and the preset manager exist; the hooks given then take
    the controller's edits into the undo history and report every published
    edit (the preset's modified state, the editor's change message), so this
    class knows nothing of the processor.

    Threads: the audio thread only pins and unpins tables of the pool (no
    lock). Everything else, the controller, the rules, attach() and
    clearAllLocks(), runs on the message thread; the revision is an atomic
    any thread may read.
*/
#pragma once

#include "engine/notedna/NoteDnaPublicationPool.h"
#include "processor/state/SoundStateParticipants.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace OMBRIX::Processor
{
class NoteDnaAvailabilityRules;
class NoteDnaController;
} // namespace OMBRIX::Processor

namespace OMBRIX::Processor
{
class NoteDnaLockStore : public SoundStateParticipants::NoteDnaSteps
{
public:
    /** What the lock store asks of its owner; every member must be set. */
    struct Hooks
    {
        std::function<void (const juce::String&)> beginUndoTransaction; ///< a Note DNA action opens, with its name
        std::function<void()> endUndoTransaction;                       ///< the action is committed
        std::function<void()> discardUndoTransaction;                   ///< the action is aborted
        std::function<void()> locksChanged;                             ///< locks were published: refresh what shows them
        std::function<bool (int)> dnaFluxActive;                        ///< (oscillator 0 or 1) its DNA Flux runs
        std::function<bool (int)> msegShapePresent;                     ///< (envelope 0..3) its MSEG point list is present and not empty
    };

    /** An empty pool and no controller yet. */
    NoteDnaLockStore();
    ~NoteDnaLockStore();

    /** Makes the controller and its availability rules over the tree, installs the hooks and publishes the
        tree's present locks; message thread, once, before any other call but the pool's. */
    void attach (juce::AudioProcessorValueTreeState& parameters, Hooks hooks);

    /** The Note DNA controller: per-note locks, their undoable edits and queries; message thread only. */
    NoteDnaController& getController() noexcept { return *controller; }

    /** Restore step: prepares the publication of the incoming tree's locks through the controller; not
        valid (error says why) when it cannot. Only once attach() has made the controller. */
    NoteDnaPreparedPublication prepareStatePublication (const juce::ValueTree& incoming, juce::String* error) override;

    /** True once attach() has made the controller. */
    bool hasController() const noexcept override { return controller != nullptr; }

    /** The pool through which the Note DNA tables reach the audio thread. */
    OMBRIX::NoteDNA::NoteDnaPublicationPool& getPublicationPool() noexcept { return publicationPool; }

    /** Removes every lock as one committed edit and reports it through locksChanged; false when there is no
        controller or the empty table could not be published (error says why, when given). */
    bool clearAllLocks (juce::String* error);

    /** Raised each time the whole lock store is replaced (undo, redo, restores, preset loads, clearing every
        lock); single lock edits leave it. 1 after construction. */
    std::uint64_t getLockRevision() const noexcept { return lockRevision.load(); }

    /** Raises the revision: the whole lock store was just replaced; message thread. */
    void markLockStoreReplaced() noexcept override { lockRevision.fetch_add (1); }

private:
    OMBRIX::NoteDNA::NoteDnaPublicationPool publicationPool;
    std::unique_ptr<NoteDnaController> controller;
    std::unique_ptr<NoteDnaAvailabilityRules> availability;
    std::function<void()> locksChanged;
    std::atomic<std::uint64_t> lockRevision { 1 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteDnaLockStore)
};
} // namespace OMBRIX::Processor
