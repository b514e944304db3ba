// The help hotspot: its badge size and press offset, a click handing its key
// and tab to the nearest help host (and nothing without one), and its colours
// from the shared look above it or from the first theme.
#include "ui/help/FeatureHelpHotspot.h"

#include "support/GuiHarness.h"
#include "ui/help/FeatureHelpHost.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/SkinDerivation.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

// Is a component as well as a help host, so it can stand above a hotspot in the component tree and
// be found from there. It only notes the calls and shows nothing.
struct RecordingHost : juce::Component, ombrix::help::FeatureHelpHost
{
    struct Call
    {
        juce::String key;
        // Kept as a plain pointer to compare identity: the host must be given the very hotspot
        // that was clicked.
        juce::Component* anchor;
        juce::String tab;
    };
    std::vector<Call> calls;
    int hides = 0;

    void showHelp (const juce::String& key, juce::Component& anchor, const juce::String& initialTabId) override
    {
        calls.push_back ({ key, &anchor, initialTabId });
    }
    void hideHelp() override { ++hides; }
};

// Calls the paint method directly with the hover and press state as arguments, so neither a mouse
// nor a window is needed. The image starts fully transparent, so a pixel's alpha tells how much
// the badge covers it. The hotspot must have a size, as the image takes its own from it.
juce::Image paintBadge (FeatureHelpHotspot& hotspot, bool highlighted, bool down)
{
    juce::Image image (juce::Image::ARGB, hotspot.getWidth(), hotspot.getHeight(), true);
    juce::Graphics g (image);
    hotspot.paintButton (g, highlighted, down);
    return image;
}

TEST (FeatureHelpHotspot, TheBadgeIsCappedAtFourteenPixelsAndDropsWhenPressed)
{
    struct Case
    {
        float w, h;
        bool down;
        juce::Rectangle<float> badge;
    };
    // The badge is 0.68 of the shorter side, at most 14, and centred. For 24 x 24, 16.32 is capped
    // to 14 and leaves (24 - 14) / 2 = 5 on each side; for 10 x 30 it is 6.8, at x (10 - 6.8) / 2
    // = 1.6 and y (30 - 6.8) / 2 = 11.6.
    const Case cases[] {
        { 30, 30, false, { 8.0f, 8.0f, 14.0f, 14.0f } }, // 0.68 x 30 capped at 14
        { 10, 30, false, { 1.6f, 11.6f, 6.8f, 6.8f } },  // 0.68 x 10
        { 24, 24, false, { 5.0f, 5.0f, 14.0f, 14.0f } },
        { 30, 30, true, { 8.0f, 8.45f, 14.0f, 14.0f } }, // 0.45 px lower while pressed
    };
    for (const auto& c : cases)
    {
        const auto b = FeatureHelpHotspot::badgeBounds (c.w, c.h, c.down);
        EXPECT_NEAR (b.getX(), c.badge.getX(), 1.0e-5f) << c.w << "x" << c.h;
        EXPECT_NEAR (b.getY(), c.badge.getY(), 1.0e-5f) << c.w << "x" << c.h;
        EXPECT_NEAR (b.getWidth(), c.badge.getWidth(), 1.0e-5f) << c.w << "x" << c.h;
    }

    GuiHarness gui;
    FeatureHelpHotspot hotspot ("help.lfo", {});
    hotspot.setSize (30, 30);
    const auto up = paintBadge (hotspot, false, false), pressed = paintBadge (hotspot, false, true);
    // The body's top edge moves down: the row just inside it loses coverage.
    EXPECT_LT (pressed.getPixelAt (15, 8).getAlpha(), up.getPixelAt (15, 8).getAlpha());
    // The badge spans y 8 to 22 at rest and 8.45 to 22.45 when pressed, so row 22 gains the
    // coverage that row 8 loses. Column 15 is its middle, away from the rounded sides.
    EXPECT_GT (pressed.getPixelAt (15, 22).getAlpha(), up.getPixelAt (15, 22).getAlpha());
    EXPECT_TRUE (paintBadge (hotspot, false, false).isValid());
    // A width of 0 leaves no room for a badge. The image is made by hand, 1 px wide, because
    // paintBadge would ask for one of no width.
    hotspot.setSize (0, 30);
    juce::Image none (juce::Image::ARGB, 1, 30, true);
    juce::Graphics g (none);
    hotspot.paintButton (g, true, true); // nothing to draw, nothing to fail
}

TEST (FeatureHelpHotspot, AClickHandsTheKeyAndTabToTheNearestHost)
{
    GuiHarness gui;
    FeatureHelpHotspot hotspot ("help.lfo", {});
    EXPECT_FALSE (hotspot.isVisible()) << "hidden until help mode";
    EXPECT_EQ (hotspot.getName(), "Contextual help");
    EXPECT_TRUE (hotspot.getWantsKeyboardFocus());
    EXPECT_EQ (hotspot.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));

    RecordingHost host;
    // Stands between host and hotspot, so the host has to be found further up than the direct
    // parent.
    juce::Component page;
    host.setSize (200, 100);
    page.setBounds (0, 0, 200, 100);
    host.addAndMakeVisible (page);
    // Also makes the hotspot visible, which it is not by default and has to be for the click to
    // reach it.
    page.addAndMakeVisible (hotspot);
    hotspot.setBounds (10, 10, 24, 24);
    gui.show (host);
    gui.click (hotspot, { 12.0f, 12.0f });
    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ (host.calls.size(), 1u);
    EXPECT_EQ (host.calls[0].key, "help.lfo");
    EXPECT_EQ (host.calls[0].anchor, &hotspot);
    EXPECT_EQ (host.calls[0].tab, "");
    EXPECT_EQ (host.hides, 0);

    FeatureHelpHotspot synth ("help.synth", "engines");
    synth.setBounds (40, 10, 24, 24);
    page.addAndMakeVisible (synth);
    gui.click (synth, { 12.0f, 12.0f });
    ASSERT_EQ (host.calls.size(), 2u);
    EXPECT_EQ (host.calls[1].key, "help.synth");
    EXPECT_EQ (host.calls[1].tab, "engines");
    page.removeChildComponent (&synth);

    // Without a host above it a click does nothing.
    juce::Component lonely;
    lonely.setSize (60, 60);
    FeatureHelpHotspot orphan ("help.arp", {});
    orphan.setBounds (10, 10, 24, 24);
    lonely.addAndMakeVisible (orphan);
    gui.show (lonely, { 300, 60 });
    gui.click (orphan, { 12.0f, 12.0f });
    // Still the two calls from before: the first host is alive, but it is not among the orphan's
    // parents.
    EXPECT_EQ (host.calls.size(), 2u);
}

TEST (FeatureHelpHotspot, ItDrawsInTheSharedLooksThemeOrTheFirstTheme)
{
    GuiHarness gui;
    // Puts a fresh hotspot under the given parent, so that it takes its look from there, paints it
    // highlighted and reads one pixel. It can stay hidden, since it is painted directly, and it
    // leaves the parent before it goes out of scope.
    const auto ringColourOf = [] (juce::Component& parent)
    {
        FeatureHelpHotspot hotspot ("help.lfo", {});
        hotspot.setSize (30, 30);
        parent.addChildComponent (hotspot);
        const auto image = paintBadge (hotspot, true, false);
        parent.removeChildComponent (&hotspot);
        // For a 30 px hotspot the badge starts at x 8 and its middle row is 15.
        return image.getPixelAt (8, 15); // on the ring at the left of the badge
    };

    juce::LookAndFeel_V4 stock;
    juce::Component plain;
    plain.setLookAndFeel (&stock);
    const auto firstTheme = buildSkinPalette (getThemeRegistry().front());
    // The pixel lies on a soft edge and may be partly transparent, so its alpha is set to full and
    // only the colour is compared, within a tolerance of 40.
    EXPECT_TRUE (coloursMatch (ringColourOf (plain).withAlpha ((juce::uint8) 255), firstTheme.compass.primary, 40));
    plain.setLookAndFeel (nullptr);

    CustomLookAndFeel albino (ThemeID::albino);
    juce::Component themed;
    themed.setLookAndFeel (&albino);
    const auto ring = ringColourOf (themed);
    EXPECT_TRUE (coloursMatch (ring.withAlpha ((juce::uint8) 255), albino.getSkinPalette().compass.primary, 40));
    // The two themes must differ in this colour; otherwise the check above would also pass for a
    // hotspot that ignored the look and used the first theme.
    EXPECT_NE (albino.getSkinPalette().compass.primary, firstTheme.compass.primary);
    themed.setLookAndFeel (nullptr);
}
} // namespace
