// The six-fold mandala: nothing before the first frame, the hexagon and its
// two colours after one, frame intake (empty, two samples, live pacing),
// detail mode, locked colours and the shape parameters' repaint rule.
#include "ui/visualisers/MandalaVisualizer.h"

#include "support/GuiHarness.h"
#include "support/RepaintRecorder.h"
#include "ui/visualisers/VisualiserFixtures.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;
using namespace OMBRIX::Testing::Visualisers;

/** Pixels whose hue is near the colour's, among clearly drawn ones. */
int pixelsOfHue (const juce::Image& image, juce::Colour colour)
{
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            if (p.getAlpha() > 60 && p.getSaturation() > 0.3f && std::abs (p.getHue() - colour.getHue()) < 0.04f)
                ++n;
        }
    return n;
}

TEST (MandalaVisualizer, DrawsNothingBeforeItsFirstFrameThenAFlatToppedHexagonInItsTwoColours)
{
    GuiHarness gui;
    ManualClock clock;
    MandalaVisualizer mandala;
    mandala.setClock (clock.source());
    mandala.setSize (300, 300);
    mandala.setPulseMode (1);
    gui.show (mandala);

    EXPECT_TRUE (isBlank (GuiHarness::snapshot (mandala))) << "not even the pulse outline";
    EXPECT_FALSE (mandala.isAnimating() && mandala.hasFrameArrived());

    mandala.pushWaveform (sineFrame());
    const auto image = GuiHarness::snapshot (mandala);
    GuiHarness::save (image, "mandala.png");

    // R = 0.408 x 300 = 122.4: corners at the far left and right, edges flat at 150 -/+ 106.
    const auto drawnNear = [&image] (int x, int y)
    {
        for (int d = -1; d <= 1; ++d)
            if (image.getPixelAt (x, y + d).getAlpha() > 0 || image.getPixelAt (x + d, y).getAlpha() > 0)
                return true;
        return false;
    };
    EXPECT_TRUE (drawnNear (150, 44)) << "the top edge";
    EXPECT_EQ (image.getPixelAt (150, 40).getAlpha(), 0) << "above the top edge";
    EXPECT_TRUE (drawnNear (28, 150)) << "the left corner";
    EXPECT_EQ (image.getPixelAt (24, 150).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (40, 60).getAlpha(), 0) << "outside a slanted edge";

    EXPECT_GT (pixelsOfHue (image, juce::Colour (0xff20a0e0)), 500) << "outer layers";
    EXPECT_GT (pixelsOfHue (image, juce::Colour (0xffd05c00)), 200) << "inner layers";
    EXPECT_TRUE (mandala.isAnimating()) << "a shown mandala with a frame animates";
}

TEST (MandalaVisualizer, TakesFramesByTheirSampleCountAndPacesLivePushes)
{
    MandalaVisualizer mandala;
    ManualClock clock;
    mandala.setClock (clock.source());

    mandala.pushWaveform (juce::AudioBuffer<float> (1, 0));
    EXPECT_FALSE (mandala.hasFrameArrived()) << "a frame of no samples is ignored";

    mandala.pushWaveform (rampFrame (-1.0f, 1.0f));
    ASSERT_TRUE (mandala.hasFrameArrived());
    const auto& trace = mandala.getTrace();
    ASSERT_EQ (trace.getNumSamples(), 256);
    for (int i = 0; i < 256; i += 15)
        EXPECT_NEAR (trace.getSample (0, i), -1.0f + 2.0f * (float) i / 255.0f, 1.0e-5f);

    mandala.liveMode = true;
    const std::pair<double, bool> pushes[] = { { 0.0, true }, { 10.0, false }, { 30.0, true } };
    for (const auto& [at, kept] : pushes)
    {
        clock.ms = 5000.0 + at;
        const auto before = mandala.getFramesReceived();
        mandala.pushWaveform (sineFrame (64));
        EXPECT_EQ (mandala.getFramesReceived() - before, kept ? 1 : 0) << at << " ms";
    }

    mandala.liveMode = false;
    mandala.setDetailMode (1);
    ASSERT_EQ (mandala.getTrace().getNumSamples(), 1024);
    EXPECT_EQ (mandala.getTrace().getMagnitude (0, 0, 1024), 0.0f) << "the old trace is discarded";
    mandala.pushWaveform (sineFrame());
    EXPECT_EQ (mandala.getTrace().getNumSamples(), 1024);
}

TEST (MandalaVisualizer, FixedColoursHoldAndAnUnchangedShapeRecordDoesNotRepaint)
{
    GuiHarness gui;
    MandalaVisualizer mandala;
    mandala.setSize (100, 100);
    gui.show (mandala);

    SkinPalette themed;
    themed.surface.tone = 1;
    mandala.applySkinPalette (themed);
    EXPECT_EQ (mandala.getFirstColour(), themed.accents.primary) << "a themed skin brings its accents";

    mandala.setFixedColours (juce::Colours::red, juce::Colours::green);
    mandala.setColours (juce::Colours::blue, juce::Colours::blue);
    mandala.applySkinPalette (themed);
    EXPECT_EQ (mandala.getFirstColour(), juce::Colours::red);
    EXPECT_EQ (mandala.getSecondColour(), juce::Colours::green);

    MandalaShapeParameters shape;
    shape.lineWidthScale = 10.0f;
    shape.glowColour = juce::Colours::white;
    auto& repaints = RepaintRecorder::install (mandala);
    mandala.setShapeParameters (shape);
    EXPECT_FLOAT_EQ (mandala.getShapeParameters().lineWidthScale, 3.0f);
    EXPECT_EQ (repaints.getAreas().size(), 1u);
    mandala.setShapeParameters (shape);
    EXPECT_EQ (repaints.getAreas().size(), 1u) << "the same record twice repaints once";
}
} // namespace
