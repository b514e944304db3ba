// The classic displays and the VA badge: the wavetable display's intake and
// blank start, the waveform view's margins, the badge's glyphs, the
// chamfered outline and the sample view's colour sources.
#include "ui/visualisers/SampleViewLook.h"
#include "ui/visualisers/VaWaveformDisplay.h"
#include "ui/visualisers/WavetableVisualizer.h"

#include "support/GuiHarness.h"
#include "ui/lookandfeel/PaletteLookup.h"
#include "ui/visualisers/VisualiserFixtures.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;
using namespace OMBRIX::Testing::Visualisers;

// Renders each component off screen at a fixed size and reads single pixels or counts of changed
// pixels, so the coordinates hold only for the sizes set beside them. Components are fed directly,
// through a pushed frame, a written sample buffer or a shape number, and then snapshotted. The
// last test draws nothing: it reads a path's first point and the entries of colour tables. Tests
// share no state, but steps within one build on earlier ones.
TEST (WavetableVisualizer, DrawsNothingBeforeAFrameAndKeepsTheEndsOfALongerOne)
{
    WavetableVisualizer display;
    display.setSize (200, 200);
    EXPECT_TRUE (isBlank (GuiHarness::snapshot (display))) << "not even the rim";

    display.pushFrame (juce::AudioBuffer<float> (1, 0));
    EXPECT_EQ (display.getFramesReceived(), 0);

    juce::AudioBuffer<float> long_ (1, 2048);
    for (int i = 0; i < 2048; ++i)
        long_.setSample (0, i, std::sin ((float) i * 0.01f) * 0.9f);
    // 2048 samples become 1024 with both ends kept, so index 1023 must read source index 2047.
    // Taking every second sample would end at 2046 and fail.
    display.pushFrame (long_);
    const auto& frame = display.getFrame();
    ASSERT_EQ (frame.getNumSamples(), 1024);
    EXPECT_FLOAT_EQ (frame.getSample (0, 0), long_.getSample (0, 0));
    EXPECT_FLOAT_EQ (frame.getSample (0, 1023), long_.getSample (0, 2047));
    EXPECT_FALSE (isBlank (GuiHarness::snapshot (display)));
    EXPECT_EQ (GuiHarness::snapshot (display).getPixelAt (100, 20).getAlpha(), 0) << "no backdrop without the palette's";
    GuiHarness::save (GuiHarness::snapshot (display), "classic-wavetable.png");
}

TEST (WaveformComponent, DrawsItsPanelAndFrameAndTheSamplesWithinTheMargins)
{
    WaveformComponent view;
    view.setSize (100, 40);
    EXPECT_EQ (view.colours.panel, juce::Colour (0xff171717));
    // Only the two end samples leave zero, so the trace stays flat at mid-height (y = 20) around x
    // = 50, and the panel can be read at y = 10 without touching it.
    view.frameBuffer.setSample (0, 0, 1.0f);
    view.frameBuffer.setSample (0, 2047, -1.0f);
    const auto image = GuiHarness::snapshot (view);
    EXPECT_TRUE (pixelIs (image, 0, 20, juce::Colour (0xff555555), 0)) << "the frame";
    EXPECT_TRUE (pixelIs (image, 50, 10, juce::Colour (0xff171717), 0)) << "the panel";
    EXPECT_GT (image.getPixelAt (50, 20).getBlue(), 0x80) << "the flat line at the centre";
    EXPECT_GT (image.getPixelAt (4, 4).getBlue(), 0x60) << "+1 touches the top margin";

    // The centre pixel that was blue above must now show the bare panel.
    view.frameBuffer.setSize (1, 1);
    const auto single = GuiHarness::snapshot (view);
    EXPECT_TRUE (pixelIs (single, 50, 20, juce::Colour (0xff171717), 0)) << "one sample draws no line";
}

TEST (VaWaveformDisplay, DrawsEachBaseShapeAndForAnUnknownOneOnlyItsBadge)
{
    VaWaveformDisplay badge;
    badge.setSize (100, 100);
    EXPECT_EQ (badge.getColours().glow, juce::Colour (0xcce4a471));
    // Shapes 0 to 3 are drawn; 7 lies outside them, and its picture becomes the baseline each real
    // shape is compared with.
    badge.setWaveShape (7);
    const auto empty = GuiHarness::snapshot (badge);
    EXPECT_TRUE (pixelIs (empty, 50, 50, juce::Colour (0xff1b1d34), 0)) << "background and rim only";
    for (int shape : { 0, 1, 2, 3 })
    {
        badge.setWaveShape (shape);
        const auto image = GuiHarness::snapshot (badge);
        // Counts changes in the central 40 x 40 pixels, so more than 40 of 1600 must differ.
        int differing = 0;
        for (int y = 30; y < 70; ++y)
            for (int x = 30; x < 70; ++x)
                differing += image.getPixelAt (x, y) != empty.getPixelAt (x, y) ? 1 : 0;
        EXPECT_GT (differing, 40) << shape;
    }
    const auto saw = VaWaveformDisplay::makeGlyph (0, { 0.0f, 0.0f }, 10.0f).getBounds();
    EXPECT_NEAR (saw.getRight(), 10.0f, 1.0e-3f) << "the saw's apex points right";
}

TEST (SampleViewLook, TheChamferIsKeptWithinItsLimitsAndAnUnthemedSkinGivesTheChromeSet)
{
    // Pairs of asked and used chamfer for a 10 x 100 rectangle: 8 is cut to 3.2, 1 is raised to
    // 1.5 and 2 passes unchanged.
    const std::pair<float, float> cases[] = { { 8.0f, 3.2f }, { 1.0f, 1.5f }, { 2.0f, 2.0f } };
    for (const auto& [asked, used] : cases)
    {
        const auto path = makeChamferedRect (0.0f, 0.0f, 10.0f, 100.0f, asked);
        juce::Path::Iterator it (path);
        ASSERT_TRUE (it.next());
        // With the rectangle at the origin, the path's starting x is the chamfer itself.
        EXPECT_FLOAT_EQ (it.x1, used) << asked;
        EXPECT_FLOAT_EQ (it.y1, 0.0f);
    }

    SkinPalette skin;
    skin.accents.secondary = juce::Colours::red;
    EXPECT_EQ (SampleViewColours::forSkin (skin).colours, SampleViewColours::fromChromePalette (skin.chrome).colours) << "whatever the skin's colours";
    EXPECT_EQ (SampleViewColours::fromChromePalette().colours[4], getDefaultChromePalette().extra[41]);
    // The same skin keeps its red secondary accent; only the tone changes, and now the red comes
    // through.
    skin.surface.tone = 1;
    const auto themed = SampleViewColours::forSkin (skin);
    EXPECT_EQ (themed.colours[10], juce::Colours::red) << "the cool accent";
    // The cast picks the 0 to 255 overload of withAlpha; a plain int would be ambiguous with the
    // float one.
    EXPECT_EQ (themed.colours[6], juce::Colours::red.withAlpha ((juce::uint8) 46));
}
} // namespace
