// The browser's top bar: the vocabulary of each mode, the chips' tokens,
// clicks, typing and the sort menu through the peer, CLEAR, the first row's
// layout, the wrapped chip rows and the painting on the dark and the light
// skin.
#include "ui/presetbrowser/BrowserTopBar.h"

#include "support/GuiHarness.h"
#include "ui/presetbrowser/BrowserPaneTestOverlay.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using namespace ombrix;
using OMBRIX::Testing::BrowserPaneTestOverlay;
using OMBRIX::Testing::coloursMatch;
using OMBRIX::Testing::GuiHarness;
using OMBRIX::Testing::pixelIs;

juce::StringArray menuTexts (juce::ComboBox& box)
{
    juce::StringArray texts;
    for (juce::PopupMenu::MenuItemIterator it (*box.getRootMenu()); it.next();)
        texts.add (it.getItem().text);
    return texts;
}

juce::StringArray chipLabels (const BrowserTopBar& bar)
{
    juce::StringArray labels;
    for (const auto* chip : bar.getChips())
        labels.add (chip->label);
    return labels;
}

TagChip& chipNamed (BrowserTopBar& bar, const juce::String& label)
{
    for (auto* chip : bar.getChips())
        if (chip->label == label)
            return *chip;
    ADD_FAILURE() << "no chip " << label;
    return *bar.getChips().getFirst();
}

int chipsOn (const BrowserTopBar& bar)
{
    int on = 0;
    for (const auto* chip : bar.getChips())
        on += chip->getToggleState() ? 1 : 0;
    return on;
}
} // namespace

TEST (BrowserTopBar, EachModeBringsItsPlaceholderSortItemsAndChips)
{
    BrowserPaneTestOverlay overlay (OMBRIX::Testing::darkThemeKey());
    overlay.setSize (1100, 700);
    auto& bar = overlay.topBar;

    EXPECT_EQ (bar.getMode(), TopBarMode::Presets);
    EXPECT_EQ (bar.getSearchField().getTextToShowWhenEmpty(), "Search Presets...");
    EXPECT_EQ (bar.getSortBox().getText(), "Name A-Z");
    EXPECT_EQ (menuTexts (bar.getSortBox()), juce::StringArray ({ "Name A-Z", "Name Z-A", "Newest", "Most used", "Rating" }));
    EXPECT_EQ (chipLabels (bar), juce::StringArray ({ "Bass", "Lead", "Pad", "Pluck", "FX", "Keys", "Psytrance", "Techno", "DnB", "House", "Ambient",
                                                      "Aggressive", "Warm", "Bright", "Vintage", "Metallic", "Forge", "Wavetable", "FM", "Hybrid" }));
    EXPECT_EQ (chipsOn (bar), 0);
    EXPECT_EQ (OMBRIX::Testing::describeTags (bar.getSelectedTags()), "");

    // A mode change keeps the search text, resets the sort and the chips, and reports nothing.
    bar.getSearchField().setText ("acid", false);
    chipNamed (bar, "Bass").setToggleState (true, juce::dontSendNotification);
    bar.getSortBox().setSelectedId (3, juce::dontSendNotification);
    bar.setMode (TopBarMode::Community);
    GuiHarness::pump (40);
    EXPECT_TRUE (overlay.events.empty());
    EXPECT_EQ (bar.getSearchField().getText(), "acid");
    EXPECT_EQ (bar.getSearchField().getTextToShowWhenEmpty(), "Search Community...");
    EXPECT_EQ (bar.getSortBox().getText(), "Name A-Z");
    EXPECT_EQ (menuTexts (bar.getSortBox()), juce::StringArray ({ "Name A-Z", "Name Z-A", "Newest" }));
    EXPECT_EQ (bar.getChips().size(), 12);
    EXPECT_EQ (chipsOn (bar), 0);

    bar.setMode (TopBarMode::Presets);
    EXPECT_EQ (bar.getChips().size(), 20);
    EXPECT_EQ (bar.getSortBox().getNumItems(), 5);
}

TEST (BrowserTopBar, SwitchedOnChipsReportTheirModesTokensInChipOrder)
{
    struct Case
    {
        TopBarMode mode;
        juce::StringArray switchedOn; ///< in the order they are switched on
        juce::String reported;
    };
    const Case cases[] = {
        { TopBarMode::Presets, { "Hybrid" }, "engine=Hybrid" },
        { TopBarMode::Community, { "Hybrid" }, "freeform=class:hybrid" },
        { TopBarMode::Community, { "Has Preview", "Darkpsy" }, "freeform=genre:darkpsy,preview:1" },
        { TopBarMode::Community, { "Sampler", "Curated", "Synth", "User" }, "freeform=source:curated,source:user,class:pure_synth,class:sampler" },
        { TopBarMode::Presets, { "FM", "Warm", "DnB", "Pad", "Bass" }, "type=Bass,Pad|genre=DnB|character=Warm|engine=FM" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.reported);
        BrowserPaneTestOverlay overlay (OMBRIX::Testing::darkThemeKey());
        overlay.topBar.setMode (c.mode);
        for (const auto& label : c.switchedOn)
            chipNamed (overlay.topBar, label).setToggleState (true, juce::sendNotificationSync);
        ASSERT_EQ (overlay.events.size(), (size_t) c.switchedOn.size()) << "one report per chip";
        EXPECT_EQ (overlay.events.back(), "tags:" + c.reported);
    }

    // A label neither mode knows is a freeform token; every list is trimmed and without repeats.
    EXPECT_EQ (OMBRIX::Testing::describeTags (tagSetForChips (TopBarMode::Presets, { " Odd ", "odd", "Bass", "Bass", "" })),
               "type=Bass|freeform=Odd");
    EXPECT_EQ (OMBRIX::Testing::describeTags (tagSetForChips (TopBarMode::Community, { "Pad" })), "freeform=Pad");
}

TEST (BrowserTopBar, ClicksTypingClearAndTheSortMenuThroughThePeer)
{
    GuiHarness harness;
    BrowserPaneTestOverlay overlay (OMBRIX::Testing::darkThemeKey());
    overlay.setSize (1100, 700);
    harness.show (overlay);
    auto& bar = overlay.topBar;
    auto& events = overlay.events;

    auto& hybrid = chipNamed (bar, "Hybrid");
    harness.click (hybrid, hybrid.getLocalBounds().getCentre().toFloat());
    auto& warm = chipNamed (bar, "Warm");
    harness.click (warm, warm.getLocalBounds().getCentre().toFloat());
    EXPECT_EQ (events, std::vector<juce::String> ({ "tags:engine=Hybrid", "tags:character=Warm|engine=Hybrid" }));

    auto& field = bar.getSearchField();
    harness.keyPress (field, juce::KeyPress ('a', {}, 'a'));
    harness.keyPress (field, juce::KeyPress ('c', {}, 'c'));
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return events.back() == "search:ac"; }));
    ASSERT_TRUE (field.hasKeyboardFocus (true));

    // The focused field's frame is outlined in the accent at 0x8c.
    const auto& p = overlay.palette();
    const auto frame = bar.getSearchFrame();
    const auto focused = GuiHarness::snapshot (bar);
    EXPECT_TRUE (pixelIs (focused, frame.getCentreX(), frame.getY(),
                          p.controlFill.withMultipliedAlpha (0.5f).overlaidWith (p.accent.withAlpha ((juce::uint8) 0x8c)), 6));

    events.clear();
    auto& clear = bar.getClearButton();
    harness.click (clear, clear.getLocalBounds().getCentre().toFloat());
    GuiHarness::pump (60);
    EXPECT_EQ (events, std::vector<juce::String> ({ "tags:", "cleared" })) << "the empty selection first, no search report";
    EXPECT_EQ (field.getText(), "");
    EXPECT_EQ (chipsOn (bar), 0);

    // The sort menu's model offers "Rating" as item 5, which reports sort 4.
    auto& sort = bar.getSortBox();
    ASSERT_EQ (menuTexts (sort)[4], "Rating");
    sort.setSelectedId (5, juce::sendNotificationSync);
    EXPECT_EQ (events.back(), "sort:4");
}

TEST (BrowserTopBar, TheFirstRowPlacesTitleSearchSortAndClear)
{
    struct Case
    {
        bool compact;
        int width;
        juce::Rectangle<int> title, clear, sort;
        int frameWidth;
        int fieldInset;
    };
    const Case cases[] = {
        // padding 14, row 58, controls 34 at y 12; the title at least 252 wide, the frame at most 470
        { false, 1200, { 14, 0, 252, 58 }, { 1124, 12, 62, 34 }, { 968, 12, 150, 34 }, 470, 36 },
        // padding 12, row 46, controls 30 at y 8; 214, 136, 58 and at most 420
        { true, 1200, { 12, 0, 214, 46 }, { 1130, 8, 58, 30 }, { 988, 8, 136, 30 }, 420, 32 },
        // Too narrow: the title keeps 252, CLEAR its width, the sort menu what is left, no frame.
        { false, 400, { 14, 0, 252, 58 }, { 324, 12, 62, 34 }, { 266, 12, 52, 34 }, 0, 36 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width + (c.compact ? 10000 : 0));
        GuiHarness fonts; // the title measures in the embedded face
        BrowserTopBar bar;
        bar.compact = c.compact;
        ASSERT_LT (bar.getTitleAreaWidth(), c.title.getWidth()) << "the title needs less than the minimum";
        bar.setSize (c.width, bar.getPreferredHeight (c.width));
        bar.resized();
        EXPECT_EQ (bar.getTitleArea(), c.title);
        EXPECT_EQ (bar.getClearButton().getBounds(), c.clear);
        EXPECT_EQ (bar.getSortBox().getBounds(), c.sort);

        // The frame is centred between the title and the sort menu less a gap of 14 (10).
        const auto frame = bar.getSearchFrame();
        EXPECT_EQ (frame.getWidth(), c.frameWidth);
        if (c.frameWidth > 0)
        {
            const auto space = c.sort.getX() - (c.compact ? 10 : 14) - c.title.getRight();
            EXPECT_EQ (frame.getX(), c.title.getRight() + (space - c.frameWidth) / 2);
            const auto field = bar.getSearchField().getBounds();
            EXPECT_EQ (field, juce::Rectangle<int> (frame.getX() + c.fieldInset, frame.getY() + (frame.getHeight() - 24) / 2,
                                                    c.frameWidth - c.fieldInset - 12, 24));
        }
    }
}

TEST (BrowserTopBar, ThePreferredHeightGrowsByOneChipRowAtATime)
{
    for (const bool compact : { false, true })
    {
        SCOPED_TRACE (compact);
        GuiHarness fonts; // the chips measure in the embedded face
        BrowserTopBar bar;
        bar.compact = compact;
        const auto m = bar.getMetrics();
        const auto base = compact ? 52 : 66;
        const auto step = compact ? 25 : 28;
        EXPECT_EQ (bar.getPreferredHeight (0), base) << "no room for chips";
        EXPECT_EQ (bar.getPreferredHeight (2 * m.padding), base);
        EXPECT_EQ (bar.getPreferredHeight (5000), base + m.gapAboveChips + m.chipHeight) << "one row";

        // Narrowing the bar wraps the chips onto more rows, each adding one row's step; each
        // row's chips keep inside the padding unless a chip is alone on its row, and the last
        // row ends at the bottom padding.
        int mostRows = 1;
        for (int width = 5000; width >= 120; --width)
        {
            const auto height = bar.getPreferredHeight (width);
            bar.setSize (width, height);
            bar.resized();
            std::set<int> rowTops;
            int bottom = 0;
            for (const auto* chip : bar.getChips())
            {
                const auto b = chip->getBounds();
                rowTops.insert (b.getY());
                bottom = juce::jmax (bottom, b.getBottom());
                EXPECT_TRUE (b.getRight() <= width - m.padding || b.getX() == m.padding) << width;
            }
            const auto rows = (int) rowTops.size();
            mostRows = juce::jmax (mostRows, rows);
            EXPECT_EQ (height, base + m.gapAboveChips + m.chipHeight + (rows - 1) * step) << width;
            EXPECT_EQ (bottom + m.bottomPadding, height) << width;
        }
        EXPECT_GE (mostRows, 5);

        const auto presetsHeight = bar.getPreferredHeight (400);
        bar.setMode (TopBarMode::Community);
        EXPECT_LT (bar.getPreferredHeight (400), presetsHeight) << "twelve chips need fewer rows than twenty";
    }
}

TEST (BrowserTopBar, PaintsChipsFrameAndTitleInEachTheme)
{
    GuiHarness harness;
    juce::Image picture (juce::Image::ARGB, 980, 4 * 150, true, juce::SoftwareImageType());
    juce::Graphics pictureGraphics (picture);
    int slot = 0;
    for (const auto& key : { OMBRIX::Testing::darkThemeKey(), juce::String ("ombrix.albino") })
    {
        for (const bool compact : { false, true })
        {
            SCOPED_TRACE (key + (compact ? " compact" : ""));
            BrowserPaneTestOverlay overlay (key);
            overlay.setSize (980, compact ? 600 : 700);
            auto& bar = overlay.topBar;
            ASSERT_EQ (bar.compact, compact);
            const auto& p = overlay.palette();
            chipNamed (bar, "Pad").setToggleState (true, juce::dontSendNotification);
            const auto image = GuiHarness::snapshot (bar);

            // Off and on chips: a pill in the control fill at 0x8c, or in the warm wash.
            const auto off = chipNamed (bar, "Bass").getBounds();
            const auto on = chipNamed (bar, "Pad").getBounds();
            EXPECT_TRUE (pixelIs (image, off.getX() + 5, off.getCentreY(), p.controlFill.withAlpha ((juce::uint8) 0x8c), 3));
            EXPECT_TRUE (pixelIs (image, on.getX() + 5, on.getCentreY(), p.warmSoft, 3));

            // The search frame: the control fill inside, a rim in the brightened border (plain when light).
            const auto frame = bar.getSearchFrame();
            EXPECT_TRUE (pixelIs (image, frame.getRight() - 8, frame.getCentreY(), p.controlFill, 2));
            const auto rim = p.isLight ? p.surfaceBorder : p.surfaceBorder.brighter (0.3f);
            EXPECT_TRUE (pixelIs (image, frame.getCentreX(), frame.getY(), p.controlFill.withMultipliedAlpha (0.5f).overlaidWith (rim), 6));

            // The title in the text colour, the mode label in warm, both inside the title area.
            int titlePixels = 0, modePixels = 0;
            const auto title = bar.getTitleArea();
            for (int y = title.getY(); y < title.getBottom(); ++y)
                for (int x = title.getX(); x < title.getRight(); ++x)
                {
                    const auto c = image.getPixelAt (x, y);
                    titlePixels += coloursMatch (c, p.text, 12) ? 1 : 0;
                    modePixels += coloursMatch (c, p.warm, 12) ? 1 : 0;
                }
            EXPECT_GT (titlePixels, 40);
            EXPECT_GT (modePixels, 20);

            pictureGraphics.drawImageAt (GuiHarness::snapshot (overlay).getClippedImage ({ 0, 0, 980, 150 }), 0, 150 * slot++);
        }
    }
    GuiHarness::save (picture, "browser-topbar.png");
}

TEST (BrowserTopBar, ItsOwnStyleWinsOverTheGenericRestyleOfTheBrowser)
{
    // The overlay restyles the whole browser first and then the bar, which must undo the
    // generic colours of its field, CLEAR and the sort menu.
    BrowserPaneTestOverlay overlay ("ombrix.albino");
    const auto p = overlay.palette();
    ASSERT_TRUE (p.isLight);
    auto& bar = overlay.topBar;

    auto& field = bar.getSearchField();
    EXPECT_EQ (field.findColour (juce::TextEditor::backgroundColourId), juce::Colours::transparentBlack);
    EXPECT_EQ (field.findColour (juce::TextEditor::outlineColourId), juce::Colours::transparentBlack);
    EXPECT_EQ (field.findColour (juce::TextEditor::focusedOutlineColourId), juce::Colours::transparentBlack);
    EXPECT_EQ (field.findColour (juce::TextEditor::textColourId), p.text);
    EXPECT_EQ (field.findColour (juce::TextEditor::highlightColourId), p.accentSoft);
    EXPECT_EQ (field.findColour (juce::CaretComponent::caretColourId), p.accent);

    auto& clear = bar.getClearButton();
    EXPECT_EQ (clear.getProperties()["ombrixBrowserRole"].toString(), "ghost");
    EXPECT_EQ (clear.findColour (juce::TextButton::textColourOffId), p.textDim);
    EXPECT_FALSE (clear.getWantsKeyboardFocus());

    auto& sort = bar.getSortBox();
    EXPECT_EQ (sort.findColour (juce::ComboBox::textColourId), p.text.withAlpha ((juce::uint8) 0xe0));
    EXPECT_EQ (sort.findColour (juce::ComboBox::backgroundColourId), p.controlFill);
    EXPECT_EQ (sort.findColour (juce::ComboBox::outlineColourId), juce::Colours::transparentBlack);
    EXPECT_EQ (sort.findColour (juce::ComboBox::arrowColourId), p.textDim);
    EXPECT_FALSE (sort.getWantsKeyboardFocus());

    // Text already typed takes the new text colour too.
    field.setText ("acid", false);
    overlay.look.applySkin (OMBRIX::UI::buildSkinPalette (*OMBRIX::UI::findThemeByKey (OMBRIX::Testing::darkThemeKey())));
    bar.applyBrowserStyle();
    EXPECT_EQ (field.findColour (juce::TextEditor::textColourId), overlay.palette().text);
    EXPECT_NE (overlay.palette().text, p.text);
}
