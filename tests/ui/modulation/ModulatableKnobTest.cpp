// The modulatable knob's drawing: its track pulled in to 0.84 of the radius,
// one ring per route while the rings still fit, the drop-target glow, and no
// rings at all under a look other than the shared one.
#include "ui/modulation/ModulatableKnob.h"

#include "support/GuiHarness.h"
#include "support/ParameterHost.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

/** Routes in fixed colours, each ending at its own point of the knob's travel. */
struct FixedRoutes : KnobRouteSource
{
    std::vector<juce::Colour> colours;

    std::vector<KnobRingState> ringStatesFor (const ModulatableKnob&) override
    {
        std::vector<KnobRingState> routes;
        for (size_t i = 0; i < colours.size(); ++i)
        {
            KnobRingState route;
            route.colour = colours[i];
            route.depth = 0.5f;
            route.baseProportion = 0.1f;
            route.endProportion = 0.2f + 0.18f * (float) i;
            route.liveProportion = route.endProportion;
            routes.push_back (route);
        }
        return routes;
    }
};

/** A knob of either kind on a white panel, drawn by the shared look. */
struct KnobPanel : juce::Component
{
    KnobPanel (juce::Slider& knobToShow, int size, juce::LookAndFeel& lookToUse) : knob (knobToShow)
    {
        setLookAndFeel (&lookToUse);
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        addAndMakeVisible (knob);
        setSize (size, size);
        knob.setBounds (getLocalBounds());
    }
    ~KnobPanel() override { setLookAndFeel (nullptr); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::white); }

    juce::Slider& knob;
};

bool anyPixelNear (const juce::Image& image, juce::Colour colour, int tolerance)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (coloursMatch (image.getPixelAt (x, y), colour, tolerance))
                return true;
    return false;
}

TEST (ModulatableKnob, ItsTrackSitsInsideAtZeroPointEightFourOfTheRadius)
{
    GuiHarness gui;
    ParameterHost host;
    CustomLookAndFeel look (ThemeID::black);
    // Transparent bodies let the track show through; everything else is drawn the same.
    look.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::transparentBlack);
    look.setColour (juce::Slider::thumbColourId, juce::Colours::transparentBlack);
    ModulatableKnob modulatable (host.state, 8, -1, {}, {}, 0);
    juce::Slider plain;
    KnobPanel a (modulatable, 92, look), b (plain, 92, look);
    const auto mod = GuiHarness::snapshot (a), ref = GuiHarness::snapshot (b);

    // A 92 px knob has r = 40 around (46, 46); along the ray to nine o'clock pixel x lies
    // at radius 45.5 - x. Modulatable track: 31.4..35.8 (0.84 r, 0.11 r thick); plain track:
    // 34.4..39.2 (0.92 r, 0.12 r thick).
    const auto brightness = [] (const juce::Image& image, int x)
    { return image.getPixelAt (x, 46).getBrightness(); };
    EXPECT_LT (brightness (mod, 13), brightness (ref, 13) - 0.1f) << "radius 32.5: only the modulatable track";
    EXPECT_LT (brightness (ref, 9), brightness (mod, 9) - 0.1f) << "radius 36.5: only the plain track";
    EXPECT_LT (brightness (ref, 7), brightness (mod, 7) - 0.1f) << "radius 38.5: only the plain track";
    EXPECT_NEAR (brightness (mod, 16), brightness (ref, 16), 0.01f) << "radius 29.5: neither";
    EXPECT_NEAR (brightness (mod, 5), brightness (ref, 5), 0.01f) << "radius 40.5: neither";
}

TEST (ModulatableKnob, DrawsOneRingPerRouteWhileTheRingsFit)
{
    GuiHarness gui;
    ParameterHost host;
    CustomLookAndFeel look (ThemeID::black);
    ModulatableKnob knob (host.state, 8, -1, {}, {}, 0);
    FixedRoutes routes;
    const juce::Colour red (0xffff0000), green (0xff00ff00), blue (0xff0000ff), yellow (0xffffff00), magenta (0xffff00ff);
    routes.colours = { red, green, blue, yellow, magenta };
    knob.setRouteSource (&routes);
    KnobPanel panel (knob, 40, look); // rings 26, 19 and 12 px fit; the fourth (5 px) does not
    const auto shot = GuiHarness::snapshot (panel);
    GuiHarness::save (shot.rescaled (160, 160, juce::Graphics::lowResamplingQuality), "knob-five-routes.png");

    EXPECT_TRUE (anyPixelNear (shot, red, 40));
    EXPECT_TRUE (anyPixelNear (shot, green, 40));
    EXPECT_TRUE (anyPixelNear (shot, blue, 40));
    EXPECT_FALSE (anyPixelNear (shot, yellow, 60)) << "the fourth route gets no ring";
    EXPECT_FALSE (anyPixelNear (shot, magenta, 60)) << "nor does the fifth";

    // A 20 px knob has no ring that fits: only the plain knob is drawn.
    KnobPanel small (knob, 20, look);
    EXPECT_FALSE (anyPixelNear (GuiHarness::snapshot (small), red, 60));
    knob.setRouteSource (nullptr);
}

TEST (ModulatableKnob, OnlyTheSharedLookDrawsRingsAndTheDropGlow)
{
    GuiHarness gui;
    ParameterHost host;
    CustomLookAndFeel shared (ThemeID::black);
    juce::LookAndFeel_V4 stock;
    FixedRoutes routes;
    routes.colours = { juce::Colour (0xffff0000) };

    for (auto* look : std::initializer_list<juce::LookAndFeel*> { &shared, &stock })
    {
        ModulatableKnob knob (host.state, 8, -1, {}, {}, 0);
        KnobPanel panel (knob, 80, *look);
        const auto bare = GuiHarness::snapshot (panel);
        knob.setRouteSource (&routes);
        const auto withRoute = GuiHarness::snapshot (panel);
        knob.setRouteSource (nullptr);
        knob.setDragHover (true);
        const auto dropTarget = GuiHarness::snapshot (panel);
        knob.setEnabled (false);
        knob.setDragHover (false);
        const auto disabledBare = GuiHarness::snapshot (panel);
        knob.setDragHover (true);
        const auto disabledDropTarget = GuiHarness::snapshot (panel);

        const bool isShared = look == &shared;
        EXPECT_EQ (anyPixelNear (withRoute, juce::Colour (0xffff0000), 60), isShared);
        int changed = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x)
                changed += dropTarget.getPixelAt (x, y) != bare.getPixelAt (x, y) ? 1 : 0;
        EXPECT_EQ (changed > 100, isShared) << "the drop-target glow, " << changed << " pixels";
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x)
                ASSERT_EQ (disabledDropTarget.getPixelAt (x, y), disabledBare.getPixelAt (x, y)) << "a disabled knob does not glow";
    }
}
} // namespace
