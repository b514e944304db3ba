// The details pane: buttons by source, the description and rating edits, the
// tag menu's model, and a picture of the pane for three sources in two themes.
#include "ui/presetbrowser/PresetDetailsPane.h"

#include "processor/state/PresetTestFiles.h"
#include "support/GuiHarness.h"
#include "support/ScopedTestFolder.h"
#include "ui/presetbrowser/BrowserPaneHost.h"

#include <gtest/gtest.h>

namespace
{
using namespace ombrix;
using OMBRIX::Testing::GuiHarness;

// The row fills the inner width exactly: 332 - 2 * 16 = 300, the buttons take 96 + 3 * 62 = 282,
// and three gaps of 6 take the other 18. Slot A therefore starts at 186 and slot B ends at 316,
// which is 332 - 16. Changing this width moves the x positions expected in ButtonsFollowTheSource.
constexpr int kWidth = 332; // 300 px inside the padding: LOAD 96, the others 62
constexpr int kHeight = 560;

/** A details pane in a browser host, shown, with presets written into a test folder and
    every metadata report kept. */
struct ShownDetails
{
    // Puts the panes side by side, 8 px apart (x = 0, 340, 680 for three), and shows the host once
    // they are all in it. The callbacks capture this, so the struct must stay where it was built.
    explicit ShownDetails (const char* theme = "ombrix.black", int count = 1) : host (theme)
    {
        for (int i = 0; i < count; ++i)
        {
            // Held by pointer so that a pane's address survives the vector growing; the host and
            // the callbacks are set up on the pane itself.
            panes.push_back (std::make_unique<PresetDetailsPane>());
            auto& pane = *panes.back();
            // The report is taken by value, so each entry is a snapshot that later edits leave
            // alone. The panes share one list, in the order in which they report.
            pane.onMetadataChanged = [this] (PresetInfo p)
            { reports.push_back (p); };
            host.hold (pane, { i * (kWidth + 8), 0, kWidth, kHeight });
            pane.applyBrowserStyle();
        }
        harness.show (host);
    }

    PresetDetailsPane& pane (int i = 0) { return *panes[(size_t) i]; }

    // Writes a real file, because the pane treats a preset whose file is missing as no preset. The
    // tests vary the source type; the pack id only sets Factory apart, so Pack and Installed
    // presets carry "User" too.
    PresetInfo preset (const juce::String& name, PresetSourceType source)
    {
        PresetInfo p;
        p.file = OMBRIX::Testing::writeTestPreset (folder.get(), name);
        p.name = name;
        p.sourceType = source;
        p.packId = source == PresetSourceType::Factory ? "FactoryCore" : "User";
        p.author = "Ann Arbor";
        p.description = "A warm pad";
        p.descriptors.type = { "pad" };
        p.descriptors.genre = { "ambient", "cinematic" };
        p.descriptors.character = { "warm", "wide" };
        // A fraction above one half, so that truncating (3) and rounding (4) give different star
        // counts.
        p.rating = 3.7;
        return p;
    }

    OMBRIX::Testing::ScopedTestFolder folder;
    GuiHarness harness;
    OMBRIX::Testing::BrowserPaneHost host;
    std::vector<std::unique_ptr<PresetDetailsPane>> panes;
    std::vector<PresetInfo> reports;
};

// Searches the top level of the menu. The pointer belongs to the menu and dies with it or when the
// menu is assigned again; null means no item has that title, or the item found has no submenu.
juce::PopupMenu* submenu (juce::PopupMenu& menu, const juce::String& title)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == title)
            return it.getItem().subMenu.get();
    return nullptr;
}

// Like submenu(), returns a pointer into the menu, so a test can read the tick and run the action
// without opening a popup. Look it up again after rebuilding the menu.
juce::PopupMenu::Item* item (juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == text)
            return &it.getItem();
    return nullptr;
}

// Counts every top-level entry, a submenu as one, without descending into it.
int countItems (juce::PopupMenu& menu)
{
    int n = 0;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        ++n;
    return n;
}
} // namespace

TEST (PresetDetailsPane, ButtonsFollowTheSource)
{
    ShownDetails d;
    auto& pane = d.pane();
    // What one source should show. The slots flag stands for both slot buttons, More Like This,
    // Surprise and Edit Tags, and also decides whether the layout is measured.
    struct Case
    {
        PresetSourceType source;
        bool slots, save, saveEnabled, exportShare;
    };
    const Case cases[] = {
        { PresetSourceType::Factory, true, true, false, false },
        { PresetSourceType::Pack, true, true, false, false },
        { PresetSourceType::User, true, true, true, true },
        { PresetSourceType::Installed, false, false, false, false },
    };
    // One pane goes through the cases in turn, so each must also undo the one before: Installed
    // follows User and has to hide EXPORT and SHARE again.
    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) c.source);
        pane.setPreset (d.preset ("Glass", c.source));
        EXPECT_TRUE (pane.getLoadButton().isVisible());
        EXPECT_TRUE (pane.getRatingStars().isVisible());
        for (auto* b : { &pane.getSlotAButton(), &pane.getSlotBButton(), &pane.getMoreLikeThisButton(),
                         &pane.getSurpriseButton(), &pane.getEditTagsButton() })
            EXPECT_EQ (b->isVisible(), c.slots) << b->getButtonText();
        EXPECT_EQ (pane.getSaveButton().isVisible(), c.save);
        EXPECT_EQ (pane.getSaveButton().isEnabled(), c.saveEnabled) << "only User presets are overwritten";
        if (c.save)
        {
            // A byte holds 0.3 as 76 or 77 of 255, about 0.298 or 0.302, so an exact comparison
            // would fail.
            EXPECT_NEAR (pane.getSaveButton().getAlpha(), c.saveEnabled ? 1.0f : 0.3f, 0.005f) << "alpha is kept as a byte";
        }
        EXPECT_EQ (pane.getExportButton().isVisible(), c.exportShare);
        EXPECT_EQ (pane.getShareButton().isVisible(), c.exportShare);
        EXPECT_EQ (pane.getDescriptionEditor().isReadOnly(), c.source == PresetSourceType::Installed);

        if (c.slots)
        {
            // The y is read back from LOAD itself, so these lines pin x, the size and the shared
            // row, while the vertical position is left to the check against the bottom edge.
            EXPECT_EQ (pane.getLoadButton().getBounds(), juce::Rectangle<int> (16, pane.getLoadButton().getY(), 96, 32));
            EXPECT_EQ (pane.getSaveButton().getWidth(), 62);
            EXPECT_EQ (pane.getSlotAButton().getBounds(), juce::Rectangle<int> (186, pane.getLoadButton().getY(), 62, 32));
            EXPECT_EQ (pane.getSlotBButton().getBounds(), juce::Rectangle<int> (254, pane.getLoadButton().getY(), 62, 32));
            // The action rows stack up from the bottom padding; EXPORT and SHARE add the lowest one.
            const auto lowest = c.exportShare ? pane.getExportButton().getBottom() : pane.getMoreLikeThisButton().getBottom();
            EXPECT_EQ (lowest, kHeight - 16);
        }
    }

    for (const auto compact : { false, true })
    {
        // The flag goes first because the layout runs on the size change that follows. Without
        // compact, 32 is exactly twice the 16 px padding; compact is tried at 24.
        pane.compact = compact;
        pane.setSize (compact ? 24 : 32, kHeight);
        for (auto* c : pane.getChildren())
            EXPECT_EQ (c->getWidth(), 0) << "no room inside the padding: " << c->getName();
    }
    // Back to full size, or the empty editor bounds expected at the end would follow from the
    // narrow pane and prove nothing about the missing file.
    pane.compact = false;
    pane.setSize (kWidth, kHeight);

    auto user = d.preset ("Missing", PresetSourceType::User);
    // The helper did write a file, so the path is pointed at one that was never created.
    user.file = d.folder / "nowhere.obxpreset";
    pane.setPreset (user);
    EXPECT_FALSE (pane.hasPreset());
    for (auto* c : pane.getChildren())
    {
        // The editor is left out here because it is judged by its empty bounds below instead of
        // its visibility.
        if (c != &pane.getDescriptionEditor())
        {
            EXPECT_FALSE (c->isVisible()) << c->getName();
        }
    }
    EXPECT_TRUE (pane.getDescriptionEditor().getBounds().isEmpty());
}

TEST (PresetDetailsPane, ButtonsReportTheShownPresetWhileItIsLoadable)
{
    ShownDetails d;
    auto& pane = d.pane();
    std::vector<juce::String> fired;
    pane.onLoad = [&] (const PresetInfo& p)
    { fired.push_back ("load:" + p.name); };
    pane.onLoadIntoSlot = [&] (const PresetInfo& p, ABSlot slot)
    { fired.push_back ("slot" + juce::String ((int) slot) + ":" + p.name); };
    pane.onExport = [&] (const PresetInfo& p)
    { fired.push_back ("export:" + p.name); };

    const auto shown = d.preset ("Glass", PresetSourceType::User);
    pane.setPreset (shown);
    // Four clicks but three expected events: Surprise has no callback set. The 1 in "slot1" is the
    // integer value of the slot that button B passes.
    for (auto* b : { &pane.getLoadButton(), &pane.getSlotBButton(), &pane.getExportButton(), &pane.getSurpriseButton() })
        d.harness.click (*b, b->getLocalBounds().getCentre().toFloat());
    EXPECT_EQ (fired, std::vector<juce::String> ({ "load:Glass", "slot1:Glass", "export:Glass" }))
        << "an unset callback is skipped";

    // The file goes after the preset was shown, and no refresh follows, so the check has to happen
    // at the click.
    shown.file.deleteFile();
    d.harness.click (pane.getLoadButton(), { 10.0f, 10.0f });
    EXPECT_EQ (fired.size(), 3u) << "a preset whose file went is not acted on";
}

TEST (PresetDetailsPane, TypedDescriptionsAreCommittedButCleanedOnesAreNotRewritten)
{
    ShownDetails d;
    auto& pane = d.pane();
    auto& editor = pane.getDescriptionEditor();

    auto bell = d.preset ("Bell", PresetSourceType::User);
    // Two control characters, one below 0x20 and one above 0x7f. The space after \x07 matters: the
    // b of "bell" is a hex digit and would otherwise become part of the escape.
    bell.description = juce::String ("Soft\x07 bell") + juce::String::charToString (0x85);
    pane.setPreset (bell);
    EXPECT_EQ (editor.getText(), "Soft bell");
    // Losing focus is a moment at which edits are committed. The editor's text already differs
    // from the stored description here, so comparing those two directly would report an edit
    // nobody made.
    editor.grabKeyboardFocus();
    editor.giveAwayKeyboardFocus();
    EXPECT_TRUE (d.reports.empty()) << "showing a cleaned description is not an edit";

    // End puts the caret behind the last letter, so the s makes "Soft bells".
    d.harness.keyPress (editor, juce::KeyPress (juce::KeyPress::endKey));
    d.harness.keyPress (editor, juce::KeyPress ('s', {}, 's'));
    // The commit must still name Bell, although Glass is the preset being set.
    pane.setPreset (d.preset ("Glass", PresetSourceType::User));
    ASSERT_EQ (d.reports.size(), 1u) << "moving to another preset commits the typed text";
    EXPECT_EQ (d.reports[0].name, "Bell");
    EXPECT_EQ (d.reports[0].description, "Soft bells");
    editor.giveAwayKeyboardFocus();
    EXPECT_EQ (d.reports.size(), 1u) << "nor is it reported twice";

    // Only the name is checked for this edit, since the caret was not placed first and the
    // position of the mark is not fixed.
    d.harness.keyPress (editor, juce::KeyPress ('!', {}, '!'));
    pane.clear();
    ASSERT_EQ (d.reports.size(), 2u) << "clearing commits too";
    EXPECT_EQ (d.reports[1].name, "Glass");
    EXPECT_TRUE (editor.getText().isEmpty());

    pane.setPreset (d.preset ("Glass", PresetSourceType::User));
    // x = 100 falls on the fifth star. The second click picks the rating already set, so the total
    // goes from two reports to three, not four.
    d.harness.click (pane.getRatingStars(), { 100.0f, 9.0f });
    d.harness.click (pane.getRatingStars(), { 100.0f, 9.0f });
    ASSERT_EQ (d.reports.size(), 3u) << "a rating reports once";
    EXPECT_EQ (d.reports[2].rating, 5.0);
    EXPECT_EQ (pane.getRatingStars().currentRating, 5);

    pane.setPreset (d.preset ("Cloud", PresetSourceType::Installed));
    EXPECT_EQ (pane.getRatingStars().currentRating, 3) << "the stored rating, truncated";
    d.harness.click (pane.getRatingStars(), { 100.0f, 9.0f });
    EXPECT_EQ (d.reports.size(), 3u) << "an Installed preset's stars ignore clicks";
}

TEST (PresetDetailsPane, TagMenuTogglesTheShownPresetsTags)
{
    ShownDetails d;
    auto& pane = d.pane();
    auto bass = d.preset ("Bass", PresetSourceType::User);
    // Capitalised on purpose: the vocabulary has "bass", so the tick must ignore case and removal
    // must find this spelling.
    bass.descriptors.type = { "Bass" };
    pane.setPreset (bass);

    auto menu = pane.createTagMenu();
    ASSERT_EQ (countItems (menu), 3);
    ASSERT_NE (submenu (menu, "Type"), nullptr);
    EXPECT_EQ (countItems (*submenu (menu, "Type")), 11);
    EXPECT_EQ (countItems (*submenu (menu, "Genre")), 24);
    EXPECT_EQ (countItems (*submenu (menu, "Character")), 49);
    EXPECT_NE (item (*submenu (menu, "Genre"), "DnB"), nullptr) << "items read as labels";

    auto* bassItem = item (*submenu (menu, "Type"), "Bass");
    ASSERT_NE (bassItem, nullptr);
    EXPECT_TRUE (bassItem->isTicked) << "ticked ignoring case";
    // Running the action directly does what choosing the item would, and the report is there as
    // soon as it returns.
    bassItem->action();
    ASSERT_EQ (d.reports.size(), 1u);
    EXPECT_TRUE (d.reports[0].descriptors.type.isEmpty());

    // Ticks are read from a freshly built menu. The assignment also ends the life of the old
    // items, so bassItem has to be fetched again.
    menu = pane.createTagMenu();
    bassItem = item (*submenu (menu, "Type"), "Bass");
    EXPECT_FALSE (bassItem->isTicked);
    bassItem->action();
    EXPECT_EQ (pane.getPreset().descriptors.type, juce::StringArray ({ "bass" })) << "appended as the vocabulary spells it";

    item (*submenu (menu, "Genre"), "Hi-Tech")->action();
    menu = pane.createTagMenu();
    EXPECT_TRUE (item (*submenu (menu, "Genre"), "Hi-Tech")->isTicked);
    // Both lists have an entry with this label, so a tick here would mean the genre edit had
    // leaked into the character tags.
    EXPECT_FALSE (item (*submenu (menu, "Character"), "Hi-Tech")->isTicked) << "each submenu edits its own list";
    // One report per toggle: Bass removed, bass added, Hi-Tech added.
    EXPECT_EQ (d.reports.size(), 3u);

    pane.clear();
    // The assignment gives countItems the lvalue its reference parameter needs; the returned menu
    // alone would not bind.
    EXPECT_EQ (countItems (menu = pane.createTagMenu()), 0) << "no menu without a loadable preset";
}

TEST (PresetDetailsPane, PaintsThreeSourcesInTwoThemes)
{
    // Three panes across and one row per theme, each cell with an 8 px gap: 1020 by 1136.
    juce::Image sheet (juce::Image::ARGB, 3 * (kWidth + 8), 2 * (kHeight + 8), true);
    int rowIndex = 0;
    for (const auto* theme : { "ombrix.black", "ombrix.albino" })
    {
        ShownDetails d (theme, 3);
        auto factory = d.preset ("Glass Choir", PresetSourceType::Factory);
        factory.favorite = true;
        auto user = d.preset ("Night Drive", PresetSourceType::User);
        // Leaves one pane without tags, so the picture also covers that layout.
        user.descriptors = {};
        auto installed = d.preset ("Cloud Bank", PresetSourceType::Installed);
        d.pane (0).setPreset (factory);
        d.pane (1).setPreset (user);
        d.pane (2).setPreset (installed);

        const auto image = GuiHarness::snapshot (d.host);
        // Pane 0 sits at the host's origin, so pane coordinates serve as image coordinates: x =
        // 332 - 16 - 11 = 305, y = 33.
        EXPECT_TRUE (OMBRIX::Testing::coloursMatch (image.getPixelAt (kWidth - 16 - 11, 16 + 17), d.host.palette().warm, 3))
            << "the favourite's heart beside the title";
        juce::Graphics (sheet).drawImageAt (image, 0, rowIndex++ * (kHeight + 8));
    }
    GuiHarness::save (sheet, "browser-details.png");
}
