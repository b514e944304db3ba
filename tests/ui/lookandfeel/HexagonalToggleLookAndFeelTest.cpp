// The hexagonal button looks: their hexagon, the icons a toggle's text picks,
// and where the accent comes from.
#include "ui/lookandfeel/HexagonalToggleLookAndFeel.h"

#include "support/GuiHarness.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

// Calls the look's drawing method directly, so the toggle is never shown on screen and needs no
// look set on it. The hover and pressed arguments stay false, which leaves the text, the toggle
// state and the parent as the only inputs.
juce::Image drawToggle (HexagonalToggleLookAndFeel& look, const juce::String& text, bool on, juce::Component* parent = nullptr)
{
    juce::ToggleButton toggle (text);
    toggle.setSize (40, 30);
    toggle.setToggleState (on, juce::dontSendNotification);
    // The toggle must be a child before it is drawn, because the accent is looked up through its
    // parent.
    if (parent != nullptr)
        parent->addAndMakeVisible (toggle);
    juce::Image image (juce::Image::ARGB, 40, 30, true);
    juce::Graphics g (image);
    look.drawToggleButton (g, toggle, false, false);
    if (parent != nullptr)
        parent->removeChildComponent (&toggle);
    return image;
}

// Walks the size of the first image, so both must be equally large; the callers here pass 40 x 30
// images. One differing pixel is enough to return false.
bool sameImages (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

TEST (HexagonalToggleLookAndFeel, TheHexagonHasFlatTopAndBottomAndVerticesAtTheSides)
{
    std::vector<juce::Point<float>> vertices;
    const auto hexagon = makeButtonHexagon (40.0f, 30.0f);
    // A closing element brings no new point, so it is skipped; the start and line elements each
    // give one vertex.
    for (juce::Path::Iterator it (hexagon); it.next();)
        if (it.elementType != juce::Path::Iterator::closePath)
            vertices.emplace_back (it.x1, it.y1);
    // The centre is (20, 15) and the radius 13, which is half the smaller side less 2. The upper
    // and lower vertices lie 13 / 2 = 6.5 to each side and 13 * 0.866 = 11.26 above and below.
    const juce::Point<float> expected[] { { 13.5f, 3.74f }, { 26.5f, 3.74f }, { 33.0f, 15.0f }, { 26.5f, 26.26f }, { 13.5f, 26.26f }, { 7.0f, 15.0f } };
    ASSERT_EQ (vertices.size(), std::size (expected));
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        EXPECT_NEAR (vertices[i].x, expected[i].x, 0.005f) << "vertex " << i;
        EXPECT_NEAR (vertices[i].y, expected[i].y, 0.005f) << "vertex " << i;
    }
    // Half of 3 is 1.5, less than the 2 px taken off, so the radius ends at 0 instead of going
    // negative.
    EXPECT_TRUE (makeButtonHexagon (3.0f, 30.0f).getBounds().isEmpty()) << "no room: radius 0";
}

TEST (HexagonalToggleLookAndFeel, OnlyTheExactEngineNamesDrawAnIcon)
{
    HexagonalToggleLookAndFeel look;
    for (bool on : { false, true })
    {
        // The textless toggle is drawn anew for each state, so a difference from it can come only
        // from the text.
        const auto none = drawToggle (look, {}, on);
        for (const char* text : { "va", "Forge", "VA ", "OSC" })
            EXPECT_TRUE (sameImages (drawToggle (look, text, on), none)) << text << (on ? " on" : " off");
        for (const char* text : { "VA", "WT", "FORGE" })
            EXPECT_FALSE (sameImages (drawToggle (look, text, on), none)) << text << (on ? " on" : " off");
        EXPECT_FALSE (sameImages (drawToggle (look, "VA", on), drawToggle (look, "WT", on)));
    }
}

TEST (HexagonalToggleLookAndFeel, TheAccentIsTheParentsThumbColourAtAlpha178)
{
    HexagonalToggleLookAndFeel look;
    // With no text there is no icon over the centre pixel, so it shows the bare accent. Alpha 178
    // is 0xb2.
    EXPECT_TRUE (pixelIs (drawToggle (look, {}, true), 20, 15, juce::Colour (0xb2ff8c00), 3)) << "no parent";

    juce::LookAndFeel_V4 parentLook;
    parentLook.setColour (juce::Slider::thumbColourId, juce::Colour (0xff2080c0));
    juce::Component parent;
    parent.setLookAndFeel (&parentLook);
    EXPECT_TRUE (pixelIs (drawToggle (look, {}, true, &parent), 20, 15, juce::Colour (0xb22080c0), 3));
    parent.setLookAndFeel (nullptr);

    // An icon button pressed while hovered takes the darker face; its outline stays.
    IconicHexLookAndFeel iconic;
    juce::TextButton button;
    button.setSize (40, 30);
    // The button has no parent, so the default orange accent applies. The red passed as background
    // colour must not show in any result.
    const auto face = [&] (bool highlighted, bool down)
    {
        juce::Image image (juce::Image::ARGB, 40, 30, true);
        juce::Graphics g (image);
        iconic.drawButtonBackground (g, button, juce::Colours::red, highlighted, down);
        return image;
    };
    const auto accent = juce::Colour (0xb2ff8c00);
    // Pressed wins over hovered: with both set the face is darkened, not brightened.
    EXPECT_TRUE (pixelIs (face (true, true), 20, 22, accent.darker (0.3f), 3));
    EXPECT_TRUE (pixelIs (face (true, false), 20, 22, accent.brighter (0.2f), 3));
    EXPECT_TRUE (pixelIs (face (false, false), 20, 22, accent, 3));
    EXPECT_EQ (face (true, true).getPixelAt (5, 15), face (false, false).getPixelAt (5, 15)) << "the outline";
    // Without this, the equality above would also hold for two transparent pixels.
    EXPECT_GT (face (true, true).getPixelAt (5, 15).getAlpha(), 100);
}
} // namespace
