// Table selection on the processor, with packs and user files the tests
// write. The catalogue lists Basic Shapes first and then the factory slots
// by category; a selection is clamped, loads the slot first, writes the
// stable id and reaches every voice, and one that cannot load changes
// nothing; a restore finds a stable id's table after the slots moved and
// below another machine's user library or, moved elsewhere, by its file
// name and content hash, and one whose table is missing
// keeps its id, plays the basic shapes and plays the table again once it is
// back; a table chosen by the host is decoded before the voices get it and
// is remembered by stable id.
#include <gtest/gtest.h>

#include "engine/voice/SynthVoice.h"
#include "engine/wavetable/WavetableSet.h"
#include "processor/TarnwickAudioProcessor.h"
#include "support/WavetableFiles.h"

#include <memory>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Wavetable;

using namespace OMBRIX::Voice;

namespace OMBRIX::Testing
{
/** A root property of a saved state. */
inline juce::String storedProperty (const juce::MemoryBlock& blob, const char* name)
{
    // The result is empty both when the blob holds no readable XML and when the attribute is
    // absent, so an empty answer alone does not tell the two apart.
    const auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
    return xml != nullptr ? xml->getStringAttribute (name) : juce::String();
}
} // namespace OMBRIX::Testing

namespace
{
using OMBRIX::Testing::writeManifest;
using OMBRIX::Testing::writeWavetableFile;

class ProcessorWavetableSelection : public ::testing::Test
{
protected:
    // The catalogue lists what lies in the folders at construction, so a test writes its packs and
    // user files first and then calls this. Building a second processor stands for starting the
    // plug-in again.
    std::unique_ptr<TarnwickAudioProcessor> makeProcessor() { return std::make_unique<TarnwickAudioProcessor>(); }

    // Reads the host parameter and not what sounds, so the tests pair it with everyVoicePlays or
    // getCurrentOscillatorTable. Both the oscillator and the slot returned count from 1:
    // oscillator 2 reads OSC2_WT_TABLE.
    static int selectedSlot (TarnwickAudioProcessor& p, int oscillator)
    {
        return dynamic_cast<juce::AudioParameterInt*> (p.parameters.getParameter ("OSC" + juce::String (oscillator) + "_WT_TABLE"))->get();
    }

    /** Runs the message loop until no file a restore selected waits for its decode on a worker (at most 10 s). */
    static void waitForDecodes (TarnwickAudioProcessor& p)
    {
        // Both oscillators are waited for because a restored state can select a file for each.
        // 2000 passes of 5 ms make the 10 s; running out of them reports nothing here, so the
        // checks after the call have to show it.
        for (int i = 0; i < 2000 && (p.getOscillatorTables().isTableDecodePending (1) || p.getOscillatorTables().isTableDecodePending (2)); ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    /** True when every voice's wavetable oscillator holds table. */
    static bool everyVoicePlays (TarnwickAudioProcessor& p, int oscillator, const std::shared_ptr<WavetableSet>& table)
    {
        // Tests count oscillators from 1 and the voices from 0, hence the minus one. The pointers
        // are compared, not the contents: a voice holding an equal copy of the table counts as not
        // playing it, and so does a voice that is no SynthVoice.
        for (int v = 0; v < p.getSynth().getNumVoices(); ++v)
            if (auto* voice = dynamic_cast<SynthVoice*> (p.getSynth().getVoice (v)); voice == nullptr || voice->getOscillatorWavetable (oscillator - 1) != table)
                return false;

        return true;
    }

    // Writes one WAV of two frames for each id, then the manifest naming them. The id doubles as
    // file name and display name, so pack id "p" with item "Warm" is catalogued as native:p:Warm
    // whatever the folder is called. The ids go into the JSON unescaped and must hold no quotes or
    // backslashes.
    void writePack (const juce::String& folderName, const juce::String& packId, const juce::StringArray& itemIds)
    {
        juce::String items;

        for (const auto& id : itemIds)
        {
            // A failed ASSERT in a helper leaves just the helper; the test that called it runs on,
            // with the failure recorded and no manifest written.
            ASSERT_TRUE (writeWavetableFile (folders.nativeFactory().getChildFile (folderName + "/" + id + ".wav"), 2, 3));
            // The comma goes before an item and is left out while the list is still empty, so
            // "One" and "Two" give two objects with a single comma between them.
            items << (items.isEmpty() ? "" : ",") << "{ \"file\": \"" << id << ".wav\", \"id\": \"" << id << "\", \"name\": \"" << id << "\" }";
        }

        writeManifest (folders.nativeFactory().getChildFile (folderName), "{ \"packId\": \"" + packId + "\", \"items\": [" + items + "] }");
    }

    // As a fixture member this outlives the processors, which are locals of the test bodies, so
    // the folders are still there while a processor is being destroyed.
    OMBRIX::Testing::ScopedCatalogueFolders folders;
};
} // namespace

// Pins the numbering the other tests rely on: slot 1 is Basic Shapes, 2 to 34 are the factory
// tables, and packs come before user files from slot 35 on.
TEST_F (ProcessorWavetableSelection, TheCatalogueListsBasicShapesThenTheFactoryTablesThenThePacksAndUserFiles)
{
    writePack ("Pack", "fixture", { "Glass" });
    ASSERT_TRUE (writeWavetableFile (folders.userWavetables().getChildFile ("Mine.wav"), 2, 5));
    auto processor = makeProcessor();

    const auto entries = processor->getOscillatorTables().getCatalogue().getCatalogEntries();
    // 1 basic table, 33 factory tables, 1 pack item and 1 user file make 36.
    ASSERT_EQ (entries.size(), 36u);
    EXPECT_EQ (entries[0].stableId, "ombrix.basic.shapes");
    EXPECT_EQ (entries[0].displayName, "Basic Shapes");
    EXPECT_EQ (entries[0].categoryPath.joinIntoString ("/"), "Basic");

    juce::StringArray factoryGroups;
    // The factory entries are sorted by category, so a position in the list says nothing about the
    // slot. The loop therefore takes the slot from the entry itself and derives the expected id
    // and name from it.
    for (size_t i = 1; i <= 33; ++i)
    {
        const auto& e = entries[i];
        EXPECT_EQ (e.kind, (int) WavetableSourceKind::FactoryProcedural) << i;
        EXPECT_EQ (e.stableId, "ombrix.factory.procedural.slot_" + juce::String (e.slot).paddedLeft ('0', 2));
        // Names are looked up by an index from 0, slots count from 1: slot 2 has index 1.
        EXPECT_EQ (e.displayName, processor->getOscillatorTables().getCatalogue().getTableNameForIndex (e.slot - 1));
        // Keeps each category where it first appears, so the joined text below checks the order of
        // the groups as well as their names.
        factoryGroups.addIfNotAlreadyThere (e.categoryPath.joinIntoString ("/"));
    }

    EXPECT_EQ (factoryGroups.joinIntoString (", "), "Factory/Procedural/Classic / Analog, Factory/Procedural/Digital / FM, "
                                                    "Factory/Procedural/Omega Suite, Factory/Procedural/Organic / Vocal, "
                                                    "Factory/Procedural/Spectral / Motion");
    // These lookups go by slot number and not by list position. Slots 24 and 25 are neighbours in
    // different categories, which a lookup by position in the sorted list could mix up.
    EXPECT_EQ (processor->getOscillatorTables().getCatalogue().getCatalogEntryForSlot (2).stableId, "ombrix.factory.procedural.slot_02");
    EXPECT_EQ (processor->getOscillatorTables().getCatalogue().getCatalogEntryForSlot (34).stableId, "ombrix.factory.procedural.slot_34");
    EXPECT_EQ (processor->getOscillatorTables().getCatalogue().getCatalogEntryForSlot (24).categoryPath[2], "Classic / Analog");
    EXPECT_EQ (processor->getOscillatorTables().getCatalogue().getCatalogEntryForSlot (25).categoryPath[2], "Omega Suite");

    // The middle part is the manifest's packId, "fixture", and not the folder's name, "Pack".
    EXPECT_EQ (entries[34].stableId, "native:fixture:Glass");
    EXPECT_EQ (entries[34].slot, 35);
    // A user file's id carries its full path, so it changes with the machine and the folder. That
    // is why a restore needs the other ways of finding a file that the tests below cover.
    EXPECT_EQ (entries[35].stableId, "user:wavetable:" + folders.userWavetables().getChildFile ("Mine.wav").getFullPathName());
    EXPECT_EQ (entries[35].slot, 36);
    EXPECT_FALSE (entries[35].loaded) << "files are decoded when first selected";
    EXPECT_TRUE (processor->getOscillatorTables().getCatalogue().getWarnings().isEmpty());
    EXPECT_TRUE (folders.userForge().isDirectory()) << "the library's folders are made";
    EXPECT_FALSE (folders.systemNativeFactory().exists()) << "no folder is made for all users";
}

// Goes through the edge cases of a direct selection: oscillators that do not exist, slots below
// and above the range, a file that needs decoding, and the slot already selected.
TEST_F (ProcessorWavetableSelection, ASelectionIsClampedLoadedRememberedAndReachesEveryVoice)
{
    ASSERT_TRUE (writeWavetableFile (folders.userWavetables().getChildFile ("Mine.wav"), 2, 5));
    auto processor = makeProcessor();

    // There is no oscillator 3 or 0, so neither call may change anything. Slot 5 differs from the
    // initial slot 1, so a call applied to a wrong oscillator would show.
    processor->getWavetableSelection().selectOscillatorWavetable (3, 5);
    processor->getWavetableSelection().selectOscillatorWavetable (0, 5);
    EXPECT_EQ (selectedSlot (*processor, 1), 1);
    EXPECT_EQ (selectedSlot (*processor, 2), 1);
    EXPECT_EQ (processor->getWavetableSelection().getOscillatorWavetableStableId (1), "ombrix.basic.shapes") << "a fresh sound names its tables too";

    // Slot 0 is clamped up to 1, the lowest slot.
    processor->getWavetableSelection().selectOscillatorWavetable (1, 0);
    EXPECT_EQ (selectedSlot (*processor, 1), 1);
    EXPECT_EQ (processor->getWavetableSelection().getOscillatorWavetableStableId (1), "ombrix.basic.shapes");

    // Clamped down to the catalogue's size: 1 basic, 33 factory and 1 user table make 35, so the
    // user file is the one selected.
    processor->getWavetableSelection().selectOscillatorWavetable (2, 10000);
    EXPECT_EQ (selectedSlot (*processor, 2), 35) << "the number of tables";
    waitForDecodes (*processor);
    // getWavetableForSlot takes an index from 0, so 34 is slot 35. In the slot table an empty slot
    // plays slot 1's set, so a result that differs from index 0 shows the file's own frames
    // arrived.
    const auto mine = processor->getOscillatorTables().getWavetableForSlot (34);
    ASSERT_NE (mine, processor->getOscillatorTables().getWavetableForSlot (0)) << "the user file was decoded";
    EXPECT_EQ (mine->frames.size(), 2u);
    EXPECT_TRUE (everyVoicePlays (*processor, 2, mine));
    EXPECT_TRUE (processor->getWavetableSelection().getOscillatorWavetableStableId (2).startsWith ("user:wavetable:"));

    // Nothing is waited for here: a factory table must be with the voices when the call returns.
    processor->getWavetableSelection().selectOscillatorWavetable (1, 12);
    EXPECT_TRUE (everyVoicePlays (*processor, 1, processor->getOscillatorTables().getWavetableForSlot (11)));
    EXPECT_TRUE (everyVoicePlays (*processor, 2, mine)) << "the other oscillator keeps its table";

    // Selecting the slot already selected still puts the state and the voices right.
    processor->getWavetableSelection().setOscillatorWavetableStableId (1, "stale");
    // The parameter already stands at 12 and so does not change. The call itself has to replace
    // the "stale" id, without relying on a change of the parameter to do it.
    processor->getWavetableSelection().selectOscillatorWavetable (1, 12);
    EXPECT_EQ (processor->getWavetableSelection().getOscillatorWavetableStableId (1), "ombrix.factory.procedural.slot_12");
}

// A refused selection leaves the parameter, the id and the voices as they were. This differs from
// a restore, where a missing table falls back to the basic shapes.
TEST_F (ProcessorWavetableSelection, ASlotWhoseFileWentAwayRefusesTheSelection)
{
    const auto file = folders.userWavetables().getChildFile ("Fleeting.wav");
    ASSERT_TRUE (writeWavetableFile (file, 2, 5));
    auto processor = makeProcessor();
    // Slot 7 is chosen over the initial slot 1 so that keeping the old table can be told from
    // falling back to Basic Shapes.
    processor->getWavetableSelection().selectOscillatorWavetable (1, 7);
    const auto before = processor->getOscillatorTables().getWavetableForSlot (6);

    // The file goes after the catalogue listed it as slot 35 but before its first decode, so the
    // selection is what finds it gone.
    ASSERT_TRUE (file.deleteFile());
    processor->getWavetableSelection().selectOscillatorWavetable (1, 35);

    EXPECT_EQ (selectedSlot (*processor, 1), 7);
    EXPECT_EQ (processor->getWavetableSelection().getOscillatorWavetableStableId (1), "ombrix.factory.procedural.slot_07");
    EXPECT_TRUE (everyVoicePlays (*processor, 1, before));
    // The entry stays in the catalogue, marked missing, so the slots after it would not shift.
    EXPECT_TRUE (processor->getOscillatorTables().getCatalogue().getCatalogEntryForSlot (35).missing);
}

// The stable id decides on a restore, not the slot number: the sound is saved with Warm in slot 35
// and restored where Warm has slot 37.
TEST_F (ProcessorWavetableSelection, ARestoredStableIdFindsItsTableAfterTheSlotsMoved)
{
    writePack ("Pack", "p", { "Warm" });
    juce::MemoryBlock saved;
    {
        auto processor = makeProcessor();
        const auto slot = processor->getOscillatorTables().getCatalogue().findSlotForStableId ("native:p:Warm");
        ASSERT_EQ (slot, 35);
        processor->getWavetableSelection().selectOscillatorWavetable (1, slot);
        processor->getStateInformation (saved);
    }

    writePack ("A First Pack", "first", { "One", "Two" }); // sorts before "Pack", so Warm moves to slot 37
    auto processor = makeProcessor();
    ASSERT_EQ (processor->getOscillatorTables().getCatalogue().findSlotForStableId ("native:p:Warm"), 37);

    // Slot 35 now belongs to a table of "A First Pack", so going by the old number would load the
    // wrong one.
    processor->setStateInformation (saved.getData(), (int) saved.getSize());
    waitForDecodes (*processor);
    EXPECT_EQ (selectedSlot (*processor, 1), 37);
    EXPECT_EQ (processor->getWavetableSelection().getOscillatorWavetableStableId (1), "native:p:Warm");
    const auto warm = processor->getOscillatorTables().getWavetableForSlot (36);
    EXPECT_EQ (warm->name, "Warm");
    EXPECT_EQ (warm->frames.size(), 2u) << "decoded on restore";
    EXPECT_TRUE (everyVoicePlays (*processor, 1, warm));
}

TEST_F (ProcessorWavetableSelection, AMissingTableKeepsItsIdPlaysTheBasicShapesAndComesBackWithItsFile)
{
    const auto mine = folders.userWavetables().getChildFile ("Mine.wav");
    ASSERT_TRUE (writeWavetableFile (mine, 4, 5));
    juce::MemoryBlock saved;
    juce::String mineId;
    {
        auto processor = makeProcessor();
        // The user file is the last entry and slots run from 1 without gaps, so the number of
        // entries is also its slot, here 35.
        const auto slot = (int) processor->getOscillatorTables().getCatalogue().getCatalogEntries().size();
        processor->getWavetableSelection().selectOscillatorWavetable (1, slot);
        mineId = processor->getWavetableSelection().getOscillatorWavetableStableId (1);
        ASSERT_TRUE (mineId.startsWith ("user:wavetable:"));
        processor->getStateInformation (saved);
    }

    // The file is gone, and another user table now takes the slot it had.
    ASSERT_TRUE (mine.moveFileTo (folders.root().getChildFile ("Mine.wav")));
    // With Mine.wav gone this is the sole user file and gets slot 35, the number the saved sound
    // had. It differs in frames and harmonic from the one it replaces.
    ASSERT_TRUE (writeWavetableFile (folders.userWavetables().getChildFile ("Aardvark.wav"), 2, 7));
    auto processor = makeProcessor();
    processor->setStateInformation (saved.getData(), (int) saved.getSize());

    // No wait is needed: there is no file to decode, and the fallback is in place when the restore
    // returns.
    EXPECT_EQ (selectedSlot (*processor, 1), 1) << "the basic shapes play, not the table that took the slot";
    EXPECT_EQ (processor->getOscillatorTables().getCurrentOscillatorTable (1)->name, "Basic Shapes");
    EXPECT_EQ (processor->getWavetableSelection().getOscillatorWavetableStableId (1), mineId);
    EXPECT_EQ (processor->getWavetableSelection().getMissingTableName (1), "Mine.wav");

    // The next save still names the table.
    juce::MemoryBlock again;
    // The parameter now says slot 1, yet the state must carry the missing file's id. Writing the
    // id of Basic Shapes would lose the user's choice at the first save.
    processor->getStateInformation (again);
    EXPECT_EQ (OMBRIX::Testing::storedProperty (again, "OSC1_WT_STABLE_ID"), mineId);

    // Once the file is back, a rescan plays it again.
    ASSERT_TRUE (folders.root().getChildFile ("Mine.wav").moveFileTo (mine));
    processor->getWavetableSelection().rescanUserLibrary();
    waitForDecodes (*processor);
    EXPECT_EQ (processor->getOscillatorTables().getCurrentOscillatorTable (1)->name, "Mine");
    // An empty name means that nothing is missing for this oscillator.
    EXPECT_TRUE (processor->getWavetableSelection().getMissingTableName (1).isEmpty());
    EXPECT_EQ (processor->getWavetableSelection().getOscillatorWavetableStableId (1), mineId);
}

TEST_F (ProcessorWavetableSelection, AUserTableSavedOnAnotherMachineIsFoundBelowThisUserLibrary)
{
    const auto mine = folders.userWavetables().getChildFile ("Mine.wav");
    ASSERT_TRUE (writeWavetableFile (mine, 4, 5));
    auto source = makeProcessor();
    const auto slot = (int) source->getOscillatorTables().getCatalogue().getCatalogEntries().size();
    source->getWavetableSelection().selectOscillatorWavetable (1, slot);
    juce::MemoryBlock saved;
    source->getStateInformation (saved);

    // The same sound as another account saved it: its library lay under another home folder.
    const auto library = folders.userWavetables().getParentDirectory().getFullPathName();
    // Swaps the library's path inside the id for a foreign one and leaves the rest, so the id
    // still ends in Wavetables/Mine.wav. The restore has to find that remainder below this
    // library.
    auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    const auto id = xml->getStringAttribute ("OSC1_WT_STABLE_ID");
    // Without this part in the id the replacement would do nothing, and the restore would succeed
    // by the plain path and prove nothing.
    ASSERT_TRUE (id.contains (library));
    xml->setAttribute ("OSC1_WT_STABLE_ID", id.replace (library, "/home/someone-else/Documents/OMBRIX/User Library"));
    juce::MemoryBlock moved;
    juce::AudioProcessor::copyXmlToBinary (*xml, moved);
    // Changes just the id in the same XML, so any content hash saved for Mine.wav goes along with
    // it. The hash alone must not bring up Mine.wav for a file called Other.wav.
    xml->setAttribute ("OSC1_WT_STABLE_ID", "user:wavetable:/home/someone-else/Documents/OMBRIX/User Library/Wavetables/Other.wav");
    juce::MemoryBlock absent;
    juce::AudioProcessor::copyXmlToBinary (*xml, absent);

    auto processor = makeProcessor();
    processor->setStateInformation (moved.getData(), (int) moved.getSize());
    waitForDecodes (*processor);
    EXPECT_EQ (selectedSlot (*processor, 1), slot);
    EXPECT_EQ (processor->getOscillatorTables().getCurrentOscillatorTable (1)->name, "Mine");

    // A file that is not below this library either stays missing, its id kept.
    processor->setStateInformation (absent.getData(), (int) absent.getSize());
    EXPECT_EQ (selectedSlot (*processor, 1), 1);
    EXPECT_EQ (processor->getWavetableSelection().getMissingTableName (1), "Other.wav");
}

// Name and content hash must both match for a moved file to be found. The test takes one away at a
// time: first the hash from the state, then the content from the file.
TEST_F (ProcessorWavetableSelection, AUserTableMovedToAnotherFolderIsFoundByNameAndContent)
{
    // Saved while the file lay in a folder of its own; since then it has moved into Wavetables.
    const auto old = folders.userWavetables().getChildFile ("Old/Mine.wav");
    const auto moved = folders.userWavetables().getChildFile ("Mine.wav");
    ASSERT_TRUE (writeWavetableFile (old, 4, 5));
    juce::MemoryBlock saved;
    {
        auto source = makeProcessor();
        // The file lies in a subfolder, so the test adds it by its path and takes the slot from
        // the answer instead of working it out.
        const auto slot = source->getWavetableSelection().addUserWavetable (old);
        ASSERT_GT (slot, 1);
        source->getWavetableSelection().selectOscillatorWavetable (1, slot);
        source->getStateInformation (saved);

        // A table that is not a user file saves no hash, and none is left over from the one before.
        source->getWavetableSelection().selectOscillatorWavetable (1, 3);
        juce::MemoryBlock factory;
        source->getStateInformation (factory);
        EXPECT_TRUE (OMBRIX::Testing::storedProperty (factory, "OSC1_WT_CONTENT_HASH").isEmpty());
    }
    ASSERT_TRUE (OMBRIX::Testing::storedProperty (saved, "OSC1_WT_CONTENT_HASH").isNotEmpty());
    ASSERT_TRUE (old.moveFileTo (moved));

    auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    // Makes the state of a sound saved without a hash; the id with the old path stays in it.
    xml->removeAttribute ("OSC1_WT_CONTENT_HASH");
    juce::MemoryBlock withoutHash;
    juce::AudioProcessor::copyXmlToBinary (*xml, withoutHash);

    auto processor = makeProcessor();
    const auto movedSlot = processor->getOscillatorTables().getCatalogue().findSlotForStableId ("user:wavetable:" + moved.getFullPathName());
    ASSERT_GT (movedSlot, 1);
    processor->setStateInformation (saved.getData(), (int) saved.getSize());
    waitForDecodes (*processor);
    EXPECT_EQ (selectedSlot (*processor, 1), movedSlot);
    EXPECT_EQ (processor->getOscillatorTables().getCurrentOscillatorTable (1)->name, "Mine");
    EXPECT_TRUE (processor->getWavetableSelection().getMissingTableName (1).isEmpty());

    // A sound saved before the hash finds the file by its path only, as it always did.
    processor->setStateInformation (withoutHash.getData(), (int) withoutHash.getSize());
    EXPECT_EQ (selectedSlot (*processor, 1), 1);
    EXPECT_EQ (processor->getWavetableSelection().getMissingTableName (1), "Mine.wav");

    // Another file of the same name is not taken for it, and the id and hash are kept for the next save.
    processor.reset();
    ASSERT_TRUE (writeWavetableFile (moved, 3, 7));
    processor = makeProcessor();
    processor->setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (selectedSlot (*processor, 1), 1);
    EXPECT_EQ (processor->getOscillatorTables().getCurrentOscillatorTable (1)->name, "Basic Shapes");
    EXPECT_EQ (processor->getWavetableSelection().getMissingTableName (1), "Mine.wav");
    juce::MemoryBlock again;
    processor->getStateInformation (again);
    // Compares with the first save rather than with fixed text, since the id holds this run's
    // folder path.
    EXPECT_EQ (OMBRIX::Testing::storedProperty (again, "OSC1_WT_STABLE_ID"), OMBRIX::Testing::storedProperty (saved, "OSC1_WT_STABLE_ID"));
    EXPECT_EQ (OMBRIX::Testing::storedProperty (again, "OSC1_WT_CONTENT_HASH"), OMBRIX::Testing::storedProperty (saved, "OSC1_WT_CONTENT_HASH"));
}

// Here the choice comes in through the parameter, as from a host's automation, and not through
// selectOscillatorWavetable; the id still has to follow.
TEST_F (ProcessorWavetableSelection, ATableTheHostChoosesIsDecodedAndRememberedByStableId)
{
    ASSERT_TRUE (writeWavetableFile (folders.userWavetables().getChildFile ("Mine.wav"), 3, 5));
    auto processor = makeProcessor();
    auto* parameter = processor->parameters.getParameter ("OSC1_WT_TABLE");

    const auto before = processor->getOscillatorTables().getCurrentOscillatorTable (1);
    // Hosts set parameters in the range 0 to 1, so slot 35, the user file, is converted first.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (35.0f));

    // Decoded on a worker: meanwhile the voices keep the table they played.
    EXPECT_TRUE (processor->getOscillatorTables().isTableDecodePending (1));
    // Checked before the message loop runs again, so the finished decode cannot have been handed
    // over in between unnoticed.
    EXPECT_TRUE (everyVoicePlays (*processor, 1, before));

    for (int i = 0; i < 2000 && processor->getOscillatorTables().isTableDecodePending (1); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

    const auto mine = processor->getOscillatorTables().getWavetableForSlot (34);
    EXPECT_EQ (mine->frames.size(), 3u);
    EXPECT_TRUE (everyVoicePlays (*processor, 1, mine)) << "not Basic Shapes in its place";
    EXPECT_TRUE (processor->getWavetableSelection().getOscillatorWavetableStableId (1).endsWith ("Mine.wav"));

    // A factory table needs no file, so the id is expected at once, without running the message
    // loop.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (3.0f));
    EXPECT_EQ (processor->getWavetableSelection().getOscillatorWavetableStableId (1), "ombrix.factory.procedural.slot_03");
}
