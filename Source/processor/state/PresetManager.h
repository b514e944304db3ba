/*
    PresetManager: the processor's one preset service. It owns the preset
    index and knows the preset folders; it keeps the comparison slots, the
    history of loaded sounds and the modified state of the sound.

    The processor creates it for its parameter tree and installs the
    after-load hook, which resynchronises everything derived from the state
    once a preset has been put into the tree. It is deleted before the
    parameter tree. At construction it makes the user folder, removes staged
    files an interrupted save left behind, gives the index its folders and
    asks for a full scan; the scan runs on the index's thread and the
    index's change broadcasts reach the manager's listeners as the manager's
    own. Loading, saving, the init sound and undo grow here.

    Everything runs on the message thread. The manager has no lock of its
    own: it copies the live state through the tree state's lock.
*/
#pragma once

#include "processor/state/ComparisonSlot.h"
#include "processor/state/DirtyStateTracker.h"
#include "processor/state/PresetHistory.h"
#include "processor/state/PresetIndex.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

class PresetManager : public juce::ChangeBroadcaster,
                      public juce::ChangeListener
{
public:
    /** Creates the manager for the given parameter tree, which must outlive it, and starts the first scan. */
    explicit PresetManager (juce::AudioProcessorValueTreeState& parameters);

    /** Stops listening to the index; the index stops its scan as it goes. */
    ~PresetManager() override;

    /** Called after a loaded preset's state (or the init state) has been put into the tree; message thread. */
    std::function<void()> onStateReplaced;

    //==============================================================================
    /** The preset library; the queries run on it. */
    ombrix::PresetIndex& getIndex() noexcept { return index; }
    const ombrix::PresetIndex& getIndex() const noexcept { return index; }

    //==============================================================================
    /** Stores a deep copy of a state and its name into slot A (0) or B (any other value); an invalid state
        empties the slot. */
    void storeComparisonSlot (int slot, const juce::ValueTree& state, const juce::String& presetName);

    /** Slot A (0) or B (any other value). */
    const ombrix::ComparisonSlot& getComparisonSlot (int slot) const noexcept;

    /** The slot that loads store into; A at start. */
    ombrix::ABSlot getCurrentSlot() const noexcept { return currentSlot; }

    /** The recent loaded states, oldest first. */
    const ombrix::PresetHistory& getHistory() const noexcept { return history; }

    /** The baseline and current copies of the sound and whether they differ. */
    const ombrix::DirtyStateTracker& getDirtyState() const noexcept { return dirtyState; }

    /** Records the live state as current and broadcasts a change. */
    void updateDirtyState();

    /** True when the sound differs from the one last loaded, initialised or saved. */
    bool isDirty() const noexcept { return dirtyState.dirty; }

    /** Passes the index's broadcasts on as the manager's own; other sources are ignored. */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

private:
    void initialiseFolders();

    juce::AudioProcessorValueTreeState& treeState;
    ombrix::PresetIndex index;
    ombrix::PresetHistory history;
    ombrix::ComparisonSlot comparisonSlots[2];
    ombrix::ABSlot currentSlot = ombrix::A;
    ombrix::DirtyStateTracker dirtyState;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManager)
};
