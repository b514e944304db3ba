// Kept edge tables: a slot given another shape or width is cut again, one
// painted elsewhere on the canvas moves; rectangles, in a colour or a
// gradient, keep the renderer's pixels.
#include <gtest/gtest.h>

#include "support/ImageDifference.h"
#include "ui/atlas/AtlasPaintTools.h"
#include "ui/rendering/KeptEdgeTables.h"

using namespace ombrix::ui;
using OMBRIX::Testing::compareImages;

// Checks that strokes and rectangles painted through KeptEdgeTables match the same shapes painted
// straight, while its counters show when a table was built or used again. Each case is painted
// onto two blank images, one by each route, and their largest difference may be at most 2. The
// stroke steps share one object and slot, so each depends on what the step before left there; the
// rectangle cases each start with a new object and paint two frames.
TEST (KeptEdgeTables, ASlotIsCutAgainForAnotherShapeWidthOrPlaceAndForgetsOnRequest)
{
    juce::Path line, other;
    line.startNewSubPath (10.0f, 20.0f);
    line.lineTo (90.0f, 60.0f);
    other.startNewSubPath (20.0f, 70.0f);
    other.lineTo (80.0f, 10.0f);
    struct Step
    {
        const char* what;
        const juce::Path* path;
        float width;
        juce::Point<int> origin;
        // A running total after this step, not the builds of the step alone: the change to width
        // 3.5 brings it from 1 to 2, the other shape to 3, and the two moves leave it at 3.
        // Inserting or reordering steps changes the totals that follow.
        int builds;
    };
    const Step steps[] = {
        { "first", &line, 2.0f, {}, 1 },
        { "the same again", &line, 2.0f, {}, 1 },
        { "another width", &line, 3.5f, {}, 2 },
        { "another shape", &other, 3.5f, {}, 3 },
        { "another place on the canvas: the table moves with it", &other, 3.5f, { 3, 4 }, 3 },
        { "back again", &other, 3.5f, {}, 3 },
    };
    OMBRIX::UI::KeptEdgeTables kept;
    for (const auto& s : steps)
    {
        juce::Image fresh (juce::Image::ARGB, 100, 80, true), laid (juce::Image::ARGB, 100, 80, true);
        {
            juce::Graphics g (fresh);
            g.setOrigin (s.origin);
            g.setColour (juce::Colours::orange.withAlpha (0.7f));
            strokeAtlasPath (g, *s.path, juce::Colours::orange.withAlpha (0.7f), s.width);
        }
        {
            juce::Graphics g (laid);
            g.setOrigin (s.origin);
            // stroke() is given no colour, so the context's own has to be set to the one passed to
            // strokeAtlasPath above.
            g.setColour (juce::Colours::orange.withAlpha (0.7f));
            kept.stroke (g, 0, *s.path, s.width);
        }
        EXPECT_EQ (kept.builds(), s.builds) << s.what;
        EXPECT_LE (compareImages (fresh, laid).largest, 2) << s.what;
    }
    // All six steps used slot 0, so three builds still leave one table: a new cut replaces the
    // slot's old one.
    EXPECT_EQ (kept.keptTables(), 1);
    kept.forget();
    EXPECT_EQ (kept.keptTables(), 0);
    kept.release();
    EXPECT_EQ (kept.builds(), 0);
}

TEST (KeptEdgeTables, KeptStageRectanglesGiveTheRenderersPixels)
{
    struct Case
    {
        const char* what;
        juce::Rectangle<float> area;
        bool gradient;
        juce::Point<int> origin;
        int builds; ///< the renderer covers part pixels by its own rule: such a rectangle is filled plainly
    };
    const Case cases[] = {
        { "a whole-pixel rectangle in a colour", { 2.0f, 2.0f, 90.0f, 60.0f }, false, {}, 1 },
        { "a whole-pixel rectangle in a gradient, moved", { 2.0f, 2.0f, 90.0f, 60.0f }, true, { 5, 3 }, 1 },
        { "a rectangle between pixels in a gradient", { 4.3f, 3.6f, 80.25f, 50.5f }, true, {}, 0 },
        { "a rectangle between pixels in a colour", { 4.3f, 3.6f, 80.25f, 50.5f }, false, {}, 0 },
    };
    for (const auto& c : cases)
    {
        OMBRIX::UI::KeptEdgeTables kept;
        for (int frame = 0; frame < 2; ++frame)
        {
            const auto fill = [&] (juce::Graphics& g)
            {
                g.setOrigin (c.origin);
                // Alpha goes from 0.2 in frame 0 to 0.5 in frame 1 over an unchanged area, so a
                // table used again must still be filled in the new colour.
                const auto from = juce::Colour (0xff2fc8e2u).withAlpha (0.2f + 0.3f * (float) frame);
                if (c.gradient)
                    g.setGradientFill (juce::ColourGradient (from, 0.0f, 30.0f, juce::Colour (0x80e8963au), 100.0f, 30.0f, false));
                else
                    g.setColour (from);
            };
            juce::Image fresh (juce::Image::ARGB, 110, 80, true), laid (juce::Image::ARGB, 110, 80, true);
            {
                juce::Graphics g (fresh);
                fill (g);
                g.fillRect (c.area);
            }
            {
                juce::Graphics g (laid);
                fill (g);
                kept.fillRectangle (g, 0, c.area);
            }
            EXPECT_LE (compareImages (fresh, laid).largest, 2) << c.what << ", frame " << frame << ": " << compareImages (fresh, laid).describe();
        }
        EXPECT_EQ (kept.builds(), c.builds) << c.what;
        // With two frames, a kept rectangle is built in the first and reused in the second, giving
        // 1 and 1; one filled plainly gives 0 and 0. Another number of frames would need its own
        // expected count.
        EXPECT_EQ (kept.reuses(), c.builds) << c.what;
    }
}
