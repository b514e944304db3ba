// Loading presets into the processor: one undo step back to the sound
// before, a clean modified state, the macro labels and the name; each
// failure's sentence, the notice the user reads and what it leaves; a host restore that supersedes a
// load; and stepping through a list of presets.
#include <gtest/gtest.h>

#include "processor/TarnwickAudioProcessor.h"
#include "processor/state/PresetFolders.h"
#include "processor/state/PresetManager.h"
#include "processor/state/PresetMetadata.h"
#include "processor/state/PresetTestFiles.h"
#include "processor/state/StateTestHelpers.h"
#include "support/ScopedTestFolder.h"

#include <sys/stat.h>

using namespace OMBRIX::Processor;

using namespace ombrix;

namespace
{
// Each test gets a new processor and an empty user folder. The members are built before SetUp
// runs, so the processor exists before the folder is cleared.
class PresetLoading : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Deletes the folder with all its contents, so presets written by an earlier test cannot
        // reach this one.
        getUserPresetsFolder().deleteRecursively();
        getUserPresetsFolder().createDirectory();
    }

    float plain (const char* id) const { return processor.parameters.getRawParameterValue (id)->load(); }

    // The host-facing setter takes 0 to 1, so the value is converted through the parameter's range
    // first.
    void setPlain (const char* id, float value)
    {
        auto* parameter = processor.parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    // A preset of the live sound with one parameter's plain value changed and the tree edited, in the user folder.
    PresetInfo writePreset (const juce::String& name, const char* id, double value,
                            const std::function<void (juce::ValueTree&)>& edit = {})
    {
        // Works on a copy, so the live sound stays as it is and loading the preset makes a visible
        // change.
        auto state = processor.getSoundState().copyCurrentState();

        // Only direct PARAM children are compared. An id that matches none leaves the copy as it
        // was.
        for (auto child : state)
            if (child.hasType ("PARAM") && child["id"].toString() == id)
                child.setProperty ("value", value, nullptr);

        // Runs after the value is set, so an edit sees the changed parameter and may override it.
        if (edit)
            edit (state);

        const auto file = OMBRIX::Testing::writeTestPreset (getUserPresetsFolder(), name, state);
        auto info = readPresetMetadata (file);
        // Set last, so the record has the requested name whatever the metadata gave.
        info.name = name;
        return info;
    }

    TarnwickAudioProcessor processor;
    // Refers into processor, so it has to be declared after it.
    PresetManager& manager = processor.getPresetManager();
};
} // namespace

TEST_F (PresetLoading, ALoadIsOneUndoStepAndLeavesTheSoundClean)
{
    // The sound to come back to: 0.25 against the preset's 0.75, and a label the preset does not
    // have.
    setPlain ("MASTER_LEVEL", 0.25f);
    processor.parameters.state.setProperty ("MACRO2_LABEL", "Mine", nullptr);
    const auto preset = writePreset ("Warm Pad", "MASTER_LEVEL", 0.75, [] (juce::ValueTree& state)
                                     {
                                         for (int n = 1; n <= 8; ++n)
                                             state.removeProperty ("MACRO" + juce::String (n) + "_LABEL", nullptr);
                                         // Must follow the loop, which would otherwise remove it
                                         // again. The preset thus has seven labels missing and one
                                         // present but empty.
                                         state.setProperty ("MACRO5_LABEL", "", nullptr); });
    // The steps are compared with this number, so earlier changes to the sound do not matter.
    const auto stepsBefore = processor.getSoundState().getUndoHistory().getUndoStack().size();

    // Starts non-empty to show that a successful load clears the caller's text.
    juce::String error = "stale";
    ASSERT_TRUE (manager.loadPreset (preset, manager.getCurrentSlot(), &error)) << manager.getLastLoadError();
    EXPECT_TRUE (error.isEmpty());
    EXPECT_FLOAT_EQ (plain ("MASTER_LEVEL"), 0.75f);
    EXPECT_EQ (manager.getCurrentPresetName(), "Warm Pad");
    EXPECT_EQ (manager.getCurrentPreset().file, preset.file);
    EXPECT_FALSE (manager.isDirty());
    EXPECT_EQ (manager.getHistory().entries.back().presetName, "Warm Pad");
    EXPECT_EQ (manager.getComparisonSlot (ombrix::A).presetName, "Warm Pad");

    // A missing label gets its default; an empty one stays empty.
    const auto& live = processor.parameters.state;
    EXPECT_EQ (live["MACRO2_LABEL"].toString(), "MACRO 2");
    // A missing property also reads as an empty string, so the presence check is what tells "kept
    // empty" from "removed".
    EXPECT_TRUE (live.hasProperty ("MACRO5_LABEL"));
    EXPECT_EQ (live["MACRO5_LABEL"].toString(), "");

    EXPECT_EQ (processor.getSoundState().getUndoHistory().getUndoStack().size(), stepsBefore + 1);
    // Waits three times the deferred commit delay, so a late step caused by the load's parameter
    // changes would have appeared by now.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (3 * UndoHistory::kDeferredCommitDelayMs);
    EXPECT_EQ (processor.getSoundState().getUndoHistory().getUndoStack().size(), stepsBefore + 1) << "the load's own changes add no step";

    // A single undo restores the parameter and the label together.
    processor.getSoundState().undo();
    EXPECT_FLOAT_EQ (plain ("MASTER_LEVEL"), 0.25f);
    EXPECT_EQ (processor.parameters.state["MACRO2_LABEL"].toString(), "Mine");
}

TEST_F (PresetLoading, EachFailureHasItsSentenceAndAFailureBeforeTheRestoreChangesNothing)
{
    setPlain ("MASTER_LEVEL", 0.25f);
    // Its 0.75 differs from the live 0.25, so a refused load that applied part of a preset would
    // show in the level.
    const auto good = writePreset ("Good", "MASTER_LEVEL", 0.75);
    const auto folderOfPresets = getUserPresetsFolder();
    // Starts from the good record and swaps in a new file, text and name, so the file's content is
    // what makes the load fail.
    const auto rawFile = [&folderOfPresets, &good] (const char* name, const juce::String& text)
    {
        auto info = good;
        info.file = folderOfPresets.getChildFile (juce::String (name) + kPresetFileExtension);
        info.file.replaceWithText (text);
        info.name = name;
        return info;
    };
    const juce::String header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

    auto noName = good;
    // The file is still the good one, so the missing name is the sole reason for refusal, and the
    // notice falls back on the file name.
    noName.name = {};
    auto folder = good;
    folder.file = getUserPresetsFolder();
    auto gone = good;
    // The record keeps the name "Good" while the expected notice says "Gone": the notice is named
    // after the file, not the record. The folder and pipe cases show the same.
    gone.file = getUserPresetsFolder().getChildFile ("Gone.obxpreset");
    const auto text = rawFile ("Text", "just some words");
    const auto other = rawFile ("Other", header + "<OTHER_ROOT/>");
    const auto notANumber = rawFile ("Lead 7", header + "<PARAMS_V2><PARAM id=\"MASTER_LEVEL\" value=\"nan\"/></PARAMS_V2>");
    // The same id with two values leaves no single answer for the parameter, so the preset is
    // refused and neither is picked.
    const auto twice = rawFile ("Twice", header + "<PARAMS_V2><PARAM id=\"A\" value=\"1\"/><PARAM id=\"A\" value=\"2\"/></PARAMS_V2>");
    const auto doctype = rawFile ("Bass 3", header + "<!DOCTYPE PARAMS_V2 [<!ENTITY x \"y\">]><PARAMS_V2/>");
    const auto entity = rawFile ("Entity", header + "<!ENTITY x \"y\"><PARAMS_V2/>");
    auto huge = rawFile ("Huge", {});
    // The spaces alone reach the limit, so the header and root tags push the file over it.
    huge.file.replaceWithText (header + "<PARAMS_V2>" + juce::String::repeatedString (" ", (int) kMaxPresetFileBytes) + "</PARAMS_V2>");
    auto pipe = good;
    pipe.file = getUserPresetsFolder().getChildFile ("Pipe.obxpreset");
    // Opening a pipe for plain reading blocks until something writes to it. The load has to turn
    // it away first, or this test would hang.
    ASSERT_EQ (::mkfifo (pipe.file.getFullPathName().toRawUTF8(), 0600), 0);

    // The sentence is the broad error and the notice the exact reason: five cases share "could not
    // be loaded" but each has its own notice.
    const struct
    {
        const char* what;
        PresetInfo info;
        juce::String sentence;
        juce::String notice;
    } cases[] = {
        { "no name", noName, "The selected preset file is missing or invalid.", "'Good' was not loaded: it has no name." },
        { "a folder", folder, "The selected preset file is missing or invalid.",
          "'Presets' was not loaded: it is a folder, not a preset file." },
        { "a missing file", gone, "The selected preset file is missing or invalid.",
          "'Gone' was not loaded: the file does not exist." },
        { "plain text", text, "The selected preset file could not be loaded.", "'Text' was not loaded: it is not well-formed XML." },
        { "a document type", doctype, "The selected preset file could not be loaded.",
          "'Bass 3' was not loaded: it declares a document type." },
        { "an entity", entity, "The selected preset file could not be loaded.", "'Entity' was not loaded: it declares an entity." },
        { "too large", huge, "The selected preset file could not be loaded.", "'Huge' was not loaded: it is larger than 8 MB." },
        { "a pipe", pipe, "The selected preset file could not be loaded.", "'Pipe' was not loaded: it is not a regular file." },
        { "not a sound", other, "Preset state root is 'OTHER_ROOT', expected 'PARAMS_V2'.",
          "'Other' was not loaded: preset state root is 'OTHER_ROOT', expected 'PARAMS_V2'." },
        { "a value nan", notANumber, "Preset contains PARAM 'MASTER_LEVEL' whose value is not a number.",
          "'Lead 7' was not loaded: preset contains PARAM 'MASTER_LEVEL' whose value is not a number." },
        { "a repeated id", twice, "Preset contains duplicate PARAM id 'A'.",
          "'Twice' was not loaded: preset contains duplicate PARAM id 'A'." },
    };

    // The cases run on one manager in turn, so each must replace the previous error and notice,
    // and the sound must still be untouched after the last.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        juce::String error;
        EXPECT_FALSE (manager.loadPreset (c.info, manager.getCurrentSlot(), &error));
        EXPECT_EQ (error, c.sentence);
        EXPECT_EQ (manager.getLastLoadError(), c.sentence);
        EXPECT_EQ (manager.getLastLoadNotice(), c.notice);
        EXPECT_FLOAT_EQ (plain ("MASTER_LEVEL"), 0.25f);
        EXPECT_TRUE (processor.getSoundState().getUndoHistory().getUndoStack().empty()) << "nothing changed, so no step";
        // The name also stays that of the sound in place before the first attempt.
        EXPECT_EQ (manager.getCurrentPresetName(), "Init");
    }

    // From inside another whole-state operation on the same thread the authority is refused.
    const auto token = processor.getSoundState().beginStateTransaction (StateAuthority::OperationKind::intentCandidatePreview);
    ASSERT_TRUE (token.isGranted());
    EXPECT_FALSE (manager.loadPreset (good, manager.getCurrentSlot()));
    EXPECT_EQ (manager.getLastLoadError(), "Preset load could not acquire state authority.");
    EXPECT_EQ (manager.getLastLoadNotice(), "'Good' was not loaded: another change of the sound was under way; try again.");
    // Has to end before the next load, which would otherwise be refused in the same way.
    processor.getSoundState().endStateTransaction (token);
    EXPECT_FLOAT_EQ (plain ("MASTER_LEVEL"), 0.25f);
    // A good load clears the notice.
    ASSERT_TRUE (manager.loadPreset (good, manager.getCurrentSlot()));
    // The attempt just before left a notice, so an empty one shows that success cleared it.
    EXPECT_TRUE (manager.getLastLoadNotice().isEmpty());
}

// Three sounds are kept apart by two parameters: before the load 0.25 and 0.0 (master, noise), the
// host's 0.5 and 0.0, the preset's 0.25 and 0.5.
TEST_F (PresetLoading, AHostRestoreDuringTheLoadSupersedesItAndThePreviousSoundStaysOneUndoAway)
{
    setPlain ("MASTER_LEVEL", 0.25f);
    // Zero here and 0.5 in the preset, so the load has to change this parameter and thereby call
    // the listener.
    setPlain ("NOISE_LEVEL", 0.0f);
    setPlain ("MASTER_LEVEL", 0.5f);
    // Saved while the level is 0.5; the next line puts it back to 0.25, so the blob differs from
    // the sound the load starts from.
    const auto hostBlob = OMBRIX::Testing::saveState (processor);
    setPlain ("MASTER_LEVEL", 0.25f);
    const auto preset = writePreset ("Lead", "NOISE_LEVEL", 0.5);

    // The host's restore arrives on the message thread while the load sets the parameters.
    struct HostDuringLoad : juce::AudioProcessorParameter::Listener
    {
        TarnwickAudioProcessor& processor;
        const juce::MemoryBlock& blob;
        bool sent = false;

        HostDuringLoad (TarnwickAudioProcessor& p, const juce::MemoryBlock& b) : processor (p), blob (b) {}

        void parameterValueChanged (int, float) override
        {
            // The flag is set before the restore begins, so callbacks that the restore itself
            // causes do not start another one.
            if (! std::exchange (sent, true))
                processor.setStateInformation (blob.getData(), (int) blob.getSize());
        }
        void parameterGestureChanged (int, bool) override {}
    } host (processor, hostBlob);

    auto* noise = processor.parameters.getParameter ("NOISE_LEVEL");
    // Added only after the preset was written and the values set, so the load's own change is what
    // triggers it.
    noise->addListener (&host);
    EXPECT_FALSE (manager.loadPreset (preset, manager.getCurrentSlot()));
    // Removed before the undo below moves the same parameter, and before host goes out of scope.
    noise->removeListener (&host);

    // Without this, a load that never called the listener could go unnoticed as the cause of a
    // later failure.
    EXPECT_TRUE (host.sent);
    EXPECT_EQ (manager.getLastLoadError(), "Preset load superseded by newer session state.");
    // The preset was copied while the level was 0.25, so 0.5 can come only from the host's blob.
    EXPECT_FLOAT_EQ (plain ("MASTER_LEVEL"), 0.5f) << "the host's state is applied when the load ends";
    EXPECT_NE (manager.getCurrentPresetName(), "Lead");

    // The superseded load changed the sound: its step back is kept.
    ASSERT_EQ (processor.getSoundState().getUndoHistory().getUndoStack().size(), 1u);
    // Delivered first, so that they do not arrive after the undo and disturb the values checked
    // below.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50); // the host restore's notifications
    processor.getSoundState().undo();
    // Undo leads to the sound before the load, not to the host's 0.5 or the preset's noise of 0.5.
    EXPECT_FLOAT_EQ (plain ("MASTER_LEVEL"), 0.25f);
    EXPECT_FLOAT_EQ (plain ("NOISE_LEVEL"), 0.0f);
}
