// The preset manager at start-up (folders, sweep, factory install, first scan, broadcasts),
// its comparison slots, history and modified state, the current name,
// stepping through the navigation list and the installed-preset query.
#include <gtest/gtest.h>

#include "processor/state/FactoryPresetInstall.h"
#include "processor/state/PresetFolders.h"
#include "processor/state/PresetManager.h"
#include "processor/state/PresetQueries.h"
#include "processor/state/PresetTestFiles.h"
#include "processor/state/TreeStateOwner.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedTestFolder.h"

#include <algorithm>

using namespace OMBRIX::Processor;

using namespace ombrix;

namespace
{
using OMBRIX::Testing::TreeOwner;

// JUCE delivers change messages asynchronously on the message thread and merges those still
// pending, so count moves while the message loop runs and tells of deliveries, not of calls to
// send.
class ChangeCounter : public juce::ChangeListener
{
public:
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;
};

// Two of these states are equivalent exactly when their value text is the same, which lets the
// tests below choose equal or different states by one string.
juce::ValueTree stateNamed (const char* value)
{
    return OMBRIX::Testing::makePresetState ({ { "MASTER", value } });
}
} // namespace

TEST (PresetManager, StartUpMakesTheUserFolderSweepsAndScans)
{
    const auto user = getUserPresetsFolder();
    // Removed first, so finding it again shows that the constructor made it.
    user.deleteRecursively();
    const auto pack = getPacksFolder().getChildFile ("Pack One");
    OMBRIX::Testing::writeTestPreset (pack, "From Pack");
    // A plain file beside the packs; the folder list below must hold the pack alone.
    getPacksFolder().getChildFile ("not a pack.txt").replaceWithText ("x");
    // Stands for a write that was broken off: a hidden temporary name, the mere beginning of a
    // preset as its text, and a modification time one day back.
    const auto stale = pack.getChildFile (".Old.obxpreset.12ab.tmp");
    stale.replaceWithText ("<PARAMS_V2");
    stale.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::days (1));

    TreeOwner owner;
    ChangeCounter changes;
    PresetManager manager (owner.state);
    // Added after the constructor has started the scan, and still in time: the broadcast arrives
    // once the message loop runs, which is while the test waits for the scan.
    manager.addChangeListener (&changes);

    // Checked before waiting for the scan: the folder, the sweep and the list of packs are ready
    // when the constructor returns.
    EXPECT_TRUE (user.isDirectory());
    EXPECT_EQ (user.getParentDirectory(), getPresetLibraryRoot());
    EXPECT_FALSE (stale.exists());
    EXPECT_EQ (manager.getIndex().getPackFolders(), juce::Array<juce::File> { pack });

    // The records are complete once the scan has settled, so they are not read earlier.
    ASSERT_TRUE (OMBRIX::Testing::waitForScanToSettle (manager.getIndex()));
    const auto& records = manager.getIndex().getRecords();
    // Exactly one, as neither the text file nor the temporary file may become a record. Being an
    // ASSERT, it also guarantees that the search below finds a record to dereference.
    ASSERT_EQ (std::count_if (records.begin(), records.end(), [] (const PresetInfo& r)
                              { return r.sourceType == PresetSourceType::Pack; }),
               1);
    EXPECT_EQ (std::find_if (records.begin(), records.end(), [] (const PresetInfo& r)
                             { return r.sourceType == PresetSourceType::Pack; })
                   ->packId,
               "Pack One");
    EXPECT_EQ (changes.count, 1); // the index's broadcast, passed on once

    // The embedded factory library was written into the factory folder and indexed from there.
    for (const auto& embedded : getEmbeddedFactoryPresetFiles())
        EXPECT_TRUE (getFactoryPresetsFolder().getChildFile (embedded.fileName).existsAsFile()) << embedded.fileName;
    EXPECT_TRUE (std::any_of (records.begin(), records.end(), [] (const PresetInfo& r)
                              { return r.sourceType == PresetSourceType::Factory && r.author == "OMBRIX Factory"; }));

    manager.removeChangeListener (&changes);
    // Removes the packs folder as a whole, the stray text file included, so that later tests do
    // not index it.
    pack.getParentDirectory().deleteRecursively();
}

TEST (PresetManager, FactoryPresetsInstalledForEveryUserAreFoundInTheSystemDataFolders)
{
    OMBRIX::Testing::ScopedTestFolder root;
    const auto installed = root / "b/OMBRIX/OMBRIX/FactoryPresets";
    OMBRIX::Testing::writeTestPreset (installed, "System Pad");
    (root / "a").createDirectory();
    // Three entries, of which one counts: the first exists but holds no presets, the second is
    // relative, and the XDG rules accept absolute paths alone, the third holds the installed
    // folder. The variable is set before the manager is built, because the folder list is expected
    // right after construction.
    const OMBRIX::Testing::ScopedEnvironment dirs ("XDG_DATA_DIRS", (root / "a").getFullPathName() + ":relative/share:"
                                                                        + (root / "b").getFullPathName());

    TreeOwner owner;
    PresetManager manager (owner.state);
    EXPECT_EQ (manager.getIndex().getSystemFactoryFolders(), juce::Array<juce::File> { installed });

    ASSERT_TRUE (OMBRIX::Testing::waitForScanToSettle (manager.getIndex()));
    const auto& records = manager.getIndex().getRecords();
    const auto found = std::find_if (records.begin(), records.end(), [] (const PresetInfo& r)
                                     { return r.name == "System Pad"; });
    // Stops the test before an end iterator would be dereferenced.
    ASSERT_NE (found, records.end());
    EXPECT_EQ (found->sourceType, PresetSourceType::Factory);
    // Still the single preset written above: neither a side-car nor the embedded library may be
    // added here.
    EXPECT_EQ (installed.getNumberOfChildFiles (juce::File::findFiles), 1) << "the system folder is only read";
}

TEST (PresetManager, ComparisonSlotsHoldPrivateCopies)
{
    TreeOwner owner;
    PresetManager manager (owner.state);
    EXPECT_EQ (manager.getCurrentSlot(), A);

    auto state = stateNamed ("0.1");
    manager.storeComparisonSlot (A, state, "First");
    // 5 is neither A nor B; the state ends up in B, as the check of "Second" shows.
    manager.storeComparisonSlot (5, stateNamed ("0.2"), "Second");
    // Edits the original after it was stored. ValueTree handles share their data, so a slot that
    // kept just the handle would now read 0.9; a real copy still reads 0.1.
    state.getChild (0).setProperty ("value", "0.9", nullptr);

    EXPECT_TRUE (manager.getComparisonSlot (A).hasState);
    EXPECT_EQ (manager.getComparisonSlot (A).presetName, "First");
    EXPECT_EQ (manager.getComparisonSlot (A).state.getChild (0).getProperty ("value").toString(), "0.1");
    EXPECT_EQ (manager.getComparisonSlot (B).presetName, "Second");

    // An invalid tree empties the slot, and the name passed with it is dropped, so a slot never
    // shows a name without a state.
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
    // The first scan broadcasts too. Waiting for it and then resetting the count leaves just the
    // broadcast of the update to be counted.
    ASSERT_TRUE (OMBRIX::Testing::waitForScanToSettle (manager.getIndex()));
    changes.count = 0;

    manager.updateDirtyState(); // without a baseline nothing is modified
    EXPECT_FALSE (manager.isDirty());
    EXPECT_TRUE (manager.getDirtyState().current.isValid());

    // The change message is delivered by the message loop, so the count stays at 0 until the loop
    // has run for a moment.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (changes.count, 1);
    // The counter is declared after the manager and destroyed before it, so the manager must not
    // keep its address.
    manager.removeChangeListener (&changes);
}

TEST (PresetHistory, KeepsTheLastDistinctStates)
{
    PresetHistory history;
    history.push (stateNamed ("0.1"), "A");
    // Equal to the newest entry, so it is skipped; the different name makes no difference.
    history.push (stateNamed ("0.1"), "A again");
    EXPECT_EQ (history.entries.size(), 1u);

    // A state is compared with the newest entry alone: 0.1 is taken again after 0.2, which gives
    // 0.1, 0.2, 0.1 and a size of 3.
    history.push (stateNamed ("0.2"), "B");
    history.push (stateNamed ("0.1"), "A");
    EXPECT_EQ (history.entries.size(), 3u);

    history.push ({}, "invalid");
    EXPECT_EQ (history.entries.size(), 3u);

    PresetHistory full;
    // 21 distinct states, 0 to 20, one more than the history holds. The oldest, P0, drops out, so
    // the front is P1 and the back P20. The pointer from toRawUTF8() stays valid because its
    // temporary string lives until the push has returned.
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

    // A new baseline also becomes the current state, so a freshly loaded sound starts out
    // unmodified.
    tracker.setBaseline (stateNamed ("0.1")); // as after a load
    EXPECT_TRUE (tracker.current.isEquivalentTo (tracker.baseline));
    EXPECT_FALSE (tracker.dirty);

    // Compared by content: 0.3 against the baseline 0.1 is a difference.
    tracker.setCurrent (stateNamed ("0.3")); // as after a Note DNA edit
    EXPECT_TRUE (tracker.dirty);

    tracker.setBaseline (stateNamed ("0.3")); // as after saving that sound
    EXPECT_FALSE (tracker.dirty);

    // A missing current state differs from a valid baseline, so this counts as modified.
    tracker.setCurrent ({});
    EXPECT_TRUE (tracker.dirty);

    // Clearing the baseline clears the current state with it and resets the flag.
    tracker.setBaseline ({});
    EXPECT_FALSE (tracker.baseline.isValid());
    EXPECT_FALSE (tracker.current.isValid());
    EXPECT_FALSE (tracker.dirty);

    tracker.setCurrent (stateNamed ("0.5")); // no baseline: nothing to differ from
    EXPECT_FALSE (tracker.dirty);
}

TEST (PresetManager, TheCurrentNameComesFromTheTreeThenThePresetThenInit)
{
    TreeOwner owner;
    PresetManager manager (owner.state);
    EXPECT_EQ (manager.getCurrentPresetName(), "Init");

    // An empty property counts as no name. No preset is loaded yet either, so the last fallback
    // answers.
    owner.state.state.setProperty ("uiPresetName", "", nullptr);
    EXPECT_EQ (manager.getCurrentPresetName(), "Init");

    const auto user = getUserPresetsFolder();
    const auto file = OMBRIX::Testing::writeTestPreset (user, "Warm Pad");
    ASSERT_TRUE (manager.loadPreset (presetInfoFromFile (file), A));
    // Emptied again after the load, so that the name has to come from the loaded preset's record.
    owner.state.state.setProperty ("uiPresetName", "", nullptr);
    EXPECT_EQ (manager.getCurrentPresetName(), "Warm Pad");

    // The record still says "Warm Pad", but a name in the tree takes precedence.
    owner.state.state.setProperty ("uiPresetName", "Renamed", nullptr);
    EXPECT_EQ (manager.getCurrentPresetName(), "Renamed");
    file.deleteFile();
}

namespace
{
// A user folder of three presets and a packs folder of two packs, read by a fresh manager.
struct NavigationLibrary
{
    NavigationLibrary()
    {
        getUserPresetsFolder().deleteRecursively();
        getPacksFolder().deleteRecursively();

        // Written out of alphabetical order, so a walk in name order has to come from sorting and
        // not from the order of creation.
        for (const auto* name : { "Charlie", "Alpha", "Bravo" })
            OMBRIX::Testing::writeTestPreset (getUserPresetsFolder(), name);
        for (const auto* name : { "P1", "P2" })
            OMBRIX::Testing::writeTestPreset (getPacksFolder().getChildFile ("Pack One"), name);
        OMBRIX::Testing::writeTestPreset (getPacksFolder().getChildFile ("Pack Two"), "Q1");

        // Built after the files are written, so the one scan awaited here finds them.
        manager = std::make_unique<PresetManager> (owner.state);
        // An EXPECT, because ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE (OMBRIX::Testing::waitForScanToSettle (manager->getIndex()));
    }

    ~NavigationLibrary()
    {
        // The manager is gone before the folders it indexes are deleted.
        manager.reset();
        getUserPresetsFolder().deleteRecursively();
        getPacksFolder().deleteRecursively();
    }

    // Steps once and gives the name of the current preset. A step that loads nothing therefore
    // returns the name from before it.
    juce::String stepped (bool forward)
    {
        forward ? manager->loadNextPreset() : manager->loadPreviousPreset();
        return manager->getCurrentPreset().name;
    }

    TreeOwner owner;
    std::unique_ptr<PresetManager> manager;
};
} // namespace

TEST (PresetNavigation, StepsWrapAroundTheCurrentSourceInNameOrder)
{
    // No context is set and nothing is loaded, so the walk takes the user presets; the pack
    // presets, though indexed, never turn up.
    NavigationLibrary library;

    // Not in the list yet: next takes the first entry, previous the last.
    EXPECT_EQ (library.stepped (true), "Alpha");
    EXPECT_EQ (library.stepped (true), "Bravo");
    EXPECT_EQ (library.stepped (true), "Charlie");
    EXPECT_EQ (library.stepped (true), "Alpha") << "next from the last wraps to the first";
    EXPECT_EQ (library.stepped (false), "Charlie") << "previous from the first wraps to the last";

    // Init leaves no current preset to step from, so previous starts at the end of the list again.
    library.manager->loadInitPreset();
    EXPECT_EQ (library.manager->getCurrentPresetName(), "Init");
    EXPECT_EQ (library.stepped (false), "Charlie");

    // A list that holds only the current preset loads nothing.
    PresetFilter onlyCharlie;
    // Written in lower case on purpose: it still has to match "Charlie".
    onlyCharlie.searchText = "charlie";
    library.manager->setNavigationContext (onlyCharlie, {});
    const auto loads = library.manager->getHistory().entries.size();
    EXPECT_EQ (library.stepped (true), "Charlie");
    EXPECT_EQ (library.manager->getHistory().entries.size(), loads);
}

TEST (PresetNavigation, APackContextStaysInsideItsPack)
{
    NavigationLibrary library;
    PresetFilter packs;
    packs.sourceType = PresetSourceType::Pack;
    // The filter alone would admit "Q1" of the other pack; the pack id keeps it out, so P2 is
    // followed by P1.
    library.manager->setNavigationContext (packs, "Pack One");

    EXPECT_EQ (library.stepped (true), "P1");
    EXPECT_EQ (library.stepped (true), "P2");
    EXPECT_EQ (library.stepped (true), "P1");
    EXPECT_EQ (library.stepped (false), "P2");

    // Without the context the current preset's own source, its pack included, is walked.
    library.manager->clearNavigationContext();
    // The current preset is P2, the last of its pack. A walk over all packs would reach Q1 next;
    // staying in the pack wraps to P1.
    EXPECT_EQ (library.stepped (true), "P1");
    EXPECT_EQ (library.manager->getCurrentPreset().packId, "Pack One");
}

TEST (PresetNavigation, InTheInstalledSourceABrokenPresetIsPassedOver)
{
    const auto community = getCommunityPresetsFolder();
    community.deleteRecursively();
    OMBRIX::Testing::writeTestInstallation (community, "first", R"({"source": "community"})", "{}", R"({"name": "A First"})");
    const auto broken = OMBRIX::Testing::writeTestInstallation (community, "second", R"({"source": "community"})", "{}",
                                                                R"({"name": "B Broken"})");
    // The details still name the preset, so it stays in the list between A and C; the failure
    // appears when its sound is loaded.
    broken.getChildFile ("preset.obxpreset").replaceWithText ("not a sound");
    OMBRIX::Testing::writeTestInstallation (community, "third", R"({"source": "community"})", "{}", R"({"name": "C Third"})");

    TreeOwner owner;
    PresetManager manager (owner.state);
    PresetFilter installed;
    installed.sourceType = PresetSourceType::Installed;
    manager.setNavigationContext (installed, {});

    // No wait for the scan comes before this step: the installed presets are found without it.
    manager.loadNextPreset();
    EXPECT_EQ (manager.getCurrentPreset().name, "A First");
    // One call makes two attempts: "B Broken" fails and "C Third" loads. The later success also
    // leaves no error text behind.
    manager.loadNextPreset();
    EXPECT_EQ (manager.getCurrentPreset().name, "C Third");
    EXPECT_EQ (manager.getCurrentPreset().sourceType, PresetSourceType::Installed);
    EXPECT_EQ (manager.getLastLoadError(), "") << "the broken one failed, the next one loaded";

    // In another source a broken but loadable-looking entry ends the step after one failed attempt.
    const auto user = getUserPresetsFolder();
    user.deleteRecursively();
    OMBRIX::Testing::writeTestPreset (user, "Alpha");
    user.getChildFile ("Bravo.obxpreset").replaceWithText ("not a sound");
    OMBRIX::Testing::writeTestPreset (user, "Charlie");
    // A fresh manager without a navigation context, so it walks the user presets.
    PresetManager userManager (owner.state);
    ASSERT_TRUE (OMBRIX::Testing::waitForScanToSettle (userManager.getIndex()));
    userManager.loadNextPreset();
    ASSERT_EQ (userManager.getCurrentPreset().name, "Alpha");
    // "Bravo" fails and the step ends there. "Charlie" would load but is not tried, "Alpha" stays
    // current, and the error remains for the caller to show.
    userManager.loadNextPreset();
    EXPECT_EQ (userManager.getCurrentPreset().name, "Alpha");
    EXPECT_EQ (userManager.getLastLoadError(), "The selected preset file could not be loaded.");

    community.deleteRecursively();
    user.deleteRecursively();
}

TEST (PresetQueries, InstalledPresetsMatchTextAndTagsOfAnyList)
{
    PresetInfo pads;
    pads.name = "Glass";
    pads.description = "Soft pads for evenings";
    // The tag sits in the freeform list and not in type, so a required type tag "Bass" can match
    // here just by searching the other lists.
    pads.descriptors.freeform = { "bass" };
    pads.modifiedUtc = 2;
    PresetInfo lead;
    lead.name = "alpha Lead";
    lead.author = "Ann";
    // The padding and the capital letter must not keep the required tag "lead" from matching.
    lead.descriptors.type = { " Lead " };
    lead.modifiedUtc = 5;
    const std::vector<PresetInfo> installed { pads, lead };

    // Returns the names in the order of the result, so one comparison covers both which presets
    // match and how they are sorted.
    const auto namesFor = [&installed] (const juce::String& text, juce::StringArray typeTags, int sortMode)
    {
        PresetFilter filter;
        filter.sourceType = PresetSourceType::Factory; // not consulted for installed presets
        filter.searchText = text;
        filter.tags.type = typeTags;
        filter.sortMode = sortMode;
        juce::StringArray names;
        for (const auto& entry : filterInstalledPresets (installed, filter))
            names.add (entry.name);
        return names;
    };

    // The lower-case name "alpha Lead" makes the sort rows telling: by character code "G" comes
    // before "a", so a case-sensitive sort would put "Glass" first in mode 0. Mode 1 is the
    // reverse of mode 0, and mode 2 puts modifiedUtc 5 before 2. With the tags lead and bass each
    // preset has one of the two, so neither is listed.
    const struct
    {
        juce::String text;
        juce::StringArray tags;
        int sortMode;
        juce::StringArray expected;
    } cases[] = {
        { " Pad ", {}, 0, { "Glass" } },          // in the description, trimmed and lower-cased
        { "", { "Bass" }, 0, { "Glass" } },       // a required type tag found in the freeform list
        { "ann", {}, 0, { "alpha Lead" } },       // the author
        { "", { "lead", "bass" }, 0, {} },        // every required tag must be found
        { "", {}, 0, { "alpha Lead", "Glass" } }, // name ascending, ignoring letter case
        { "", {}, 1, { "Glass", "alpha Lead" } },
        { "", {}, 2, { "alpha Lead", "Glass" } }, // newest first
    };

    for (const auto& c : cases)
        EXPECT_EQ (namesFor (c.text, c.tags, c.sortMode), c.expected) << c.text << " / " << c.tags.joinIntoString (",");
}
