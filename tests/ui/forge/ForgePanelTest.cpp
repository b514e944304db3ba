// The Forge page on the desktop: its children where the layout puts them,
// the header as drawn, the page opaque exactly while its ground is, the view
// switch showing the Diver Uror view and the stored view choice, written once
// and read back at construction.
#include "ui/forge/ForgePanel.h"

#include "support/GuiHarness.h"
#include "support/ParameterHost.h"
#include "support/SteppedActivityClock.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

/** Counts the writes of one property of a tree. */
struct PropertyWrites : juce::ValueTree::Listener
{
    // A ValueTree is a handle to shared data, and JUCE keeps listeners per handle. Holding its own
    // copy keeps this registration alive and still hears changes made through the page's handle.
    PropertyWrites (juce::ValueTree t, juce::Identifier p) : tree (std::move (t)), property (std::move (p)) { tree.addListener (this); }
    ~PropertyWrites() override { tree.removeListener (this); }
    // JUCE calls this when a value really changes, so setting a property to the value it already
    // has adds nothing to the count. The tree argument is ignored, so a property of the same name
    // in a child tree would count as well.
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& changed) override { count += changed == property ? 1 : 0; }
    juce::ValueTree tree;
    juce::Identifier property;
    int count = 0;
};

/** The component is the panel or lies inside it. */
bool withinPanel (juce::Component* hit, ForgeLivePanel* panel)
{
    // getComponentAt returns the deepest component at a point, so a hit on one of the panel's own
    // children has to count too. The null test comes first because isParentOf is called on the
    // panel itself.
    return hit == panel || (panel != nullptr && panel->isParentOf (hit));
}

// The page is built from references into the host and the clock, so it is declared last: members
// are destroyed in reverse order and the page goes first. It sits in a unique_ptr because the
// stored choice has to be in the state before it is constructed.
struct ForgePageRig
{
    explicit ForgePageRig (bool storedLiveView = false)
    {
        if (storedLiveView)
            host.state.state.setProperty ("uiForgeLiveView", true, nullptr);
        page = std::make_unique<ForgePanel> (ForgePageSources { host.state, activity.clock });
        // The pixel positions and bounds in this file's tests assume this size.
        page->setSize (1000, 700);
        gui.show (*page);
    }

    GuiHarness gui;
    ParameterHost host;
    SteppedActivityClock activity;
    std::unique_ptr<ForgePanel> page;
};

TEST (ForgePanel, TheChildrenTakeTheirPlacesOnAThousandBySevenHundredPage)
{
    ForgePageRig rig;
    auto& page = *rig.page;
    // The three columns touch and leave a margin of 10 on either side: 10 + 245 = 255, 255 + 490 =
    // 745, 745 + 245 = 990 of 1000. They run from y 50 to 690.
    EXPECT_EQ (page.getBankGroup().getBounds(), juce::Rectangle<int> (10, 50, 245, 640));
    EXPECT_EQ (page.getIncubatorGroup().getBounds(), juce::Rectangle<int> (255, 50, 490, 640));
    EXPECT_EQ (page.getInspectorGroup().getBounds(), juce::Rectangle<int> (745, 50, 245, 640));
    EXPECT_EQ (page.getXyPad().getBounds(), juce::Rectangle<int> (270, 85, 460, 551));
    // Centred on the page: 355 + 290 / 2 = 500.
    EXPECT_EQ (page.getViewSwitch().getBounds(), juce::Rectangle<int> (355, 7, 290, 26));
    EXPECT_EQ (page.getForgeLivePanel()->getBounds(), juce::Rectangle<int> (0, 40, 1000, 660));
    // The cast gives null for any other look, so the two pointers agree only when the look in use
    // is a ForgeLookAndFeel.
    EXPECT_EQ (&page.getLookAndFeel(), dynamic_cast<ForgeLookAndFeel*> (&page.getLookAndFeel())) << "the page's own look";

    EXPECT_FALSE (page.getHelpHotspot().isVisible());
    page.setHelpHotspotVisible (true);
    EXPECT_TRUE (page.getHelpHotspot().isVisible());
    // Its right edge, 960 + 24 = 984, stays 6 px inside the inspector group, which ends at 990.
    EXPECT_EQ (page.getHelpHotspot().getBounds(), juce::Rectangle<int> (960, 50, 24, 24));
}

TEST (ForgePanel, TheHeaderDrawsTheMarkTitleAndSeparatorOverThePageBackground)
{
    ForgePageRig rig;
    const auto image = GuiHarness::snapshot (*rig.page);
    GuiHarness::save (image, "forge-page.png");

    const juce::Colour background { 0xff12141a };
    EXPECT_TRUE (pixelIs (image, 200, 20, background)) << "the header's empty stretch";
    EXPECT_TRUE (pixelIs (image, 5, 300, background)) << "left of the bank group";
    // White at alpha 0x12, 18 of 255, lifts the ground by about 7 percent. Row 39 is the last one
    // above the panel's top at 40, and the plain row 38 shows that the line does not reach further
    // up.
    EXPECT_TRUE (pixelIs (image, 200, 39, background.overlaidWith (juce::Colour (0x12ffffff)))) << "the separator";
    EXPECT_TRUE (pixelIs (image, 200, 38, background));
    // Alpha 0xd9 is 217 of 255, about 85 percent, so the expected colour is a blend with the
    // ground and not the dot's own colour.
    EXPECT_TRUE (pixelIs (image, 27, 20, background.overlaidWith (juce::Colour (0xd92fc8e2)), 3)) << "the mark's dot";

    // The title's brightest pixel is its text colour; the subtitle's, the dim grey.
    const auto brightestIn = [&image] (juce::Rectangle<int> area)
    {
        // Antialiased glyph edges mix with the dark ground, so the brightest pixel is the one
        // nearest to the pure text colour.
        juce::Colour best = juce::Colours::black;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y).getPerceivedBrightness() > best.getPerceivedBrightness())
                    best = image.getPixelAt (x, y);
        return best;
    };
    EXPECT_TRUE (coloursMatch (brightestIn ({ 48, 2, 80, 24 }), juce::Colour (0xffd6dbe0), 3)) << "FORGE";
    // Strokes this small may cover no pixel completely, hence a much wider tolerance than the
    // title's 3.
    EXPECT_TRUE (coloursMatch (brightestIn ({ 49, 25, 150, 11 }), juce::Colour (0xff7e8790), 24)) << "the subtitle";
}

TEST (ForgePanel, IsOpaqueExactlyWhileItsGroundIsAndThenCoversEveryPixel)
{
    // An opaque page is painted without the editor beneath it: each of its pixels must come from its
    // own paint, and a translucent ground must let the editor be painted under it again.
    ForgePageRig rig;
    auto& page = *rig.page;
    const auto seeThrough = [&page]
    {
        // The image starts fully transparent, so a pixel the page does not paint keeps an alpha
        // below 255 and is counted.
        juce::Image picture (juce::Image::ARGB, page.getWidth(), page.getHeight(), true);
        {
            // The inner block ends the Graphics before the pixels are read, so drawing that a
            // native context still holds back has reached the image.
            juce::Graphics g (picture);
            page.paintEntireComponent (g, false);
        }
        int n = 0;
        for (int y = 0; y < picture.getHeight(); ++y)
            for (int x = 0; x < picture.getWidth(); ++x)
                n += picture.getPixelAt (x, y).getAlpha() < 255 ? 1 : 0;
        return n;
    };
    ASSERT_TRUE (page.getPagePalette().surface.background.isOpaque());
    EXPECT_TRUE (page.isOpaque()) << "the plain page";
    EXPECT_EQ (seeThrough(), 0);

    SkinPalette skin;
    skin.forge.surface.tone = 1;
    // Alpha 0xc0 is 192 of 255: pixels covered by nothing but the ground stay see-through.
    // Children may paint others solid, so the test asks for more than none and not for an exact
    // number.
    skin.forge.surface.background = juce::Colour (0xc0181c20);
    page.applyThemePalette (skin);
    EXPECT_FALSE (page.isOpaque()) << "a translucent themed ground";
    EXPECT_GT (seeThrough(), 0);

    // The same colour at full alpha. Opacity has to return as well as go, so it must be worked out
    // again with each palette applied.
    skin.forge.surface.background = juce::Colour (0xff181c20);
    page.applyThemePalette (skin);
    EXPECT_TRUE (page.isOpaque()) << "an opaque themed ground";
    EXPECT_EQ (seeThrough(), 0);
}

TEST (ForgePanel, TheSwitchShowsTheDiverUrorViewAndStoresTheChoiceOnce)
{
    ForgePageRig rig;
    auto& page = *rig.page;
    // Attached after the page is built, so the count starts at 0 whatever construction does to the
    // state.
    PropertyWrites writes (rig.host.state.state, "uiForgeLiveView");
    ASSERT_FALSE (page.getForgeLivePanel()->isVisible());

    // The switch is 290 wide and its halves meet at x 145: 144 is still the left half, 145 already
    // the right one.
    rig.gui.click (page.getViewSwitch(), { 144.0f, 13.0f });
    EXPECT_FALSE (page.isForgeLiveView()) << "the left half is the shown view";
    EXPECT_EQ (writes.count, 0);

    rig.gui.click (page.getViewSwitch(), { 145.0f, 13.0f });
    EXPECT_TRUE (page.isForgeLiveView());
    EXPECT_TRUE (page.getViewSwitch().isLiveSelected());
    EXPECT_TRUE (page.getForgeLivePanel()->isVisible());
    EXPECT_EQ (page.getForgeLivePanel()->getBounds(), juce::Rectangle<int> (0, 40, 1000, 660));
    EXPECT_TRUE ((bool) rig.host.state.state.getProperty ("uiForgeLiveView"));
    EXPECT_EQ (writes.count, 1);

    page.setForgeLiveView (true);
    EXPECT_EQ (writes.count, 1) << "the stored value is not written again";

    // The Diver Uror view covers the columns: a click on the pad's place lands on the panel.
    EXPECT_TRUE (withinPanel (page.getComponentAt (400, 300), page.getForgeLivePanel()));
    EXPECT_EQ (page.getComponentAt (500, 20), &page.getViewSwitch()) << "the switch stays over the panel";

    page.setForgeLiveView (false);
    EXPECT_FALSE (page.getForgeLivePanel()->isVisible());
    // Going back to the generated view is a stored choice too, which makes it the second change.
    EXPECT_EQ (writes.count, 2);
}

TEST (ForgePanel, AStoredLiveChoiceOpensInTheDiverUrorViewWithItsCaptions)
{
    // Both rigs are built alike except for the stored property, so differences between their
    // pictures come from the view shown.
    ForgePageRig generated;
    ForgePageRig live (true);
    EXPECT_TRUE (live.page->isForgeLiveView());
    EXPECT_TRUE (live.page->getForgeLivePanel()->isVisible());
    EXPECT_TRUE (live.page->getViewSwitch().isLiveSelected());
    EXPECT_TRUE (withinPanel (live.page->getComponentAt (400, 300), live.page->getForgeLivePanel()));

    // The captions differ only where the live view writes them: the subtitle and the right side.
    const auto a = GuiHarness::snapshot (*generated.page);
    const auto b = GuiHarness::snapshot (*live.page);
    const auto differsIn = [&a, &b] (juce::Rectangle<int> area)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return true;
        return false;
    };
    // This strip ends at y 24, one row above the subtitle's strip at 25, so the changed subtitle
    // cannot reach into it.
    EXPECT_FALSE (differsIn ({ 0, 0, 340, 24 })) << "the mark and FORGE";
    EXPECT_TRUE (differsIn ({ 49, 25, 290, 11 })) << "the subtitle";
    EXPECT_TRUE (differsIn ({ 860, 5, 126, 30 })) << "OSC A / OSC B";
}
} // namespace
