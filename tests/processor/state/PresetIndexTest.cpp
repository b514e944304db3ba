// The preset index: records labelled by source, the system factory folders, the embedded factory files a
// full scan writes first, broken presets listed with their verdict, only the newest scan's results applied, partial rescans
// replacing only their source and waiting behind a running scan, and a stop
// that does not wait for the scan.
#include <gtest/gtest.h>

#include "processor/state/PresetTestFiles.h"
#include "support/ScopedTestFolder.h"

#include <algorithm>
#include <chrono>

using namespace ombrix;
using OMBRIX::Testing::waitForScanToSettle;
using OMBRIX::Testing::writeTestPreset;

namespace
{
// Counts the callbacks that arrive, not the messages sent: JUCE may merge several pending change
// messages into one callback. The count therefore grows only while the message loop runs.
class ChangeCounter : public juce::ChangeListener
{
public:
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;
};

// Gives each test its own folder tree and an index pointed at it. Nothing is scanned on set-up: a
// test writes files, asks for a scan, lets waitForScanToSettle finish it, then reads the records.
class PresetIndexTest : public ::testing::Test
{
protected:
    // Makes the four folders, empty, and hands them to the index. createDirectory also makes
    // missing parents, which Packs/Alpha needs. Embedded files and system factory folders are left
    // unset, so a test that needs them sets them itself.
    void SetUp() override
    {
        for (const auto& f : { factory, user, packA, packB })
            f.createDirectory();
        index.setFactoryFolder (factory);
        index.setUserFolder (user);
        index.setPackFolders ({ packA, packB });
        index.addChangeListener (&changes);
    }

    // Members are destroyed in reverse order, so changes goes before index. Unregistering here
    // keeps the index from holding a pointer to a dead listener while it shuts down.
    void TearDown() override { index.removeChangeListener (&changes); }

    // An empty packId matches the whole source. Repeated names are kept, so the size of the result
    // is also the number of records.
    juce::StringArray namesOf (PresetSourceType type, const juce::String& packId = {}) const
    {
        juce::StringArray names;
        for (const auto& r : index.getRecords())
            if (r.sourceType == type && (packId.isEmpty() || r.packId == packId))
                names.add (r.name);
        // Sorting without regard to case frees the comparisons from the order in which the scan
        // found the files.
        names.sort (true);
        return names;
    }

    // Returns the first match in record order, which matters where two folders hold the same name,
    // or null when there is none. The tests look a record up again after each scan instead of
    // keeping the pointer.
    const PresetInfo* find (const juce::String& name) const
    {
        const auto& records = index.getRecords();
        const auto it = std::find_if (records.begin(), records.end(), [&name] (const PresetInfo& r)
                                      { return r.name == name; });
        return it != records.end() ? &*it : nullptr;
    }

    // Declared first because the paths below are built from it, and members are initialised in
    // order of declaration. It also outlives the index, which reads beneath it.
    OMBRIX::Testing::ScopedTestFolder root;
    const juce::File factory = root / "FactoryPresets";
    const juce::File user = root / "Presets";
    // The last part of a pack folder's path is the packId its records carry, here Alpha.
    const juce::File packA = root / "Packs/Alpha";
    const juce::File packB = root / "Packs/Beta";
    PresetIndex index;
    ChangeCounter changes;
};
} // namespace

// Six presets and side-cars are laid out so that just four records may result, one for each
// configured folder.
TEST_F (PresetIndexTest, AFullScanLabelsEveryRecordByItsFolder)
{
    writeTestPreset (factory, "Init Bass");
    const auto user1 = writeTestPreset (user, "Mine");
    writeTestPreset (packA, "Alpha One");
    writeTestPreset (packB, "Beta One");
    // The user folder is not searched below its top level, so this preset must not appear.
    writeTestPreset (user.getChildFile ("sub"), "Hidden Below");
    // A side-car with no preset beside it makes no record either.
    OMBRIX::Testing::writeTestSideCar (user.getChildFile ("Lonely.obxpreset"), "{}");
    // A side-car naming another source or pack does not move the record.
    OMBRIX::Testing::writeTestSideCar (user1, R"({"source": "Factory", "packId": "Elsewhere", "author": "Me"})");

    index.rescanAll();
    ASSERT_TRUE (waitForScanToSettle (index));

    EXPECT_EQ (index.getRecords().size(), 4u);
    EXPECT_EQ (namesOf (PresetSourceType::Factory), juce::StringArray ({ "Init Bass" }));
    EXPECT_EQ (namesOf (PresetSourceType::User), juce::StringArray ({ "Mine" }));
    EXPECT_EQ (namesOf (PresetSourceType::Pack, "Alpha"), juce::StringArray ({ "Alpha One" }));
    EXPECT_EQ (namesOf (PresetSourceType::Pack, "Beta"), juce::StringArray ({ "Beta One" }));
    // Factory and user records carry fixed pack ids, unlike pack records, which are named by their
    // folder.
    EXPECT_EQ (find ("Init Bass")->packId, "FactoryCore");
    EXPECT_EQ (find ("Mine")->packId, "User");
    // Of the side-car's three fields the author is taken, while source and packId give way to the
    // folder's own.
    EXPECT_EQ (find ("Mine")->author, "Me");
    EXPECT_EQ (find ("Mine")->validationState, PresetValidationState::Valid);
    EXPECT_TRUE (find ("Mine")->validationMessage.isEmpty());
    // Four folders were read, yet the listeners hear of it once, when the results are applied.
    EXPECT_EQ (changes.count, 1);
    EXPECT_EQ (index.getScanGeneration(), 1);
}

TEST_F (PresetIndexTest, BrokenPresetsAreListedWithTheirVerdict)
{
    // Not well-formed, so it fails in the parser. The next file parses but has the wrong root,
    // which gives the other verdict, Invalid.
    user.getChildFile ("Broken.obxpreset").replaceWithText ("<PARAMS_V2 <<");
    user.getChildFile ("Foreign.obxpreset").replaceWithText ("<?xml version=\"1.0\"?><PARAMS/>");
    // A factory folder that does not exist adds no record and does not stop the scan, so the two
    // user files are the whole list.
    index.setFactoryFolder (root / "no such folder");

    index.rescanAll();
    ASSERT_TRUE (waitForScanToSettle (index));

    // Asserted, not merely expected, because the lines below dereference what find returns.
    ASSERT_EQ (index.getRecords().size(), 2u);
    EXPECT_EQ (find ("Broken")->validationState, PresetValidationState::Unparsable);
    EXPECT_EQ (find ("Broken")->validationMessage, "Preset XML could not be parsed.");
    EXPECT_EQ (find ("Foreign")->validationState, PresetValidationState::Invalid);
    EXPECT_EQ (find ("Foreign")->validationMessage, "Preset state root is 'PARAMS', expected 'PARAMS_V2'.");
}

TEST_F (PresetIndexTest, OnlyTheNewestScanChangesTheRecords)
{
    // Enough files to keep the first scan busy when the second is asked for.
    for (int i = 0; i < 50; ++i)
        writeTestPreset (user, "Preset " + juce::String (i));

    index.rescanAll();
    // Written after the first request, so the first scan may or may not see it. The second one
    // must, which makes 50 + 1 = 51 records.
    writeTestPreset (user, "Late");
    index.rescanAll();
    ASSERT_TRUE (waitForScanToSettle (index));

    // Both full scans take a number, even though the first one's results are dropped; the single
    // change callback below shows that they were never announced.
    EXPECT_EQ (index.getScanGeneration(), 2);
    EXPECT_EQ (index.getRecords().size(), 51u);
    EXPECT_EQ (changes.count, 1);
}

TEST_F (PresetIndexTest, APartialRescanReplacesOnlyItsSource)
{
    writeTestPreset (factory, "Factory Old");
    writeTestPreset (user, "User Old");
    writeTestPreset (packA, "Alpha Old");
    writeTestPreset (packB, "Beta Old");
    index.rescanAll();
    ASSERT_TRUE (waitForScanToSettle (index));

    // Each folder now holds one old and one new preset. A "New" name in the records shows that its
    // folder was read again, and its absence that the folder was left alone.
    writeTestPreset (factory, "Factory New");
    writeTestPreset (user, "User New");
    writeTestPreset (packA, "Alpha New");
    writeTestPreset (packB, "Beta New");

    index.rescanSource (PresetSourceType::User);
    ASSERT_TRUE (waitForScanToSettle (index));
    EXPECT_EQ (namesOf (PresetSourceType::User), juce::StringArray ({ "User New", "User Old" }));
    EXPECT_EQ (namesOf (PresetSourceType::Factory), juce::StringArray ({ "Factory Old" }));

    // Naming the pack limits the rescan to that folder: Beta gains its new preset and Alpha keeps
    // the old list.
    index.rescanSource (PresetSourceType::Pack, "Beta");
    ASSERT_TRUE (waitForScanToSettle (index));
    EXPECT_EQ (namesOf (PresetSourceType::Pack, "Beta"), juce::StringArray ({ "Beta New", "Beta Old" }));
    EXPECT_EQ (namesOf (PresetSourceType::Pack, "Alpha"), juce::StringArray ({ "Alpha Old" }));

    // Favourites and recents are views, never scanned: a running scan goes on undisturbed.
    const auto generation = index.getScanGeneration();
    index.rescanAll();
    index.rescanSource (PresetSourceType::Favorites);
    index.rescanSource (PresetSourceType::Recents);
    // Read before waiting: the full scan has already taken its number, and the two view requests
    // add none.
    EXPECT_EQ (index.getScanGeneration(), generation + 1);
    ASSERT_TRUE (waitForScanToSettle (index));
    // Four folders with two presets each. Factory New and Alpha New show up only now, through the
    // full scan.
    EXPECT_EQ (index.getRecords().size(), 8u);
}

TEST_F (PresetIndexTest, ARescanDuringTheStartUpScanWaitsAndEmptiesNoSource)
{
    const auto first = writeTestPreset (factory, "F0");
    // F0 plus 399 copies make 400 factory files, so the full scan is still at work when the
    // rescans are requested.
    for (int i = 1; i < 400; ++i)
        first.copyFileTo (factory.getChildFile ("F" + juce::String (i) + kPresetFileExtension));
    writeTestPreset (packA, "Alpha One");
    writeTestPreset (user, "Mine");

    // A save right after start-up asks for its source while the full scan still runs.
    index.rescanAll();
    index.rescanSource (PresetSourceType::User);
    index.rescanSource (PresetSourceType::User);
    // Saved after its rescan was requested. The waiting rescan reads the folder when its turn
    // comes, so the file is still found.
    writeTestPreset (user, "Saved");
    index.rescanSource (PresetSourceType::Pack, "Alpha");
    ASSERT_TRUE (waitForScanToSettle (index));

    // Had a rescan cut the full scan short, factory records would be missing here.
    EXPECT_EQ (namesOf (PresetSourceType::Factory).size(), 400);
    EXPECT_EQ (namesOf (PresetSourceType::Pack, "Alpha"), juce::StringArray ({ "Alpha One" }));
    EXPECT_EQ (namesOf (PresetSourceType::User), juce::StringArray ({ "Mine", "Saved" }));
    // The full scan, then one user rescan (asked twice) and the pack rescan, in turn.
    EXPECT_EQ (index.getScanGeneration(), 3);

    // A full scan asked for while rescans wait replaces them.
    index.rescanAll();
    index.rescanSource (PresetSourceType::User);
    // The count stands at 3. The first full scan makes it 4 and this one 5; the user rescan
    // waiting between them is dropped, or the count would reach 6.
    index.rescanAll();
    ASSERT_TRUE (waitForScanToSettle (index));
    EXPECT_EQ (index.getScanGeneration(), 5);
    // 400 factory presets, one in Alpha and two of the user's.
    EXPECT_EQ (index.getRecords().size(), 403u);
}

TEST_F (PresetIndexTest, AFullScanFirstWritesTheMissingFactoryFilesAndListsThem)
{
    // Written to the root, which the index does not scan, merely to obtain the text of a valid
    // preset.
    const auto presetText = writeTestPreset (root.get(), "Source").loadFileAsString();
    // The blocks own the bytes the embedded entries point at, so they must stay in scope through
    // both scans. The byte count leaves out the terminating null.
    const juce::MemoryBlock preset (presetText.toRawUTF8(), presetText.getNumBytesAsUTF8());
    const juce::String sideCarText (R"({"name": "Shipped Keys", "author": "OMBRIX Factory"})");
    const juce::MemoryBlock sideCar (sideCarText.toRawUTF8(), sideCarText.getNumBytesAsUTF8());
    // The user's own edit of a factory file: kept, and checked, since it is not the program's copy.
    const auto kept = factory.getChildFile ("Kept.obxpreset");
    const juce::String keptText ("<PARAMS_V2 <<");
    kept.replaceWithText (keptText);
    // A preset, its side-car, and a valid preset whose file name is already taken on disk.
    index.setEmbeddedFactoryFiles ({ { "Shipped.obxpreset", preset.getData(), preset.getSize() },
                                     { "Shipped.obxpreset.meta.json", sideCar.getData(), sideCar.getSize() },
                                     { "Kept.obxpreset", preset.getData(), preset.getSize() } });

    // A partial scan of the factory source only reads the folder.
    index.rescanSource (PresetSourceType::Factory);
    ASSERT_TRUE (waitForScanToSettle (index));
    EXPECT_FALSE (factory.getChildFile ("Shipped.obxpreset").exists());
    EXPECT_EQ (namesOf (PresetSourceType::Factory), juce::StringArray ({ "Kept" }));

    index.rescanAll();
    ASSERT_TRUE (waitForScanToSettle (index));
    // The name comes from the side-car; the file name alone would have given "Shipped".
    EXPECT_EQ (namesOf (PresetSourceType::Factory), juce::StringArray ({ "Kept", "Shipped Keys" }));
    ASSERT_NE (find ("Shipped Keys"), nullptr);
    EXPECT_EQ (find ("Shipped Keys")->author, "OMBRIX Factory");
    EXPECT_EQ (find ("Shipped Keys")->validationState, PresetValidationState::Valid);
    EXPECT_EQ (kept.loadFileAsString(), keptText) << "a file already there is kept";
    // The embedded copy is valid, so this verdict can only come from the user's text on disk.
    EXPECT_EQ (find ("Kept")->validationState, PresetValidationState::Unparsable);
}

TEST_F (PresetIndexTest, SystemFactoryFoldersAreReadAfterTheFactoryFolder)
{
    const auto systemA = root / "usr/share/OMBRIX/OMBRIX/FactoryPresets";
    const auto systemB = root / "opt/share/OMBRIX/OMBRIX/FactoryPresets";
    const auto own = writeTestPreset (factory, "Shared");
    const auto installed = writeTestPreset (systemA, "Shared");
    writeTestPreset (systemA, "Installed Keys");
    writeTestPreset (systemB, "Installed Keys");
    writeTestPreset (systemB, "Only In B");
    // The missing folder sits in the middle to show that the ones after it are still read.
    index.setSystemFactoryFolders ({ systemA, root / "missing", systemB });

    index.rescanAll();
    ASSERT_TRUE (waitForScanToSettle (index));
    // Five files give three records: where a name repeats, the folder read first wins.
    EXPECT_EQ (namesOf (PresetSourceType::Factory), juce::StringArray ({ "Installed Keys", "Only In B", "Shared" }));
    EXPECT_EQ (find ("Shared")->file, own) << "the per-user copy comes first";
    EXPECT_EQ (find ("Installed Keys")->file.getParentDirectory(), systemA) << "then the folders in order";
    EXPECT_EQ (find ("Only In B")->packId, "FactoryCore");

    // A factory rescan reads them too; nothing is written there.
    own.deleteFile();
    index.rescanSource (PresetSourceType::Factory);
    ASSERT_TRUE (waitForScanToSettle (index));
    EXPECT_EQ (namesOf (PresetSourceType::Factory), juce::StringArray ({ "Installed Keys", "Only In B", "Shared" }));
    EXPECT_EQ (find ("Shared")->file, installed);
}

// Uses an index of its own on the heap, so that it can be destroyed at a chosen moment.
TEST_F (PresetIndexTest, DestroyingAnIndexMidScanStopsTheScanPromptly)
{
    const auto first = writeTestPreset (user, "P0");
    // 1500 files, so that the scan outlasts the short sleep below.
    for (int i = 1; i < 1500; ++i)
        first.copyFileTo (user.getChildFile ("P" + juce::String (i) + kPresetFileExtension));

    auto scanning = std::make_unique<PresetIndex>();
    scanning->setUserFolder (user);
    scanning->rescanAll();
    // Gives the scan time to start. The message loop does not run meanwhile, so no result is
    // delivered on this thread.
    juce::Thread::sleep (20);
    // If the scan had already ended, the timing below would prove nothing.
    ASSERT_TRUE (scanning->isScanning());

    // The scan checks for exit between files; the bound here is a sanity bound for a loaded machine.
    const auto start = std::chrono::steady_clock::now();
    scanning.reset();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds> (std::chrono::steady_clock::now() - start);
    EXPECT_LT (elapsed.count(), 1000);

    // Its results, posted as it stopped, reach nothing.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}
