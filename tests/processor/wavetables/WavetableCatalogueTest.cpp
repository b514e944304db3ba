// The wavetable catalogue on its own slot table: registration by stable id
// (one entry and one slot per id, missing files without a slot and with a
// serial that stays), decoding on first load only, fingerprints that keep an
// unchanged file's table and release a touched one, a file deleted after
// registration, the 4097th registration, tables registered ready-made, and
// the lookups by slot, stable id and list position; the built-in tables,
// listed at once and built on first load.
#include <gtest/gtest.h>

#include "engine/wavetable/BuiltInWavetables.h"
#include "engine/wavetable/WavetableConstants.h"
#include "engine/wavetable/WavetableSet.h"
#include "platform/ProcessShared.h"
#include "processor/wavetables/WavetableCatalogue.h"
#include "support/ScopedTestFolder.h"
#include "support/WavetableFiles.h"

using namespace OMBRIX;

using namespace OMBRIX::Processor;

using namespace OMBRIX::Wavetable;

namespace
{
// Gives each test a catalogue in which Basic Shapes holds slot 1, so that the first file
// registered gets slot 2. The catalogue works on the fixture's `slots` and `lock`, and a test that
// reads `slots` directly takes the lock itself.
class WavetableCatalogueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        basic->makeBasicShapes();
        {
            // Held just for the direct append. The table must be in place before
            // registerFactoryWavetables, which comes after this block.
            const juce::ScopedLock sl (lock);
            slots.appendTable (basic);
        }
        catalogue.registerFactoryWavetables();
    }

    // Does not look at the file, so it serves for missing files as well. Slot, serial and the
    // state flags keep their defaults, to be filled in by the catalogue. Passing an id lets one
    // file be registered many times, each under its own id.
    WavetableCatalogEntry userEntry (const juce::File& file, const juce::String& id = {})
    {
        WavetableCatalogEntry entry;
        entry.stableId = id.isNotEmpty() ? id : "user:wavetable:" + file.getFullPathName();
        entry.displayName = file.getFileNameWithoutExtension();
        entry.kind = (int) WavetableSourceKind::User;
        entry.categoryPath = { "User", "Wavetables" };
        entry.filePath = file.getFullPathName();
        return entry;
    }

    juce::File writeTable (const juce::String& name, int harmonic = 3)
    {
        const auto file = folder / (name + ".wav");
        // EXPECT and not ASSERT, because ASSERT returns without a value and so does not compile in
        // a function that returns a File.
        EXPECT_TRUE (OMBRIX::Testing::writeWavetableFile (file, 2, harmonic));
        return file;
    }

    std::shared_ptr<WavetableSet> basic = std::make_shared<WavetableSet>();
    WavetableSlotTable slots;
    juce::CriticalSection lock;
    // Declared after `slots` and `lock`, which must exist when it is constructed.
    WavetableCatalogue catalogue { slots, lock };
    OMBRIX::Testing::ScopedTestFolder folder;
};
} // namespace

// Takes one file through its whole cycle: registered with a placeholder, decoded, registered again
// unchanged, then touched and decoded anew. The slot number stays 2 throughout; what changes is
// the table behind it.
TEST_F (WavetableCatalogueTest, AFileRegistersWithAPlaceholderAndIsDecodedOnlyWhenLoaded)
{
    const auto file = writeTable ("Glass");
    const auto slot = catalogue.registerCatalogWavetable (userEntry (file));
    ASSERT_EQ (slot, 2);

    auto entry = catalogue.getCatalogEntryForSlot (slot);
    EXPECT_FALSE (entry.loaded);
    EXPECT_TRUE (WavetableCatalogue::isCatalogEntryUsable (entry));
    EXPECT_EQ (entry.serial, 0);
    EXPECT_EQ (catalogue.getWavetableForSlot (slot - 1), basic) << "a registered file plays Basic Shapes until it is loaded";
    EXPECT_EQ (catalogue.getTableNameForIndex (slot - 1), "Glass") << "the placeholder carries the display name";

    ASSERT_TRUE (catalogue.ensureSlotLoaded (slot));
    // `table` keeps the decoded set alive to the end of the test. So the new set decoded at the
    // end cannot land at the same address, and the final comparison of pointers is reliable.
    const auto table = catalogue.getWavetableForSlot (slot - 1);
    ASSERT_NE (table, basic);
    // Two frames, as writeTable asks for.
    EXPECT_EQ (table->frames.size(), 2u);
    EXPECT_EQ (table->sourcePath, file.getFullPathName());
    EXPECT_TRUE (catalogue.getCatalogEntryForSlot (slot).loaded);

    ASSERT_TRUE (catalogue.ensureSlotLoaded (slot));
    EXPECT_EQ (catalogue.getWavetableForSlot (slot - 1), table) << "a loaded slot is not decoded again";

    // A second registration compares the file's fingerprint with the one the entry holds; as
    // nothing has changed, the decoded table is kept.
    EXPECT_EQ (catalogue.registerCatalogWavetable (userEntry (file)), slot) << "the same id keeps its slot";
    EXPECT_EQ (catalogue.getNumEntries(), 2);
    EXPECT_EQ (catalogue.getWavetableForSlot (slot - 1), table) << "an unchanged file keeps its decoded table";

    // The content is unchanged and only the time moves, by a full hour, so that even a coarse file
    // clock shows a difference.
    ASSERT_TRUE (file.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::hours (1)));
    EXPECT_EQ (catalogue.registerCatalogWavetable (userEntry (file)), slot);
    EXPECT_FALSE (catalogue.getCatalogEntryForSlot (slot).loaded);
    EXPECT_EQ (catalogue.getWavetableForSlot (slot - 1), basic) << "a touched file plays Basic Shapes until it is loaded again";
    ASSERT_TRUE (catalogue.ensureSlotLoaded (slot));
    EXPECT_NE (catalogue.getWavetableForSlot (slot - 1), table);
}

// A missing file is recorded under its id with slot 0 and a serial. Registering it twice must
// neither add an entry nor use up a second serial.
TEST_F (WavetableCatalogueTest, MissingFilesGetNoSlotAndKeepTheirSerial)
{
    const auto gone = folder / "Gone.wav";
    EXPECT_EQ (catalogue.registerCatalogWavetable (userEntry (gone)), 0);
    EXPECT_EQ (catalogue.registerCatalogWavetable (userEntry (gone)), 0);

    const auto entries = catalogue.getCatalogEntries();
    ASSERT_EQ (entries.size(), 2u);
    // Index 1, because Basic Shapes is listed before any user entry.
    EXPECT_EQ (entries[1].slot, 0);
    EXPECT_EQ (entries[1].serial, WavetableCatalogue::kFirstSerial);
    EXPECT_TRUE (entries[1].missing);
    EXPECT_FALSE (entries[1].available);
    EXPECT_EQ (catalogue.findSlotForStableId (entries[1].stableId), 0);

    WavetableCatalogEntry noId;
    // The file is real, so the empty id is the sole reason for the 0.
    noId.filePath = writeTable ("Anonymous").getFullPathName();
    EXPECT_EQ (catalogue.registerCatalogWavetable (noId), 0) << "an entry without a stable id is discarded";
    EXPECT_EQ (catalogue.getNumEntries(), 2);

    // Once the file appears, the entry registers again with a slot and the serial it was given.
    EXPECT_TRUE (OMBRIX::Testing::writeWavetableFile (gone, 1, 2));
    const auto slot = catalogue.registerCatalogWavetable (userEntry (gone));
    EXPECT_EQ (slot, 2);
    EXPECT_EQ (catalogue.getCatalogEntryForSlot (slot).serial, WavetableCatalogue::kFirstSerial);
    EXPECT_EQ (catalogue.getNumEntries(), 2);
}

// The loss of a file takes effect in two steps: the failed load marks the entry as missing and
// leaves its slot number in place, and the next registration takes the slot away.
TEST_F (WavetableCatalogueTest, AFileDeletedAfterRegistrationBecomesMissingAndThenLosesItsSlot)
{
    const auto file = writeTable ("Fleeting");
    const auto slot = catalogue.registerCatalogWavetable (userEntry (file));
    ASSERT_EQ (slot, 2);
    ASSERT_TRUE (file.deleteFile());

    EXPECT_FALSE (catalogue.ensureSlotLoaded (slot));
    auto entry = catalogue.getCatalogEntryForSlot (slot);
    EXPECT_TRUE (entry.missing);
    EXPECT_EQ (entry.slot, slot) << "the entry keeps its slot number";
    // The entry had no serial while its file was present; it is given one at the moment it goes
    // missing.
    EXPECT_EQ (entry.serial, WavetableCatalogue::kFirstSerial);
    // The lookup by id returns 0 for a missing entry even while the entry itself still carries
    // slot 2.
    EXPECT_EQ (catalogue.findSlotForStableId (entry.stableId), 0);
    EXPECT_EQ (catalogue.getWavetableForSlot (slot - 1), basic);

    EXPECT_EQ (catalogue.registerCatalogWavetable (userEntry (file)), 0);
    EXPECT_EQ (catalogue.getCatalogEntryForSlot (slot).stableId, "") << "no entry holds the slot now";
    EXPECT_EQ (catalogue.getNumEntries(), 2);

    const auto other = writeTable ("Other");
    // Slot 2 is free but the new file gets 3, so a slot number held from before cannot come to
    // mean another table.
    EXPECT_EQ (catalogue.registerCatalogWavetable (userEntry (other)), slot + 1) << "a released slot is never given to another table";
}

// A file that exists but cannot be decoded is not a missing one: the entry keeps its slot, plays
// Basic Shapes and stays neither loaded nor missing.
TEST_F (WavetableCatalogueTest, AFileThatIsNoTableStaysRegisteredAndIsTriedAgain)
{
    const auto file = folder / "Noise.wav";
    file.replaceWithText ("not audio at all");
    const auto slot = catalogue.registerCatalogWavetable (userEntry (file));
    ASSERT_EQ (slot, 2);

    EXPECT_FALSE (catalogue.ensureSlotLoaded (slot));
    const auto entry = catalogue.getCatalogEntryForSlot (slot);
    EXPECT_FALSE (entry.loaded);
    EXPECT_FALSE (entry.missing);
    EXPECT_EQ (catalogue.getWavetableForSlot (slot - 1), basic);

    // There is no new registration between the repair and the load, so ensureSlotLoaded itself
    // must read the file again and not remember the failure.
    EXPECT_TRUE (OMBRIX::Testing::writeWavetableFile (file, 1, 5));
    EXPECT_TRUE (catalogue.ensureSlotLoaded (slot)) << "the next selection decodes the mended file";
}

// Fills the table to its limit and then tries both ways of registering. Both refusals return 0,
// but they share a single warning, which names the first table that was turned away.
TEST_F (WavetableCatalogueTest, The4097thTableGetsNoSlotAndOneWarning)
{
    const auto file = writeTable ("Shared");

    // Starts at 2 because Basic Shapes already has slot 1. All ids point to one file, and none of
    // them is loaded, so nothing is decoded in this loop.
    for (int i = 2; i <= kMaxWavetableSlots; ++i)
        ASSERT_EQ (catalogue.registerCatalogWavetable (userEntry (file, "test:" + juce::String (i))), i);

    EXPECT_EQ (catalogue.registerCatalogWavetable (userEntry (file, "test:overflow")), 0);
    EXPECT_EQ (catalogue.registerCatalogWavetableWithTable (userEntry (file, "test:ready"), std::make_shared<WavetableSet>()), 0);

    const auto warnings = catalogue.getWarnings();
    ASSERT_EQ (warnings.size(), 1);
    EXPECT_EQ (warnings[0], "Wavetable slot capacity reached while registering Shared");

    // The slot table is read directly below, so the lock is needed. A juce::CriticalSection is
    // re-entrant, so a catalogue call on this thread may take it again.
    const juce::ScopedLock sl (lock);
    EXPECT_EQ (slots.getNumTables(), kMaxWavetableSlots);
    EXPECT_EQ (catalogue.findSlotForStableId ("test:overflow"), 0);
}

// A table passed in ready-made needs neither a file nor ensureSlotLoaded. The stable id alone
// decides whether it gets a new slot or replaces the table in an existing one.
TEST_F (WavetableCatalogueTest, AReadyTableReplacesItsSlotByStableIdAndPublishesAtOnce)
{
    auto first = std::make_shared<WavetableSet>();
    first->assignFrames (std::vector<float> (4096, 0.1f), "unnamed");

    WavetableCatalogEntry entry;
    entry.stableId = "generated:sample:abc";
    entry.displayName = "From Sample";
    entry.kind = (int) WavetableSourceKind::Generated;

    // A null table is turned down and leaves no trace: the next call with the same entry still
    // gets slot 2.
    EXPECT_EQ (catalogue.registerCatalogWavetableWithTable (entry, nullptr), 0);
    const auto slot = catalogue.registerCatalogWavetableWithTable (entry, first);
    ASSERT_EQ (slot, 2);
    EXPECT_EQ (catalogue.getWavetableForSlot (slot - 1), first);
    // The catalogue stores the very object it was given and renames it, so the caller's pointer
    // sees "unnamed" change to the entry's display name.
    EXPECT_EQ (first->name, "From Sample");

    auto second = std::make_shared<WavetableSet>();
    second->assignFrames (std::vector<float> (2048, 0.2f), "");
    EXPECT_EQ (catalogue.registerCatalogWavetableWithTable (entry, second), slot);
    EXPECT_EQ (catalogue.getWavetableForSlot (slot - 1), second);
    EXPECT_EQ (catalogue.getNumEntries(), 2);
    EXPECT_TRUE (catalogue.getCatalogEntryForSlot (slot).loaded);
}

// Separates the two ways of counting: table and name lookups take an index from 0, while
// ensureSlotLoaded and getCatalogEntryForSlot take a slot from 1.
TEST_F (WavetableCatalogueTest, LookupsOutsideTheRangeFindNothing)
{
    EXPECT_EQ (catalogue.getWavetableForSlot (-1), nullptr);
    EXPECT_EQ (catalogue.getWavetableForSlot (kMaxWavetableSlots), nullptr);
    // The last valid index has no table of its own, and it gives Basic Shapes, not null. Null is
    // for an index outside the range, and getWavetableForSlotOrBasic replaces that too.
    EXPECT_EQ (catalogue.getWavetableForSlot (kMaxWavetableSlots - 1), basic);
    EXPECT_EQ (catalogue.getWavetableForSlotOrBasic (kMaxWavetableSlots), basic);
    EXPECT_EQ (catalogue.getTableNameForIndex (-1), "Unknown");
    // An unused index has no name, although the table lookup would give Basic Shapes for it.
    EXPECT_EQ (catalogue.getTableNameForIndex (1), "Unknown");
    EXPECT_EQ (catalogue.getTableNameForIndex (0), "Basic Shapes");
    EXPECT_EQ (catalogue.findSlotForStableId (""), 0);
    EXPECT_EQ (catalogue.findSlotForStableId ("ombrix.basic.shapes"), 1);
    EXPECT_FALSE (catalogue.ensureSlotLoaded (0));
    EXPECT_FALSE (catalogue.ensureSlotLoaded (2));
    EXPECT_TRUE (catalogue.ensureSlotLoaded (1));

    // A lookup that finds nothing returns a default entry, whose flags read as available and not
    // missing. A caller must therefore test for an empty stableId to know whether anything was
    // found.
    const auto empty = catalogue.getCatalogEntryForSlot (0);
    EXPECT_EQ (empty.stableId, "");
    EXPECT_TRUE (empty.available);
    EXPECT_FALSE (empty.missing);
}

// Uses its own slot table and the shared library instead of the fixture, since it counts the
// tables the library has built. Listing must build nothing beyond Basic Shapes, and loading a slot
// must add exactly one.
TEST (WavetableCatalogueBuiltIns, AFactoryTableIsListedAtOnceAndBuiltOnlyWhenItsSlotIsFirstLoaded)
{
    using OMBRIX::Wavetable::BuiltInWavetableLibrary;
    // The library is shared across the process, so a holder left over from elsewhere could have
    // built tables already and spoil the counts below.
    ASSERT_FALSE (OMBRIX::ProcessShared<BuiltInWavetableLibrary>::isHeld()) << "the test needs a fresh library";

    const auto library = BuiltInWavetableLibrary::acquire();
    WavetableSlotTable slots;
    juce::CriticalSection lock;
    WavetableCatalogue catalogue { slots, lock, library };
    catalogue.registerBuiltInWavetables();

    // Every built-in slot is listed with its name and kind before any factory table is built.
    ASSERT_EQ (catalogue.getNumEntries(), OMBRIX::kNumBuiltInWavetables);
    // The one table built so far is Basic Shapes, which the slots still unbuilt need as their
    // placeholder.
    EXPECT_EQ (library->getNumBuiltTables(), 1);
    const auto basic = catalogue.getWavetableForSlot (0);
    ASSERT_NE (basic, nullptr);
    EXPECT_EQ (basic, library->get (0));

    // Slot 1 is left out because Basic Shapes is already built and is checked above.
    for (int slot = 2; slot <= OMBRIX::kNumBuiltInWavetables; ++slot)
    {
        const auto entry = catalogue.getCatalogEntryForSlot (slot);
        EXPECT_EQ (entry.kind, (int) WavetableSourceKind::FactoryProcedural) << slot;
        EXPECT_FALSE (entry.loaded) << slot;
        EXPECT_EQ (entry.displayName, BuiltInWavetableLibrary::getName (slot - 1));
        EXPECT_EQ (catalogue.getTableNameForIndex (slot - 1), entry.displayName);
        EXPECT_EQ (catalogue.getWavetableForSlot (slot - 1), basic) << "an unbuilt slot plays Basic Shapes, never an empty set";

        // Taken for the direct read of the slot table and released at the end of each turn.
        const juce::ScopedLock sl (lock);
        EXPECT_TRUE (slots.isFactoryEntry (slot - 1)) << slot;
    }

    // Loading a slot builds that table alone, publishes it and keeps it.
    ASSERT_TRUE (catalogue.ensureSlotLoaded (7));
    // Slot 7 is index 6, both in the catalogue and in the library.
    const auto table = catalogue.getWavetableForSlot (6);
    EXPECT_EQ (table, library->get (6));
    EXPECT_FALSE (table->frames.empty());
    EXPECT_TRUE (catalogue.getCatalogEntryForSlot (7).loaded);
    // Basic Shapes and slot 7. A load that also built its neighbours would give a higher number.
    EXPECT_EQ (library->getNumBuiltTables(), 2);
    EXPECT_TRUE (catalogue.ensureSlotLoaded (7));
    EXPECT_EQ (catalogue.getWavetableForSlot (6), table) << "a loaded slot is not built again";

    // A second catalogue of the process finds the built table at once.
    WavetableSlotTable otherSlots;
    // Has its own slot table but the same library, so a table built through the first catalogue is
    // already there when this one registers. Slot 8, which nobody has loaded, stays unbuilt here
    // too.
    WavetableCatalogue other { otherSlots, lock, library };
    other.registerBuiltInWavetables();
    EXPECT_TRUE (other.getCatalogEntryForSlot (7).loaded);
    EXPECT_EQ (other.getWavetableForSlot (6), table);
    EXPECT_FALSE (other.getCatalogEntryForSlot (8).loaded);

    // A refresh must neither put slot 7 back to the placeholder nor build slot 8, whose index 7
    // still gives Basic Shapes.
    catalogue.refreshSlotTables();
    EXPECT_EQ (catalogue.getWavetableForSlot (6), table) << "a refresh keeps the built table";
    EXPECT_EQ (catalogue.getWavetableForSlot (7), basic);
}
