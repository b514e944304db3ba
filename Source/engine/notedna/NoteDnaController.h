/*
    NoteDnaController: the editor's way to edit per-note locks.

    It edits the "NoteDNA" child of the parameter tree, recompiles it and
    publishes the runtime table through the processor's publication pool. Its
    edits form undo steps through the hooks the processor installs. The
    processor creates it after the preset manager and deletes it before it
    empties the pool.

    A whole-state replacement is two-phase: prepareStatePublication() compiles
    the incoming "NoteDNA" and prepares its table while holding both the
    controller's and the pool's mutex, so no edit can slip in; the caller
    replaces the state and then commits. Compiling is the Note DNA
    compiler's (NoteDnaCompiler.h), which preset validation uses too.
*/
#pragma once

#include "engine/notedna/NoteDnaPublicationPool.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <mutex>

class NoteDnaController;

/** The processor's hooks in the controller; every member may be empty. */
struct NoteDnaControllerHooks
{
    std::function<void (const juce::String&)> onBeginEdit;
    std::function<void()> onEndEdit;
    std::function<void()> onAbortEdit;
    std::function<void()> onLocksChanged;
    std::function<bool (int)> targetAvailable;
    std::function<bool (int, int)> noteAvailable;
    std::function<bool (int, int, int)> discreteValueAvailable;
};

/** A prepared whole-state publication; dropping it uncommitted frees the table and releases both mutexes. */
struct NoteDnaPreparedPublication
{
    NoteDnaController* controller = nullptr;
    std::unique_lock<std::mutex> controllerLock;
    NoteDnaPublicationPool::PreparedSlot slot;

    /** True when a table is prepared and ready to commit. */
    bool isValid() const noexcept { return controller != nullptr && slot.isValid(); }

    /** Publishes the prepared table and releases both mutexes; false when nothing committable is held. */
    bool commitAndUnlock();
};

class NoteDnaController
{
public:
    /** Creates the controller for the parameter tree and the pool; both must outlive it. */
    NoteDnaController (juce::AudioProcessorValueTreeState& parameters, NoteDnaPublicationPool& pool);
    ~NoteDnaController();

    /** Replaces all of the processor's hooks at once. */
    void setHooks (NoteDnaControllerHooks newHooks);

    /** Compiles the incoming state's Note DNA and prepares its publication; an empty result with the error text on failure. */
    NoteDnaPreparedPublication prepareStatePublication (const juce::ValueTree& incomingState, juce::String* error);

private:
    bool compile (const juce::ValueTree& state, NoteDnaRuntimeTable& table, juce::String& error) const;

    juce::AudioProcessorValueTreeState& parameters;
    NoteDnaPublicationPool& pool;
    NoteDnaControllerHooks hooks;
    std::mutex mutex;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteDnaController)
};
