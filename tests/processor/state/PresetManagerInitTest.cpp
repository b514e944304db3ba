// The init sound through the processor: what the tree holds afterwards, the
// FX chain emptied, one undo back to the sound before, a refused init from
// inside another operation, and the mode switches set to the plain value
// nearest 0 whatever their range.
#include <gtest/gtest.h>

#include "engine/fx/VavavovuzEngine.h"
#include "processor/notedna/NoteDnaController.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/state/PresetManager.h"
#include "processor/state/TreeStateOwner.h"

using namespace OMBRIX::Processor;

namespace
{
// Looks at direct children only; deeper nodes of the same type are not counted.
int childrenOfType (const juce::ValueTree& tree, const char* type)
{
    int count = 0;
    for (const auto& child : tree)
        count += child.hasType (type) ? 1 : 0;
    return count;
}

// Reads the value in the parameter's own units, not the 0 to 1 form. The id must exist, since JUCE
// returns null for an unknown one.
float plain (TarnwickAudioProcessor& processor, const char* id)
{
    return processor.parameters.getRawParameterValue (id)->load();
}
} // namespace

// Changes one thing of each kind first (a parameter, labels, oscillator properties, effects, a
// note lock), so that whatever the init misses shows up below.
TEST (InitPreset, ResetsTheWholeSoundAsOneUndoStep)
{
    TarnwickAudioProcessor processor;
    auto& manager = processor.getPresetManager();
    // A reference to the processor's own tree member, so it still shows the current tree if
    // loading assigns a new one.
    auto& live = processor.parameters.state;

    auto* level = processor.parameters.getParameter ("MASTER_LEVEL");
    // Picks the far side of the middle: the level ends at least 0.4 from its default, so the reset
    // cannot pass by chance.
    level->setValueNotifyingHost (level->getDefaultValue() > 0.5f ? 0.1f : 0.9f);
    const auto changedLevel = plain (processor, "MASTER_LEVEL");
    // The null undo manager means these edits record no undo action of their own.
    live.setProperty ("MACRO3_LABEL", "Wobble", nullptr);
    live.setProperty ("OSC1_IS_MUTATED", true, nullptr);
    live.setProperty ("OSC2_WT_STABLE_ID", "some-table", nullptr);
    for (const auto* type : { "Distortion", "Delay", "Reverb", "Chorus", "Phaser" })
        ASSERT_TRUE (processor.getFxRack().addModule (0, type).isNotEmpty()) << type;
    ASSERT_EQ (processor.getFxRack().getFxEngine()->getNumModules(), 5);
    ASSERT_TRUE (processor.getNoteDnaLockStore().getController().setLock (60, 3, 1, 0.0f)); // OSC1_LEVEL on note 60

    ASSERT_TRUE (manager.loadInitPreset());

    EXPECT_TRUE (processor.getNoteDnaLockStore().getController().getNoteLocks (60).empty());
    // The controller's locks and the table published for playback are separate, so both must be
    // empty.
    EXPECT_EQ (processor.getNoteDnaLockStore().getPublicationPool().getCurrent()->table.notes[60].count, 0) << "the audio thread plays no lock";
    EXPECT_FALSE (live.getChildWithName ("NoteDNA").isValid());

    // The properties must be gone, not just blank; reading a missing one would give an empty value
    // as well.
    for (const auto* property : { "AMP_MSEG_JSON", "FILTER_MSEG_JSON", "MOD1_MSEG_JSON", "MOD2_MSEG_JSON", "OSC1_IS_MUTATED" })
        EXPECT_FALSE (live.hasProperty (property)) << property;

    // The resynchronisation names the table the oscillator now plays, never the one it played before.
    EXPECT_NE (live["OSC2_WT_STABLE_ID"].toString(), "some-table");

    const auto forge = live["OSC1_FORGE_JSON"].toString();
    // Both oscillators must hold the same text, so parsing the first covers the two.
    EXPECT_EQ (live["OSC2_FORGE_JSON"].toString(), forge);
    const auto parsed = juce::JSON::parse (forge)["OmbrixForgePreset"];
    EXPECT_EQ (parsed["presetName"].toString(), "Init") << forge;
    auto* corners = parsed["corners"].getArray();
    ASSERT_NE (corners, nullptr) << forge;
    ASSERT_EQ (corners->size(), 4);
    // The same recipe in all four corners.
    for (const auto& corner : *corners)
        EXPECT_EQ (corner["recipe"].toString(), "Classic Saw") << forge;

    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ (live["MACRO" + juce::String (n) + "_LABEL"].toString(), "MACRO " + juce::String (n));

    EXPECT_EQ (processor.getFxRack().getFxEngine()->getNumModules(), 0);
    // Exactly one of each: the reset neither drops these nodes nor leaves the old ones beside the
    // new.
    for (const auto* type : { "VavavovuzChain", "VavavovuzModuleStates", "VavavovuzUI" })
        EXPECT_EQ (childrenOfType (live, type), 1) << type;
    // Counts cannot be negative, so a sum of 0 means neither type is present.
    EXPECT_EQ (childrenOfType (live, "GeneratedWavetables") + childrenOfType (live, "SampleAssets"), 0);

    EXPECT_FLOAT_EQ (level->getValue(), level->getDefaultValue());
    EXPECT_FLOAT_EQ (plain (processor, "AMP_MODE_SWITCH"), 0.0f);
    EXPECT_EQ (manager.getCurrentPresetName(), "Init");
    // The init sound has no file behind it.
    EXPECT_EQ (manager.getCurrentPreset().file, juce::File());
    EXPECT_FALSE (manager.isDirty());
    EXPECT_EQ (manager.getHistory().entries.back().presetName, "Init");

    // One undo returns the sound from before.
    ASSERT_FALSE (processor.getSoundState().getUndoHistory().getUndoStack().empty());
    // One step must bring back both the parameter and the label, although the label was set
    // without an undo manager.
    processor.getSoundState().undo();
    EXPECT_FLOAT_EQ (plain (processor, "MASTER_LEVEL"), changedLevel);
    EXPECT_EQ (live["MACRO3_LABEL"].toString(), "Wobble");
}

TEST (InitPreset, FromInsideAnotherOperationItDoesNothing)
{
    TarnwickAudioProcessor processor;
    processor.parameters.state.setProperty ("MACRO1_LABEL", "Mine", nullptr);

    // Holding this token makes the init arrive inside another whole-state operation, where it must
    // be refused and not wait.
    const auto token = processor.getSoundState().beginStateTransaction (StateAuthority::OperationKind::intentCandidatePreview);
    ASSERT_TRUE (token.isGranted());
    EXPECT_FALSE (processor.getPresetManager().loadInitPreset());
    processor.getSoundState().endStateTransaction (token);

    EXPECT_EQ (processor.parameters.state["MACRO1_LABEL"].toString(), "Mine");
    // A refused init leaves no undo step, so a later undo does not stop at a change that never
    // happened.
    EXPECT_TRUE (processor.getSoundState().getUndoHistory().getUndoStack().empty());
}

TEST (InitPreset, ModeSwitchesTakeThePlainValueNearestZero)
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    // The arguments after the name are minimum, maximum and default. The defaults 3, -3 and 2 all
    // differ from the expected results, so a call that did nothing would fail each case.
    layout.add (std::make_unique<juce::AudioParameterInt> ("FROM_ONE", "From One", 1, 4, 3));
    layout.add (std::make_unique<juce::AudioParameterInt> ("BELOW_ZERO", "Below Zero", -5, -1, -3));
    layout.add (std::make_unique<juce::AudioParameterInt> ("AROUND_ZERO", "Around Zero", -2, 2, 2));
    OMBRIX::Testing::TreeOwner owner (std::move (layout));

    // Zero is held to the range: 1 to 4 gives 1, -5 to -1 gives -1, and -2 to 2 contains 0 itself.
    const struct
    {
        const char* id;
        float expected;
    } cases[] = { { "FROM_ONE", 1.0f }, { "BELOW_ZERO", -1.0f }, { "AROUND_ZERO", 0.0f } };

    for (const auto& c : cases)
    {
        PresetManager::setParameterToPlainZero (owner.state, c.id);
        EXPECT_FLOAT_EQ (owner.state.getRawParameterValue (c.id)->load(), c.expected) << c.id;
    }

    // An unknown id has no value to check; the call just has to return.
    PresetManager::setParameterToPlainZero (owner.state, "NO_SUCH_PARAMETER");
}
