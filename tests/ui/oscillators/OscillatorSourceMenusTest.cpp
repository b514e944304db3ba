// The oscillator panel's wavetable and Forge Library boxes: the category
// tree in catalogue order, missing tables, the short box texts, the recipe
// names, the remembered recipe and the popup's item sizes.
#include "ui/editor/EditorTestFixture.h"
#include "engine/forge/ForgeSnapshot.h"
#include "processor/wavetables/OscillatorTables.h"
#include "processor/wavetables/TableMutation.h"
#include "processor/wavetables/WavetableSelection.h"
#include "support/ScopedTestFolder.h"
#include "support/WavetableFiles.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/oscillators/OscillatorPanel.h"
#include "processor/samples/OscillatorSamples.h"
#include "processor/wavetables/GeneratedWavetables.h"
#include "ui/oscillators/SampleMenu.h"
#include "ui/oscillators/SourceMenus.h"
#include "ui/oscillators/WavetableMenuLookAndFeel.h"
#include "ui/visualisers/VaWaveformDisplay.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Wavetable;

using namespace OMBRIX::Forge;

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

// The stable id is "id:" and the name, so a test can point at an entry without keeping the object.
// An entry with loaded false is known to the catalogue but has no decoded table.
WavetableCatalogEntry entry (int slot, const char* name, juce::StringArray path, bool loaded = true)
{
    WavetableCatalogEntry e;
    e.slot = slot;
    e.displayName = name;
    e.stableId = juce::String ("id:") + name;
    e.categoryPath = std::move (path);
    e.loaded = loaded;
    return e;
}

// A missing table has no slot to play, so the slot is 0 and the serial serves as its item id in
// the menu.
WavetableCatalogEntry missingEntry (int serial, const char* name, juce::StringArray path)
{
    auto e = entry (0, name, std::move (path), false);
    e.serial = serial;
    e.missing = true;
    return e;
}

/** The menu as text: "name" for a sub-menu with its items in brackets, "id:text" for an item, with "-" when
    it is disabled and "*" when it is ticked. */
juce::String describe (const juce::PopupMenu& menu)
{
    juce::StringArray parts;
    // This iterator stays on one level, and the recursion below goes into each sub-menu, which
    // keeps the brackets in step with the tree. Separators are left out of the text.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.subMenu != nullptr)
            parts.add (item.text + "[" + describe (*item.subMenu) + "]");
        else if (! item.isSeparator)
            parts.add (juce::String (item.itemID) + ":" + item.text + (item.isEnabled ? "" : "-") + (item.isTicked ? "*" : ""));
    }
    return parts.joinIntoString (" ");
}

TEST (OscillatorSourceMenus, TheWavetableMenuFilesEntriesByCaseSensitiveCategoriesInCatalogueOrder)
{
    // Each entry stands for a rule. "factory" differs from "Factory" by case and gets its own
    // branch; an empty path and one of spaces both go to Uncategorised; the missing entry with
    // serial 0 has no usable id and is left out; the undecoded one is listed but disabled.
    const std::vector<WavetableCatalogEntry> entries {
        entry (1, "Saw", { "Factory", "Basic" }),
        entry (2, "Folder/Glass", { "factory" }),
        entry (3, "Blank", {}),
        entry (4, "Spaces", { "  " }),
        missingEntry (500001, "Gone/Choir", { "Factory" }),
        missingEntry (0, "No Serial", { "Factory" }),
        entry (5, "Cold", { "Factory", "Basic" }, false),
        entry (6, "Empty Branch Sibling", { "Zeta" }),
    };

    juce::ComboBox box;
    const auto result = buildWavetableMenu (box, entries, 1, "id:Gone/Choir", {});
    // Inside Factory the direct item comes before the Basic sub-menu, although Saw, filed under
    // Basic, is first in the catalogue. Within Basic, slots 1 and 5 keep the catalogue's order.
    EXPECT_EQ (describe (*box.getRootMenu()), "Factory[500001:Missing: Gone/Choir- Basic[1:Saw* 5:Cold-]] factory[2:Folder/Glass] "
                                              "Uncategorised[3:Blank 4:Spaces] Zeta[6:Empty Branch Sibling]");
    // The two results are independent: slot 1 is found and ticked, and the named stable id is
    // still reported as missing.
    EXPECT_TRUE (result.currentFound);
    EXPECT_EQ (result.missingId, 500001) << "the missing table the oscillator names";

    // The box shows short names; its menu the full ones.
    struct Case
    {
        int slot;
        juce::String stableId, generatedKey, text;
    };
    auto generated = missingEntry (500002, "From Voice", { "Generated" });
    // The key a generated table is looked up by is the tail of its stable id, here "abc".
    generated.stableId = "generated:sample:abc";
    auto withGenerated = entries;
    withGenerated.push_back (generated);
    // A known slot wins: slot 2 is "Folder/Glass" and shows what follows the slash. Slot 99 is
    // unknown, so the stable id is tried, then the generated key. When nothing matches the text is
    // empty.
    const Case cases[] = { { 2, {}, {}, "Glass" },
                           { 99, "id:Gone/Choir", {}, "Missing: Choir" },
                           { 99, {}, "abc", "Missing: From Voice" },
                           { 99, "id:nothing", {}, {} } };
    for (const auto& c : cases)
        EXPECT_EQ (currentWavetableText (withGenerated, c.slot, c.stableId, c.generatedKey), c.text) << c.slot << " " << c.stableId;

    // The same lookup by generated key gives the menu its missing id, with no stable id at hand.
    EXPECT_EQ (buildWavetableMenu (box, withGenerated, 99, {}, "abc").missingId, 500002);
    EXPECT_FALSE (buildWavetableMenu (box, withGenerated, 99, {}, {}).currentFound);

    // Without a display name the text comes from the stable id after its last slash. This id ends
    // in a slash, so nothing is left and the general word is used.
    auto unnamed = entry (7, "", {});
    unnamed.stableId = "user:wavetable:/a/b/";
    EXPECT_EQ (catalogEntryDisplayText (unnamed), "Wavetable") << "nothing after the last slash";
}

TEST (OscillatorSourceMenus, RecipeNamesEndAtTheLastDotUnlessItLeads)
{
    // "a.b.ombrixforge" is cut at its last dot and keeps the earlier one. In ".ombrixforge" the
    // only dot leads, and cutting there would leave an empty item, so the name stays whole.
    const std::pair<const char*, const char*> cases[] = { { "a.b.ombrixforge", "a.b" },
                                                          { ".ombrixforge", ".ombrixforge" },
                                                          { "Plain", "Plain" },
                                                          { "Bell.ombrixforge", "Bell" } };
    for (const auto& [name, text] : cases)
        EXPECT_EQ (recipeItemText (juce::File ("/tmp/recipes").getChildFile (name)), text) << name;
}

TEST (OscillatorSourceMenus, TheForgeLibraryListsTheFilesAndKeepsAMissingRememberedRecipeVisibleButDisabled)
{
    const juce::File dir ("/tmp/recipes");
    juce::ComboBox box;

    buildForgeLibraryMenu (box, {}, "Bell.ombrixforge");
    // The text is "- Empty Library -", and the last dash is the mark for a disabled item. The
    // remembered Bell gets no Missing item while the library is empty.
    EXPECT_EQ (describe (*box.getRootMenu()), "999:- Empty Library --");
    EXPECT_EQ (box.getSelectedId(), kForgeEmptyItemId);

    // Item ids are positions counted from 1 in the order given, so "a.b" is item 2.
    const juce::Array<juce::File> recipes { dir.getChildFile ("Bell.ombrixforge"), dir.getChildFile ("a.b.ombrixforge") };
    buildForgeLibraryMenu (box, recipes, "a.b.ombrixforge");
    EXPECT_EQ (describe (*box.getRootMenu()), "1:Bell 2:a.b");
    EXPECT_EQ (box.getSelectedId(), 2);

    // Nothing is remembered, so no item is selected and the box falls back to its prompt.
    buildForgeLibraryMenu (box, recipes, {});
    EXPECT_EQ (box.getSelectedId(), 0);
    EXPECT_EQ (box.getTextWhenNothingSelected(), "Select User Recipe...");

    buildForgeLibraryMenu (box, recipes, "Gone.v2.ombrixforge");
    // The remembered file is not in the list, so an item with an id of its own is added after the
    // recipes. It is disabled but selected, and its name is cut at the last dot just as the others
    // are.
    EXPECT_EQ (describe (*box.getRootMenu()), "1:Bell 2:a.b 998:Missing: Gone.v2-");
    EXPECT_EQ (box.getSelectedId(), kForgeMissingItemId);
}

TEST (OscillatorSourceMenus, PopupItemsAreSizedToTheirTextBetween88And360Pixels)
{
    // The width is the text plus 54, held between 88 and 360: 100 gives 154 and 306 gives exactly
    // 360, while 20 would give 74 and is raised to 88, and 400 would give 454 and is cut.
    const std::pair<int, int> widths[] = { { 0, 88 }, { 20, 88 }, { 100, 154 }, { 306, 360 }, { 400, 360 } };
    for (const auto& [text, width] : widths)
        EXPECT_EQ (wavetableMenuItemWidth (text), width) << text;

    WavetableMenuLookAndFeel look;
    int w = 0, h = 0;
    // A standard height of 16 is raised to 20, while the 24 asked for below is kept.
    look.getIdealPopupMenuItemSize ("Saw", false, 16, w, h);
    EXPECT_EQ (w, 88);
    EXPECT_EQ (h, 20);
    look.getIdealPopupMenuItemSize (juce::String::repeatedString ("W", 200), false, 24, w, h);
    EXPECT_EQ (w, 360);
    EXPECT_EQ (h, 24);
    look.getIdealPopupMenuItemSize ({}, true, 8, w, h);
    EXPECT_EQ (h, 4);
}

//==============================================================================
class OscillatorSourceBoxes : public EditorTest
{
protected:
    // On the screen: the panel follows its tables on the editor's clock, which ticks only what shows.
    OscillatorPanel& panel (int n)
    {
        if (editor == nullptr)
            gui.show (openEditor());
        auto& synth = *editor->getSynthPanel();
        synth.setSize (1060, 660);
        return synth.getOscillatorPanel (n);
    }

    // Returns a void value when the property was never written, which lets a test tell nothing
    // remembered from an empty name. Each oscillator has its own property.
    juce::var remembered (int n) const
    {
        return processor->parameters.state.getProperty ("lastForgePresetFile_Osc" + juce::String (n));
    }
};

TEST_F (OscillatorSourceBoxes, OnlyARecipeThatLoadsIsRememberedAndTheListFollowsTheLibrary)
{
    const ScopedTestFolder folder;
    ForgeSnapshot snapshot;
    snapshot.presetName = "Good";
    const auto good = folder / "Good.ombrixforge";
    const auto bad = folder / "Bad.ombrixforge";
    ASSERT_TRUE (good.replaceWithText (writeForgeSnapshotText (snapshot)));
    // The text breaks off after the colon, so it cannot be parsed: the file exists and is listed
    // but does not load.
    ASSERT_TRUE (bad.replaceWithText ("{ \"OmbrixForgePreset\": "));
    // The order given here sets the item ids used below: Bad is 1 and Good is 2.
    processor->getOscillatorTables().setUserForgeFiles ({ bad, good });

    auto& b = panel (2);
    // The panel learns of a changed library from the processor's broadcast. The list may follow on
    // a later tick, so its two items are waited for.
    processor->sendSynchronousChangeMessage();
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return b.getForgeLibraryBox().getNumItems() == 2; }));

    // A synchronous notification runs the choice before the call returns, so the checks after it
    // need no pumping.
    b.getForgeLibraryBox().setSelectedId (1, juce::sendNotificationSync); // what a player's choice sends
    EXPECT_TRUE (remembered (2).isVoid()) << "a recipe that did not load is not remembered";
    EXPECT_EQ (processor->parameters.getRawParameterValue ("osc2_forge_mode")->load(), 0.0f);

    EXPECT_EQ (b.getForgeLibraryBox().getSelectedId(), 0) << "the box is back on what is remembered: nothing";
    b.getForgeLibraryBox().setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (remembered (2).toString(), "Good.ombrixforge");
    EXPECT_EQ (processor->parameters.getRawParameterValue ("osc2_forge_mode")->load(), 1.0f);
    // Loading into oscillator B leaves oscillator A's memory untouched.
    EXPECT_TRUE (remembered (1).isVoid());

    // The library loses the file: the next broadcast shows it missing.
    processor->getOscillatorTables().setUserForgeFiles ({ bad });
    processor->sendSynchronousChangeMessage();
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return b.getForgeLibraryBox().getSelectedId() == kForgeMissingItemId; }));
    // The name is still remembered although its file has left the library, so the box can say what
    // is gone.
    EXPECT_EQ (b.getForgeLibraryBox().getText(), "Missing: Good");
}

TEST_F (OscillatorSourceBoxes, AWavetableChoiceThatCannotBePlayedPutsTheBoxBack)
{
    auto& a = panel (1);
    auto& box = a.getWavetableBox();
    const auto table = [&]
    { return juce::roundToInt (processor->parameters.getRawParameterValue ("OSC1_WT_TABLE")->load()); };
    const auto before = table();
    const auto selected = box.getSelectedId();
    // A playable table's item id is its slot number, so the box and the parameter can be compared
    // directly.
    EXPECT_EQ (selected, before);

    // The handler is given ids it cannot play: 0, which is no choice, a slot with no table to
    // play, and two ids from the range kept for missing tables. Each must leave the parameter
    // alone and put the box back on its old item.
    for (const auto refused : { 0, 4096, kFirstMissingWavetableId, kFirstMissingWavetableId + 7 })
    {
        a.handleWavetableChosen (refused);
        EXPECT_EQ (box.getSelectedId(), selected) << refused;
        EXPECT_EQ (table(), before) << refused;
    }

    // A loaded table other than the current one is taken, and its short name shows.
    const ScopedTestFolder folder;
    const auto file = folder / "Glass Choir.wav";
    ASSERT_TRUE (writeWavetableFile (file, 2, 3));
    const auto slot = processor->getWavetableSelection().addUserWavetable (file);
    ASSERT_GT (slot, 0);
    ASSERT_NE (slot, before);
    // Gives the new slot an item in the box, without which the selection below would have nothing
    // to land on.
    a.rebuildSourceMenus();
    EXPECT_EQ (box.getSelectedId(), before) << "a rebuild selects silently and loads nothing";
    box.setSelectedId (slot, juce::sendNotificationSync);
    EXPECT_EQ (table(), slot);
    EXPECT_EQ (box.getText(), "Glass Choir");
}

TEST_F (OscillatorSourceBoxes, AUserTableNotDecodedYetIsTakenAndTheBoxShowsTheWait)
{
    const OMBRIX::Testing::ScopedCatalogueFolders folders;
    const auto file = folders.userWavetables().getChildFile ("Slow Choir.wav");
    ASSERT_TRUE (writeWavetableFile (file, 64, 3));
    processor->getWavetableSelection().rescanUserLibrary();
    auto& tables = processor->getOscillatorTables();
    // A user table's stable id is a fixed prefix and the file's full path, so the slot can be
    // found without knowing the scan order.
    const auto slot = tables.getCatalogue().findSlotForStableId ("user:wavetable:" + file.getFullPathName());
    ASSERT_GT (slot, 0);
    ASSERT_FALSE (tables.getCatalogue().getCatalogEntryForSlot (slot).loaded) << "a scan registers the file undecoded";

    auto& a = panel (1);
    auto& box = a.getWavetableBox();
    a.rebuildSourceMenus();
    box.setSelectedId (slot, juce::sendNotificationSync); // what a player's choice sends
    // The parameter takes the new slot at once, before the table is decoded.
    EXPECT_EQ (juce::roundToInt (processor->parameters.getRawParameterValue ("OSC1_WT_TABLE")->load()), slot);
    EXPECT_EQ (box.getText(), "Slow Choir");
    // Nothing has been pumped since the choice, so the wait can still be seen here: the box is
    // dimmed and its tooltip names the table.
    ASSERT_TRUE (tables.isTableDecodePending (1)) << "the file is decoded on a worker, not here";
    EXPECT_LT (box.getAlpha(), 1.0f);
    EXPECT_EQ (box.getTooltip(), "Loading Slow Choir" + juce::String::fromUTF8 ("\u2026"));

    // Both conditions are needed. The decode ends on the worker first, and the box gets its full
    // opacity back when the panel next refreshes.
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return ! tables.isTableDecodePending (1) && box.getAlpha() == 1.0f; }));
    EXPECT_TRUE (tables.getCatalogue().getCatalogEntryForSlot (slot).loaded);
    EXPECT_EQ (box.getTooltip(), "Select Wavetable");
    EXPECT_EQ (box.getText(), "Slow Choir");

    // A Mutate of it is built on a worker too, and the box says so until the table is installed.
    auto& mutation = processor->getTableMutation();
    ASSERT_TRUE (mutation.mutateOscillatorWavetable (1, true));
    ASSERT_TRUE (mutation.isMutatePending (1));
    // Shows the pending state now; waiting for the editor's clock could let the worker finish
    // first and the state go by unseen.
    a.showPendingTable();
    EXPECT_LT (box.getAlpha(), 1.0f);
    EXPECT_TRUE (box.getTooltip().startsWith ("Mutating ")) << box.getTooltip();
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return ! mutation.isMutatePending (1) && box.getAlpha() == 1.0f; }));
    EXPECT_EQ (box.getTooltip(), "Select Wavetable");
}

TEST_F (OscillatorSourceBoxes, ATableNameTheBoxShortensIsNamedWholeByItsTooltip)
{
    const OMBRIX::Testing::ScopedCatalogueFolders folders;
    const juce::String longName ("Cathedral Choir Pad Layered Evolving");
    for (const auto& name : { juce::String ("Glass"), longName })
        ASSERT_TRUE (writeWavetableFile (folders.userWavetables().getChildFile (name + ".wav"), 64, 3));
    processor->getWavetableSelection().rescanUserLibrary();
    const auto& catalogue = processor->getOscillatorTables().getCatalogue();
    // Looks the slot up by stable id, so the test does not depend on the order in which the scan
    // registered the two files.
    const auto slotOf = [&] (const juce::String& name)
    { return catalogue.findSlotForStableId ("user:wavetable:" + folders.userWavetables().getChildFile (name + ".wav").getFullPathName()); };

    auto& a = panel (1);
    auto& box = a.getWavetableBox();
    a.rebuildSourceMenus();
    box.setSelectedId (slotOf (longName), juce::sendNotificationSync);
    // While a table is pending the tooltip carries the loading text, so full opacity is waited for
    // before the tooltip is read.
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return box.getAlpha() == 1.0f; }));
    // The box keeps the whole name as its text. The shortening happens when it is drawn, and only
    // the tooltip tells that it did.
    EXPECT_EQ (box.getText(), longName);
    EXPECT_EQ (box.getTooltip(), "Select Wavetable: " + longName) << "the box shows it cut short";

    box.setSelectedId (slotOf ("Glass"), juce::sendNotificationSync);
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return box.getAlpha() == 1.0f; }));
    EXPECT_EQ (box.getTooltip(), "Select Wavetable") << "a name that fits needs no naming";
}
} // namespace

namespace
{
/** Item ids and their enabled state, sub-menus flattened: "id" or "id-". */
juce::String enabledItems (const juce::PopupMenu& menu)
{
    juce::StringArray parts;
    // The second argument makes the iterator walk into sub-menus, so the ids come out flat in menu
    // order. Items without an id, such as separators and headers, are skipped.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (const auto& item = it.getItem(); item.itemID != 0)
            parts.add (juce::String (item.itemID) + (item.isEnabled ? "" : "-"));
    return parts.joinIntoString (" ");
}

TEST (OscillatorSampleMenu, ItemsAreEnabledOnlyWhenTheyCanActOnTheSampleAsItIs)
{
    struct Case
    {
        SampleMenuState state;
        const char* items;
    };
    // Four stages of a sample: none, decoded with its file present, the same while a conversion
    // runs, and a record whose file is gone. The missing one keeps its path but is not decoded.
    SampleMenuState empty, loaded, converting, missing;
    loaded.hasRecord = loaded.decoded = loaded.fileExists = true;
    loaded.path = "/s/Kick.wav";
    converting = loaded;
    converting.converting = true;
    missing.hasRecord = missing.missing = true;
    missing.path = "/s/Gone.wav";
    // Item 12 is enabled only while a conversion runs, and then 10 and 11 are off, so a second
    // conversion cannot be asked for. A missing sample loses 4, 10 and 11 but keeps 2, 3 and 5,
    // which do not need the decoded audio.
    const Case cases[] = { { empty, "20 1 2- 3- 10- 11- 12- 4- 5-" },
                           { loaded, "20 1 2 3 10 11 12- 4 5" },
                           { converting, "20 1 2 3 10- 11- 12 4 5" },
                           { missing, "20 1 2 3 10- 11- 12- 4- 5" } };
    for (const auto& c : cases)
        EXPECT_EQ (enabledItems (makeSampleMenu (c.state)), c.items);

    SampleMenuState b;
    b.oscillator = 2;
    const auto menuB = makeSampleMenu (b);
    // The first item is the header, which names the oscillator by letter: number 2 is B.
    juce::PopupMenu::MenuItemIterator first (menuB);
    ASSERT_TRUE (first.next());
    EXPECT_EQ (first.getItem().text, "OSC B SAMPLE");
}

TEST_F (OscillatorSourceBoxes, ConvertingStartsOnlyWithADecodedSample)
{
    auto& a = panel (1);
    a.handleSampleMenuResult (sampleMenuConvertSingleCycle, {});
    // A job id of 0 means that no conversion was ever started for this oscillator.
    EXPECT_EQ (processor->getGeneratedWavetables().getOscillatorSampleSlotState (1).jobId, 0u) << "no sample, no conversion";
    // Nothing is checked after this call; it has only to return without acting on the path.
    a.handleSampleMenuResult (sampleMenuReveal, "relative/path.wav"); // no absolute path: nothing to show

    const ScopedTestFolder folder;
    const auto wav = folder / "Loop.wav";
    ASSERT_TRUE (writeWavetableFile (wav, 2, 3));
    processor->getOscillatorSamples().loadOscillatorSample (1, wav.getFullPathName());
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return a.readSampleMenuState().decoded; }));
    // The table the conversion makes goes into the data root every instance of this process reads
    // its catalogue from: it is waited for and taken away again, so no later test finds it there.
    const auto cache = GeneratedWavetables::getCacheFolder (TarnwickAudioProcessor::getDataRootFolder());
    // The folders already there are noted first, so the clean-up at the end removes just what this
    // conversion made.
    const auto before = cache.findChildFiles (juce::File::findDirectories, false);
    a.handleSampleMenuResult (sampleMenuConvertSingleCycle, {});
    // The job id is set by the time the call returns, even though the conversion itself goes on in
    // the background.
    EXPECT_NE (processor->getGeneratedWavetables().getOscillatorSampleSlotState (1).jobId, 0u);
    EXPECT_TRUE (a.readSampleMenuState().fileExists);
    // Any state other than converting ends the wait, success or not. Only then are the folders
    // removed, so none is deleted while the job may still write to it.
    ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return processor->getGeneratedWavetables().getOscillatorSampleSlotState (1).state
                                                 != SampleToWavetableStatus::converting; }))
        << "the conversion ends";
    for (const auto& made : cache.findChildFiles (juce::File::findDirectories, false))
        if (! before.contains (made))
        {
            EXPECT_TRUE (made.deleteRecursively()) << made.getFullPathName();
        }
}
} // namespace

namespace
{
TEST (OscillatorSampleFiles, OnlySampleExtensionsOfTheNameItselfAreSupported)
{
    // Letter case does not matter, and only the last extension of the file's own name counts.
    // "x.wav.txt" is therefore a text file, "/s.wav/x" has its dot in the folder, and "/s/wav" has
    // no dot at all.
    const std::pair<const char*, bool> cases[] = { { "/s/X.WAV", true }, { "/s/a.aif", true }, { "/s/a.AIFF", true }, { "/s/a.flac", true }, { "/s/x.wav.txt", false }, { "/s/x.mp3", false }, { "/s.wav/x", false }, { "/s/wav", false } };
    for (const auto& [path, supported] : cases)
        EXPECT_EQ (isSupportedSampleFile (juce::File (path)), supported) << path;

    // The label keeps at most 18 characters, and "A Very Long Sample" is exactly 18. Status 2 with
    // no name falls back to the general word, and status 3 shows Missing in place of any name.
    EXPECT_EQ (sampleBoxLabel (2, "A Very Long Sample Name.wav"), "A Very Long Sample");
    EXPECT_EQ (sampleBoxLabel (2, {}), "Sample");
    EXPECT_EQ (sampleBoxLabel (3, "Kick"), "Missing");
}

TEST_F (OscillatorSourceBoxes, AWavDroppedThroughThePeerLoadsAndTheBoxShowsItsName)
{
    auto& a = panel (1);
    gui.show (*editor);
    const ScopedTestFolder folder;
    const auto wav = folder / "Dropped Loop Number Seven.wav";
    const auto text = folder / "notes.wav.txt";
    ASSERT_TRUE (writeWavetableFile (wav, 2, 3));
    ASSERT_TRUE (text.replaceWithText ("not audio"));
    // Puts the panel on another engine first, so the drop lands on the display in view there and
    // the switch to engine 2 can be seen.
    processor->parameters.getParameter ("OSC1_ENGINE_TYPE")->setValueNotifyingHost (0.0f);

    auto* peer = editor->getPeer();
    ASSERT_NE (peer, nullptr);
    // The display's bounds are in the panel's coordinates, so the point is converted from the
    // panel to the editor, whose peer takes the drop.
    const auto centre = editor->getLocalPoint (&a, a.getVaDisplay().getBounds().getCentre());
    juce::ComponentPeer::DragInfo drop;
    drop.position = centre;

    drop.files = { text.getFullPathName() };
    // The peer accepts the drag even for a file that cannot be loaded; the refusal comes later, as
    // a status message that names the file.
    EXPECT_TRUE (peer->handleDragMove (drop));
    EXPECT_TRUE (peer->handleDragDrop (drop));
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return processor->getOscillatorSamples().getOscillatorSampleInfo (1).statusMessage.isNotEmpty(); }));
    EXPECT_TRUE (processor->getOscillatorSamples().getOscillatorSampleInfo (1).statusMessage.contains ("notes.wav.txt"));
    EXPECT_EQ ((int) processor->parameters.getRawParameterValue ("OSC1_ENGINE_TYPE")->load(), 2) << "the sample engine shows the report";

    // A folder and an unsupported file come before the WAV, so the drop has to look through the
    // whole list and not just at its first entry.
    drop.files = { folder.get().getFullPathName(), text.getFullPathName(), wav.getFullPathName() };
    EXPECT_TRUE (peer->handleDragMove (drop));
    EXPECT_TRUE (peer->handleDragDrop (drop));
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return a.readSampleMenuState().decoded; }));
    // The decoded sample reaches the box on a later refresh, so its label is waited for
    // separately. It is the file's name cut to 18 characters, shown as the box's text when nothing
    // is selected.
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return a.getSampleBox().getTextWhenNothingSelected() == "Dropped Loop Numbe"; }))
        << a.getSampleBox().getTextWhenNothingSelected();
    EXPECT_TRUE (a.getSampleBox().isVisible());
}
} // namespace
