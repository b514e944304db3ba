/*
    PresetManager: loads, saves and indexes presets for the processor's
    parameter tree.

    The processor creates it for its parameter tree and installs the after-load
    hook, which resynchronises everything derived from the state once a preset
    has been put into the tree. It is deleted before the parameter tree. The
    preset files, the index and its scan thread grow here.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

class PresetManager
{
public:
    /** Creates the manager for the given parameter tree, which must outlive it. */
    explicit PresetManager (juce::AudioProcessorValueTreeState& parameters);
    ~PresetManager();

    /** Copies the current state into the dirty tracker and recomputes whether it differs from the loaded preset. */
    void updateDirtyState();

    /** True when the state differs from the loaded preset. */
    bool isDirty() const noexcept { return dirty; }

    /** Called after a loaded preset's state (or the init state) has been put into the tree; message thread. */
    std::function<void()> onStateReplaced;

private:
    juce::AudioProcessorValueTreeState& parameters;
    juce::ValueTree loadedPresetState;
    bool dirty = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManager)
};
