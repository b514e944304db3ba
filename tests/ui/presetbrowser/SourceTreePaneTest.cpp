// The source rail: its entries and sections, selecting by source and key,
// clicks through the peer, pack entries coming and going, the row heights
// and the lit entry's painting on the dark and the light skin.
#include "ui/presetbrowser/SourceTreePane.h"

#include "support/GuiHarness.h"
#include "ui/presetbrowser/BrowserPaneTestOverlay.h"

#include <gtest/gtest.h>

namespace
{
using namespace ombrix;
using OMBRIX::Testing::BrowserPaneTestOverlay;
using OMBRIX::Testing::GuiHarness;
using OMBRIX::Testing::pixelIs;

// Returns a list, not one name, so that no lit entry or two at once fail the comparison as clearly
// as the wrong one.
juce::StringArray litEntries (const SourceTreePane& rail)
{
    juce::StringArray lit;
    for (const auto* button : rail.getButtons())
        if (button->getToggleState())
            lit.add (button->getButtonText());
    return lit;
}

// Each header is a pair of area and label. The label is the second part, and the order is that of
// the rail.
juce::StringArray headerLabels (const SourceTreePane& rail)
{
    juce::StringArray labels;
    for (const auto& header : rail.getSectionHeaders())
        labels.add (header.second);
    return labels;
}

// Matches the button's own text, so a pack is looked up as "Pack: Keys" and not by the shorter
// text it displays. A miss records a failure but does not stop the test, so the first entry is
// returned to keep the reference valid.
SourceRailButton& entryNamed (const SourceTreePane& rail, const juce::String& text)
{
    for (auto* button : rail.getButtons())
        if (button->getButtonText() == text)
            return *button;
    ADD_FAILURE() << "no entry " << text;
    return *rail.getButtons().getFirst();
}
} // namespace

TEST (SourceRail, ANewRailListsLibraryAndOnlineWithUserLit)
{
    BrowserPaneTestOverlay overlay (OMBRIX::Testing::darkThemeKey());
    // The rail's bounds come from the overlay's layout, so the size has to be set before any
    // position is checked.
    overlay.setSize (1000, 700);
    const auto& rail = overlay.rail;

    struct Entry
    {
        const char* text;
        PresetSourceType source;
        const char* key;
        int icon;
    };
    const Entry expected[] = {
        { "Factory", PresetSourceType::Factory, "FactoryCore", 0 },
        { "User", PresetSourceType::User, "User", 1 },
        { "Favorites", PresetSourceType::Favorites, "", 2 },
        { "Recents", PresetSourceType::Recents, "", 3 },
        { "Installed", PresetSourceType::Installed, "", 4 },
        { "Community", PresetSourceType::OnlineCatalog, "", 5 },
    };
    // An assertion, because the loop below indexes the list with fixed numbers.
    ASSERT_EQ (rail.getButtons().size(), 6);
    for (int i = 0; i < 6; ++i)
    {
        const auto& b = *rail.getButtons()[i];
        SCOPED_TRACE (expected[i].text);
        EXPECT_EQ (b.getButtonText(), expected[i].text);
        EXPECT_EQ (rail.getSourceOf (b), expected[i].source);
        // The key is not the text shown: Factory carries "FactoryCore". Selecting by source and
        // key depends on these exact strings.
        EXPECT_EQ (rail.getKeyOf (b), expected[i].key);
        EXPECT_EQ (b.iconIndex, expected[i].icon);
        // The shared group id makes the entries exclusive: lighting one switches the others off.
        EXPECT_EQ (b.getRadioGroupId(), 1);
        EXPECT_FALSE (b.getWantsKeyboardFocus());
    }
    EXPECT_EQ (headerLabels (rail), juce::StringArray ({ "LIBRARY", "ONLINE" }));
    EXPECT_EQ (litEntries (rail), juce::StringArray ({ "User" }));
    EXPECT_TRUE (overlay.events.empty()) << "lighting User at construction reports nothing";

    // Five library rows under the first header, then the gap, the second header and Community.
    const auto& headers = rail.getSectionHeaders();
    // The rail is 196 px wide with an 8 px margin all round, which leaves 180 px for the header.
    // Its 24 px from y = 8 put the first row at 32.
    EXPECT_EQ (headers[0].first, juce::Rectangle<int> (8, 8, 196 - 16, 24));
    EXPECT_EQ (rail.getButtons()[0]->getY(), 32);
    // Entry 4, Installed, is the last library row. The 4 px section gap lies before the header,
    // and none lies after it.
    EXPECT_EQ (headers[1].first.getY(), rail.getButtons()[4]->getBottom() + 4);
    EXPECT_EQ (rail.getButtons()[5]->getY(), headers[1].first.getBottom());
}

TEST (SourceRail, SelectSourceMatchesTheSourceAndTheExactKey)
{
    BrowserPaneTestOverlay overlay (OMBRIX::Testing::darkThemeKey());
    overlay.setSize (1000, 700);
    auto& rail = overlay.rail;
    rail.setPacks ({ "Bass", "Keys" });
    // Filling in the packs must not report a selection, or the counts below would start off wrong.
    ASSERT_TRUE (overlay.events.empty());

    struct Case
    {
        PresetSourceType source;
        const char* key;
        bool found;
        const char* lit; ///< the entry lit afterwards
    };
    // The cases run in order on one rail, and a miss leaves the entry of the last hit lit. So
    // "keys" and "user", which differ in case alone, still show "Pack: Keys". The row with Pack
    // and "FactoryCore" shows that a key belonging to another source is no match.
    const Case cases[] = {
        { PresetSourceType::Factory, "FactoryCore", true, "Factory" },
        { PresetSourceType::Factory, "", false, "Factory" },
        { PresetSourceType::Pack, "Keys", true, "Pack: Keys" },
        { PresetSourceType::Pack, "keys", false, "Pack: Keys" },
        { PresetSourceType::User, "user", false, "Pack: Keys" },
        { PresetSourceType::OnlineCatalog, "", true, "Community" },
        { PresetSourceType::Pack, "FactoryCore", false, "Community" },
        { PresetSourceType::Favorites, "", true, "Favorites" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ((int) c.source) + " '" + c.key + "'");
        const auto before = overlay.events.size();
        EXPECT_EQ (rail.selectSource (c.source, c.key), c.found);
        EXPECT_EQ (litEntries (rail), juce::StringArray ({ c.lit }));
        if (c.found)
        {
            // A hit reports once, although switching the old entry off also passes through the
            // radio group. The event holds the enum value and the key, for example
            // "source:2:Keys".
            ASSERT_EQ (overlay.events.size(), before + 1);
            EXPECT_EQ (overlay.events.back(), "source:" + juce::String ((int) c.source) + ":" + c.key);
        }
        else
        {
            EXPECT_EQ (overlay.events.size(), before) << "a miss reports nothing";
        }
    }
}

TEST (SourceRail, AClickReportsOnlyTheEntryItLights)
{
    GuiHarness harness;
    BrowserPaneTestOverlay overlay (OMBRIX::Testing::darkThemeKey());
    overlay.setSize (1000, 700);
    // Clicks are sent through the window's peer, so the overlay has to be on screen before the
    // first one.
    harness.show (overlay);
    auto& rail = overlay.rail;
    rail.setPacks ({ "Bass" });

    // Lighting an entry switches User off through the radio group, which JUCE reports as a
    // click on User too: only the newly lit entry is reported.
    for (const auto* text : { "Factory", "Pack: Bass", "Pack: Bass", "Community" })
    {
        // Looked up again for each click, so no reference is held across a report.
        auto& entry = entryNamed (rail, text);
        harness.click (entry, entry.getLocalBounds().getCentre().toFloat());
    }
    // Four clicks give exactly four events. A report for the entry going dark would show up as an
    // extra one, such as "source:1:User" after the first click.
    EXPECT_EQ (overlay.events, std::vector<juce::String> ({ "source:0:FactoryCore", "source:2:Bass", "source:2:Bass", "source:5:" }))
        << "a lit entry clicked again reports itself again";
    EXPECT_EQ (litEntries (rail), juce::StringArray ({ "Community" }));
}

TEST (SourceRail, SetPacksReplacesThePackEntriesAndKeepsAnEntryLit)
{
    BrowserPaneTestOverlay overlay (OMBRIX::Testing::darkThemeKey());
    overlay.setSize (1000, 700);
    auto& rail = overlay.rail;

    rail.setPacks ({ "Bass", "Keys" });
    // Six fixed entries and two packs. The packs come last, so index 7 is the second of them.
    ASSERT_EQ (rail.getButtons().size(), 8);
    EXPECT_EQ (headerLabels (rail), juce::StringArray ({ "LIBRARY", "ONLINE", "PACKS" }));
    // This reference is good until the next setPacks, which may put other buttons in place of the
    // pack entries.
    const auto& keys = *rail.getButtons()[7];
    EXPECT_EQ (keys.getButtonText(), "Pack: Keys");
    EXPECT_EQ (keys.displayText, "Keys");
    EXPECT_EQ (keys.iconIndex, 7);
    EXPECT_EQ (rail.getSourceOf (keys), PresetSourceType::Pack);
    EXPECT_EQ (rail.getKeyOf (keys), "Keys");
    EXPECT_EQ (litEntries (rail), juce::StringArray ({ "User" })) << "User stays lit";

    // A lit pack that is listed again stays lit, silently.
    ASSERT_TRUE (rail.selectSource (PresetSourceType::Pack, "Keys"));
    // Selecting the pack was reported, so the list is cleared to let the silence of the next call
    // be checked.
    overlay.events.clear();
    rail.setPacks ({ "Keys", "Zed" });
    EXPECT_EQ (litEntries (rail), juce::StringArray ({ "Pack: Keys" }));
    EXPECT_TRUE (overlay.events.empty());

    // A lit pack that goes leaves User lit and reported, so the list follows the rail.
    rail.setPacks ({ "Zed" });
    // "Keys" was lit and is no longer listed. Some entry has to be lit, and unlike the silent
    // relighting above this is a real change of source, so it is reported.
    EXPECT_EQ (litEntries (rail), juce::StringArray ({ "User" }));
    EXPECT_EQ (overlay.events, std::vector<juce::String> ({ "source:1:User" }));

    overlay.events.clear();
    rail.setPacks ({});
    EXPECT_EQ (rail.getButtons().size(), 6);
    // The PACKS header goes with its last entry, so no empty section stays behind.
    EXPECT_EQ (headerLabels (rail), juce::StringArray ({ "LIBRARY", "ONLINE" }));
    EXPECT_EQ (litEntries (rail), juce::StringArray ({ "User" }));
    EXPECT_TRUE (overlay.events.empty()) << "an unlit pack going changes nothing else";
}

TEST (SourceRail, RowsShrinkToTheirFloorAndGrowToTheirCeiling)
{
    struct Case
    {
        bool compact;
        int packs;
        int height;
        int row;
    };
    // The free height is shared out among the rows and then limited. With 40 packs it is (600 - 16
    // - 84) / 46 = 10, raised to the floor of 26. Without packs it is (1200 - 16 - 56) / 6 = 188,
    // cut to the ceiling of 40. Compact rows have a floor and ceiling of their own.
    const Case cases[] = {
        { false, 40, 600, 26 },
        { true, 40, 600, 24 },
        { false, 0, 1200, 40 },
        { true, 0, 1200, 32 },
        // 18 rows under 3 headers: (600 - 16 - 3 * (24 + 4)) / 18 = 27.
        { false, 12, 600, 27 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.packs) + (c.compact ? " compact" : ""));
        SourceTreePane rail;
        rail.compact = c.compact;
        juce::StringArray ids;
        for (int i = 0; i < c.packs; ++i)
            ids.add ("Pack" + juce::String (i));
        // The size is set before the packs, so setPacks has to lay the rows out itself: no later
        // resize would do it.
        rail.setSize (196, c.height);
        rail.setPacks (ids);
        EXPECT_EQ (rail.getButtons()[0]->getHeight(), c.row);
        EXPECT_EQ (rail.getButtons()[0]->compact, c.compact);
        EXPECT_EQ (rail.getSectionHeaders()[0].first.getHeight(), c.compact ? 18 : 24);
        // Takes the lowest edge over all rows, because with 46 rows at 26 px, 1196 px in a height
        // of 600, the ones that do not fit must not run past the bottom margin.
        auto bottom = 0;
        for (const auto* b : rail.getButtons())
            bottom = juce::jmax (bottom, b->getBottom());
        EXPECT_LE (bottom, c.height - (c.compact ? 6 : 8)) << "rows past the end are squeezed to nothing";
    }
}

TEST (SourceRail, TheLitEntryShowsItsWarmBarOnEachTheme)
{
    GuiHarness harness;
    // One 210 px column for each of the four pairs of theme and density. The software image type
    // keeps the drawing independent of the platform's own image format.
    juce::Image picture (juce::Image::ARGB, 4 * 210, 520, true, juce::SoftwareImageType());
    juce::Graphics pictureGraphics (picture);
    int column = 0;
    for (const auto& key : { OMBRIX::Testing::darkThemeKey(), juce::String ("ombrix.albino") })
    {
        for (const bool compact : { false, true })
        {
            SCOPED_TRACE (key + (compact ? " compact" : ""));
            BrowserPaneTestOverlay overlay (key);
            // The rail's compact flag is not set here; the lower overlay height is all that sets
            // the compact round apart.
            overlay.setSize (1000, compact ? 600 : 700);
            auto& rail = overlay.rail;
            // The long pack name is there for the saved picture, where its fit in the row can be
            // judged by eye. No check depends on it.
            rail.setPacks ({ "Deep Space Textures Volume Two", "Keys" });
            const auto& p = overlay.palette();

            // User is lit from construction, so no selection is needed, and Factory serves as the
            // unlit counterpart.
            auto& user = entryNamed (rail, "User");
            auto& factory = entryNamed (rail, "Factory");
            const auto lit = GuiHarness::snapshot (user);
            const auto unlit = GuiHarness::snapshot (factory);
            EXPECT_TRUE (pixelIs (lit, 1, user.getHeight() / 2, p.warm, 2)) << "the warm bar";
            // An unlit row paints nothing at the bar's place, so the rail's background shows
            // through.
            EXPECT_EQ (unlit.getPixelAt (1, factory.getHeight() / 2).getAlpha(), 0);

            // The lit row's wash: the warm at 0.2 (0.16 light) at its left, fading to the right.
            const auto left = lit.getPixelAt (8, user.getHeight() / 2);
            const auto right = lit.getPixelAt (user.getWidth() - 3, user.getHeight() / 2);
            // The expected alpha is 51 on the dark theme and about 41 on the light one. The sample
            // lies 8 px in, clear of the bar and already a little way into the fade, hence the
            // tolerance of 6.
            EXPECT_NEAR (left.getAlpha(), p.isLight ? 0.16f * 255.0f : 0.2f * 255.0f, 6.0f);
            EXPECT_LT (right.getAlpha(), left.getAlpha());

            pictureGraphics.drawImageAt (GuiHarness::snapshot (rail).getClippedImage ({ 0, 0, rail.getWidth(), 520 }), 210 * column++, 0);
        }
    }
    GuiHarness::save (picture, "browser-rail.png");
}

TEST (SourceRail, APackEntryMayBeReplacedFromItsOwnClickReport)
{
    // The overlay rebuilds its lists, and so the pack entries, while it handles the report.
    GuiHarness harness;
    BrowserPaneTestOverlay overlay (OMBRIX::Testing::darkThemeKey());
    overlay.setSize (1000, 700);
    harness.show (overlay);
    auto& rail = overlay.rail;
    rail.setPacks ({ "Bass", "Keys" });
    int reports = 0;
    // Takes the place of the overlay's own handler, so this test counts the reports itself and the
    // overlay's event list plays no part.
    rail.onSourceSelected = [&] (PresetSourceType, const juce::String&)
    {
        ++reports;
        // The clicked button may be destroyed here while its click is still being handled, so the
        // rail must not touch it after reporting. Relighting the pack must also stay silent, or
        // this handler would call itself without end.
        rail.setPacks ({ "Bass", "Keys" });
    };

    // Not to be used after the click, which may have replaced the button it refers to.
    auto& keys = entryNamed (rail, "Pack: Keys");
    harness.click (keys, keys.getLocalBounds().getCentre().toFloat());
    // Lets pending messages run, so that a late report, or a late use of the replaced button,
    // would happen within this test.
    GuiHarness::pump (40);
    EXPECT_EQ (reports, 1);
    EXPECT_EQ (litEntries (rail), juce::StringArray ({ "Pack: Keys" }));
    EXPECT_EQ (rail.getButtons().size(), 8);
}

TEST (SourceRail, SectionHeadersAreLabelledAndRuledInTheMutedText)
{
    BrowserPaneTestOverlay overlay (OMBRIX::Testing::darkThemeKey());
    overlay.setSize (1000, 700);
    auto& rail = overlay.rail;
    const auto& p = overlay.palette();
    // The snapshot covers the rail alone, so the header areas can be used as pixel coordinates
    // without an offset.
    const auto image = GuiHarness::snapshot (rail);

    for (const auto& [area, label] : rail.getSectionHeaders())
    {
        SCOPED_TRACE (label);
        // The label from 12 px in, then a 1 px rule to 12 px before the end, at mid height + 1.
        int labelPixels = 0;
        // Counts pixels near the muted colour in the first 48 px of the label. The tolerance takes
        // in softened glyph edges, and the low threshold shows that text is there without tying
        // the test to a font.
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX() + 12; x < area.getX() + 60; ++x)
                labelPixels += OMBRIX::Testing::coloursMatch (image.getPixelAt (x, y), p.textMuted, 24) ? 1 : 0;
        EXPECT_GT (labelPixels, 10);

        // For the first header, from y = 8 to 32 and ending at x = 188, the rule lies at y = 21
        // and ends at x = 176. So x = 174 is on it and x = 180 past it. Each is compared with the
        // pixel 3 px lower, which is plain background, so no rule colour has to be known.
        const auto ruleY = area.getY() + area.getHeight() / 2 + 1;
        const auto ruleX = area.getRight() - 14;
        EXPECT_NE (image.getPixelAt (ruleX, ruleY), image.getPixelAt (ruleX, ruleY + 3)) << "the rule";
        EXPECT_EQ (image.getPixelAt (area.getRight() - 8, ruleY), image.getPixelAt (area.getRight() - 8, ruleY + 3))
            << "no rule past the label's text area";
    }
}
