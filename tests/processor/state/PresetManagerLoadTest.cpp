// Loading presets into the processor: one undo step back to the sound
// before, a clean modified state, the macro labels and the name; each
// failure's sentence and what it leaves; a host restore that supersedes a
// load; and stepping through a list of presets.
#include <gtest/gtest.h>

#include "processor/TarnwickAudioProcessor.h"
#include "processor/state/PresetFolders.h"
#include "processor/state/PresetManager.h"
#include "processor/state/PresetMetadata.h"
#include "processor/state/PresetTestFiles.h"
#include "processor/state/StateTestHelpers.h"
#include "support/ScopedTestFolder.h"

using namespace ombrix;

namespace
{
class PresetLoading : public ::testing::Test
{
protected:
    void SetUp() override
    {
        getUserPresetsFolder().deleteRecursively();
        getUserPresetsFolder().createDirectory();
    }

    float plain (const char* id) const { return processor.parameters.getRawParameterValue (id)->load(); }

    void setPlain (const char* id, float value)
    {
        auto* parameter = processor.parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    // A preset of the live sound with one parameter's plain value changed and the tree edited, in the user folder.
    PresetInfo writePreset (const juce::String& name, const char* id, double value,
                            const std::function<void (juce::ValueTree&)>& edit = {})
    {
        auto state = processor.getSoundState().copyCurrentState();

        for (auto child : state)
            if (child.hasType ("PARAM") && child["id"].toString() == id)
                child.setProperty ("value", value, nullptr);

        if (edit)
            edit (state);

        const auto file = OMBRIX::Testing::writeTestPreset (getUserPresetsFolder(), name, state);
        auto info = readPresetMetadata (file);
        info.name = name;
        return info;
    }

    TarnwickAudioProcessor processor;
    PresetManager& manager = processor.getPresetManager();
};
} // namespace

TEST_F (PresetLoading, ALoadIsOneUndoStepAndLeavesTheSoundClean)
{
    setPlain ("MASTER_LEVEL", 0.25f);
    processor.parameters.state.setProperty ("MACRO2_LABEL", "Mine", nullptr);
    const auto preset = writePreset ("Warm Pad", "MASTER_LEVEL", 0.75, [] (juce::ValueTree& state)
                                     {
                                         for (int n = 1; n <= 8; ++n)
                                             state.removeProperty ("MACRO" + juce::String (n) + "_LABEL", nullptr);
                                         state.setProperty ("MACRO5_LABEL", "", nullptr); });
    const auto stepsBefore = processor.getSoundState().getUndoHistory().getUndoStack().size();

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
    EXPECT_TRUE (live.hasProperty ("MACRO5_LABEL"));
    EXPECT_EQ (live["MACRO5_LABEL"].toString(), "");

    EXPECT_EQ (processor.getSoundState().getUndoHistory().getUndoStack().size(), stepsBefore + 1);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (3 * UndoHistory::kDeferredCommitDelayMs);
    EXPECT_EQ (processor.getSoundState().getUndoHistory().getUndoStack().size(), stepsBefore + 1) << "the load's own changes add no step";

    processor.getSoundState().undo();
    EXPECT_FLOAT_EQ (plain ("MASTER_LEVEL"), 0.25f);
    EXPECT_EQ (processor.parameters.state["MACRO2_LABEL"].toString(), "Mine");
}

TEST_F (PresetLoading, EachFailureHasItsSentenceAndAFailureBeforeTheRestoreChangesNothing)
{
    setPlain ("MASTER_LEVEL", 0.25f);
    const auto good = writePreset ("Good", "MASTER_LEVEL", 0.75);
    const auto plainText = getUserPresetsFolder().getChildFile ("Text.obxpreset");
    plainText.replaceWithText ("just some words");
    const auto wrongRoot = getUserPresetsFolder().getChildFile ("Other.obxpreset");
    wrongRoot.replaceWithText ("<?xml version=\"1.0\"?><OTHER_ROOT/>");

    auto noName = good;
    noName.name = {};
    auto folder = good;
    folder.file = getUserPresetsFolder();
    auto text = good;
    text.file = plainText;
    auto other = good;
    other.file = wrongRoot;

    const struct
    {
        const char* what;
        PresetInfo info;
        juce::String sentence;
    } cases[] = {
        { "no name", noName, "The selected preset file is missing or invalid." },
        { "a folder", folder, "The selected preset file is missing or invalid." },
        { "plain text", text, "The selected preset file could not be loaded." },
        { "not a sound", other,
          "Preset load failed at " + restoreStageName (RestoreStage::binaryStateConversion)
              + ": Preset binary state could not be converted to the expected APVTS XML root." },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        juce::String error;
        EXPECT_FALSE (manager.loadPreset (c.info, manager.getCurrentSlot(), &error));
        EXPECT_EQ (error, c.sentence);
        EXPECT_EQ (manager.getLastLoadError(), c.sentence);
        EXPECT_FLOAT_EQ (plain ("MASTER_LEVEL"), 0.25f);
        EXPECT_TRUE (processor.getSoundState().getUndoHistory().getUndoStack().empty()) << "nothing changed, so no step";
        EXPECT_EQ (manager.getCurrentPresetName(), "Init");
    }

    // From inside another whole-state operation on the same thread the authority is refused.
    const auto token = processor.getSoundState().beginStateTransaction (StateAuthority::OperationKind::intentCandidatePreview);
    ASSERT_TRUE (token.isGranted());
    EXPECT_FALSE (manager.loadPreset (good, manager.getCurrentSlot()));
    EXPECT_EQ (manager.getLastLoadError(), "Preset load could not acquire state authority.");
    processor.getSoundState().endStateTransaction (token);
    EXPECT_FLOAT_EQ (plain ("MASTER_LEVEL"), 0.25f);
}

TEST_F (PresetLoading, AHostRestoreDuringTheLoadSupersedesItAndThePreviousSoundStaysOneUndoAway)
{
    setPlain ("MASTER_LEVEL", 0.25f);
    setPlain ("NOISE_LEVEL", 0.0f);
    setPlain ("MASTER_LEVEL", 0.5f);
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
            if (! std::exchange (sent, true))
                processor.setStateInformation (blob.getData(), (int) blob.getSize());
        }
        void parameterGestureChanged (int, bool) override {}
    } host (processor, hostBlob);

    auto* noise = processor.parameters.getParameter ("NOISE_LEVEL");
    noise->addListener (&host);
    EXPECT_FALSE (manager.loadPreset (preset, manager.getCurrentSlot()));
    noise->removeListener (&host);

    EXPECT_TRUE (host.sent);
    EXPECT_EQ (manager.getLastLoadError(), "Preset load superseded by newer session state.");
    EXPECT_FLOAT_EQ (plain ("MASTER_LEVEL"), 0.5f) << "the host's state is applied when the load ends";
    EXPECT_NE (manager.getCurrentPresetName(), "Lead");

    // The superseded load changed the sound: its step back is kept.
    ASSERT_EQ (processor.getSoundState().getUndoHistory().getUndoStack().size(), 1u);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50); // the host restore's notifications
    processor.getSoundState().undo();
    EXPECT_FLOAT_EQ (plain ("MASTER_LEVEL"), 0.25f);
    EXPECT_FLOAT_EQ (plain ("NOISE_LEVEL"), 0.0f);
}
