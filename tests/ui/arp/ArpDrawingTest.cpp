// The arpeggiator page's drawing helpers: the chamfer's limit, which parts
// of a card are drawn for each flag, and when the hexagon texture draws.
#include "ui/arp/ArpDrawing.h"

#include "support/GraphicsRecorder.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using OMBRIX::Testing::GraphicsRecorder;
using E = ArpPalette::Entry;

// Collects the corner points of a path made of straight lines. Closing elements add no point, so a
// closed outline does not repeat its first corner; curve elements are skipped too.
std::vector<juce::Point<float>> verticesOf (const juce::Path& path)
{
    std::vector<juce::Point<float>> points;
    for (juce::Path::Iterator it (path); it.next();)
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            points.push_back ({ it.x1, it.y1 });
    return points;
}

TEST (ArpDrawing, TheChamferIsLimitedToAShareOfTheShorterSide)
{
    struct Case
    {
        float w, h, cut, expected;
    };
    // The limit is 0.28 of the shorter side: a height of 20 allows 5.6, so a cut of 10 is reduced,
    // while a height of 40 allows 11.2 and keeps it. A negative cut counts as zero.
    for (const auto& c : { Case { 100, 20, 10, 5.6f }, Case { 100, 40, 10, 10.0f }, Case { 100, 20, -3, 0.0f }, Case { 100, 20, 0, 0.0f } })
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h) + " cut " + juce::String (c.cut));
        // The rectangle starts at (10, 20) rather than at the origin, so a path that ignored the
        // position would fail.
        const auto points = verticesOf (makeArpChamferPath ({ 10.0f, 20.0f, c.w, c.h }, c.cut));
        // Eight corners are expected even for a cut of zero, where pairs of them fall on the same
        // spot. The checks below index into the list, hence the assertion.
        ASSERT_EQ (points.size(), 8u);
        // The outline starts at the left end of the top edge, one cut in from the corner; point 2
        // is the upper end of the right edge.
        EXPECT_NEAR (points[0].x, 10.0f + c.expected, 1.0e-5f);
        EXPECT_NEAR (points[0].y, 20.0f, 1.0e-5f);
        EXPECT_NEAR (points[2].y, 20.0f + c.expected, 1.0e-5f) << "the right edge starts below the cut";
    }
}

struct CardRecord
{
    int shadowFills = 0;
    // Bounds of the last fill in the shadow colour, which describe the shadow as a whole while
    // shadowFills is 1.
    juce::Rectangle<float> shadowBounds;
    int sheenLines = 0;
    int shadeFills = 0;
};

/** What a card with the flags fills, told apart by giving each part's colour a distinct value. */
CardRecord recordCard (juce::Rectangle<float> r, bool recessed, bool raised)
{
    auto P = defaultArpPalette();
    P[E::shadow] = juce::Colour (0xff110000);
    P[E::sheen] = juce::Colour (0xff002200);
    P[E::shade] = juce::Colour (0xff000033);
    // Larger than the cards drawn here (the widest spans 10 to 170 across and 10 to 90 down),
    // leaving room for a shadow that reaches outside.
    juce::Image image (juce::Image::ARGB, 200, 120, true);
    GraphicsRecorder recorder (image);
    juce::Graphics g (recorder);
    drawArpCard (g, r, P, 10.0f, recessed, raised);

    CardRecord out;
    for (const auto& fill : recorder.getFills())
    {
        // The alpha is dropped before comparing, so a part drawn at reduced opacity is still
        // recognised by its red, green and blue.
        const auto rgb = fill.colour.getARGB() & 0xffffffu;
        if (rgb == 0x110000u)
        {
            ++out.shadowFills;
            out.shadowBounds = fill.bounds;
        }
        if (rgb == 0x002200u)
            ++out.sheenLines;
        if (rgb == 0x000033u)
            ++out.shadeFills;
    }
    return out;
}

TEST (ArpDrawing, CardsDrawTheirPartsByFlag)
{
    // The bottom edge lies at 90. A shadow ending below 95 is therefore the soft one, and one
    // ending above 91.5 is the thin stroke.
    const juce::Rectangle<float> card (10, 10, 160, 80);
    const auto raised = recordCard (card, false, true);
    // The shadow colour once: as a soft drop shadow reaching well beyond the card when raised, as
    // a thin outer stroke otherwise.
    EXPECT_EQ (raised.shadowFills, 1);
    EXPECT_GT (raised.shadowBounds.getBottom(), card.getBottom() + 5.0f) << "a drop shadow, not a stroke";
    EXPECT_EQ (raised.sheenLines, 1);
    EXPECT_EQ (raised.shadeFills, 5) << "the inner panel's edge and bevel, and the outer bevel's two dark lines";

    // Both flags at once, to settle which one takes precedence; the missing sheen line is a second
    // sign of the recessed form.
    const auto recessedRaised = recordCard (card, true, true);
    EXPECT_EQ (recessedRaised.shadowFills, 1);
    EXPECT_LT (recessedRaised.shadowBounds.getBottom(), card.getBottom() + 1.5f) << "recessed wins over raised: a stroke";
    EXPECT_EQ (recessedRaised.sheenLines, 0);

    const auto flat = recordCard (card, false, false);
    EXPECT_EQ (flat.shadowFills, 1);
    EXPECT_LT (flat.shadowBounds.getBottom(), card.getBottom() + 1.5f);
    EXPECT_EQ (flat.sheenLines, 1);
    // Compared with the five of the raised card, the three fills that are gone belong to the inner
    // panel.
    EXPECT_EQ (flat.shadeFills, 2) << "only the outer bevel's dark lines: no inner bevel";

    // Raised, yet with the shade count of the flat card: the width alone drops the inner panel.
    const auto narrow = recordCard ({ 10, 10, 30, 80 }, false, true);
    EXPECT_EQ (narrow.shadeFills, 2) << "a card 30 px wide has no inner panel";
}

TEST (ArpDrawing, HexTextureDrawsNothingAtZeroStrengthOrSizeAndKeepsTheContext)
{
    const auto P = defaultArpPalette();
    // The first two cases each take away one condition for drawing; the third has both and shows
    // that the empty results are not simply a helper that never draws.
    for (const auto& [bounds, strength, draws] : { std::tuple { juce::Rectangle<float> (0, 0, 80, 40), 0.0f, false },
                                                   std::tuple { juce::Rectangle<float> (0, 0, 0, 40), 1.0f, false },
                                                   std::tuple { juce::Rectangle<float> (0, 0, 80, 40), 1.0f, true } })
    {
        // A fresh, cleared image for each case, so any non-transparent pixel comes from this call.
        juce::Image image (juce::Image::ARGB, 100, 60, true);
        {
            juce::Graphics g (image);
            // The clip is larger than the 80 x 40 bounds, so a helper that left its own clip in
            // place would be noticed in the check that follows.
            g.reduceClipRegion (0, 0, 90, 50);
            drawArpHexTexture (g, bounds, P, 3.0f, strength);
            EXPECT_EQ (g.getClipBounds(), juce::Rectangle<int> (0, 0, 90, 50)) << "the clip is restored";
        }
        bool anyPixel = false;
        for (int y = 0; y < 60 && ! anyPixel; ++y)
            for (int x = 0; x < 100 && ! anyPixel; ++x)
                anyPixel = image.getPixelAt (x, y).getAlpha() > 0;
        EXPECT_EQ (anyPixel, draws) << bounds.toString() << " at " << strength;
        if (draws)
        {
            // The pixel (85, 45) lies inside the caller's 90 x 50 clip but outside the 80 x 40
            // texture bounds. It stays empty because the helper keeps to its bounds, not because
            // the caller's clip stopped it.
            EXPECT_EQ (image.getPixelAt (85, 45).getAlpha(), 0) << "nothing outside the bounds";
        }
    }
}
} // namespace
