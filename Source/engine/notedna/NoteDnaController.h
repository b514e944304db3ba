/*
    NoteDnaController: the editor's way to edit per-note locks.

    It edits the "NoteDNA" child of the parameter tree, recompiles it and
    publishes the runtime table through the processor's publication pool. Its
    edits form undo steps through the hooks the processor installs. The
    processor creates it after the preset manager and deletes it before it
    empties the pool. The edit operations and the compiler grow here.
*/
#pragma once

#include "engine/notedna/NoteDnaPublicationPool.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

/** The processor's hooks in the controller; every member may be empty. */
struct NoteDnaControllerHooks
{
    std::function<void (const juce::String&)> onBeginEdit;
    std::function<void()> onEndEdit;
    std::function<void()> onAbortEdit;
    std::function<void()> onLocksChanged;
    std::function<bool (int)> targetAvailable;
    std::function<bool (int, int)> noteAvailable;
    std::function<bool (int, float)> discreteValueAvailable;
};

class NoteDnaController
{
public:
    /** Creates the controller for the parameter tree and the pool; both must outlive it. */
    NoteDnaController (juce::AudioProcessorValueTreeState& parameters, NoteDnaPublicationPool& pool);
    ~NoteDnaController();

    /** Replaces the processor's hooks. */
    void setHooks (NoteDnaControllerHooks newHooks);

private:
    juce::AudioProcessorValueTreeState& parameters;
    NoteDnaPublicationPool& pool;
    NoteDnaControllerHooks hooks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteDnaController)
};
