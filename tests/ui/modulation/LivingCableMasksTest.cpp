// A living cable laid through its kept coverage masks: the pixels of the
// strokes filled directly, for long and short, hovered and reversed cables,
// under a repaint that reaches only part of them, and again after its ends
// moved; and the masks of cables no paint asks for are let go.
#include "ui/modulation/LivingCableMasks.h"

#include "support/ImageDifference.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

struct CableCase
{
    const char* what;
    juce::Point<float> from, to;
    bool hovered;
};

const juce::Colour glow = juce::Colour (0xffff4500).withAlpha ((juce::uint8) 37);
const juce::Colour core = juce::Colour (0xffffb499).withAlpha ((juce::uint8) 69);

juce::Image canvas()
{
    juce::Image image (juce::Image::ARGB, 640, 480, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff131416));
    return image;
}

juce::Image drawn (const CableCase& c, juce::Rectangle<int> clip, LivingCableMasks* masks)
{
    auto image = canvas();
    juce::Graphics g (image);
    g.reduceClipRegion (clip);
    if (masks != nullptr)
        masks->paint (g, c.from, c.to, c.hovered, glow, core);
    else
        LivingCableMasks::paintDirect (g, c.from, c.to, c.hovered, glow, core);
    return image;
}

void expectSamePixels (const juce::Image& masked, const juce::Image& direct, const char* what)
{
    const auto difference = compareImages (masked, direct);
    EXPECT_LE (difference.largest, 2) << what << ": " << difference.describe();
    EXPECT_GT (compareImages (direct, canvas()).differing, 100) << what << ": the cable draws something";
}
} // namespace

TEST (LivingCableMasks, LayTheStrokesPixelsWhereverTheRepaintReaches)
{
    const CableCase cases[] = {
        { "a long diagonal from the source bar to a card", { 118.0f, 430.0f }, { 520.0f, 40.0f }, false },
        { "a short level run", { 30.0f, 200.0f }, { 90.0f, 204.0f }, false },
        { "a hovered cable, wider", { 300.0f, 60.0f }, { 80.0f, 400.0f }, true },
        { "from the right going down", { 600.0f, 20.0f }, { 250.0f, 460.0f }, false },
    };
    for (const auto& c : cases)
    {
        LivingCableMasks masks;
        const juce::Rectangle<int> whole (0, 0, 640, 480);
        expectSamePixels (drawn (c, whole, &masks), drawn (c, whole, nullptr), c.what);
        // A tick's repaint crosses the curve somewhere in its middle.
        const auto middle = ((c.from + c.to) * 0.5f).toInt();
        const juce::Rectangle<int> band (middle.x - 40, middle.y - 12, 80, 24);
        expectSamePixels (drawn (c, band, &masks), drawn (c, band, nullptr), c.what);
    }
}

TEST (LivingCableMasks, ACableWhoseEndsMovedIsStrokedWhereItIsNow)
{
    LivingCableMasks masks;
    const CableCase before { "before", { 118.0f, 430.0f }, { 520.0f, 40.0f }, false };
    const CableCase after { "after a scroll", { 118.0f, 430.0f }, { 520.0f, 120.0f }, false };
    const juce::Rectangle<int> whole (0, 0, 640, 480);
    drawn (before, whole, &masks);
    masks.dropUnused();
    expectSamePixels (drawn (after, whole, &masks), drawn (after, whole, nullptr), after.what);

    masks.dropUnused();
    EXPECT_EQ (masks.size(), 1u) << "only the cable the last paint drew is kept";
    masks.dropUnused();
    EXPECT_EQ (masks.size(), 0u) << "a cable no longer painted lets its masks go";
}

TEST (LivingCableMasks, LayTheirCoverageUnderARepaintOfManyRectanglesAsTheRendererWould)
{
    // A tick's repaint is a list of rectangles across the curve; the same area as a shape goes to
    // the renderer's own laying of the masks, which must come out byte for byte the same.
    const CableCase c { "a long diagonal", { 118.0f, 430.0f }, { 520.0f, 40.0f }, true };
    juce::RectangleList<int> region;
    for (const juce::Rectangle<int> r : { juce::Rectangle<int> (200, 150, 120, 60), { 330, 90, 60, 200 }, { 100, 300, 200, 140 } })
        region.add (r);
    LivingCableMasks masks;
    auto listed = canvas(), shaped = canvas();
    {
        juce::Graphics g (listed);
        g.reduceClipRegion (region);
        masks.paint (g, c.from, c.to, c.hovered, glow, core);
    }
    {
        juce::Graphics g (shaped);
        juce::Path area;
        for (const auto& r : region)
            area.addRectangle (r);
        g.reduceClipRegion (area);
        masks.paint (g, c.from, c.to, c.hovered, glow, core);
    }
    const auto difference = compareImages (listed, shaped);
    EXPECT_EQ (difference.differing, 0) << difference.describe();
    EXPECT_GT (compareImages (listed, canvas()).differing, 100) << "the cable draws something";
}
