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
    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly), pb (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            for (int k = 0; k < 4; ++k)
                worst = juce::jmax (worst, std::abs ((int) pa.getPixelPointer (x, y)[k] - (int) pb.getPixelPointer (x, y)[k]));
    return worst;
}

juce::Image paintedBy (const std::function<void (juce::Graphics&)>& painter, float scale = 1.0f)
{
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
                DestOrbLayers layers;
                auto drawing = idleOrb (labelled, hot);
                int worst = 0, layeredPaints = 0;
                for (double t = 0.0; t < 9.0; t += 0.2)
                {
                    drawing.breath = DestOrbBreath::at (t).inVisibleSteps();
                    const auto direct = paintedBy ([&] (juce::Graphics& g)
                                                   { paintDestOrb (g, drawing); },
                                                   scale);
                    const auto fromLayers = paintedBy ([&] (juce::Graphics& g)
                                                       { layers.paint (g, drawing); },
                                                       scale);
                    layeredPaints += layers.lastPaintWasLayered() ? 1 : 0;
                    worst = juce::jmax (worst, worstDifference (direct, fromLayers));
                }
                EXPECT_LE (worst, 2) << scale << " " << labelled << " " << hot;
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
    for (int k = 0; k < 3; ++k)
    {
        const auto direct = paintedBy ([&] (juce::Graphics& g)
                                       { paintDestOrb (g, petals); });
        const auto painted = paintedBy ([&] (juce::Graphics& g)
                                        { layers.paint (g, petals); });
        EXPECT_FALSE (layers.lastPaintWasLayered());
        EXPECT_EQ (worstDifference (direct, painted), 0);
    }

    const auto idle = idleOrb (false, false);
    for (int k = 0; k < 3; ++k)
    {
        paintedBy ([&] (juce::Graphics& g)
                   { layers.paint (g, idle); },
                   1.5f);
        EXPECT_FALSE (layers.lastPaintWasLayered());
    }
}

TEST (DestOrbLayers, AnOrbWithPetalsReusesItsStillShapesForTheSamePixelsWhereverItIsPainted)
{
    const OMBRIX::Testing::GuiHarness gui;
    DestOrbLayers layers;
    auto petals = idleOrb (false, false);
    petals.routeCount = 2;
    petals.connected = true;
    petals.petals = 6;
    petals.ringAlpha = 0.98f;
    petals.intensity = 1.0f;

    enum Reuse
    {
        none, ///< new ground: every shape is filled afresh
        all   ///< every still shape stayed put, laid whole or, under a clip that holds part of it, in part
    };
    struct Place
    {
        const char* what;
        juce::Point<int> origin;
        juce::RectangleList<int> clip; ///< in the canvas
        Reuse reuse;
    };
    const juce::RectangleList<int> whole ({ 0, 0, 80, 60 });
    juce::RectangleList<int> gap ({ 0, 0, 80, 34 }); // a gap through the orb's middle rows
    gap.add ({ 0, 38, 80, 22 });
    const juce::RectangleList<int> ownBounds ({ 10, 19, 40, 40 }); // as a repaint of the orb alone clips it
    const Place places[] = {
        { "whole, at rest", { 10, 6 }, whole, none },
        { "whole, again", { 10, 6 }, whole, all },
        { "moved by a scroll", { 10, 19 }, whole, none },
        { "with a gap in the clip", { 10, 19 }, gap, all },
        { "whole after the gap", { 10, 19 }, whole, all },
        { "clipped to its own bounds", { 10, 19 }, ownBounds, all },
        { "clipped to its own bounds again", { 10, 19 }, ownBounds, all },
    };
    int step = 0;
    for (const auto& place : places)
    {
        petals.breath = DestOrbBreath::at (2.0 + 0.016 * step++); // only the colours and petals move
        const auto paint = [&] (bool kept)
        {
            juce::Image canvas (juce::Image::ARGB, 80, 60, true);
            juce::Graphics g (canvas);
            g.fillAll (juce::Colour (0xff131416));
            g.reduceClipRegion (place.clip);
            g.setOrigin (place.origin);
            if (kept)
                layers.paint (g, petals);
            else
                paintDestOrb (g, petals);
            return canvas;
        };
        const auto reusesBefore = layers.keptShapeReuses();
        EXPECT_EQ (worstDifference (paint (false), paint (true)), 0) << place.what;
        const auto reused = layers.keptShapeReuses() - reusesBefore;
        // The shadow, rings, gloss, core and rim, and the two strokes of the line glyph.
        constexpr int stillShapes = 11;
        if (place.reuse == all)
            EXPECT_EQ (reused, stillShapes) << place.what << ": every still shape stayed put";
        else
            EXPECT_EQ (reused, 0) << place.what;
    }
}

TEST (DestOrbLayers, TheOrbsOfAGroupShareTheirBodiesAndKeepTheirOwnGlyphs)
{
    const OMBRIX::Testing::GuiHarness gui;
    DestOrbBodies shared;
    DestOrbLayers first, second;
    first.shareBodies (&shared);
    second.shareBodies (&shared);
    auto cutoff = idleOrb (false, false);
    auto macro = cutoff;
    macro.glyph = 6;
    macro.shortCode = "M1";

    std::set<float> steps;
    int worst = 0, layeredPaints = 0;
    for (double t = 0.0; t < 9.0; t += 0.2)
    {
        const auto breath = DestOrbBreath::at (t).inVisibleSteps();
        steps.insert (breath.body);
        for (auto* orb : { &cutoff, &macro })
        {
            orb->breath = breath;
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
    EXPECT_GE (layeredPaints, 80);
    EXPECT_EQ (shared.size(), steps.size()) << "one body image per step for the whole group";
}
