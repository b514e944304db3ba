// The catalogue's file sources. A generated Native Factory pack registers
// its listed and its discovered files under the stable ids and categories
// the manifest and the folders give; problems of a manifest or an item are
// skipped with their warning texts; an item whose file leaves its pack
// folder is refused and nothing outside the pack is read; the user library
// gives each WAV a slot and lists the Forge recipes; rescans keep slots and
// decoded tables; an installed system folder is read but never written.
#include <gtest/gtest.h>

#include "engine/wavetable/WavetableSet.h"
#include "processor/wavetables/WavetableCatalogSources.h"
#include "support/ScopedTestFolder.h"
#include "support/WavetableFiles.h"

#include <map>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Wavetable;

namespace
{
using namespace OMBRIX::Catalogue;
using OMBRIX::Testing::writeManifest;
using OMBRIX::Testing::writeWavetableFile;

// Shares one slot table and one lock between the fixture and the catalogue, so a table appended to
// `slots` in SetUp is visible through `catalogue`. Slot 1 always holds Basic Shapes here, which is
// why the first file a test registers gets slot 2 and why each expected entry count includes one
// entry more than the files.
class WavetableCatalogSources : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The shapes are made and appended before the catalogue registers its factory entries, so
        // that Basic Shapes already holds the first place in the slot table.
        basic->makeBasicShapes();
        {
            // The slot table is changed directly here and not through the catalogue, so the lock
            // they share is held for the append and released at the end of this block.
            const juce::ScopedLock sl (lock);
            slots.appendTable (basic);
        }
        catalogue.registerFactoryWavetables();
        // The folder starts out empty, so a load finds just the packs that the test itself writes.
        packs.createDirectory();
    }

    // Scans the one root folder `packs`. Calling it a second time in a test is a rescan of the
    // same catalogue, with its slots and decoded tables still in place.
    void load() { loadNativeFactoryPacks (catalogue, { packs }); }

    // Copies the entries into a map, so the result is a snapshot: a later load or decode does not
    // change it, and a test must call this again to see new flags. Two entries with the same id
    // would collapse into the last one, so the tests also check getNumEntries to notice a
    // duplicate.
    std::map<juce::String, WavetableCatalogEntry> entriesById() const
    {
        std::map<juce::String, WavetableCatalogEntry> byId;

        for (const auto& entry : catalogue.getCatalogEntries())
            byId[entry.stableId] = entry;

        return byId;
    }

    juce::StringArray warningsFor (const juce::File& pack) const
    {
        juce::StringArray texts;

        for (const auto& warning : catalogue.getWarnings())
            texts.add (warning.replace (pack.getChildFile ("manifest.json").getFullPathName(), "<M>"));

        return texts;
    }

    // Tests compare table pointers with this one: a slot that returns `basic` still plays the
    // placeholder, and any other pointer means that a table was published for it.
    std::shared_ptr<WavetableSet> basic = std::make_shared<WavetableSet>();
    WavetableSlotTable slots;
    juce::CriticalSection lock;
    // Must be declared after `slots` and `lock`, since members are constructed in the order of
    // their declaration and the catalogue is given both.
    WavetableCatalogue catalogue { slots, lock };
    OMBRIX::Testing::ScopedTestFolder folder;
    // Initialised from `folder`, so it must stay below it.
    juce::File packs = folder / "Catalog";
};
} // namespace

// Checks how an id is formed: "native:" + the trimmed packId + ":" + the item's id, or "file:" and
// the relative path when the item gives none. So " warmth " with "warm" becomes
// "native:warmth:warm", and the Upright item becomes "native:warmth:file:Keys/Upright.wav".
TEST_F (WavetableCatalogSources, APackRegistersItsListedThenItsDiscoveredFiles)
{
    const auto pack = packs.getChildFile ("Warmth");
    // Each item covers another spelling. The categories come as "categoryPath", as a "category"
    // array that already begins with the two root names, and as a plain "category" string. The
    // first path uses backslashes, which are doubled because the raw string is JSON. Upright's
    // blank version replaces the pack's 2.1 with an empty one, while Rhodes has no version and
    // inherits 2.1.
    writeManifest (pack, R"({ "packId": " warmth ", "version": " 2.1 ", "items": [
        { "file": ".\\Pads\\Warm.wav", "id": "warm", "name": " Warm Pad ", "categoryPath": ["Pads", " Soft "] },
        { "file": "Keys/Upright.wav", "category": ["Factory", "Native Factory", "Keys"], "version": " " },
        { "file": "Keys/Rhodes.wav", "category": "Keys" },
        "not an object",
        { "file": "missing/Nowhere.wav", "id": "nowhere" } ] })");
    // Cold.wav and Lead.wav are not in the manifest, so they can come in by discovery alone. The
    // manifest's missing/Nowhere.wav is deliberately not written.
    for (const auto* rel : { "Pads/Warm.wav", "Pads/Cold.wav", "Lead.wav", "Keys/Upright.wav", "Keys/Rhodes.wav" })
        ASSERT_TRUE (writeWavetableFile (pack.getChildFile (rel), 1, 2));

    load();
    const auto byId = entriesById();
    // Neither the array element that is no object nor the item whose file is missing gives a
    // warning; the first is passed over and the second becomes a missing entry.
    EXPECT_TRUE (catalogue.getWarnings().isEmpty()) << catalogue.getWarnings().joinIntoString ("\n");

    struct Expected
    {
        const char* stableId;
        const char* displayName;
        const char* categories;
        const char* version;
    };

    // The root "Factory/Native Factory" appears once in each path, whether or not the manifest
    // spelled it out. Discovered files take their category from the relative path and their
    // version from the pack.
    for (const auto& e : { Expected { "native:warmth:warm", "Warm Pad", "Factory/Native Factory/Pads/Soft", "2.1" },
                           Expected { "native:warmth:file:Keys/Upright.wav", "Upright", "Factory/Native Factory/Keys", "" },
                           Expected { "native:warmth:file:Keys/Rhodes.wav", "Rhodes", "Factory/Native Factory/Keys", "2.1" },
                           Expected { "native:warmth:file:Pads/Cold.wav", "Cold", "Factory/Native Factory/Pads", "2.1" },
                           Expected { "native:warmth:file:Lead.wav", "Lead", "Factory/Native Factory/Lead.wav", "2.1" } })
    {
        // Looked up with find and an ASSERT, so an absent id ends the test with its name before
        // the iterator is dereferenced.
        const auto found = byId.find (e.stableId);
        ASSERT_NE (found, byId.end()) << e.stableId;
        const auto& entry = found->second;
        EXPECT_EQ (entry.displayName, e.displayName) << e.stableId;
        EXPECT_EQ (entry.categoryPath.joinIntoString ("/"), e.categories) << e.stableId;
        EXPECT_EQ (entry.version, e.version) << e.stableId;
        EXPECT_EQ (entry.kind, (int) WavetableSourceKind::NativeFactory);
        // Slot 1 belongs to Basic Shapes and 0 means no slot, so 2 is the lowest number a pack
        // file can have.
        EXPECT_GE (entry.slot, 2) << e.stableId;
        // isAChildOf does not count a folder as its own child, so this holds when the file lies in
        // a pack folder and fails for a file directly in `packs`.
        EXPECT_EQ (juce::File (entry.filePath).getParentDirectory().isAChildOf (packs), true);
    }

    // The listed files took the first slots, in manifest order; the discovered ones follow.
    EXPECT_EQ (byId.at ("native:warmth:warm").slot, 2);
    EXPECT_EQ (byId.at ("native:warmth:file:Keys/Upright.wav").slot, 3);
    EXPECT_EQ (byId.at ("native:warmth:file:Keys/Rhodes.wav").slot, 4);
    EXPECT_EQ (byId.count ("native:warmth:file:Pads/Warm.wav"), 0u) << "the listed file is not discovered again";

    // A listed item without its file still gets an entry, so that it can be shown as missing, but
    // it takes no slot.
    const auto& nowhere = byId.at ("native:warmth:nowhere");
    EXPECT_EQ (nowhere.slot, 0);
    EXPECT_TRUE (nowhere.missing);
    // Seven entries: Basic Shapes, the five files and the missing item. A second entry for
    // Warm.wav would make it eight.
    EXPECT_EQ (catalogue.getNumEntries(), 7);
}

// Compares the complete warning list, texts and order, for five packs that each have a different
// problem. A pack without a usable packId registers nothing at all, whereas bad items or an absent
// items array leave the pack's files open to discovery.
TEST_F (WavetableCatalogSources, ManifestAndItemProblemsAreSkippedWithTheirWarnings)
{
    // The letters a to e put the folder names in the order in which the expected warnings are
    // listed below; renaming a folder can change that order.
    const auto broken = packs.getChildFile ("a-broken"), array = packs.getChildFile ("b-array"), blank = packs.getChildFile ("c-blank"), items = packs.getChildFile ("d-items"),
               noItems = packs.getChildFile ("e-no-items");
    writeManifest (broken, "{ not json");
    // Valid JSON, but its root is an array and not an object, so it gets the same warning as text
    // that cannot be parsed.
    writeManifest (array, R"([ { "packId": "x" } ])");
    // The id is trimmed before it is tested, so three spaces count as no id.
    writeManifest (blank, R"({ "packId": "   ", "items": [] })");
    // The first three items are placeholders by their name, their id and their file in turn, which
    // shows that all three fields are checked. The fourth has a blank file and the fifth has none;
    // both get the warning about the missing file path.
    writeManifest (items, R"({ "packId": "items", "items": [
        { "file": "A.wav", "name": "My WAVETABLE Name" },
        { "file": "B.wav", "id": "the-dummy" },
        { "file": "REPLACE WITH your file.wav" },
        { "file": "  ", "id": "empty" },
        { "id": "nofile" } ] })");
    // Without an items array the pack still loads: there is a warning, and then its files are
    // discovered.
    writeManifest (noItems, R"({ "packId": "loose" })");
    // The same file name has two outcomes: in the first three packs it must not register, while in
    // the items pack it is discovered because the manifest problems there concern single items.
    for (const auto& pack : { broken, array, blank, items })
        ASSERT_TRUE (writeWavetableFile (pack.getChildFile ("Ignored.wav"), 1, 2));
    ASSERT_TRUE (writeWavetableFile (noItems.getChildFile ("Sub/Found.wav"), 1, 2));

    load();

    juce::StringArray expected;
    expected.add ("Invalid Native Factory manifest JSON: " + broken.getChildFile ("manifest.json").getFullPathName());
    expected.add ("Invalid Native Factory manifest JSON: " + array.getChildFile ("manifest.json").getFullPathName());
    expected.add ("Native Factory manifest missing packId: " + blank.getChildFile ("manifest.json").getFullPathName());
    for (int i = 0; i < 3; ++i)
        expected.add ("Skipping Native Factory scaffold placeholder item in: " + items.getChildFile ("manifest.json").getFullPathName());
    for (int i = 0; i < 2; ++i)
        expected.add ("Skipping Native Factory manifest item without file path in: " + items.getChildFile ("manifest.json").getFullPathName());
    expected.add ("Native Factory manifest has no items array; auto-discovering WAV files in: " + noItems.getChildFile ("manifest.json").getFullPathName());
    // Joined into one string so that a wrong text, a wrong count and a wrong order all fail here,
    // with both lists printed in full.
    EXPECT_EQ (catalogue.getWarnings().joinIntoString ("\n"), expected.joinIntoString ("\n"));

    // Only the packs with an id register: the items pack's files by discovery, the loose pack's too.
    const auto byId = entriesById();
    EXPECT_EQ (byId.count ("native:items:file:Ignored.wav"), 1u);
    EXPECT_EQ (byId.count ("native:loose:file:Sub/Found.wav"), 1u);
    // Basic Shapes and the two discovered files; none of the five skipped items leaves an entry.
    EXPECT_EQ (catalogue.getNumEntries(), 3);

    // The list holds nine warnings after the first load. If a load added to the old list, there
    // would be eighteen now.
    load();
    EXPECT_EQ (catalogue.getWarnings().size(), expected.size()) << "each load starts a fresh warning list";
}

// Feeds the loader paths that climb out of the pack or are absolute, next to two that stay inside.
// A refused item must give one warning and no entry, and the entries that do register are then
// loaded to show that their paths lie in the pack.
TEST_F (WavetableCatalogSources, AnItemOutsideItsPackIsRefusedAndNothingOutsideIsRead)
{
    const auto pack = packs.getChildFile ("Pack");
    // A real, decodable table two levels above the pack. "../../Outside.wav" goes from Pack to
    // Catalog to the test folder and arrives exactly here, so a refusal cannot be explained by a
    // file that does not exist.
    const auto outside = folder / "Outside.wav";
    ASSERT_TRUE (writeWavetableFile (outside, 1, 2));
    ASSERT_TRUE (writeWavetableFile (pack.getChildFile ("Inside/Ok.wav"), 1, 2));
    // 304 characters with the extension.
    const auto longName = juce::String::repeatedString ("n", 300) + ".wav";

    struct Case
    {
        juce::String file;
        bool refused;
    };

    // The climbing paths come with both separators, and also behind a real subfolder:
    // "Inside/../../../Outside.wav" uses its first ".." just to leave Inside. The rest are an
    // absolute path, a network share, a drive letter and a home folder. "." resolves to the pack
    // folder itself, which is not a file within it.
    const Case cases[] = {
        { "../../Outside.wav", true },
        { "..\\..\\Outside.wav", true },
        { "Inside/../../../Outside.wav", true },
        { "Inside\\..\\..\\..\\Outside.wav", true },
        { outside.getFullPathName(), true },
        { "\\\\server\\share\\Outside.wav", true },
        { "C:\\Outside.wav", true },
        { "~/Outside.wav", true },
        { ".", true },
        { "Inside/../Inside/Ok.wav", false }, // stays in the pack
        { longName, false },                  // too long for the file system: registers as missing
    };

    // Grows into the comma-separated items of the manifest; the separator is left out before the
    // first one.
    juce::String items;
    // JSON::toString quotes the path and escapes its backslashes, so the loader parses back
    // exactly the spelling given in the table.
    for (const auto& c : cases)
        items << (items.isEmpty() ? "" : ",") << "{ \"file\": " << juce::JSON::toString (c.file) << " }";
    writeManifest (pack, "{ \"packId\": \"p\", \"items\": [" + items + "] }");

    load();

    // Counted from the table, so a new case needs no second number to be kept in step.
    int refused = 0;
    for (const auto& c : cases)
        refused += c.refused ? 1 : 0;

    const auto warnings = catalogue.getWarnings();
    EXPECT_EQ (warnings.size(), refused);
    for (const auto& warning : warnings)
        EXPECT_EQ (warning, "Skipping Native Factory manifest item whose file leaves its pack folder in: " + pack.getChildFile ("manifest.json").getFullPathName());

    for (const auto& entry : catalogue.getCatalogEntries())
    {
        // Basic Shapes is made in memory and has no file path to check.
        if (entry.filePath.isEmpty())
            continue;

        EXPECT_TRUE (juce::File (entry.filePath).isAChildOf (pack)) << entry.filePath;
        EXPECT_FALSE (entry.stableId.contains ("..")) << entry.stableId;

        // The entry with the overlong name has slot 0 and nothing to load.
        if (entry.slot >= 1)
            catalogue.ensureSlotLoaded (entry.slot);
    }

    // Taken after the loop above, because the snapshot must include the `loaded` flag that
    // ensureSlotLoaded sets.
    const auto byId = entriesById();
    ASSERT_EQ (byId.count ("native:p:file:Inside/Ok.wav"), 1u) << "the safe spelling registers under its normalised path";
    EXPECT_TRUE (byId.at ("native:p:file:Inside/Ok.wav").loaded);
    EXPECT_TRUE (byId.at ("native:p:file:" + longName).missing);
    // Basic Shapes, Ok.wav and the overlong name. Ok.wav is both listed and discoverable, yet
    // counts once, since its path is normalised before the id is formed.
    EXPECT_EQ (catalogue.getNumEntries(), 3);

    for (const auto& entry : catalogue.getCatalogEntries())
        EXPECT_NE (entry.filePath, outside.getFullPathName());
}

// Follows user files through scanUserLibrary and addUserWavetable, which use the same id,
// "user:wavetable:" + the full path. That shared id is what lets a file found by the scan and
// added by hand end up in one entry and one slot.
TEST_F (WavetableCatalogSources, TheUserLibraryGivesEachWavASlotAndListsTheForgeRecipes)
{
    const auto library = folder / "User Library";
    // B is written before A, so A getting slot 2 shows that the slots follow the sorted paths and
    // not the order of creation.
    ASSERT_TRUE (writeWavetableFile (library.getChildFile ("Wavetables/B.wav"), 1, 2));
    ASSERT_TRUE (writeWavetableFile (library.getChildFile ("Wavetables/A.wav"), 1, 3));
    ASSERT_TRUE (writeWavetableFile (library.getChildFile ("Wavetables/Deeper/C.wav"), 1, 4));
    // Both files are empty, so the extension is what tells the recipe from the note.
    library.getChildFile ("Forge/Growl.ombrixforge").create();
    library.getChildFile ("Forge/notes.txt").create();

    // The call has two results: the WAV files are registered in the catalogue, and the recipes
    // come back as a list of files.
    const auto forge = scanUserLibrary (catalogue, library);
    ASSERT_EQ (forge.size(), 1);
    EXPECT_EQ (forge[0].getFileName(), "Growl.ombrixforge");

    const auto a = library.getChildFile ("Wavetables/A.wav");
    const auto aSlot = catalogue.findSlotForStableId ("user:wavetable:" + a.getFullPathName());
    EXPECT_EQ (aSlot, 2) << "sorted by path";
    EXPECT_EQ (catalogue.findSlotForStableId ("user:wavetable:" + library.getChildFile ("Wavetables/B.wav").getFullPathName()), 3);
    EXPECT_EQ (catalogue.getNumEntries(), 3) << "only the files directly in Wavetables";

    const auto entry = catalogue.getCatalogEntryForSlot (aSlot);
    EXPECT_EQ (entry.displayName, "A");
    EXPECT_EQ (entry.categoryPath.joinIntoString ("/"), "User/Wavetables");
    EXPECT_EQ (entry.kind, (int) WavetableSourceKind::User);

    EXPECT_EQ (addUserWavetable (catalogue, a), aSlot) << "a known file keeps its slot";
    // Slots count from 1, but getWavetableForSlot takes an index from 0, hence the minus one. No
    // ensureSlotLoaded comes before this, so it was addUserWavetable that decoded the file.
    const auto decoded = catalogue.getWavetableForSlot (aSlot - 1);
    EXPECT_NE (decoded, basic);

    scanUserLibrary (catalogue, library);
    EXPECT_EQ (catalogue.findSlotForStableId ("user:wavetable:" + a.getFullPathName()), aSlot);
    EXPECT_EQ (catalogue.getWavetableForSlot (aSlot - 1), decoded) << "a rescan reloads nothing";

    // Lies outside the library folder and is registered where it is, under its own full path. It
    // gets slot 4 because A and B hold 2 and 3.
    const auto picked = folder / "Elsewhere/Picked.wav";
    ASSERT_TRUE (writeWavetableFile (picked, 1, 6));
    const auto pickedSlot = addUserWavetable (catalogue, picked);
    EXPECT_EQ (pickedSlot, 4);
    EXPECT_EQ (addUserWavetable (catalogue, picked), pickedSlot);
    EXPECT_FALSE (library.getChildFile ("Wavetables/Picked.wav").exists()) << "the file is not copied";

    // The file exists and has the right extension, so it fails at decoding and not at a check of
    // its name or presence.
    const auto junk = folder / "Junk.wav";
    junk.replaceWithText ("no audio");
    const auto entriesBefore = catalogue.getNumEntries();
    EXPECT_EQ (addUserWavetable (catalogue, junk), -1);
    EXPECT_EQ (catalogue.getNumEntries(), entriesBefore) << "a file that does not decode leaves no entry";
    // The two failure values differ: addUserWavetable returns -1, while a lookup of an unknown id
    // returns 0.
    EXPECT_EQ (catalogue.findSlotForStableId ("user:wavetable:" + junk.getFullPathName()), 0);
    // A missing file and a folder are turned down in the same way as one that cannot be decoded.
    EXPECT_EQ (addUserWavetable (catalogue, folder / "None.wav"), -1);
    EXPECT_EQ (addUserWavetable (catalogue, folder.get()), -1);
}

// Loads twice with one file deleted in between. The entry that still has its file must keep its
// slot number and its very table object, and the one whose file is gone must disappear at the
// second load.
TEST_F (WavetableCatalogSources, ARescanKeepsSlotsAndTablesAndDropsStalePlaceholders)
{
    const auto pack = packs.getChildFile ("Pack");
    writeManifest (pack, R"({ "packId": "p", "items": [ { "file": "Keep.wav", "id": "keep" } ] })");
    ASSERT_TRUE (writeWavetableFile (pack.getChildFile ("Keep.wav"), 1, 2));
    // Not in the manifest, so it gets its entry from discovery.
    ASSERT_TRUE (writeWavetableFile (pack.getChildFile ("Placeholder.wav"), 1, 2));

    load();
    const auto slot = catalogue.findSlotForStableId ("native:p:keep");
    const auto placeholderSlot = catalogue.findSlotForStableId ("native:p:file:Placeholder.wav");
    ASSERT_GE (slot, 2);
    ASSERT_GE (placeholderSlot, 2) << "discovered files are not checked for placeholder names";
    ASSERT_TRUE (catalogue.ensureSlotLoaded (slot));
    // Keeps the pointer to compare after the rescan; an equal pointer means the same object and
    // not just equal contents.
    const auto decoded = catalogue.getWavetableForSlot (slot - 1);

    ASSERT_TRUE (pack.getChildFile ("Placeholder.wav").deleteFile());
    // The failed load marks the entry as missing but does not remove it, so there are still three
    // entries; the removal is left to the next scan.
    EXPECT_FALSE (catalogue.ensureSlotLoaded (placeholderSlot));
    EXPECT_EQ (catalogue.getNumEntries(), 3);

    load();
    EXPECT_EQ (catalogue.findSlotForStableId ("native:p:keep"), slot);
    EXPECT_EQ (catalogue.getWavetableForSlot (slot - 1), decoded);
    EXPECT_EQ (catalogue.getNumEntries(), 2) << "the missing placeholder entry is gone";
}

// The user folder and the system folder both hold a pack with the id "shared". Their files have
// different names, so if the two packs were merged, System.wav would show up as an extra id.
TEST_F (WavetableCatalogSources, InstalledPacksAreReadWithoutBeingWrittenAndLoadOnce)
{
    const auto system = folder / "system";
    // The manifests have no items array, so each pack's WAV files come in by discovery.
    writeManifest (system.getChildFile ("Shared"), R"({ "packId": "shared" })");
    writeManifest (system.getChildFile ("Only"), R"({ "packId": "only" })");
    ASSERT_TRUE (writeWavetableFile (system.getChildFile ("Shared/System.wav"), 1, 2));
    ASSERT_TRUE (writeWavetableFile (system.getChildFile ("Only/Only.wav"), 1, 2));
    writeManifest (packs.getChildFile ("Shared"), R"({ "packId": "shared" })");
    ASSERT_TRUE (writeWavetableFile (packs.getChildFile ("Shared/Mine.wav"), 1, 2));

    // Counted after the packs are written and before the load, so that any file or folder the load
    // creates or deletes there changes the number.
    const auto before = system.findChildFiles (juce::File::findFilesAndDirectories, true).size();
    // The user's folder comes before the system folder in the list, and its copy of the shared
    // pack is the one that registers.
    loadNativeFactoryPacks (catalogue, { packs, system });

    const auto byId = entriesById();
    EXPECT_EQ (byId.count ("native:shared:file:Mine.wav"), 1u);
    EXPECT_EQ (byId.count ("native:shared:file:System.wav"), 0u) << "the user's copy of a pack wins";
    EXPECT_EQ (byId.count ("native:only:file:Only.wav"), 1u);
    EXPECT_EQ (system.findChildFiles (juce::File::findFilesAndDirectories, true).size(), before);
}
