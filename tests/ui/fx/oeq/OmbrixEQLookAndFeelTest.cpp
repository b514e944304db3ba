// The EQ look as the controls pick it by their properties: a rail tab's band dot in its band's colour
// (clamped band numbers), the band-type icon of no selection, N/A on a disabled switch, and controls
// without a role drawn exactly as JUCE's own look.
#include "ui/fx/oeq/OeqShapes.h"
#include "ui/fx/oeq/OmbrixEQLookAndFeel.h"

#include "support/GuiHarness.h"
#include "support/ImageDifference.h"

#include <gtest/gtest.h>

namespace
{
using namespace Vavavovuz;
using OMBRIX::Testing::coloursMatch;

juce::Image render (juce::Component& c, juce::LookAndFeel& look)
{
    c.setLookAndFeel (&look);
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);
    c.paintEntireComponent (g, true);
    // The look is detached before returning, because a component must not keep a pointer to a look
    // that may be destroyed first. In the last test the reference look dies before its buttons.
    c.setLookAndFeel (nullptr);
    return image;
}

TEST (OmbrixEQLookAndFeel, ARailTabShowsTheColourOfItsBandClampedToSix)
{
    OmbrixEQVisuals::LookAndFeel look;
    const auto k = look.colours();
    struct Case
    {
        int band;
        int colour;
    };
    // The expected index is 59 plus the band clamped to 0..5: 9 becomes 5 and gives 64, -3 becomes
    // 0 and gives 59, and 2 gives 61.
    for (const auto c : { Case { 9, 64 }, Case { -3, 59 }, Case { 2, 61 } })
    {
        juce::TextButton tab ("B1");
        tab.setSize (42, 19);
        tab.getProperties().set ("oeqRole", "rail");
        tab.getProperties().set ("oeqBand", c.band);
        tab.getProperties().set ("oeqBandOn", true);
        // The dot's centre: the group (text 17, gap 4, dot 2 x 3.2) centred in the width.
        const auto u = 21.0f - (17.0f + 4.0f + 6.4f) / 2.0f;
        // The group is 27.4 px wide, so it starts at 21 - 13.7 = 7.3. The dot's centre is then at
        // 31.5, sampled at x 31, and 9 is the middle row of the 19 px height.
        const auto pixel = render (tab, look).getPixelAt ((int) (u + 17.0f + 4.0f + 3.2f), 9);
        EXPECT_TRUE (coloursMatch (pixel, k[c.colour], 4)) << "band " << c.band << ": " << pixel.toDisplayString (true);
    }
}

TEST (OmbrixEQLookAndFeel, NoSelectionDrawsTheBellAndADisabledSwitchReadsNotApplicable)
{
    const juce::Rectangle<float> area (13, 4, 23, 11);
    EXPECT_TRUE (makeBandTypeIconPath (-1, area) == makeBandTypeIconPath (4, area));
    // A second type with a different path shows that the comparison above can fail.
    EXPECT_FALSE (makeBandTypeIconPath (5, area) == makeBandTypeIconPath (4, area));

    OmbrixEQVisuals::LookAndFeel look;
    auto switchImage = [&look] (bool notApplicable)
    {
        juce::TextButton sw ("ON");
        sw.setSize (52, 16);
        sw.getProperties().set ("oeqRole", "switch");
        // Both images come from a disabled switch of the same size and text, so the property alone
        // can account for a difference.
        sw.getProperties().set ("oeqNA", notApplicable);
        sw.setEnabled (false);
        return render (sw, look);
    };
    EXPECT_GT (OMBRIX::Testing::compareImages (switchImage (true), switchImage (false)).differing, 0) << "N/A in place of OFF";
}

TEST (OmbrixEQLookAndFeel, AButtonWithoutARoleIsJucesOwnButton)
{
    OmbrixEQVisuals::LookAndFeel look;
    for (const auto* role : { "", "unknown" })
    {
        juce::TextButton ours ("PLAIN"), reference ("PLAIN");
        for (auto* b : { &ours, &reference })
        {
            b->setSize (60, 22);
            b->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff335577));
            b->setColour (juce::TextButton::textColourOffId, juce::Colours::white);
        }
        // The role is set on one button only. Everything else about the two is equal, so a
        // difference would come from the looks.
        ours.getProperties().set ("oeqRole", role);

        // The reference draws its text the V2 way with the typeface supplied by the look under
        // test, so that fonts do not count as a difference.
        struct Reference : juce::LookAndFeel_V4
        {
            void drawButtonText (juce::Graphics& g, juce::TextButton& b, bool h, bool d) override { LookAndFeel_V2::drawButtonText (g, b, h, d); }
            juce::Typeface::Ptr getTypefaceForFont (const juce::Font& f) override { return owner->getTypefaceForFont (f); }
            juce::LookAndFeel* owner = nullptr;
        } v4;
        // The owner has to be set before rendering, as getTypefaceForFont uses it without a null
        // check.
        v4.owner = &look;
        v4.setColour (juce::ComboBox::outlineColourId, look.findColour (juce::ComboBox::outlineColourId)); // the theme's outline
        const auto difference = OMBRIX::Testing::compareImages (render (ours, look), render (reference, v4));
        EXPECT_EQ (difference.differing, 0) << "role '" << role << "': " << difference.describe();
    }
}
} // namespace
