// A rectangle's outline drawn as four fills gives g.drawRect's pixels: in
// translucent and opaque colours, one and several pixels wide, thicker than
// the rectangle is tall, under no clip, a small one inside, a list of
// rectangles with holes, and a moved origin, over a picture that blends
// every level. A corner drawn twice or a side a pixel off shows at once.
#include "ui/common/RectOutline.h"

#include "support/DrawingContexts.h"
#include "support/ImageDifference.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

TEST (RectOutline, FourFillsGiveThePixelsOfDrawRectUnderEveryClip)
{
    struct Case
    {
        juce::Rectangle<int> area;
        int thickness;
        juce::Colour colour;
    };
    const Case cases[] = {
        { { 0, 0, 96, 64 }, 1, juce::Colour (0x80e0a040) },
        { { 3, 5, 70, 40 }, 3, juce::Colour (0xb8ffffff) },
        { { 10, 10, 40, 4 }, 3, juce::Colour (0x5020c0ff) },
        { { 1, 1, 94, 62 }, 1, juce::Colour (0xff102030) },
    };
    const std::pair<const char*, std::function<void (juce::Graphics&)>> clips[] = {
        { "no clip", [] (juce::Graphics&) {} },
        { "a small one inside", [] (juce::Graphics& g)
          { g.reduceClipRegion (20, 14, 30, 20); } },
        { "rectangles with holes", [] (juce::Graphics& g)
          { reduceToRectanglesWithHoles (g); } },
        { "a moved origin", [] (juce::Graphics& g)
          { g.setOrigin (2, 3); } },
    };
    for (const auto& c : cases)
        for (const auto& [name, clip] : clips)
        {
            SCOPED_TRACE (c.area.toString() + " x" + juce::String (c.thickness) + ", " + name);
            const auto draw = [&] (bool asFills)
            {
                auto picture = noisyPicture (juce::Image::ARGB, 96, 64, 3);
                juce::Graphics g (picture);
                clip (g);
                g.setColour (c.colour);
                if (asFills)
                    drawRectAsFills (g, c.area, c.thickness);
                else
                    g.drawRect (c.area, c.thickness);
                return picture;
            };
            const auto difference = compareImages (draw (true), draw (false));
            EXPECT_EQ (difference.differing, 0) << difference.describe();
        }
}
} // namespace
