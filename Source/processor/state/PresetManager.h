/*
    PresetManager: the processor's one preset service. It owns the preset
    index and knows the preset folders; it keeps the comparison slots, the
    history of loaded sounds and the modified state of the sound.

    The processor creates it for its parameter tree and installs the
    after-load hook, which resynchronises everything derived from the state
    once a preset has been put into the tree. It is deleted before the
    parameter tree. At construction it makes the user folder, removes staged
    files an interrupted save left behind, gives the index its folders and
    the embedded factory presets and samples, and asks for a full scan,
    which writes the missing ones before it reads; the scan runs on the index's
    thread, so construction waits for neither, and the
    index's change broadcasts reach the manager's listeners as the manager's
    own.

    Loading replaces the whole sound through the processor's restore
    pipeline under the state authority and is one undo step; the init sound
    edits the live tree in place under the authority, also as one step.
    Saving writes the live state through the staged preset writer, then the
    side-car. A preset's name never decides a path by itself: the file name
    is the name made safe for a file system and capped in length, the name
    itself lives in the side-car, and a new save never replaces an existing
    file. Deleting acts only on a user preset inside the user folder.

    Everything runs on the message thread. The manager has no lock of its
    own: it copies the live state through the tree state's lock.
*/
#pragma once

#include "processor/state/ComparisonSlot.h"
#include "processor/state/DirtyStateTracker.h"
#include "processor/state/PresetHistory.h"
#include "processor/state/PresetIndex.h"
#include "processor/state/PresetInfo.h"
#include "processor/state/PresetQueries.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace OMBRIX::Processor
{
class TarnwickAudioProcessor;
}

namespace OMBRIX::Processor
{
class PresetManager : public juce::ChangeBroadcaster,
                      public juce::ChangeListener
{
public:
    /** What a save does; the numbers are the callers'. */
    enum SaveOperation : int
    {
        NewUserPreset = 0,
        OverwritePreset = 1,
        NewGeneratedPreset = 2
    };

    /** The outcome of a save; 1 and 3 are not used. */
    enum SaveStatus : int
    {
        Saved = 0,
        Refused = 2,
        EmptyName = 4,
        ValidationFailed = 5,
        WriteFailed = 6,
        UnknownOperation = 7
    };

    /** One save, handed to savePreset. */
    struct PresetSaveRequest
    {
        int operation = NewUserPreset; ///< a SaveOperation
        juce::String presetName;       ///< the new preset's name; for an overwrite, the target's
        ombrix::PresetDescriptors descriptors;
        juce::String author;
        juce::String description;
        ombrix::PresetInfo target; ///< the preset to overwrite
        ombrix::PresetGenerationInfo generated;
    };

    /** The outcome of a save, delivered to the completion and the editor's callbacks. */
    struct SaveResult
    {
        int status = Saved;            ///< a SaveStatus
        int operation = NewUserPreset; ///< the request's operation
        juce::String presetName;       ///< the preset's name (a new preset's may carry a suffix, see saveNewPreset)
        juce::File file;               ///< the written preset file; empty when nothing was written
        juce::String message;          ///< the failure sentence; empty on success

        static SaveResult success (int operation, const juce::String& name, const juce::File& file);
        static SaveResult failure (int status, int operation, const juce::String& name, const juce::String& message);
    };

    using SaveCompletion = std::function<void (const SaveResult&)>;

    /** The outcome of a delete. */
    struct DeleteResult
    {
        bool deleted = false;
        juce::String message; ///< why nothing was deleted; empty on success
    };

    /** The longest file name (without extension) a preset name turns into. */
    static constexpr int kMaxPresetFileNameLength = 96;

    /** Creates the manager for the given parameter tree, which must outlive it, and starts the first scan. */
    explicit PresetManager (juce::AudioProcessorValueTreeState& parameters);

    /** Stops listening to the index; the index stops its scan as it goes. */
    ~PresetManager() override;

    /** Called after the manager changed the tree directly (a load without the processor, the init sound);
        message thread. */
    std::function<void()> onStateReplaced;

    /** Set by the editor while it is open: called with the name after every successful save. */
    std::function<void (const juce::String&)> onPresetSaved;

    /** Set by the editor while it is open: called with the result of every save, good or bad. */
    std::function<void (const SaveResult&)> onSaveFinished;

    //==============================================================================
    /** The live tree's "uiPresetName" when not empty, else the current preset's name, else "Init". */
    juce::String getCurrentPresetName() const;

    /** The preset last loaded or saved; the default record at start. */
    const ombrix::PresetInfo& getCurrentPreset() const noexcept { return currentPreset; }

    /** The sentence of the last failed load; empty after a load got past reading its file. */
    const juce::String& getLastLoadError() const noexcept { return lastLoadError; }

    /** What the user is told about the last failed load, naming the file and the reason, for example
        "'Bass 3' was not loaded: it declares a document type."; emptied with getLastLoadError(). */
    const juce::String& getLastLoadNotice() const noexcept { return lastLoadNotice; }

    //==============================================================================
    // Loading and navigation
    /** Makes the preset the live sound, recorded in the slot; true on success. A file whose state fails
        validation is refused with the validation's message and changes nothing. Every failure leaves its
        sentence in getLastLoadError() and in error (when given), which is cleared once the file was read,
        and the user's notice in getLastLoadNotice(). */
    bool loadPreset (const ombrix::PresetInfo& info, int slot, juce::String* error = nullptr);

    /** Load the next or previous loadable preset of the navigation list, wrapping around; a failed step
        leaves its notice in getLastLoadNotice() (and an empty one when nothing failed). */
    void loadNextPreset();
    void loadPreviousPreset();

    /** The browser's list, which next and previous then walk. */
    void setNavigationContext (const ombrix::PresetFilter& filter, const juce::String& packId);

    /** Back to walking the current preset's own source. */
    void clearNavigationContext();

    bool hasNavigation() const noexcept { return hasNavigationContext; }

    /** The presets next and previous walk for a filter (and a pack label for the Pack source). */
    std::vector<ombrix::PresetInfo> buildNavigationList (const ombrix::PresetFilter& filter, const juce::String& packId) const;

    /** The installed Community presets that match a filter, in its order. */
    std::vector<ombrix::PresetInfo> listInstalledCommunityForQuery (const ombrix::PresetFilter& filter) const;

    //==============================================================================
    // Saving and deleting; synchronous, the completion runs before the call returns
    /** A new user preset by "User", described "Created with OMBRIX", without tags. */
    void saveNewUserPreset (const juce::String& name, SaveCompletion onComplete = {});

    /** A new user preset. When a preset of that name exists already, the new one is named with the first
        free suffix " (2)", " (3)" and so on; the result carries the name it got. */
    void saveNewPreset (const juce::String& name, const ombrix::PresetDescriptors& descriptors, const juce::String& author,
                        const juce::String& description, SaveCompletion onComplete = {});

    /** Writes the live state over an existing (non-factory) preset, keeping its metadata. */
    void overwritePreset (const ombrix::PresetInfo& info, SaveCompletion onComplete = {});

    /** Validates and runs any save request. */
    void savePreset (const PresetSaveRequest& request, SaveCompletion onComplete = {});

    /** Rewrites the side-car of info.file from info with a fresh modification time. */
    void updatePresetMetadata (ombrix::PresetInfo info);

    /** Deletes a user preset and its side-car: only a record of source User whose file lies inside the user
        folder. Deleting the current preset resets it and shows "Init". */
    DeleteResult deleteUserPreset (const ombrix::PresetInfo& info);

    /** Why deleteUserPreset would refuse the record; empty when it would delete it. */
    juce::String deleteRefusal (const ombrix::PresetInfo& info) const;

    /** True when deleteUserPreset would delete the record. */
    bool canDeleteUserPreset (const ombrix::PresetInfo& info) const { return deleteRefusal (info).isEmpty(); }

    //==============================================================================
    /** Turns the live sound into the init sound under the state authority, as one undo step; false when it
        was refused or stopped by a newer state operation (the engine is resynchronised with whatever the
        tree then holds). */
    bool loadInitPreset();

    /** Sets a parameter, notifying the host, to 0 when its range holds 0, else to the range's value nearest 0;
        an unknown id is ignored. */
    static void setParameterToPlainZero (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterId);

    /** Removes every "VavavovuzChain", "VavavovuzModuleStates" and "VavavovuzUI" child, last first. */
    static void removeFxChainChildren (juce::ValueTree& tree);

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
    OMBRIX::Processor::TarnwickAudioProcessor* findProcessor() const;
    bool failLoad (const ombrix::PresetInfo& info, const juce::String& sentence, const juce::String& reason,
                   juce::String* error);
    void stepPreset (bool forward);
    SaveResult performSaveNew (const PresetSaveRequest& request);
    SaveResult performOverwrite (const PresetSaveRequest& request);
    void completeSave (const SaveResult& result, const SaveCompletion& onComplete);
    juce::ValueTree copyStateForSaving();

    juce::AudioProcessorValueTreeState& treeState;
    ombrix::PresetIndex index;
    ombrix::PresetHistory history;
    ombrix::ComparisonSlot comparisonSlots[2];
    ombrix::ABSlot currentSlot = ombrix::A;
    ombrix::DirtyStateTracker dirtyState;
    ombrix::PresetInfo currentPreset;
    bool hasNavigationContext = false;
    ombrix::PresetFilter navigationFilter;
    juce::String navigationPackId;
    juce::String lastLoadError;
    juce::String lastLoadNotice;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManager)
};
} // namespace OMBRIX::Processor
