// The rotary knob of the shared look: the square it is drawn in, the crown of
// detent ticks of a stepped knob, and the cached body, which must look the
// same as a body painted straight into the context.
#include "ui/lookandfeel/RotaryKnobDrawing.h"

#include "support/GuiHarness.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/KnobLayerCache.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

/** A knob on a flat grey background, with the shared look in the Black theme. */
struct KnobOnPanel : juce::Component
{
    // The knob fills the whole component and has no text box, so a caller can work out pixel
    // positions from size alone.
    explicit KnobOnPanel (int size)
    {
        setLookAndFeel (&look);
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        knob.setRange (0.0, 1.0);
        addAndMakeVisible (knob);
        setSize (size, size);
        knob.setBounds (getLocalBounds());
    }
    // The look is a member and is destroyed before the Component base, so it has to be detached
    // here, while it still exists.
    ~KnobOnPanel() override { setLookAndFeel (nullptr); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff808080)); }

    // Declared before the knob, so it is constructed first and destroyed after it.
    CustomLookAndFeel look { ThemeID::black };
    juce::Slider knob;
};

// Walks the pixels of a, so both images must have the same size. It stops at the first mismatch
// and appends its position and both colours to firstDifference, which the caller prints; on a
// match the string is left as it was.
bool sameImages (const juce::Image& a, const juce::Image& b, int tolerance, juce::String& firstDifference)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (! coloursMatch (a.getPixelAt (x, y), b.getPixelAt (x, y), tolerance))
            {
                firstDifference << "(" << x << ", " << y << ") #" << a.getPixelAt (x, y).toDisplayString (true) << " vs #"
                                << b.getPixelAt (x, y).toDisplayString (true);
                return false;
            }
    return true;
}

// The expected squares follow from the shorter side and a margin of 0.08 of it, held between 2 and
// 6. For 60 x 80 with a 20 px box below, the height left is 59.5, the margin 4.76 and the side
// 59.5 - 9.52 = 49.98; centring across the width gives x = 5.01. For 3 x 3 the margin of 2 on each
// side leaves less than nothing, so the size is 0 at the centre.
TEST (RotaryKnobDrawing, TheKnobSquareIsTheSliderLessItsTextBoxAndAMargin)
{
    struct Case
    {
        int width, height;
        juce::Slider::TextEntryBoxPosition box;
        int boxHeight;
        juce::Rectangle<float> expected;
    };
    const Case cases[] {
        { 20, 60, juce::Slider::NoTextBox, 0, { 2.0f, 22.0f, 16.0f, 16.0f } },        // margin 1.6 raised to 2
        { 60, 80, juce::Slider::TextBoxBelow, 20, { 5.01f, 4.76f, 49.98f, 49.98f } }, // height 80 - 20.5
        { 200, 200, juce::Slider::NoTextBox, 0, { 6.0f, 6.0f, 188.0f, 188.0f } },     // margin capped at 6
        { 60, 80, juce::Slider::TextBoxAbove, 20, { 4.8f, 14.8f, 50.4f, 50.4f } },    // only a box below counts
        { 3, 3, juce::Slider::NoTextBox, 0, { 1.5f, 1.5f, 0.0f, 0.0f } },             // no room left
    };
    for (const auto& c : cases)
    {
        juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, c.box);
        slider.setTextBoxStyle (c.box, false, 50, c.boxHeight);
        slider.setSize (c.width, c.height);
        const auto k = getRotaryKnobBounds (slider);
        EXPECT_NEAR (k.getX(), c.expected.getX(), 1.0e-3f) << c.width << "x" << c.height;
        EXPECT_NEAR (k.getY(), c.expected.getY(), 1.0e-3f) << c.width << "x" << c.height;
        EXPECT_NEAR (k.getWidth(), c.expected.getWidth(), 1.0e-3f) << c.width << "x" << c.height;
        EXPECT_NEAR (k.getHeight(), c.expected.getHeight(), 1.0e-3f) << c.width << "x" << c.height;
    }
}

TEST (RotaryKnobDrawing, ATallKnobDrawsOnlyAroundItsSquare)
{
    GuiHarness gui;
    CustomLookAndFeel look (ThemeID::black);
    juce::Slider knob (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    knob.setLookAndFeel (&look);
    knob.setSize (20, 60);
    const auto shot = GuiHarness::snapshot (knob);
    knob.setLookAndFeel (nullptr);

    // The square is (2, 22, 16, 16); its shadow reaches a little beyond it, nothing else.
    EXPECT_GT (shot.getPixelAt (10, 30).getAlpha(), 200) << "the body";
    // The square covers rows 22 to 37, so rows 18 and 42 bound how far the shadow may reach, and
    // the others check the rest of the tall component. The assertion ends the test at the first
    // stray pixel instead of reporting whole rows.
    for (int y : { 0, 10, 18, 42, 50, 59 })
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ (shot.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;
}

// Two knobs with the same size and value are painted, differing only in their properties, so a
// changed pixel at a tick position can only come from those properties. The lit tick is the value
// times (steps - 1), rounded: 0.5 x 4 gives tick 2.
TEST (RotaryKnobDrawing, AStepperShowsItsDetentCrownOnlyWhenAskedWithTheCurrentStepLit)
{
    GuiHarness gui;
    struct Case
    {
        int steps;
        juce::var crown;
        double value;
        int lit; ///< the tick drawn in the thumb colour; -1: no crown at all
    };
    const Case cases[] {
        { 5, true, 0.5, 2 },
        { 5, true, 0.125, 1 }, // 0.5 of a step rounds away from zero
        { 5, true, 1.0, 4 },
        { 3, true, 0.0, 0 },
        { 5, false, 0.5, -1 },
        { 5, juce::var(), 0.5, -1 },
        { 1, true, 0.5, -1 },
    };
    for (const auto& c : cases)
    {
        KnobOnPanel plain (112), stepped (112);
        plain.knob.setValue (c.value);
        stepped.knob.setValue (c.value);
        stepped.knob.getProperties().set ("ombrixDiscreteSteps", c.steps);
        // A void crown stands for a knob on which the property was never set, which must behave
        // like false.
        if (! c.crown.isVoid())
            stepped.knob.getProperties().set ("ombrixQuietDetentCrown", c.crown);
        const auto without = GuiHarness::snapshot (plain);
        const auto with = GuiHarness::snapshot (stepped);
        // A 112 px knob: r = 50, track at 46, ticks from 47.25 to 51 around the centre (56, 56).
        const auto rotary = stepped.knob.getRotaryParameters();
        // With one step the division by ticks - 1 below would be by zero. Two positions are
        // sampled instead, and neither may show a tick.
        const int ticks = std::max (c.steps, 2);
        for (int i = 0; i < ticks; ++i)
        {
            // Ticks are spread evenly over the sweep with one on each end, hence ticks - 1
            // intervals.
            const auto angle = rotary.startAngleRadians
                               + (rotary.endAngleRadians - rotary.startAngleRadians) * (float) i / (float) (ticks - 1);
            // Rotary angles run clockwise from the top, so x takes the sine and y the negated
            // cosine. The radius 49.1 is close to the middle of a tick. With JUCE's default sweep
            // of 1.2 pi to 2.8 pi, tick 2 of 5 is at 2 pi, straight up, which samples pixel (56,
            // 7).
            const int x = juce::roundToInt (56.0f + std::sin (angle) * 49.1f);
            const int y = juce::roundToInt (56.0f - std::cos (angle) * 49.1f);
            const auto before = without.getPixelAt (x, y), after = with.getPixelAt (x, y);
            if (c.lit < 0)
                EXPECT_EQ (after, before) << "steps " << c.steps << " tick " << i;
            else if (i == c.lit)
                EXPECT_GT (after.getRed(), before.getRed() + 20) << "steps " << c.steps << " tick " << i << ": thumb colour";
            else
                EXPECT_LT (after.getBrightness(), before.getBrightness() - 0.01f) << "steps " << c.steps << " tick " << i << ": dark";
        }
    }
}

TEST (RotaryKnobDrawing, TheCachedBodyLooksLikeOnePaintedDirectly)
{
    KnobBodyLayers layers;
    // The same square as that of the 60 x 80 slider above. It has fractional edges, so the cached
    // copy must also reproduce antialiasing that does not line up with whole pixels. The track
    // radius below is 0.92 of half its side.
    layers.knob = { 5.01f, 4.76f, 49.98f, 49.98f };
    layers.fill = juce::Colour (0xff242629);
    layers.trackRadius = 0.92f * 24.99f;
    layers.trackWidth = 3.0f;
    layers.startAngle = juce::MathConstants<float>::pi * 1.2f;
    layers.endAngle = juce::MathConstants<float>::pi * 2.8f;

    for (bool enabled : { true, false })
    {
        layers.enabled = enabled;
        // The disabled fill is translucent, so a cache that lost or doubled alpha would show up
        // here even if the opaque body matched.
        layers.fill = enabled ? juce::Colour (0xff242629) : juce::Colour (0xff242629).withMultipliedAlpha (0.55f);
        for (float scale : { 1.0f, 2.0f })
        {
            // The layers stay in logical units while the image grows with the scale, so at scale 2
            // the body has to fill 120 real pixels; a cached body rendered at scale 1 and
            // stretched would differ.
            const int size = (int) (60 * scale);
            juce::Image direct (juce::Image::ARGB, size, size, true), cached (juce::Image::ARGB, size, size, true);
            // A fresh cache for each combination, so the size checked at the end counts this one
            // body only.
            KnobLayerCache cache;
            {
                juce::Graphics g (direct);
                g.addTransform (juce::AffineTransform::scale (scale));
                paintKnobBody (g, layers);
            }
            for (int paint = 0; paint < 2; ++paint) // the first paint fills the cache, the second reads it
            {
                // Without clearing, the second paint would blend over the first and the soft edges
                // and translucent fill would come out too strong.
                cached.clear (cached.getBounds());
                juce::Graphics g (cached);
                g.addTransform (juce::AffineTransform::scale (scale));
                cache.draw (g, layers);
                juce::String difference;
                EXPECT_TRUE (sameImages (direct, cached, 3, difference)) << "scale " << scale << " enabled " << enabled << ": " << difference;
            }
            // Still one entry after two paints, so the second did not add another.
            EXPECT_EQ (cache.size(), 1u);
        }
    }
}

TEST (RotaryKnobDrawing, KnobsOfOneAppearanceShareOneCachedBody)
{
    GuiHarness gui;
    CustomLookAndFeel look (ThemeID::black);
    auto& cache = look.getKnobLayerCache();
    juce::Component panel;
    panel.setLookAndFeel (&look);
    panel.setSize (640, 160);
    // The array owns the knobs and is declared after the panel, so the knobs are deleted first and
    // take themselves out of a panel that still exists.
    juce::OwnedArray<juce::Slider> knobs;
    for (int i = 0; i < 20; ++i)
    {
        auto* knob = knobs.add (new juce::Slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox));
        knob->setRange (0.0, 1.0);
        knob->setValue ((double) i / 19.0);
        knob->setBounds ((i % 10) * 64, (i / 10) * 64, 64, 64);
        panel.addAndMakeVisible (knob);
    }
    GuiHarness::snapshot (panel);
    EXPECT_EQ (cache.size(), 1u) << "one size, one colour: one body, whatever the values";

    // Each of these three changes gives one knob an appearance of its own: a colour, the disabled
    // state and a size. With the body the other knobs still share, that makes four entries.
    knobs[3]->setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::red);
    knobs[4]->setEnabled (false);
    knobs[5]->setSize (48, 48);
    GuiHarness::snapshot (panel);
    EXPECT_EQ (cache.size(), 4u);

    for (int i = 0; i < 80; ++i) // far more appearances than the cache keeps
    {
        // Only the low byte changes, which is enough to make every colour a different appearance.
        // The snapshot has to be inside the loop because a colour reaches the cache only when the
        // knob is painted with it.
        knobs[6]->setColour (juce::Slider::rotarySliderFillColourId, juce::Colour ((juce::uint32) (0xff000000 + i)));
        GuiHarness::snapshot (panel);
    }
    // Four earlier entries and 80 new ones would make 84 if nothing were dropped; the cache has to
    // stop exactly at its limit.
    EXPECT_EQ (cache.size(), KnobLayerCache::maxEntries);
    panel.setLookAndFeel (nullptr);
}
} // namespace
