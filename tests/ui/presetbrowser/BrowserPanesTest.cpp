// The browser panes together as the overlay lays them out: compact below
// 620 px, and the picture of the panes side by side in the dark and the
// light theme.
#include "support/GuiHarness.h"
#include "ui/presetbrowser/BrowserPaneTestOverlay.h"

#include <gtest/gtest.h>

using OMBRIX::Testing::BrowserPaneTestOverlay;
using OMBRIX::Testing::GuiHarness;

TEST (BrowserPanes, EveryPaneTurnsCompactBelow620Pixels)
{
    BrowserPaneTestOverlay overlay (OMBRIX::Testing::darkThemeKey());
    for (const auto& [height, compact] : { std::pair (700, false), std::pair (619, true), std::pair (620, false) })
    {
        SCOPED_TRACE (height);
        overlay.setSize (1000, height);
        EXPECT_EQ (overlay.topBar.compact, compact);
        EXPECT_EQ (overlay.rail.compact, compact);
        for (const auto* button : overlay.rail.getButtons())
            EXPECT_EQ (button->compact, compact);
        EXPECT_EQ (overlay.topBar.getHeight(), overlay.topBar.getPreferredHeight (1000));
        EXPECT_EQ (overlay.topBar.getMetrics().firstRowHeight, compact ? 46 : 58);
        EXPECT_EQ (overlay.rail.getWidth(), compact ? 168 : 196);
    }
}

TEST (BrowserPanes, PictureOfThePanesInTheProAndAlbinoThemes)
{
    GuiHarness harness;
    constexpr int width = 1000;
    constexpr int height = 660;
    juce::Image picture (juce::Image::ARGB, width, 2 * height, true, juce::SoftwareImageType());
    juce::Graphics g (picture);
    int row = 0;
    for (const auto& key : { OMBRIX::Testing::darkThemeKey(), juce::String ("ombrix.albino") })
    {
        BrowserPaneTestOverlay overlay (key);
        overlay.setSize (width, height);
        overlay.rail.setPacks ({ "Analog Dreams", "Psy Essentials" });
        overlay.rail.selectSource (ombrix::PresetSourceType::Factory, "FactoryCore");
        overlay.topBar.getSearchField().setText ("bass", false);
        for (auto* chip : overlay.topBar.getChips())
            if (chip->label == "Bass" || chip->label == "Warm")
                chip->setToggleState (true, juce::dontSendNotification);
        g.drawImageAt (GuiHarness::snapshot (overlay), 0, height * row++);
    }
    const auto file = GuiHarness::save (picture, "browser-panes.png");
    EXPECT_TRUE (file.existsAsFile());
}
