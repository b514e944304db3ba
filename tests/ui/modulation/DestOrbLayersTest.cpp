// A destination orb without routes drawn from the images of its layers: the
// pixels of a direct paint at every visible step of its breathing, and a
// direct paint where the layers do not serve.
#include "ui/modulation/DestOrbLayers.h"

#include "support/GuiHarness.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using namespace OMBRIX::UI;

// The breath and the petals are left for the caller to set. Being hot raises the ring's alpha, its
// thickness and the intensity together, so the two looks differ in more than a flag.
DestOrbDrawing idleOrb (bool labelled, bool hot)
{
    DestOrbDrawing d;
    d.area = { 3.0f, 3.0f, 34.0f, 34.0f };
    d.colour = juce::Colour (0xff00bfff);
    d.hot = hot;
    d.ringAlpha = hot ? 0.82f : 0.35f;
    d.ringThickness = hot ? 2.1f : 1.3f;
    d.intensity = hot ? 0.88f : 0.24f;
    d.glyph = 2;
    d.showLabel = labelled;
    d.shortCode = "C1";
    return d;
}

/** The largest difference of any channel, premultiplied alpha included. */
int worstDifference (const juce::Image& a, const juce::Image& b)
{
    int worst = 0;
    // Compares raw bytes, four to a pixel, so both images must be ARGB and b at least as large as
    // a.
    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly), pb (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            for (int k = 0; k < 4; ++k)
                worst = juce::jmax (worst, std::abs ((int) pa.getPixelPointer (x, y)[k] - (int) pb.getPixelPointer (x, y)[k]));
    return worst;
}

juce::Image paintedBy (const std::function<void (juce::Graphics&)>& painter, float scale = 1.0f)
{
    // The painter draws in a 40 x 40 space whatever the scale; the picture grows with it, to 80 px
    // at 2 and 60 px at 1.5.
    juce::Image image (juce::Image::ARGB, juce::roundToInt (40 * scale), juce::roundToInt (40 * scale), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    painter (g);
    return image;
}
} // namespace

TEST (DestOrbLayers, EveryStepOfTheBreathingGivesThePixelsOfADirectPaint)
{
    const OMBRIX::Testing::GuiHarness gui;
    for (const auto scale : { 1.0f, 2.0f })
        for (const auto labelled : { false, true })
            for (const auto hot : { false, true })
            {
                // New layers for each of the eight looks, so none can be served by images left
                // from the one before.
                DestOrbLayers layers;
                auto drawing = idleOrb (labelled, hot);
                int worst = 0, layeredPaints = 0;
                for (double t = 0.0; t < 9.0; t += 0.2)
                {
                    // Both paints get the same stepped phase, so the steps themselves add nothing
                    // to the difference; what is left comes from laying the layers over each
                    // other.
                    drawing.breath = DestOrbBreath::at (t).inVisibleSteps();
                    const auto direct = paintedBy ([&] (juce::Graphics& g)
                                                   { paintDestOrb (g, drawing); },
                                                   scale);
                    const auto fromLayers = paintedBy ([&] (juce::Graphics& g)
                                                       { layers.paint (g, drawing); },
                                                       scale);
                    // The flag tells of the latest paint, so it is read right after it.
                    layeredPaints += layers.lastPaintWasLayered() ? 1 : 0;
                    worst = juce::jmax (worst, worstDifference (direct, fromLayers));
                }
                EXPECT_LE (worst, 2) << scale << " " << labelled << " " << hot;
                // Nine seconds in steps of 0.2 give about 45 paints, so 40 leaves room for the
                // first, direct one and a few more.
                EXPECT_GE (layeredPaints, 40) << "all but the first paint of the look";
            }
}

TEST (DestOrbLayers, PetalsAndFractionalScalesArePaintedDirectly)
{
    const OMBRIX::Testing::GuiHarness gui;
    DestOrbLayers layers;
    auto petals = idleOrb (false, false);
    petals.routeCount = 1;
    petals.petals = 6;
    petals.breath = DestOrbBreath::at (3.0);
    // The first paint of a look is direct in any case; painting it three times shows that the
    // petals never move on to layers.
    for (int k = 0; k < 3; ++k)
    {
        const auto direct = paintedBy ([&] (juce::Graphics& g)
                                       { paintDestOrb (g, petals); });
        const auto painted = paintedBy ([&] (juce::Graphics& g)
                                        { layers.paint (g, petals); });
        EXPECT_FALSE (layers.lastPaintWasLayered());
        EXPECT_EQ (worstDifference (direct, painted), 0);
    }

    // The same look is layered at scales 1 and 2, so here it is the scale of 1.5 alone that keeps
    // the paint direct.
    const auto idle = idleOrb (false, false);
    for (int k = 0; k < 3; ++k)
    {
        paintedBy ([&] (juce::Graphics& g)
                   { layers.paint (g, idle); },
                   1.5f);
        EXPECT_FALSE (layers.lastPaintWasLayered());
    }
}

TEST (DestOrbLayers, TheOrbsOfAGroupShareTheirBodiesAndKeepTheirOwnGlyphs)
{
    const OMBRIX::Testing::GuiHarness gui;
    // The layers are handed a pointer to this, so it is declared first and outlives both of them.
    DestOrbBodies shared;
    DestOrbLayers first, second;
    first.shareBodies (&shared);
    second.shareBodies (&shared);
    auto cutoff = idleOrb (false, false);
    // A copy that differs in glyph and short code alone: area, colour and ring stay equal, which
    // is what lets one body serve both orbs.
    auto macro = cutoff;
    macro.glyph = 6;
    macro.shortCode = "M1";

    std::set<float> steps;
    int worst = 0, layeredPaints = 0;
    for (double t = 0.0; t < 9.0; t += 0.2)
    {
        const auto breath = DestOrbBreath::at (t).inVisibleSteps();
        // Stepped phases come back as the very same float, so the set counts the distinct bodies
        // the breathing needs.
        steps.insert (breath.body);
        for (auto* orb : { &cutoff, &macro })
        {
            orb->breath = breath;
            // Each orb keeps to its own layers, as their glyphs differ; swapping them between orbs
            // would change the look at every paint.
            auto& layers = orb == &cutoff ? first : second;
            const auto direct = paintedBy ([&] (juce::Graphics& g)
                                           { paintDestOrb (g, *orb); });
            const auto fromLayers = paintedBy ([&] (juce::Graphics& g)
                                               { layers.paint (g, *orb); });
            layeredPaints += layers.lastPaintWasLayered() ? 1 : 0;
            worst = juce::jmax (worst, worstDifference (direct, fromLayers));
        }
    }
    EXPECT_LE (worst, 2) << "each orb draws its own glyph over the shared body";
    // Two orbs with about 45 paints each make some 90, and up to ten of them may be direct.
    EXPECT_GE (layeredPaints, 80);
    // Had each orb made its own bodies in the shared store, the count would be twice the number of
    // steps.
    EXPECT_EQ (shared.size(), steps.size()) << "one body image per step for the whole group";
}
