// The kept ground: a view that lays it is opaque and the window shows the same pixels as when it
// painted over what lies beneath; a view behind it that may move leaves it transparent; the ground
// is taken again when its place or the looks beneath change, and only then.
#include "ui/rendering/KeptGround.h"

#include "support/GuiHarness.h"
#include "support/ImageDifference.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

/** Paints a gradient over its bounds, opaque or not. */
struct Painted : juce::Component
{
    Painted (juce::Colour c, bool opaque) : colour (c) { setOpaque (opaque); }
    void paint (juce::Graphics& g) override
    {
        g.setGradientFill (juce::ColourGradient (colour, 0.0f, 0.0f, colour.withRotatedHue (0.3f).withMultipliedAlpha (0.6f),
                                                 (float) getWidth(), (float) getHeight(), false));
        g.fillRect (getLocalBounds().reduced (isOpaque() ? 0 : 3));
    }
    juce::Colour colour;
};

/** A disc with soft edges that leaves its corners clear, over the ground it keeps. */
struct Disc : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        ground.lay (g);
        g.setColour (juce::Colour (0xc0e39a28));
        g.fillEllipse (getLocalBounds().toFloat().reduced (2.5f));
    }
    KeptGround ground { *this };
};

/** An opaque page with a group frame behind a clear panel, a display behind the disc in the panel, and
    the disc. */
struct GroundRig
{
    GroundRig()
    {
        page.setSize (200, 160);
        for (auto* c : std::initializer_list<juce::Component*> { &group, &panel })
            page.addAndMakeVisible (c);
        group.setBounds (10, 10, 180, 140);
        group.setText ("Group");
        panel.setBounds (20, 25, 160, 120);
        panel.addChildComponent (display);
        panel.addAndMakeVisible (disc);
        display.setBounds (0, 0, 90, 90);
        disc.setBounds (30, 20, 80, 80);
    }

    /** The page as the window shows it; twice, so that a change of opacity in the first paint has had its effect. */
    juce::Image window()
    {
        GuiHarness::snapshot (page);
        return GuiHarness::snapshot (page);
    }

    GuiHarness gui;
    Painted page { juce::Colour (0xff203040), true };
    juce::GroupComponent group;
    Painted panel { juce::Colour (0x80406080), false };
    Painted display { juce::Colour (0xff80c040), true };
    Disc disc;
};

TEST (KeptGround, TheWindowShowsTheSamePixelsOverTheKeptGroundAsOverWhatLiesBeneath)
{
    struct Case
    {
        const char* name;
        std::function<void (GroundRig&)> change;
        bool opaque;
    };
    const Case cases[] = {
        { "as built", [] (GroundRig&) {}, true },
        { "the panel moved", [] (GroundRig& r)
          { r.panel.setTopLeftPosition (14, 31); },
          true },
        { "the disc resized", [] (GroundRig& r)
          { r.disc.setBounds (24, 16, 96, 90); },
          true },
        { "the page's colour changed, and the looks were said to", [] (GroundRig& r)
          {
              r.page.colour = juce::Colour (0xff402010);
              r.disc.ground.invalidate();
          },
          true },
        { "a display shows behind the disc", [] (GroundRig& r)
          { r.display.setVisible (true); },
          false },
        { "the panel faded", [] (GroundRig& r)
          { r.panel.setAlpha (0.5f); },
          false },
    };
    for (const auto& c : cases)
    {
        GroundRig rig;
        rig.window();
        c.change (rig);
        const auto kept = rig.window();
        EXPECT_EQ (rig.disc.isOpaque(), c.opaque) << c.name;
        rig.disc.ground.keeps = false;
        const auto beneath = rig.window();
        EXPECT_FALSE (rig.disc.isOpaque()) << c.name;
        EXPECT_EQ (compareImages (kept, beneath).differing, 0) << c.name;
        // Twice the pixel scale: what lies beneath is painted straight into the disc's paint.
        rig.disc.ground.keeps = true;
        rig.window();
        const auto big = rig.page.createComponentSnapshot (rig.page.getLocalBounds(), true, 2.0f);
        rig.disc.ground.keeps = false;
        rig.window();
        EXPECT_EQ (compareImages (big, rig.page.createComponentSnapshot (rig.page.getLocalBounds(), true, 2.0f)).differing, 0) << c.name;
    }
}

TEST (KeptGround, TheGroundIsTakenAgainOnlyWhenItsPlaceOrTheLooksBeneathChange)
{
    GroundRig rig;
    rig.window();
    const auto takings = rig.disc.ground.getTakings();
    EXPECT_EQ (takings, 1);
    rig.window();
    rig.disc.repaint();
    rig.window();
    EXPECT_EQ (rig.disc.ground.getTakings(), takings) << "repaints of the disc alone lay the kept ground";

    rig.panel.setTopLeftPosition (21, 25);
    rig.window();
    EXPECT_EQ (rig.disc.ground.getTakings(), takings + 1) << "an ancestor moved";
    rig.disc.ground.invalidate();
    rig.window();
    EXPECT_EQ (rig.disc.ground.getTakings(), takings + 2) << "the looks changed";
    rig.group.setBounds (12, 10, 178, 140);
    rig.window();
    EXPECT_EQ (rig.disc.ground.getTakings(), takings + 3) << "the group behind moved";
}

TEST (KeptGround, WithoutAnOpaqueAncestorNothingIsKeptAndTheViewStaysClear)
{
    GroundRig rig;
    rig.page.setOpaque (false);
    rig.window();
    EXPECT_FALSE (rig.disc.isOpaque());
    EXPECT_EQ (rig.disc.ground.getTakings(), 0);
}
} // namespace
