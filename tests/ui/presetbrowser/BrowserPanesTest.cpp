// The browser panes together as the overlay lays them out: compact below
// 620 px, and the picture of the four panes side by side in the dark and the
// light theme.
#include "processor/state/PresetTestFiles.h"
#include "support/GuiHarness.h"
#include "support/ScopedTestFolder.h"
#include "ui/presetbrowser/BrowserPaneTestOverlay.h"

#include <gtest/gtest.h>

using OMBRIX::Testing::BrowserPaneTestOverlay;
using OMBRIX::Testing::GuiHarness;

TEST (BrowserPanes, EveryPaneTurnsCompactBelow620Pixels)
{
    BrowserPaneTestOverlay overlay (OMBRIX::Testing::darkThemeKey());
    // The limit is strict: 619 is compact and 620 is not. Going back up from 619 to 620 also shows
    // that the flags are cleared again, not just set.
    for (const auto& [height, compact] : { std::pair (700, false), std::pair (619, true), std::pair (620, false) })
    {
        SCOPED_TRACE (height);
        // A changed size makes JUCE call resized() at once, which sets the flags and lays out the
        // panes before the checks run.
        overlay.setSize (1280, height);
        EXPECT_EQ (overlay.topBar.compact, compact);
        EXPECT_EQ (overlay.rail.compact, compact);
        EXPECT_EQ (overlay.list.compact, compact);
        EXPECT_EQ (overlay.details.compact, compact);
        // The rail's buttons carry a flag of their own, so setting the rail's alone is not enough.
        for (const auto* button : overlay.rail.getButtons())
            EXPECT_EQ (button->compact, compact);
        EXPECT_EQ (overlay.topBar.getHeight(), overlay.topBar.getPreferredHeight (1280));
        EXPECT_EQ (overlay.topBar.getMetrics().firstRowHeight, compact ? 46 : 58);
        EXPECT_EQ (overlay.rail.getWidth(), compact ? 168 : 196);
        // These are the heights without a group band; the overlay adds 14 when the list has one.
        EXPECT_EQ (overlay.list.getListBox().getRowHeight(), compact ? 32 : 40);
    }
}

TEST (BrowserPanes, PictureOfTheFourPanesInTheProAndAlbinoThemes)
{
    GuiHarness harness;
    OMBRIX::Testing::ScopedTestFolder folder;
    struct Row
    {
        const char* name;
        const char* author;
        const char* type;
        const char* genre;
    };
    // The first row is the one selected and shown below, so its name also appears in the expected
    // events.
    const Row rows[] = {
        { "Acid Reign", "Ann Arbor", "bass", "psytrance" },
        { "Bell Tower", "Kit Ono", "keys", "ambient" },
        { "Cinder Pad", "Ann Arbor", "pad", "ambient" },
        { "Dune Lead", "Rafe Oduya", "lead", "techno" },
        { "Echo Pluck", "Kit Ono", "pluck", "house" },
        { "Forge Growl", "Rafe Oduya", "bass", "dnb" },
    };
    std::vector<ombrix::PresetInfo> presets;
    for (const auto& r : rows)
    {
        ombrix::PresetInfo p;
        p.file = OMBRIX::Testing::writeTestPreset (folder.get(), r.name);
        p.name = r.name;
        p.author = r.author;
        p.sourceType = ombrix::PresetSourceType::Factory;
        p.packId = "FactoryCore";
        p.description = "A sound from the factory library.";
        p.descriptors.type = { r.type };
        p.descriptors.genre = { r.genre };
        p.rating = 4.0;
        // juce::Time counts months from 0, so 4 is May.
        p.modifiedUtc = juce::Time (2026, 4, 12, 10, 0).toMilliseconds();
        presets.push_back (p);
    }

    constexpr int width = 1280;
    constexpr int height = 700;
    // Both themes share one image, 1280 by 1400, one below the other.
    juce::Image picture (juce::Image::ARGB, width, 2 * height, true, juce::SoftwareImageType());
    juce::Graphics g (picture);
    int row = 0;
    for (const auto& key : { OMBRIX::Testing::darkThemeKey(), juce::String ("ombrix.albino") })
    {
        SCOPED_TRACE (key);
        BrowserPaneTestOverlay overlay (key);
        overlay.setSize (width, height);
        harness.show (overlay);
        overlay.rail.setPacks ({ "Analog Dreams", "Psy Essentials" });
        // Selecting the source reports it through the callback, which gives the first expected
        // event.
        ASSERT_TRUE (overlay.rail.selectSource (ombrix::PresetSourceType::Factory, "FactoryCore"));
        // Passing false keeps the field from sending a change message, so no search event is
        // recorded. The chips below are switched on silently for the same reason.
        overlay.topBar.getSearchField().setText ("a", false);
        for (auto* chip : overlay.topBar.getChips())
            if (chip->label == "Bass" || chip->label == "Warm")
                chip->setToggleState (true, juce::dontSendNotification);
        overlay.list.setPresets (presets);
        overlay.list.getListBox().selectRow (0);
        // The test overlay only records callbacks and doesn't pass the list's selection on, so the
        // details pane is filled by hand.
        overlay.details.setPreset (presets.front());
        // The full list is compared, so an extra report from the search field, the chips or
        // setPresets would fail here as well.
        EXPECT_EQ (overlay.events, std::vector<juce::String> ({ "source:0:FactoryCore", "selected:Acid Reign" }));

        const auto image = GuiHarness::snapshot (overlay);
        // Each pane painted something of its own: no pane is left as the bare backdrop.
        for (const auto* pane : std::initializer_list<juce::Component*> { &overlay.topBar, &overlay.rail, &overlay.list, &overlay.details })
        {
            const auto bounds = pane->getBounds();
            const auto backdrop = overlay.palette().panel;
            int painted = 0;
            // Every third pixel in both directions is sampled, about one in nine. A rail 196 px
            // wide gives 66 samples per line, so more than 50 differing samples is a low bar that
            // only a nearly empty pane misses.
            for (int y = bounds.getY(); y < bounds.getBottom(); y += 3)
                for (int x = bounds.getX(); x < bounds.getRight(); x += 3)
                    painted += OMBRIX::Testing::coloursMatch (image.getPixelAt (x, y), backdrop, 3) ? 0 : 1;
            EXPECT_GT (painted, 50) << pane->getName();
        }
        // The row counter goes up after use: the dark picture lands at y 0, the light one at y
        // 700.
        g.drawImageAt (image, 0, height * row++);
    }
    EXPECT_TRUE (GuiHarness::save (picture, "browser-panes.png").existsAsFile());
}
