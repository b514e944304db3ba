// The six-fold mandala: nothing before the first frame, the hexagon and its
// two colours after one, frame intake (empty, two samples, live pacing),
// detail mode, locked colours and the shape parameters' repaint rule, the
// turning layers drawn once and laid turned while the trace holds, the kept
// hexagon following the size and the rock,
// frames that repaint only the hexagon's area, or without the pulse only the
// square the petals turn in, holding every pixel they change, and the laid
// petals alike half a turn on, whatever rows a paint shows, and stopping at
// the hexagon's edges; a peer of the same trace, look and moment laying the
// layers the first laid, and no other.
#include "ui/visualisers/MandalaVisualizer.h"

#include "support/GuiHarness.h"
#include "support/ImageDifference.h"
#include "support/RepaintRecorder.h"
#include "ui/common/Geometry.h"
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

/** The mandala over a dark ground, as the hybrid shows it. */
juce::Image overGround (MandalaVisualizer& mandala)
{
    juce::Image image (juce::Image::ARGB, mandala.getWidth(), mandala.getHeight(), true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff111213));
    mandala.paintEntireComponent (g, false);
    return image;
}

TEST (MandalaVisualizer, AHeldTraceIsDrawnOnceIntoItsTurningLayersWhichLieOnTheDirectDrawing)
{
    // The hybrid's size and rocking. A held trace is drawn straight for its first paints, then once
    // into the two turning layers, which later paints lay turned to their moment.
    ManualClock clock;
    MandalaVisualizer cached;
    cached.setClock (clock.source());
    cached.setSize (161, 139);
    cached.setRockAngle (0.011f);
    cached.pushWaveform (morphFrame (12));
    for (int i = 0; i < 3; ++i)
    {
        clock.advance (16.0);
        overGround (cached);
    }
    EXPECT_EQ (cached.getLayerRenders(), 1) << "drawn once the trace has held for three paints";
    for (int i = 0; i < 40; ++i)
    {
        clock.advance (16.0);
        cached.pushWaveform (morphFrame (12));
        overGround (cached);
    }
    EXPECT_EQ (cached.getLayerRenders(), 1) << "the same frame handed on again changes nothing";

    // At a turned moment the laid layers lie on a direct drawing of the same moment (a view's first
    // paint of a trace is direct): resampling the turned images moves the anti-aliasing of the thin
    // strokes as a quarter pixel's turn would, and nothing else. A turn of a pixel at the rim
    // (40 ms of the outer layers) fails both bounds.
    for (const auto at : { 3300.0, 5150.0, 7777.0 })
    {
        clock.ms = at;
        MandalaVisualizer direct;
        direct.setClock (clock.source());
        direct.setSize (161, 139);
        direct.setRockAngle (0.011f);
        direct.pushWaveform (morphFrame (12));
        cached.setClock (clock.source());
        const auto laid = overGround (cached), drawn = overGround (direct);
        EXPECT_EQ (direct.getLayerRenders(), 0);
        long sum = 0, over32 = 0, lit = 0;
        for (int y = 0; y < laid.getHeight(); ++y)
            for (int x = 0; x < laid.getWidth(); ++x)
            {
                const auto p = laid.getPixelAt (x, y), q = drawn.getPixelAt (x, y);
                const auto d = juce::jmax (std::abs ((int) p.getRed() - (int) q.getRed()), std::abs ((int) p.getGreen() - (int) q.getGreen()),
                                           std::abs ((int) p.getBlue() - (int) q.getBlue()));
                sum += d;
                over32 += d > 32 ? 1 : 0;
                lit += q != juce::Colour (0xff111213) ? 1 : 0;
            }
        const auto d = compareImages (laid, drawn);
        EXPECT_GT (lit, 3000) << at;
        EXPECT_LE ((double) sum / (double) lit, 12.5) << at << ": " << d.describe();
        EXPECT_LE ((double) over32, 0.13 * (double) lit) << at << ": " << d.describe();
    }

    // A new trace is drawn straight while it keeps changing, and into the layers once it holds. The
    // first after the held one goes to the layers, as a trace after a held one is likely to hold.
    clock.advance (16.0);
    cached.pushWaveform (morphFrame (0));
    overGround (cached);
    const auto before = cached.getLayerRenders();
    for (int f = 1; f < 6; ++f)
    {
        clock.advance (16.0);
        cached.pushWaveform (morphFrame (f));
        overGround (cached);
    }
    EXPECT_EQ (cached.getLayerRenders(), before) << "a moving table is drawn straight";
    for (int i = 0; i < 3; ++i)
    {
        clock.advance (16.0);
        overGround (cached);
    }
    EXPECT_EQ (cached.getLayerRenders(), before + 1);
    cached.setColours (juce::Colours::red, juce::Colours::green);
    for (int i = 0; i < 3; ++i)
        overGround (cached);
    EXPECT_EQ (cached.getLayerRenders(), before + 2) << "new colours draw the layers anew";
}

TEST (MandalaVisualizer, ATraceFedEveryOtherFrameIsDrawnOnceIntoItsLayersAndLaidTwice)
{
    // An effect's well hands on a new chunk of its output every 33 ms and turns the mandala at 60 Hz:
    // each trace shows in two paints. Drawn straight, each would be filled twice.
    ManualClock clock;
    MandalaVisualizer mandala;
    mandala.setClock (clock.source());
    mandala.setSize (161, 139);
    for (int f = 0; f < 10; ++f)
    {
        mandala.pushWaveform (morphFrame (f));
        for (int paint = 0; paint < 2; ++paint)
        {
            clock.advance (16.0);
            overGround (mandala);
        }
    }
    EXPECT_EQ (mandala.getLayerRenders(), 9) << "every trace but the first, which follows none, is drawn once into the layers";
}

TEST (MandalaVisualizer, ItsHexagonFollowsTheSizeAndTheRockAfterItWasDrawn)
{
    // Drawn at one size and rock, then at another, the pulse outline's corners (beyond the petals'
    // reach) lie where a new view's do: the hexagon kept from paint to paint is made anew.
    struct Case
    {
        const char* name;
        int width, height;
        float rock;
    };
    const Case cases[] = { { "narrower and taller", 200, 240, 0.0f }, { "rocked", 300, 300, 0.3f }, { "smaller and rocked back", 260, 220, -0.2f } };
    for (const auto& c : cases)
    {
        ManualClock clock;
        clock.ms = 1000.0;
        const auto make = [&clock] (MandalaVisualizer& m, int w, int h, float rock)
        {
            m.setClock (clock.source());
            m.setPulseMode (1);
            m.setRockAngle (rock); // before the size: a new view makes its first hexagon at both
            m.setSize (w, h);
            m.pushWaveform (morphFrame (12));
        };
        MandalaVisualizer kept, fresh;
        make (kept, 300, 300, 0.0f);
        for (int i = 0; i < 4; ++i)
            overGround (kept);
        kept.setSize (c.width, c.height);
        kept.setRockAngle (c.rock);
        make (fresh, c.width, c.height, c.rock);
        const auto shown = overGround (kept), expected = overGround (fresh);

        const auto centre = juce::Point<float> ((float) c.width, (float) c.height) * 0.5f;
        const auto beyondPetals = 0.93f * 0.408f * (float) juce::jmin (c.width, c.height);
        int outline = 0, differing = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                if (centre.getDistanceFrom ({ (float) x + 0.5f, (float) y + 0.5f }) > beyondPetals)
                {
                    outline += expected.getPixelAt (x, y) != juce::Colour (0xff111213) ? 1 : 0;
                    differing += shown.getPixelAt (x, y) != expected.getPixelAt (x, y) ? 1 : 0;
                }
        EXPECT_GT (outline, 30) << c.name;
        EXPECT_EQ (differing, 0) << c.name;
    }
}

/** A themed mandala with every part that reaches the hexagon's rim: the backdrop's rim, the shape's
    outline and glow, and the detail mode's soft pulse outline, the widest drawn outside the clip. */
void styleFully (MandalaVisualizer& mandala)
{
    SkinPalette themed;
    themed.surface.tone = 1;
    mandala.applySkinPalette (themed);
    mandala.setStyleVariant (3);
    mandala.setPulseMode (1);
    mandala.setDetailMode (1);
    MandalaShapeParameters shape;
    shape.outlineColour = juce::Colours::white;
    shape.glowColour = juce::Colours::yellow;
    shape.lineWidthScale = 3.0f;
    mandala.setShapeParameters (shape);
}

TEST (MandalaVisualizer, AFrameRepaintsOnlyTheHexagonsAreaWhichHoldsAllItDraws)
{
    // The hybrid's size, rocked: the views behind repaint only where the mandala can change.
    GuiHarness gui;
    ManualClock clock;
    MandalaVisualizer mandala;
    mandala.setClock (clock.source());
    mandala.setSize (161, 139);
    mandala.setRockAngle (0.011f);
    styleFully (mandala);
    gui.show (mandala);
    auto& repaints = RepaintRecorder::install (mandala);
    mandala.pushWaveform (sineFrame (1024));

    const auto askedHoldsTheDrawing = [&] (const char* when)
    {
        juce::RectangleList<int> asked;
        for (const auto& area : repaints.getAreas())
            asked.add (area);
        ASSERT_FALSE (asked.isEmpty()) << when;
        EXPECT_LT ((double) asked.getBounds().getWidth() * asked.getBounds().getHeight(), 0.8 * 161 * 139) << when;
        const auto image = GuiHarness::snapshot (mandala);
        int outside = 0, drawn = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() != 0)
                {
                    ++drawn;
                    outside += asked.containsPoint ({ x, y }) ? 0 : 1;
                }
        EXPECT_GT (drawn, 5000) << when;
        EXPECT_EQ (outside, 0) << when << ": drawn pixels the repaint leaves out";
        repaints.clear();
    };
    askedHoldsTheDrawing ("a new frame");
    clock.advance (16.0);
    mandala.timerCallback();
    askedHoldsTheDrawing ("a tick");
    // The rocking moves the hexagon: the area it left and the one it enters are both repainted.
    mandala.setRockAngle (-0.015f);
    askedHoldsTheDrawing ("a rock");
}
} // namespace

namespace
{
/** The frame times `gain`, plus `offset`. */
juce::AudioBuffer<float> scaled (juce::AudioBuffer<float> frame, float gain, float offset = 0.0f)
{
    for (int i = 0; i < frame.getNumSamples(); ++i)
        frame.setSample (0, i, frame.getSample (0, i) * gain + offset);
    return frame;
}

TEST (MandalaVisualizer, WithoutThePulseAFrameRepaintsOnlyTheSquareItsPetalsTurnInWhichHoldsAllItChanges)
{
    // The backdrop, glow, outline and dots stand still: a tick, or a new trace after the first,
    // repaints the square round the turning petals, which must hold every pixel that changes. A
    // trace beyond ±1 reaches past the petals' usual radius (below -1 on the far side of the
    // centre), and the one after it clears them.
    struct Case
    {
        const char* name;
        int width, height;
        bool styled;
        juce::AudioBuffer<float> first, second;
        /** How much narrower than the whole drawing the repaints are, at least: the first trace's
            ticks, the second trace, the tick after it. */
        std::array<int, 3> narrower;
    };
    const std::vector<Case> cases {
        { "the Forge's large mandala, a held trace", 245, 245, false, morphFrame (12), morphFrame (12), { 14, 14, 14 } },
        { "the hybrid's, themed and styled, in detail", 161, 139, true, sineFrame (1024), sineFrame (1024), { 0, 0, 0 } },
        { "the large one styled, a saw's peaks at the corners in wide strokes", 245, 245, true, morphFrame (0), morphFrame (0), { 8, 8, 8 } },
        { "a saw to 1.3, its peaks at the corners, then a sine", 245, 245, false, scaled (morphFrame (0), 1.3f), sineFrame(), { 0, 0, 14 } },
        { "a trace at -4.5 then one to 1", 245, 245, false, scaled (sineFrame(), 0.5f, -4.5f), morphFrame (3), { 0, 0, 14 } },
    };
    for (const auto& c : cases)
    {
        GuiHarness gui;
        ManualClock clock;
        clock.ms = 2094.0; // the outer layer turned a sixth: its petals' ends at the hexagon's corners
        MandalaVisualizer mandala;
        mandala.setClock (clock.source());
        mandala.setSize (c.width, c.height);
        if (c.styled)
        {
            styleFully (mandala);
            mandala.setPulseMode (0);
            mandala.setStyleVariant (1);
            mandala.setRockAngle (0.011f);
        }
        gui.show (mandala);
        auto& repaints = RepaintRecorder::install (mandala);
        mandala.pushWaveform (c.first);
        ASSERT_EQ (repaints.getAreas().size(), 1u) << c.name;
        const auto whole = repaints.getAreas().front();
        repaints.clear();
        auto shown = GuiHarness::snapshot (mandala);

        const auto askedHoldsTheChange = [&] (const char* when, int narrower)
        {
            juce::RectangleList<int> asked;
            for (const auto& area : repaints.getAreas())
                asked.add (area);
            repaints.clear();
            ASSERT_FALSE (asked.isEmpty()) << c.name << ", " << when;
            EXPECT_TRUE (whole.contains (asked.getBounds())) << c.name << ", " << when;
            EXPECT_LE (asked.getBounds().getWidth(), whole.getWidth() - narrower) << c.name << ", " << when;
            const auto now = GuiHarness::snapshot (mandala);
            int changed = 0, outside = 0;
            for (int y = 0; y < now.getHeight(); ++y)
                for (int x = 0; x < now.getWidth(); ++x)
                    if (now.getPixelAt (x, y) != shown.getPixelAt (x, y))
                    {
                        ++changed;
                        outside += asked.containsPoint ({ x, y }) ? 0 : 1;
                    }
            EXPECT_GT (changed, 200) << c.name << ", " << when;
            EXPECT_EQ (outside, 0) << c.name << ", " << when << ": changed pixels the repaint leaves out";
            shown = now;
        };
        // Ticks while the trace is drawn straight and, once it has held, from the turning layers.
        for (int tick = 0; tick < 5; ++tick)
        {
            clock.advance (16.0);
            mandala.timerCallback();
            askedHoldsTheChange ("a tick", c.narrower[0]);
        }
        clock.advance (16.0);
        mandala.pushWaveform (c.second);
        mandala.timerCallback();
        askedHoldsTheChange ("the second trace", c.narrower[1]);
        clock.advance (16.0);
        mandala.timerCallback();
        askedHoldsTheChange ("a tick after it", c.narrower[2]);
    }
}
} // namespace

namespace
{
/** The mandala at `scale` device pixels a unit over a dark ground, painted within `clip` (units). */
juce::Image overGroundAt (MandalaVisualizer& mandala, float scale, juce::Rectangle<int> clip)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) mandala.getWidth() * scale),
                       juce::roundToInt ((float) mandala.getHeight() * scale), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.fillAll (juce::Colour (0xff111213));
    g.reduceClipRegion (clip);
    mandala.paintEntireComponent (g, false);
    return image;
}

TEST (MandalaVisualizer, ItsLaidPetalsLookTheSameHalfATurnOnAndAPaintOfTheLowerRowsAloneShowsThem)
{
    // Six petals look the same half a turn about the centre, and at a whole pixel scale the laid
    // layers are resampled over the upper rows and copied to the lower ones. Within the hexagon's
    // inner circle each pixel equals the one half a turn away, at odd and even sides (the centre
    // on a pixel's middle or corner); a pixel out fails at every stroke. A paint clipped to the
    // lower left shows what a whole paint shows there.
    struct Case
    {
        const char* name;
        int width, height;
        float rock, scale;
    };
    const Case cases[] = { { "the Forge's large one", 245, 245, 0.0f, 1.0f },
                           { "a parent's", 120, 120, 0.0f, 1.0f },
                           { "the hybrid's, rocked", 161, 139, 0.011f, 1.0f },
                           { "a parent's at two pixels a unit", 120, 120, 0.0f, 2.0f } };
    for (const auto& c : cases)
    {
        ManualClock clock;
        clock.ms = 5150.0;
        MandalaVisualizer mandala;
        mandala.setClock (clock.source());
        mandala.setSize (c.width, c.height);
        mandala.setRockAngle (c.rock);
        mandala.pushWaveform (morphFrame (12));
        const auto all = juce::Rectangle<int> (c.width, c.height);
        for (int i = 0; i < 4; ++i)
        {
            clock.advance (16.0);
            overGroundAt (mandala, c.scale, all);
        }
        ASSERT_EQ (mandala.getLayerRenders(), 1) << c.name;
        clock.advance (16.0);
        const auto whole = overGroundAt (mandala, c.scale, all);
        const auto lowerLeft = all.withTrimmedTop (c.height / 2 + 3).withWidth (c.width / 2);
        const auto part = overGroundAt (mandala, c.scale, lowerLeft);

        const auto w = whole.getWidth(), h = whole.getHeight();
        const auto centre = juce::Point<float> ((float) w, (float) h) * 0.5f;
        const auto inner = 0.85f * 0.408f * (float) juce::jmin (w, h);
        int lit = 0, unlike = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                const auto p = whole.getPixelAt (x, y);
                if (centre.getDistanceFrom ({ (float) x + 0.5f, (float) y + 0.5f }) < inner)
                {
                    lit += p != juce::Colour (0xff111213) ? 1 : 0;
                    unlike += p != whole.getPixelAt (w - 1 - x, h - 1 - y) ? 1 : 0;
                }
            }
        EXPECT_GT (lit, w * h / 8) << c.name;
        EXPECT_EQ (unlike, 0) << c.name;
        // Where the clip cuts the layers' own clips, the software renderer's edges move a level or two.
        const auto shown = (lowerLeft.toFloat() * c.scale).getSmallestIntegerContainer();
        const auto d = compareImages (part.getClippedImage (shown), whole.getClippedImage (shown));
        EXPECT_EQ (d.beyondTwoLevels, 0) << c.name << ": " << d.describe();
    }
}

TEST (MandalaVisualizer, LaidPetalsAtTheTraceTopStopAtTheHexagonsEdges)
{
    // A trace at +1 all through rings the centre past the hexagon's edges at their middles. Laid,
    // the petals stop at the edges: the laid layers take the hexagon's clip into their image where
    // nothing else is drawn inside it, and the picture keeps it where a backdrop is.
    struct Case
    {
        const char* name;
        int width, height;
        float rock;
        bool backdrop;
    };
    const Case cases[] = { { "the Forge's large one", 245, 245, 0.0f, false },
                           { "the hybrid's, rocked", 161, 139, 0.011f, false },
                           { "the hybrid's over its backdrop", 161, 139, -0.013f, true } };
    for (const auto& c : cases)
    {
        ManualClock clock;
        MandalaVisualizer mandala;
        mandala.setClock (clock.source());
        mandala.setSize (c.width, c.height);
        mandala.setRockAngle (c.rock);
        if (c.backdrop)
        {
            SkinPalette themed;
            themed.surface.tone = 1;
            mandala.applySkinPalette (themed);
            mandala.setStyleVariant (1);
        }
        mandala.pushWaveform (scaled (sineFrame(), 0.0f, 1.0f));
        juce::Image laid;
        for (int i = 0; i < 5; ++i)
        {
            clock.advance (16.0);
            laid = overGround (mandala);
        }
        ASSERT_EQ (mandala.getLayerRenders(), 1) << c.name;

        const auto centre = juce::Point<float> ((float) c.width, (float) c.height) * 0.5f;
        const auto R = 0.408f * (float) juce::jmin (c.width, c.height);
        // The hexagon grown a pixel and a fifth at its edges, past its edges' smoothing.
        auto grown = flatTopHexagon (centre, R + 1.2f / std::cos (juce::MathConstants<float>::pi / 6.0f));
        grown.applyTransform (juce::AffineTransform::rotation (c.rock, centre.x, centre.y));
        int beyond = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                if (! grown.contains ((float) x + 0.5f, (float) y + 0.5f))
                    beyond += laid.getPixelAt (x, y) != juce::Colour (0xff111213) ? 1 : 0;
        EXPECT_EQ (beyond, 0) << c.name;
        // The ring lies at 0.89 of the corners' radius, past the edges' 0.87: towards a corner it shows.
        const auto towardsACorner = centre + juce::Point<float> (std::cos (c.rock), std::sin (c.rock)) * (0.8915f * R);
        int ringNearTheCorner = 0;
        for (int d = -1; d <= 1; ++d)
            for (int e = -1; e <= 1; ++e)
                ringNearTheCorner += laid.getPixelAt ((int) towardsACorner.x + d, (int) towardsACorner.y + e) != juce::Colour (0xff111213) ? 1 : 0;
        EXPECT_GT (ringNearTheCorner, 0) << c.name;
    }
}

TEST (MandalaVisualizer, APeerOfTheSameTraceLookAndMomentLaysTheLayersTheFirstLaidAndNoOtherDoes)
{
    // The Synth page's two hybrids: mandalas of one size and rock on one clock. The later one lays
    // the layers its peer laid, the very pixels it would have laid itself; a different trace pushed
    // as often, a trace the peer took after it laid its layers, other colours or another moment
    // each lay their own. A flat trace and one with a notch lay over the same area, as only a
    // trace's outermost points reach the lay's edge.
    const auto flat = scaled (sineFrame(), 0.0f);
    auto notched = flat;
    notched.setSample (0, 100, -0.6f);
    struct Case
    {
        const char* name;
        const juce::AudioBuffer<float>& secondFrame;
        std::function<void (MandalaVisualizer& first, MandalaVisualizer& second, ManualClock&)> between;
        bool borrows;
    };
    const auto nothing = [] (MandalaVisualizer&, MandalaVisualizer&, ManualClock&) {};
    const Case cases[] = {
        { "the same trace, look and moment", flat, nothing, true },
        { "another trace, pushed as often", notched, nothing, false },
        { "the trace the first took after its paint", flat, [&notched] (MandalaVisualizer& first, MandalaVisualizer& second, ManualClock&)
          {
              first.pushWaveform (notched);
              second.pushWaveform (notched);
          },
          false },
        { "other colours", flat, [] (MandalaVisualizer&, MandalaVisualizer& second, ManualClock&)
          { second.setColours (juce::Colours::red, juce::Colours::green); },
          false },
        { "a later moment", flat, [] (MandalaVisualizer&, MandalaVisualizer& second, ManualClock& clock)
          {
              clock.advance (16.0);
              second.timerCallback();
          },
          false },
    };
    for (const auto& c : cases)
    {
        ManualClock clock;
        MandalaVisualizer first, second;
        for (auto* m : { &first, &second })
        {
            m->setClock (clock.source());
            m->setSize (161, 139);
            m->setRockAngle (0.011f);
        }
        first.pushWaveform (flat);
        second.pushWaveform (c.secondFrame);
        const auto frame = [&]
        {
            clock.advance (16.0);
            first.timerCallback();
            second.timerCallback();
        };
        for (int i = 0; i < 4; ++i) // past the paints drawn straight
        {
            frame();
            overGround (first);
            overGround (second);
        }
        ASSERT_EQ (first.getLayerRenders(), 1) << c.name;
        const auto borrowsBefore = second.getLaidLayerBorrows();
        frame();
        const auto firsts = overGround (first);
        c.between (first, second, clock);
        const auto seconds = overGround (second);
        EXPECT_EQ (second.getLaidLayerBorrows() - borrowsBefore, c.borrows ? 1 : 0) << c.name;
        EXPECT_EQ (first.getLaidLayerBorrows(), 0) << c.name << ": the first lays its own";
        if (c.borrows)
        {
            EXPECT_EQ (compareImages (seconds, firsts).differing, 0) << c.name;
            // Once the first shows something else, the second lays its own layers at the same moment.
            first.setColours (juce::Colours::red, juce::Colours::green);
            overGround (first);
            const auto own = overGround (second);
            EXPECT_EQ (second.getLaidLayerBorrows() - borrowsBefore, 1) << c.name;
            const auto d = compareImages (own, seconds);
            EXPECT_EQ (d.differing, 0) << c.name << ": " << d.describe();
        }
    }
}
} // namespace
