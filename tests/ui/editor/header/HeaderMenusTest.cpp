// The header's menus and dialogs: the main menu's rows and the callbacks
// that show them, the Appearance ticks and their fallbacks, the Library
// lists (sources, category order, the 31-item cut, a preset that does not
// load reported with its reason, the factory library listed and stepped
// through with ">"), Save Preset (pre-filled, its name selected in the focused field,
// trimmed, failures shown, a dialog outliving its header) and Delete (only
// the user preset named when DELETE was pressed).
#include "platform/ExternalLinks.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/state/PresetFolders.h"
#include "processor/state/PresetManager.h"
#include "support/GuiHarness.h"
#include "ui/editor/header/HeaderPanel.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace OMBRIX::Processor;

using namespace OMBRIX::UI;
using OMBRIX::Testing::GuiHarness;

namespace
{
// One line per row: "# header", "-" for a separator, "> sub" for a sub-menu, "text" with " [x]" when ticked.
juce::StringArray rowsOf (const juce::PopupMenu& menu)
{
    juce::StringArray rows;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        // The first kind that matches decides the row, so a tick on an item with a sub-menu is not
        // shown. Whether an item is enabled is not recorded either: a greyed row reads like any
        // other.
        if (item.isSectionHeader)
            rows.add ("# " + item.text);
        else if (item.isSeparator)
            rows.add ("-");
        else if (item.subMenu != nullptr)
            rows.add ("> " + item.text);
        else
            rows.add (item.text + (item.isTicked ? " [x]" : ""));
    }
    return rows;
}

// Looks at the direct rows of the menu, not inside its sub-menus, and gives null when none
// matches. The result belongs to the menu it was found in, so callers keep that menu in a variable
// for as long as they use the pointer.
const juce::PopupMenu* subMenu (const juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().subMenu != nullptr && it.getItem().text == text)
            return it.getItem().subMenu.get();
    return nullptr;
}

// Runs the action of the first row with this text that has one, without showing the menu. A
// missing row is a non-fatal failure: the test is marked failed but goes on after the call.
void choose (const juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == text && it.getItem().action)
            return it.getItem().action();
    ADD_FAILURE() << "no item " << text;
}

// Makes a record in memory with no file behind it, which is enough for listing. Without types it
// is listed under "Uncategorized"; a test that loads it has to set the file itself.
ombrix::PresetInfo record (ombrix::PresetSourceType source, const juce::String& name, juce::StringArray types = {})
{
    ombrix::PresetInfo info;
    info.sourceType = source;
    info.name = name;
    info.descriptors.type = types;
    return info;
}

// Gives each test an empty user preset folder and a header on a live processor. The folder is on
// disk and outlasts the fixture, so it is cleared both before and after a test.
class HeaderMenus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Several tests count the files in this folder, so presets left by an earlier run would
        // make their numbers wrong.
        ombrix::getUserPresetsFolder().deleteRecursively();
        header = std::make_unique<HeaderPanel> (processor.getPresetManager());
        header->setSize (1065, 40);
        // An empty invite address keeps the community row out of the menu, which the exact row
        // lists below count on.
        header->setCommunityInviteUrl ({});
    }

    void TearDown() override
    {
        // The header goes first, while the processor it uses still exists, and then whatever menus
        // and alerts are left open. A test that has already reset the header loses nothing, as
        // resetting an empty pointer does nothing.
        header.reset();
        juce::PopupMenu::dismissAllActiveMenus();
        GuiHarness::dismissAlerts();
        ombrix::getUserPresetsFolder().deleteRecursively();
    }

    // Saves the live sound as a user preset and makes it current.
    void saveUserPreset (const juce::String& name)
    {
        processor.getPresetManager().saveNewUserPreset (name);
        // A fatal assertion in a helper returns from the helper alone, so the calling test still
        // runs on after a failed save.
        ASSERT_EQ (processor.getPresetManager().getCurrentPreset().name, name);
    }

    // Sends the key, then lets the message loop run, since a dialog's answer is handled by later
    // messages. Callers ask openAlert() afresh afterwards rather than keep using the window they
    // pressed.
    void press (juce::AlertWindow& window, int key)
    {
        gui.keyPress (window, juce::KeyPress (key));
        GuiHarness::pump (50);
    }

    // The order of these three matters: they are built top down and destroyed bottom up, so the
    // harness is there before the processor, and the header never outlives the preset manager it
    // was given.
    GuiHarness gui;
    TarnwickAudioProcessor processor;
    std::unique_ptr<HeaderPanel> header;
};

TEST_F (HeaderMenus, MainMenuRowsFollowTheirCallbacks)
{
    // "Help & Community" has nothing under it here, so its header is left out too.
    const juce::StringArray always { "# Actions", "Save Changes", "Initialize Preset", "> Appearance & Interface", "-", "# Library",
                                     "> Factory", "> User", "-", "Open Full Browser..." };
    EXPECT_EQ (rowsOf (header->buildMainMenu()), always);

    // A callback that does nothing is enough here, because a row appears when its callback is set,
    // whatever the callback does.
    const auto nothing = [] {};
    header->onOpenGenome = nothing;
    header->onOpenGenesis = nothing;
    header->onOpenCommunityPresets = nothing;
    header->onReplayWelcome = nothing;
    header->onReplaySynthTour = nothing;
    header->onReplayForgeTour = nothing;
    header->onResetSynthTour = nothing;
    header->onResetForgeTour = nothing;
    header->onOpenSynthManual = nothing;
    header->onOpenForgeManual = nothing;
    header->onCheckForUpdates = nothing;
    header->setCommunityInviteUrl ("https://chat.example.org/invite/ombrix");
    const juce::StringArray all { "# Actions",
                                  "Open Genome",
                                  "Open Zovodev",
                                  "-",
                                  "Save Changes",
                                  "Initialize Preset",
                                  "> Appearance & Interface",
                                  "-",
                                  "# Library",
                                  "> Factory",
                                  "> User",
                                  "-",
                                  "Open Full Browser...",
                                  "Open Community Presets...",
                                  "-",
                                  "# Getting Started",
                                  "Replay Welcome",
                                  "Replay Synth Tour",
                                  "Replay Forge Tour",
                                  "Reset Synth Tour",
                                  "Reset Forge Tour",
                                  "-",
                                  "# Help & Community",
                                  "Open Synth Manual",
                                  "Open Forge Manual",
                                  "Check for Updates... (current v" OMBRIX_VERSION_STRING ")",
                                  "Join the Community (Discord)..." };
    EXPECT_EQ (rowsOf (header->buildMainMenu()), all);

    // One tour callback alone brings its section.
    auto fresh = std::make_unique<HeaderPanel> (processor.getPresetManager());
    // This header did not go through SetUp(), so its invite address has to be cleared here to keep
    // the help section empty.
    fresh->setCommunityInviteUrl ({});
    fresh->onResetSynthTour = nothing;
    const auto rows = rowsOf (fresh->buildMainMenu());
    const auto at = rows.indexOf ("# Getting Started");
    // indexOf() gives -1 for a missing row, and the next check reads the row before this one, so
    // the position must be above 0.
    ASSERT_GT (at, 0);
    EXPECT_EQ (rows[at - 1], "-");
    EXPECT_EQ (rows[at + 1], "Reset Synth Tour");
    // The ten basic rows are followed by a separator at 10, the section header at 11 and its one
    // item at 12, which makes 13 rows, or at + 2.
    EXPECT_EQ (rows.size(), at + 2) << "no empty Help & Community section after it";

    // One help item alone brings its section.
    fresh->onCheckForUpdates = nothing;
    const auto helpRows = rowsOf (fresh->buildMainMenu());
    const auto help = helpRows.indexOf ("# Help & Community");
    ASSERT_GT (help, 0);
    EXPECT_EQ (helpRows[help - 1], "-");
    // The same count one section later: separator at 13, header at 14, item at 15, so 16 rows.
    EXPECT_EQ (helpRows.size(), help + 2);
    // The version follows the text in this row, so its beginning is compared.
    EXPECT_TRUE (helpRows[help + 1].startsWith ("Check for Updates..."));
}

TEST_F (HeaderMenus, ItemsCallTheirCallbackOnlyWhenItIsStillSet)
{
    int genome = 0;
    header->onOpenGenome = [&genome]
    { ++genome; };
    // The menu is built once and used twice. The action stays in the built item after the callback
    // is cleared, so it has to look at the callback when it runs; the second choice must leave the
    // count at 1.
    const auto menu = header->buildMainMenu();
    choose (menu, "Open Genome");
    header->onOpenGenome = nullptr;
    choose (menu, "Open Genome");
    EXPECT_EQ (genome, 1);

    std::vector<juce::URL> opened;
    // The opener is replaced for the whole program, so the link is recorded here and no browser is
    // started.
    OMBRIX::Platform::setLinkOpener ([&opened] (const juce::URL& url)
                                     { opened.push_back (url); return true; });
    header->setCommunityInviteUrl ("https://chat.example.org/invite/ombrix");
    choose (header->buildMainMenu(), "Join the Community (Discord)...");
    // The recorder holds a reference to a local vector, so it is taken out before that vector
    // goes. This comes ahead of the assertion below, which could leave the test early.
    OMBRIX::Platform::setLinkOpener ({});
    ASSERT_EQ (opened.size(), 1u);
    EXPECT_EQ (opened.front().toString (false), "https://chat.example.org/invite/ombrix");

    // An address with another scheme than https, a semicolon or a user name must leave the row out
    // of the menu altogether, not show a row that does nothing.
    for (const auto* unsafe : { "http://chat.example.org/x", "https://chat.example.org/x;rm", "https://user@chat.example.org/", "file:///etc" })
    {
        header->setCommunityInviteUrl (unsafe);
        EXPECT_FALSE (rowsOf (header->buildMainMenu()).contains ("Join the Community (Discord)...")) << unsafe;
    }
}

TEST_F (HeaderMenus, AppearanceTicksReadTheGettersWithTheirFallbacks)
{
    const auto appearance = [this]
    { return header->buildMainMenu(); };

    struct Case
    {
        // An empty function stands for a header that was given no scale getter.
        std::function<float()> scale;
        // Null means that no scale may be ticked.
        const char* ticked;
    };
    // No getter counts as 100%. A scale of 1.004 is close enough to 1 to tick 100%, while 1.02 is
    // near none of the offered sizes and ticks nothing, so the tolerance lies between the two.
    for (const auto& c : { Case { {}, "100% [x]" }, Case { []
                                                           { return 1.004f; },
                                                           "100% [x]" },
                           Case { []
                                  { return 1.02f; },
                                  nullptr },
                           Case { []
                                  { return 1.5f; },
                                  "150% [x]" } })
    {
        header->getUiScale = c.scale;
        const auto menu = appearance();
        const auto rows = rowsOf (*subMenu (*subMenu (menu, "Appearance & Interface"), "Interface Scale"));
        // Ticks are counted as well as looked up, so a second ticked row fails the case even when
        // the right one is there.
        int ticks = 0;
        for (const auto& row : rows)
            ticks += row.endsWith ("[x]") ? 1 : 0;
        EXPECT_EQ (ticks, c.ticked != nullptr ? 1 : 0) << rows.joinIntoString (",");
        if (c.ticked != nullptr)
        {
            EXPECT_TRUE (rows.contains (c.ticked)) << rows.joinIntoString (",");
        }
    }

    // The Genome and Diver Uror settings come with their views: no callback to act on, no sub-menu.
    const auto bare = appearance();
    EXPECT_EQ (rowsOf (*subMenu (bare, "Appearance & Interface")),
               (juce::StringArray { "> Theme", "> Interface Scale", "> Master Reactor" }));

    // Each of these callbacks brings its own sub-menu. Their getters stay unset, so the ticks
    // below are the fallbacks: the Free camera and the animation switched on. Master Reactor has
    // no such default and shows no tick.
    header->onGenomeCameraChanged = [] (bool) {};
    header->onToggleTerrainAnimation = [] {};
    const auto menu = appearance();
    const auto* app = subMenu (menu, "Appearance & Interface");
    EXPECT_EQ (rowsOf (*subMenu (*subMenu (*app, "Genome"), "Startup Camera")), (juce::StringArray { "Free [x]", "Overview" }));
    EXPECT_EQ (rowsOf (*subMenu (*app, "Diver Uror")), (juce::StringArray { "Animate TERRAIN with Modulation [x]" }));
    EXPECT_EQ (rowsOf (*subMenu (*app, "Master Reactor")), (juce::StringArray { "Micro-Etched Skin", "Floating HUD" }));

    // Scale to Monitor sends the opposite of the tick it had when the menu was built.
    std::vector<bool> sent;
    header->getScaleToMonitor = []
    { return true; };
    header->onScaleToMonitorChanged = [&sent] (bool on)
    { sent.push_back (on); };
    // The menu is kept in a variable because the sub-menus reached through it live inside it.
    const auto built = appearance();
    choose (*subMenu (*subMenu (built, "Appearance & Interface"), "Interface Scale"), "Scale to Monitor Size");
    // The getter says true, so the row was built ticked and choosing it must send one false.
    EXPECT_EQ (sent, std::vector<bool> { false });

    // The theme of the header is ticked.
    header->applyTheme (*findThemeByKey ("ombrix.cobalt"));
    const auto themed = appearance();
    const auto themeRows = rowsOf (*subMenu (*subMenu (themed, "Appearance & Interface"), "Theme"));
    EXPECT_TRUE (themeRows.contains (findThemeByKey ("ombrix.cobalt")->displayName + " [x]")) << themeRows.joinIntoString (",");
}

TEST_F (HeaderMenus, LibraryListsFactoryAndUserByCategoryAndCutsAt31)
{
    using Source = ombrix::PresetSourceType;
    std::vector<ombrix::PresetInfo> records { record (Source::Factory, "Zed", { "arp" }), record (Source::Factory, "Alpha", { "Bass", "Lead" }),
                                              record (Source::Factory, "Plain"), record (Source::Factory, "Beta", { "Bass" }) };
    // None of these sources belongs in the two lists. Their records share the "Bass" category, so
    // one let through to Factory would show up beside Alpha and Beta.
    for (const auto source : { Source::Pack, Source::Favorites, Source::Recents, Source::OnlineCatalog, Source::Installed })
        records.push_back (record (source, "Elsewhere", { "Bass" }));
    // Names run from "Pad 00" to "Pad 31", one more than a category shows.
    for (int i = 0; i < 32; ++i)
        records.push_back (record (Source::User, "Pad " + juce::String (i).paddedLeft ('0', 2), { "Pad" }));

    juce::PopupMenu library;
    header->addLibraryMenus (library, records);
    const auto* factory = subMenu (library, "Factory");
    ASSERT_NE (factory, nullptr);
    // The order is case-sensitive, with capitals before small letters, so "arp" comes after
    // "Uncategorized". Alpha has two types and is listed under its first: there is no "Lead"
    // category.
    EXPECT_EQ (rowsOf (*factory), (juce::StringArray { "> Bass", "> Uncategorized", "> arp" }));
    EXPECT_EQ (rowsOf (*subMenu (*factory, "Bass")), (juce::StringArray { "Alpha", "Beta" }));

    const auto pads = rowsOf (*subMenu (*subMenu (library, "User"), "Pad"));
    // 31 names, a separator and the closing row make 33. "Pad 30" is the last name shown and "Pad
    // 31" is the one cut.
    ASSERT_EQ (pads.size(), 33);
    EXPECT_EQ (pads[30], "Pad 30");
    EXPECT_EQ (pads[31], "-");
    EXPECT_EQ (pads[32], "... (More in Browser)");

    // The user records were added last, so this drops "Pad 31" and leaves exactly 31. A full
    // category that loses nothing gets neither the separator nor the closing row.
    records.pop_back();
    juce::PopupMenu exact;
    header->addLibraryMenus (exact, records);
    EXPECT_EQ (rowsOf (*subMenu (*subMenu (exact, "User"), "Pad")).size(), 31);

    // No user presets: the entry is there, with nothing in it.
    juce::PopupMenu none;
    header->addLibraryMenus (none, { record (Source::Factory, "Only") });
    ASSERT_NE (subMenu (none, "User"), nullptr);
    EXPECT_EQ (subMenu (none, "User")->getNumItems(), 0);
}

TEST_F (HeaderMenus, APresetThatDoesNotLoadIsReportedFromTheLibraryAndTheArrows)
{
    gui.show (*header);
    const auto folder = ombrix::getUserPresetsFolder();
    folder.createDirectory();
    auto broken = record (ombrix::PresetSourceType::User, "Bass 3");
    broken.file = folder.getChildFile ("Bass 3.obxpreset");
    // The root element is written plainly and closed; it is the document type line before it that
    // the loader turns down, as the notice says.
    broken.file.replaceWithText ("<?xml version=\"1.0\"?>\r\n<!DOCTYPE PARAMS_V2><PARAMS_V2/>");
    const juce::String notice = "'Bass 3' was not loaded: it declares a document type.";

    juce::PopupMenu library;
    header->addLibraryMenus (library, { broken });
    // The record has no types, hence "Uncategorized".
    choose (*subMenu (*subMenu (library, "User"), "Uncategorized"), "Bass 3");
    GuiHarness::pump (50);
    auto* alert = GuiHarness::openAlert();
    ASSERT_NE (alert, nullptr);
    EXPECT_EQ (alert->getDescription(), "Load Preset. " + notice) << "the title, then the notice";
    // A load that fails must leave the current sound's name on the button.
    EXPECT_EQ (header->getPresetNameButton().getButtonText(), "Init");
    // The first alert is removed by hand, so the one found after the arrow press can only be a new
    // one.
    delete alert;

    // ">" walks the user presets, the one broken file among them.
    // The rescan waits behind the start-up scan, which on a fresh home first writes the factory library.
    auto& index = processor.getPresetManager().getIndex();
    index.rescanSource (ombrix::PresetSourceType::User);
    // The wait is bounded: after 2000 rounds it gives up and the assertion below reports a scan
    // that is still running.
    for (int i = 0; i < 2000 && index.isScanning(); ++i)
        GuiHarness::pump (5);
    ASSERT_FALSE (index.isScanning());
    // This record comes from the scan and not from the list made by hand above: a file that cannot
    // be loaded is still indexed, which lets the arrow reach it.
    ASSERT_EQ (std::count_if (index.getRecords().begin(), index.getRecords().end(), [] (const ombrix::PresetInfo& r)
                              { return r.sourceType == ombrix::PresetSourceType::User; }),
               1);
    // The click handler is called directly, so no mouse event or button position is involved.
    header->buttonClicked (&header->getNextPresetButton());
    GuiHarness::pump (50);
    alert = GuiHarness::openAlert();
    ASSERT_NE (alert, nullptr);
    EXPECT_EQ (alert->getDescription(), "Load Preset. " + notice) << "the title, then the notice";
    EXPECT_EQ (header->getPresetNameButton().getButtonText(), "Init");
}

TEST_F (HeaderMenus, TheFactoryLibraryIsListedAndTheArrowsStepThroughItShowingEachName)
{
    gui.show (*header);
    auto& index = processor.getPresetManager().getIndex();
    // The lists are filled from the index, so the menu is built after the start-up scan has
    // finished.
    for (int i = 0; i < 2000 && index.isScanning(); ++i)
        GuiHarness::pump (5);
    ASSERT_FALSE (index.isScanning());

    const auto menu = header->buildMainMenu();
    const auto* factory = subMenu (menu, "Factory");
    ASSERT_NE (factory, nullptr);
    // Adds up the rows of the category sub-menus. A category that is cut adds 33 rows for its 31
    // names, separator and closing row, so this is a lower check on the library's size and not an
    // exact count.
    int listed = 0;
    for (juce::PopupMenu::MenuItemIterator category (*factory); category.next();)
        if (category.getItem().subMenu != nullptr)
            listed += category.getItem().subMenu->getNumItems();
    EXPECT_GE (listed, 64);

    const auto basses = rowsOf (*subMenu (*factory, "Bass"));
    ASSERT_FALSE (basses.isEmpty());
    choose (*subMenu (*factory, "Bass"), basses[0]);
    GuiHarness::pump (50);
    EXPECT_EQ (header->getPresetNameButton().getButtonText(), basses[0]);

    // Holds the names seen so far, beginning with the chosen bass. Three steps must add three new
    // ones, so an arrow that stays put or swings back between two presets fails.
    juce::StringArray shown { basses[0] };
    for (int step = 0; step < 3; ++step)
    {
        header->buttonClicked (&header->getNextPresetButton());
        GuiHarness::pump (50);
        const auto name = header->getPresetNameButton().getButtonText();
        // The button has to agree with the manager, or the header would be showing a name for a
        // sound that is not loaded.
        EXPECT_EQ (name, processor.getPresetManager().getCurrentPreset().name);
        EXPECT_FALSE (shown.contains (name)) << name << " came again after " << shown.joinIntoString (", ");
        shown.add (name);
    }
    EXPECT_EQ (GuiHarness::openAlert(), nullptr) << "every factory preset loads";
}

TEST_F (HeaderMenus, SaveDialogIsPrefilledTrimsAndShowsTheNewName)
{
    gui.show (*header);
    header->showSavePresetDialog();
    auto* dialog = GuiHarness::openAlert();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getName(), "Save Preset");
    ASSERT_NE (dialog->getTextEditor ("presetName"), nullptr);
    EXPECT_EQ (dialog->getTextEditorContents ("presetName"), "Init");

    // The field takes the focus with the name selected: a name typed straight away replaces it.
    auto* field = dialog->getTextEditor ("presetName");
    // Focus arrives through the message loop after the dialog opens, so the test pumps until the
    // field has it and does not check at once.
    EXPECT_TRUE (GuiHarness::pumpUntil ([field]
                                        { return field->hasKeyboardFocus (false); },
                                        2000))
        << "the focus went to " << (juce::Component::getCurrentlyFocusedComponent() != nullptr ? juce::Component::getCurrentlyFocusedComponent()->getName() : "nothing");
    // From 0 to 4 covers all four letters of "Init".
    EXPECT_EQ (field->getHighlightedRegion(), juce::Range<int> (0, 4));

    dialog->getTextEditor ("presetName")->setText ("  Glass Pad  ");
    press (*dialog, juce::KeyPress::returnKey);
    EXPECT_EQ (processor.getPresetManager().getCurrentPreset().name, "Glass Pad");
    EXPECT_EQ (header->getPresetNameButton().getButtonText(), "Glass Pad");
    EXPECT_TRUE (header->getDeleteButton().isEnabled());

    // Escape and a blank name save nothing.
    const auto saved = ombrix::getUserPresetsFolder().getNumberOfChildFiles (juce::File::findFiles, "*.obxpreset");
    header->showSavePresetDialog();
    press (*GuiHarness::openAlert(), juce::KeyPress::escapeKey);
    header->showSavePresetDialog();
    // Blanks are trimmed as in the save above, which leaves nothing to use as a name.
    GuiHarness::openAlert()->getTextEditor ("presetName")->setText ("   ");
    press (*GuiHarness::openAlert(), juce::KeyPress::returnKey);
    EXPECT_EQ (ombrix::getUserPresetsFolder().getNumberOfChildFiles (juce::File::findFiles, "*.obxpreset"), saved);
    // A blank name is dropped quietly: neither the dialog nor a failure notice stays open.
    EXPECT_EQ (GuiHarness::openAlert(), nullptr);
}

TEST_F (HeaderMenus, AFailedSaveShowsTheManagersSentenceAndKeepsTheName)
{
    gui.show (*header);
    // A file where the user folder should be: the manager cannot write the preset.
    const auto folder = ombrix::getUserPresetsFolder();
    // The folder has to go first, as a plain file cannot take its path while it exists.
    folder.deleteRecursively();
    ASSERT_TRUE (folder.replaceWithText ("not a folder"));

    header->showSavePresetDialog();
    GuiHarness::openAlert()->getTextEditor ("presetName")->setText ("Broken");
    press (*GuiHarness::openAlert(), juce::KeyPress::returnKey);
    GuiHarness::pump (100);
    auto* failure = GuiHarness::openAlert();
    ASSERT_NE (failure, nullptr) << "the failure is shown";
    EXPECT_EQ (failure->getName(), "Save Preset");
    // The failure notice has the same title as the save dialog; having no name field is what tells
    // them apart.
    EXPECT_EQ (failure->getTextEditor ("presetName"), nullptr);
    EXPECT_EQ (header->getPresetNameButton().getButtonText(), "Init");
    // The plain file is removed so that the user folder can be created at this path again.
    folder.deleteFile();
}

TEST_F (HeaderMenus, ADialogAnsweredAfterItsHeaderIsGoneSavesNothing)
{
    gui.show (*header);
    header->showSavePresetDialog();
    ASSERT_NE (GuiHarness::openAlert(), nullptr);
    // The dialog is still waiting for an answer here. Were it left open, its answer would come
    // back to a header that no longer exists.
    header.reset();
    GuiHarness::pump (50);
    EXPECT_EQ (GuiHarness::openAlert(), nullptr) << "the header closes its dialogs";
    EXPECT_EQ (ombrix::getUserPresetsFolder().getNumberOfChildFiles (juce::File::findFiles, "*.obxpreset"), 0);
}

TEST_F (HeaderMenus, SaveChangesWritesOverTheUserPresetButSavesAFactorySoundAsNew)
{
    gui.show (*header);
    // The init sound has no file: Save Changes asks for a name.
    choose (header->buildMainMenu(), "Save Changes");
    ASSERT_NE (GuiHarness::openAlert(), nullptr);
    // Escape turns the request down, so the init sound stays unsaved and the file count further
    // down starts from none.
    press (*GuiHarness::openAlert(), juce::KeyPress::escapeKey);

    saveUserPreset ("Keys");
    // The preset was saved through the manager, past the header, so the header is told to read the
    // name again.
    header->refreshPresetName();
    const auto file = processor.getPresetManager().getCurrentPreset().file;
    choose (header->buildMainMenu(), "Save Changes");
    GuiHarness::pump (50);
    // Writing over a preset that has a file asks nothing: no dialog, still one file, and the same
    // path as before.
    EXPECT_EQ (GuiHarness::openAlert(), nullptr);
    EXPECT_EQ (ombrix::getUserPresetsFolder().getNumberOfChildFiles (juce::File::findFiles, "*.obxpreset"), 1);
    EXPECT_EQ (processor.getPresetManager().getCurrentPreset().file, file);
}

TEST_F (HeaderMenus, DeleteAsksByNameAndDeletesOnlyTheUserPresetNamedThen)
{
    gui.show (*header);
    header->refreshPresetName();
    EXPECT_FALSE (header->getDeleteButton().isEnabled()) << "nothing to delete for the init sound";
    // Called directly, past the disabled button: the method itself must also decline when there is
    // no user preset to delete.
    header->showDeletePresetDialog();
    EXPECT_EQ (GuiHarness::openAlert(), nullptr);

    // "Keep" is there to show that deleting one preset leaves the others alone.
    saveUserPreset ("Keep");
    const auto keep = processor.getPresetManager().getCurrentPreset().file;
    saveUserPreset ("Pad A");
    const auto target = processor.getPresetManager().getCurrentPreset().file;
    header->refreshPresetName();
    ASSERT_TRUE (header->getDeleteButton().isEnabled());

    header->showDeletePresetDialog();
    auto* dialog = GuiHarness::openAlert();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getDescription(), "Delete 'Pad A'?");
    // Escape answers no, and the file must still be there.
    press (*dialog, juce::KeyPress::escapeKey);
    EXPECT_TRUE (target.existsAsFile());

    header->showDeletePresetDialog();
    // Another preset becomes current while the question is open; the one asked about goes.
    processor.getPresetManager().saveNewUserPreset ("Later");
    // Return confirms the question, which was asked about "Pad A" although "Later" is current by
    // now.
    press (*GuiHarness::openAlert(), juce::KeyPress::returnKey);
    EXPECT_FALSE (target.existsAsFile());
    EXPECT_TRUE (keep.existsAsFile());
    // Compared with the manager's own answer instead of a fixed name, so the check is that the
    // button agrees with it after the deletion.
    EXPECT_EQ (header->getPresetNameButton().getButtonText(), processor.getPresetManager().getCurrentPresetName());
}
} // namespace
