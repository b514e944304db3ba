// What the LFO shape display draws: its still backdrop (kept as an image and
// drawn again when what it shows changes), the lit part of a periodic shape
// up to the phase, the glow around the trace, the slots of the random
// shapes' history, and the narrow strip a moving marker repaints.
#include "ui/envelopes/LFOVisualizer.h"

#include "ui/editor/EditorTestFixture.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Modulation;

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

juce::Image render (const std::function<void (juce::Graphics&)>& draw, int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    draw (g);
    return image;
}

/** Pixels that differ by more than tolerance in some channel. */
int differingPixels (const juce::Image& a, const juce::Image& b, int tolerance = 0)
{
    auto count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            count += coloursMatch (a.getPixelAt (x, y), b.getPixelAt (x, y), tolerance) ? 0 : 1;
    return count;
}

class LfoDisplayPaint : public EditorTest
{
protected:
    LFOVisualizer& makeDisplay (int width, int height)
    {
        display = std::make_unique<LFOVisualizer> (&processor->getGlobalLfos(), processor->parameters, "LFO1_SHAPE", "LFO1_BIPOLAR", "LFO1_ENVELOPE", 0);
        display->setSize (width, height);
        return *display;
    }

    void set (const char* id, float plainValue)
    {
        auto* parameter = processor->parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    GlobalLfoBank& lfos() { return const_cast<GlobalLfoBank&> (processor->getGlobalLfos()); }

    void publish (float phase, float value)
    {
        lfos().lfoPhase[0].store (phase);
        lfos().lfoValue[0].store (value);
    }

    void TearDown() override
    {
        if (display != nullptr)
            display->setLookAndFeel (nullptr);
        display.reset();
        EditorTest::TearDown();
    }

    std::unique_ptr<LFOVisualizer> display;
};
} // namespace

TEST (LfoDisplayBackdrop, TheCachedImageHasThePixelsOfADirectDrawingAndFollowsItsKey)
{
    const LfoDisplayBackdrop::Key key { 200, 90, juce::Colour (0xff0d0e12), juce::Colour (0xff3a4050), juce::Colour (0xff202530), juce::Colour (0xff20a0e0),
                                        true };
    LfoDisplayBackdrop backdrop;

    // Around the frame only the shadow reaches; below it, offset downwards, it is darkest.
    const auto direct = render ([&] (juce::Graphics& g)
                                { LfoDisplayBackdrop::paint (g, key); },
                                200, 90);
    EXPECT_GT (direct.getPixelAt (100, 89).getAlpha(), direct.getPixelAt (100, 0).getAlpha()) << "the shadow falls below the frame";
    EXPECT_GT (direct.getPixelAt (100, 89).getAlpha(), 0);

    auto unipolar = key;
    unipolar.bipolar = false;
    auto lighter = key;
    lighter.base = juce::Colour (0xff606878);
    auto wider = key;
    wider.width = 240;

    for (const auto& shown : { key, key, unipolar, lighter, wider, key })
    {
        const auto cached = render ([&] (juce::Graphics& g)
                                    { backdrop.draw (g, shown); },
                                    shown.width, shown.height);
        const auto expected = render ([&] (juce::Graphics& g)
                                      { LfoDisplayBackdrop::paint (g, shown); },
                                      shown.width, shown.height);
        EXPECT_EQ (differingPixels (cached, expected), 0) << "bipolar " << shown.bipolar << ", width " << shown.width;
    }

    // The zero line moves with the polarity: the middle of the plot, or its bottom.
    const auto low = render ([&] (juce::Graphics& g)
                             { LfoDisplayBackdrop::paint (g, unipolar); },
                             200, 90);
    const auto plot = LfoDisplayBackdrop::plotFor (200, 90);
    EXPECT_NE (direct.getPixelAt (60, juce::roundToInt (plot.getCentreY())), low.getPixelAt (60, juce::roundToInt (plot.getCentreY())));
}

TEST_F (LfoDisplayPaint, ThePhaseLightsTheShapeUpToTheMarkerAndTheTraceGlowsInEverySkin)
{
    for (const auto& [theme, file] : { std::pair { ThemeID::black, "lfo-display-dark.png" }, std::pair { ThemeID::albino, "lfo-display-albino.png" } })
    {
        CustomLookAndFeel look (theme);
        auto& shown = makeDisplay (200, 90);
        shown.setLookAndFeel (&look);
        const auto plot = LfoDisplayBackdrop::plotFor (200, 90);
        const auto xAt = [&] (float phase)
        { return juce::roundToInt (plot.getX() + phase * plot.getWidth()); };

        // A unipolar saw half way: the area under the rising line is lit only left of the marker.
        set ("LFO1_SHAPE", 1.0f);
        set ("LFO1_BIPOLAR", 0.0f);
        publish (0.5f, 0.5f);
        shown.refresh();
        const auto saw = GuiHarness::snapshot (shown);
        GuiHarness::save (saw, file);
        const auto lowRow = juce::roundToInt (plot.getBottom()) - 3;
        const auto lit = saw.getPixelAt (xAt (0.4f), lowRow), unlit = saw.getPixelAt (xAt (0.6f), lowRow);
        EXPECT_NE (lit, unlit) << lit.toDisplayString (true);
        EXPECT_GT (std::abs (lit.getBrightness() - unlit.getBrightness()) + std::abs (lit.getSaturation() - unlit.getSaturation()), 0.02f)
            << lit.toDisplayString (true) << " " << unlit.toDisplayString (true);

        // A unipolar square holds the top for the first half: its glow reaches 3 px off the line, not 6.
        set ("LFO1_SHAPE", 2.0f);
        publish (0.9f, 0.0f);
        shown.refresh();
        const auto square = GuiHarness::snapshot (shown);
        const auto top = juce::roundToInt (plot.getY());
        const auto near = square.getPixelAt (xAt (0.3f), top + 3), far = square.getPixelAt (xAt (0.3f), top + 6);
        EXPECT_GT (std::abs (near.getBrightness() - far.getBrightness()) + std::abs (near.getSaturation() - far.getSaturation()), 0.03f)
            << near.toDisplayString (true) << " " << far.toDisplayString (true);

        shown.setLookAndFeel (nullptr);
    }
}

TEST_F (LfoDisplayPaint, TheRandomShapesSeparateTheirCyclesAndRingTheHeldValueInTheCurrentSlot)
{
    auto& shown = makeDisplay (200, 90);
    const auto plot = LfoDisplayBackdrop::plotFor (200, 90);
    set ("LFO1_SHAPE", 4.0f);
    set ("LFO1_BIPOLAR", 0.0f);

    // Two finished cycles (each archived with the value read when its end was seen) and the running one.
    for (const auto value : { 0.1f, 0.6f, 0.3f })
    {
        if (value != 0.1f)
            lfos().telemetry[0].cycleCount.fetch_add (1);
        publish (0.5f, value);
        shown.poll();
    }
    publish (0.5f, 0.15f);
    shown.refresh();
    const auto image = GuiHarness::snapshot (shown);
    GuiHarness::save (image, "lfo-display-sample-and-hold.png");

    // Three slots, the levels low enough that the top of the plot is clear but for the separators.
    const auto slot = plot.getWidth() / 3.0f;
    const auto brightest = [&] (float x, float y0, float y1)
    {
        auto most = 0.0f;
        for (auto y = (int) std::floor (y0); y <= (int) std::ceil (y1); ++y)
            for (auto px = (int) std::floor (x); px <= (int) std::ceil (x); ++px)
                most = juce::jmax (most, image.getPixelAt (px, y).getBrightness());
        return most;
    };
    const auto top = plot.getY() + 4.0f;

    for (int k = 1; k <= 2; ++k)
        EXPECT_GT (brightest (plot.getX() + (float) k * slot, top, top), brightest (plot.getX() + (float) k * slot + 4.0f, top, top) + 0.005f)
            << "separator " << k;

    // A ring marks the held value at the left of the current slot; the older slot at its own level has none.
    const auto yOf = [&] (float v)
    { return plot.getBottom() - v * plot.getHeight(); };
    const auto ringTop = brightest (plot.getX() + 4.6f, yOf (0.15f) - 3.0f, yOf (0.15f) - 2.4f);
    const auto olderTop = brightest (plot.getX() + slot + 4.6f, yOf (0.3f) - 3.0f, yOf (0.3f) - 2.4f);
    EXPECT_GT (ringTop, olderTop + 0.05f);
}

TEST_F (LfoDisplayPaint, AMovingMarkerRepaintsOnlyTheStripItCrossedAndThatStripHoldsEveryChangedPixel)
{
    CustomLookAndFeel look (ThemeID::black);
    auto& shown = makeDisplay (200, 90);
    shown.setLookAndFeel (&look);
    const auto whole = [&shown]
    {
        return render ([&] (juce::Graphics& g)
                       { shown.paintEntireComponent (g, false); },
                       200, 90);
    };

    struct Case
    {
        const char* name;
        float shape, from, to;
        int widest; ///< px the repaint may span
    };
    const Case cases[] = {
        { "sine", 0.0f, 0.30f, 0.32f, 28 },
        { "saw", 1.0f, 0.50f, 0.52f, 28 },
        { "square across its edge", 2.0f, 0.49f, 0.51f, 28 },
        { "triangle", 3.0f, 0.90f, 0.92f, 28 },
        { "sine across the wrap", 0.0f, 0.99f, 0.01f, 200 },
        { "sample and hold within its cycle", 4.0f, 0.30f, 0.40f, 95 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        set ("LFO1_SHAPE", c.shape);
        set ("LFO1_BIPOLAR", 1.0f);

        // The random shape's three cycles: two archived, the running one holding its value.
        for (const auto value : { 0.1f, 0.6f, 0.3f })
        {
            lfos().telemetry[0].cycleCount.fetch_add (1);
            publish (c.from, value);
            shown.refresh();
        }

        auto image = whole();
        const auto before = shown.getShownFrame();
        publish (c.to, 0.3f);
        shown.refresh();
        const auto area = shown.changedAreas (before, shown.getShownFrame()).getBounds();
        ASSERT_FALSE (area.isEmpty());
        EXPECT_LE (area.getWidth(), c.widest);

        // What a repaint of that area lays over the last frame is the whole new frame: exactly, where the
        // shape comes from the kept images; the random shapes, drawn directly, may round a few levels apart
        // in the column at the clip's edge, as JUCE's clipped strokes do (a missed change differs by far more).
        {
            juce::Graphics g (image);
            g.reduceClipRegion (area);
            shown.paintEntireComponent (g, false);
        }
        EXPECT_EQ (differingPixels (image, whole(), c.shape >= 4.0f ? 6 : 0), 0);
    }

    // A still LFO asks for nothing.
    const auto still = shown.getShownFrame();
    shown.refresh();
    EXPECT_TRUE (shown.changedAreas (still, shown.getShownFrame()).isEmpty());
    shown.setLookAndFeel (nullptr);
}

TEST_F (LfoDisplayPaint, APeriodicMarkerRepaintsItsGlowAndTheLitColumnsOverTheRowsTheyChangeAndThoseHoldEveryChangedPixel)
{
    CustomLookAndFeel look (ThemeID::black);
    auto& shown = makeDisplay (200, 90);
    shown.setLookAndFeel (&look);

    struct Case
    {
        const char* name;
        float shape, bipolar, from, to, scale;
    };
    const Case cases[] = {
        { "unipolar sine past the label", 0.0f, 0.0f, 0.02f, 0.04f, 1.0f },
        { "unipolar sine over its top", 0.0f, 0.0f, 0.24f, 0.27f, 1.0f },
        { "bipolar sine through zero", 0.0f, 1.0f, 0.49f, 0.52f, 1.0f },
        { "saw", 1.0f, 1.0f, 0.50f, 0.52f, 1.0f },
        { "square across its edge", 2.0f, 1.0f, 0.49f, 0.51f, 1.0f },
        { "triangle", 3.0f, 0.0f, 0.90f, 0.92f, 1.0f },
        { "sine at twice the pixels", 0.0f, 1.0f, 0.30f, 0.32f, 2.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto w = juce::roundToInt (200 * c.scale), h = juce::roundToInt (90 * c.scale);
        const auto paint = [&] (juce::Image& into, const juce::RectangleList<int>* clip)
        {
            juce::Graphics g (into);
            g.addTransform (juce::AffineTransform::scale (c.scale));
            if (clip == nullptr || g.reduceClipRegion (*clip))
                shown.paintEntireComponent (g, false);
        };
        const auto whole = [&]
        {
            juce::Image image (juce::Image::ARGB, w, h, true);
            paint (image, nullptr);
            return image;
        };

        set ("LFO1_SHAPE", c.shape);
        set ("LFO1_BIPOLAR", c.bipolar);
        publish (c.from, 0.0f);
        shown.refresh();
        auto image = whole(); // draws the shape's images for this shape and scale

        const auto before = shown.getShownFrame();
        publish (c.to, 0.0f);
        shown.refresh();
        const auto areas = shown.changedAreas (before, shown.getShownFrame());
        ASSERT_FALSE (areas.isEmpty());

        // Far less than the strip from top to bottom between the two places, which it replaces...
        auto pixels = 0;
        for (const auto& r : areas)
            pixels += r.getWidth() * r.getHeight();
        EXPECT_LT (pixels, areas.getBounds().getWidth() * 90 * 3 / 4);

        // ...and what a repaint of those areas lays over the last frame is the whole new frame.
        paint (image, &areas);
        EXPECT_EQ (differingPixels (image, whole()), 0);
    }
    shown.setLookAndFeel (nullptr);
}
