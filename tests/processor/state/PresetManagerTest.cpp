// The preset manager at start-up (folders, sweep, first scan, broadcasts)
// and its comparison slots, history and modified state.
#include <gtest/gtest.h>

#include "processor/state/PresetFolders.h"
#include "processor/state/PresetManager.h"
#include "processor/state/PresetTestFiles.h"

using namespace ombrix;

namespace
{
// The smallest processor that owns a PARAMS_V2 tree state.
class TreeOwner : public juce::AudioProcessor
{
public:
    TreeOwner() : state (*this, nullptr, "PARAMS_V2", { std::make_unique<juce::AudioParameterFloat> ("MASTER", "Master", 0.0f, 1.0f, 0.5f) }) {}

    const juce::String getName() const override { return "TreeOwner"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    juce::AudioProcessorValueTreeState state;
};

class ChangeCounter : public juce::ChangeListener
{
public:
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;
};

juce::ValueTree stateNamed (const char* value)
{
    return OMBRIX::Testing::makePresetState ({ { "MASTER", value } });
}
} // namespace

TEST (PresetManager, StartUpMakesTheUserFolderSweepsAndScans)
{
    const auto user = getUserPresetsFolder();
    user.deleteRecursively();
    const auto pack = getPacksFolder().getChildFile ("Pack One");
    OMBRIX::Testing::writeTestPreset (pack, "From Pack");
    getPacksFolder().getChildFile ("not a pack.txt").replaceWithText ("x");
    const auto stale = pack.getChildFile (".Old.obxpreset.12ab.tmp");
    stale.replaceWithText ("<PARAMS_V2");
    stale.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::days (1));

    TreeOwner owner;
    ChangeCounter changes;
    PresetManager manager (owner.state);
    manager.addChangeListener (&changes);

    EXPECT_TRUE (user.isDirectory());
    EXPECT_EQ (user.getParentDirectory(), getPresetLibraryRoot());
    EXPECT_FALSE (stale.exists());
    EXPECT_EQ (manager.getIndex().getPackFolders(), juce::Array<juce::File> { pack });

    ASSERT_TRUE (OMBRIX::Testing::waitForScanToSettle (manager.getIndex()));
    ASSERT_EQ (manager.getIndex().getRecords().size(), 1u);
    EXPECT_EQ (manager.getIndex().getRecords()[0].packId, "Pack One");
    EXPECT_EQ (changes.count, 1); // the index's broadcast, passed on once

    manager.removeChangeListener (&changes);
    pack.getParentDirectory().deleteRecursively();
}

TEST (PresetManager, ComparisonSlotsHoldPrivateCopies)
{
    TreeOwner owner;
    PresetManager manager (owner.state);
    EXPECT_EQ (manager.getCurrentSlot(), A);

    auto state = stateNamed ("0.1");
    manager.storeComparisonSlot (A, state, "First");
    manager.storeComparisonSlot (5, stateNamed ("0.2"), "Second");
    state.getChild (0).setProperty ("value", "0.9", nullptr);

    EXPECT_TRUE (manager.getComparisonSlot (A).hasState);
    EXPECT_EQ (manager.getComparisonSlot (A).presetName, "First");
    EXPECT_EQ (manager.getComparisonSlot (A).state.getChild (0).getProperty ("value").toString(), "0.1");
    EXPECT_EQ (manager.getComparisonSlot (B).presetName, "Second");

    manager.storeComparisonSlot (B, {}, "Ignored");
    EXPECT_FALSE (manager.getComparisonSlot (B).hasState);
    EXPECT_TRUE (manager.getComparisonSlot (B).presetName.isEmpty());
    EXPECT_FALSE (manager.getComparisonSlot (B).state.isValid());
}

TEST (PresetManager, UpdatingTheModifiedStateRecordsTheLiveTreeAndBroadcasts)
{
    TreeOwner owner;
    PresetManager manager (owner.state);
    ChangeCounter changes;
    manager.addChangeListener (&changes);
    ASSERT_TRUE (OMBRIX::Testing::waitForScanToSettle (manager.getIndex()));
    changes.count = 0;

    manager.updateDirtyState(); // without a baseline nothing is modified
    EXPECT_FALSE (manager.isDirty());
    EXPECT_TRUE (manager.getDirtyState().current.isValid());

    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (changes.count, 1);
    manager.removeChangeListener (&changes);
}

TEST (PresetHistory, KeepsTheLastDistinctStates)
{
    PresetHistory history;
    history.push (stateNamed ("0.1"), "A");
    history.push (stateNamed ("0.1"), "A again");
    EXPECT_EQ (history.entries.size(), 1u);

    history.push (stateNamed ("0.2"), "B");
    history.push (stateNamed ("0.1"), "A");
    EXPECT_EQ (history.entries.size(), 3u);

    history.push ({}, "invalid");
    EXPECT_EQ (history.entries.size(), 3u);

    PresetHistory full;
    for (int i = 0; i < 21; ++i)
        full.push (stateNamed (juce::String (i).toRawUTF8()), "P" + juce::String (i));
    ASSERT_EQ (full.entries.size(), 20u);
    EXPECT_EQ (full.entries.front().presetName, "P1");
    EXPECT_EQ (full.entries.back().presetName, "P20");
}

TEST (DirtyStateTracker, FollowsBaselineAndCurrent)
{
    DirtyStateTracker tracker;
    EXPECT_FALSE (tracker.dirty);

    tracker.setBaseline (stateNamed ("0.1")); // as after a load
    EXPECT_TRUE (tracker.current.isEquivalentTo (tracker.baseline));
    EXPECT_FALSE (tracker.dirty);

    tracker.setCurrent (stateNamed ("0.3")); // as after a Note DNA edit
    EXPECT_TRUE (tracker.dirty);

    tracker.setBaseline (stateNamed ("0.3")); // as after saving that sound
    EXPECT_FALSE (tracker.dirty);

    tracker.setCurrent ({});
    EXPECT_TRUE (tracker.dirty);

    tracker.setBaseline ({});
    EXPECT_FALSE (tracker.baseline.isValid());
    EXPECT_FALSE (tracker.current.isValid());
    EXPECT_FALSE (tracker.dirty);

    tracker.setCurrent (stateNamed ("0.5")); // no baseline: nothing to differ from
    EXPECT_FALSE (tracker.dirty);
}
