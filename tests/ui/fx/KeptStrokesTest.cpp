// Kept stroke images, as the Parallax trace uses them: each paint of a trace, its first included, lays
// the pixels of the direct strokes over a ground that is not flat, at the owner's origin and inside a
// larger picture; each stroke is rendered once for a trace and again for a new colour or width; a
// pixel scale other than 1 strokes directly; only the parts of a box that a stroke reaches are laid.
#include "support/ImageDifference.h"
#include "ui/fx/ParallaxFieldDrawing.h"
#include "ui/fx/ParallaxFieldLayers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{
using OMBRIX::Testing::compareImages;
using namespace Vavavovuz;

const juce::Rectangle<float> kField (6.0f, 5.0f, 230.0f, 112.0f);

VisualizerAudioFrame stereoBlock (float phase)
{
    VisualizerAudioFrame block;
    block.numChannels = 2;
    for (size_t i = 0; i < (size_t) VisualizerAudioFrame::kNumSamples; ++i)
    {
        block.samples[0][i] = 0.7f * std::sin ((float) i * 0.05f + phase);
        block.samples[1][i] = 0.4f * std::sin ((float) i * 0.083f + 2.0f * phase);
    }
    return block;
}

ParallaxFieldLook lookOf (const VisualizerAudioFrame& block, bool expanded)
{
    ParallaxFieldLook look;
    look.expanded = expanded;
    look.values[(size_t) fieldWidth] = 0.8f;
    look.values[(size_t) fieldDepth] = 0.6f;
    look.values[(size_t) fieldBloom] = 0.5f;
    look.values[(size_t) fieldCenterLock] = 0.4f;
    look.values[(size_t) fieldPrecedence] = 0.8f;
    look.values[(size_t) fieldSkew] = -0.4f;
    look.values[(size_t) fieldAir] = 0.5f;
    look.values[(size_t) fieldMix] = 0.7f;
    look.block = &block;
    return look;
}

/** A drawing over a ground of two colours, with its origin at origin within the picture. */
juce::Image drawOverGround (juce::Point<int> origin, float scale, const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((250.0f + (float) origin.x) * scale), juce::roundToInt ((130.0f + (float) origin.y) * scale), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0a1520), 0.0f, 0.0f, juce::Colour (0xff7a4030), 250.0f, 130.0f, false));
    g.fillAll();
    g.setOrigin (origin);
    draw (g);
    return image;
}

/** The trace over the ground. */
juce::Image paintOver (const ParallaxFieldLook& look, KeptStrokes* strokes, juce::Point<int> origin = {}, float scale = 1.0f)
{
    return drawOverGround (origin, scale, [&] (juce::Graphics& g)
                           { paintTrace (g, kField, look, strokes); });
}

/** A Lissajous polyline over the field, at size 1 across most of it. */
juce::Path lissajous (float phase, float size = 1.0f, juce::Point<float> centre = { 125.0f, 62.0f })
{
    juce::Path path;
    for (int i = 0; i <= 256; ++i)
    {
        const auto t = (float) i * 0.05f;
        const juce::Point<float> p (centre.x + size * 100.0f * std::sin (3.0f * t + phase), centre.y + size * 50.0f * std::sin (4.0f * t));
        if (i == 0)
            path.startNewSubPath (p);
        else
            path.lineTo (p);
    }
    return path;
}

struct Stroke
{
    juce::Colour colour;
    juce::PathStrokeType type;
};

/** The trace's six strokes: two glows of widening strokes and the line. */
std::vector<Stroke> traceStrokes (float alpha)
{
    std::vector<Stroke> strokes;
    const auto add = [&] (juce::Colour c, const juce::PathStrokeType& type)
    { strokes.push_back ({ c, type }); };
    forEachGlowStroke (juce::Colour (0xff80c0ff).withAlpha (alpha), 1.3f, 3, add);
    forEachGlowStroke (juce::Colour (0xff60f0d0).withAlpha (alpha), 0.9f, 2, add);
    add (juce::Colour (0xffc0e8ff).withAlpha (0.5f + alpha), juce::PathStrokeType (1.04f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    return strokes;
}

/** The strokes of path over the ground, clipped to the field: through the kept strokes when given, else
    stroked directly. */
juce::Image strokeOver (const juce::Path& path, const std::vector<Stroke>& list, KeptStrokes* strokes, juce::Point<int> origin, float scale = 1.0f)
{
    return drawOverGround (origin, scale, [&] (juce::Graphics& g)
                           {
                               const juce::Rectangle<int> area (10, 8, 228, 110);
                               g.reduceClipRegion (area);
                               if (strokes != nullptr)
                                   strokes->begin (g, path, area);
                               for (const auto& s : list)
                               {
                                   if (strokes != nullptr)
                                   {
                                       strokes->stroke (g, s.colour, s.type);
                                       continue;
                                   }
                                   g.setColour (s.colour);
                                   g.strokePath (path, s.type);
                               } });
}
} // namespace

TEST (KeptStrokes, EveryPaintOfATraceLaysTheDirectStrokesPixels)
{
    for (const auto origin : { juce::Point { 0, 0 }, juce::Point { 37, 21 } })
    {
        // At the owner's origin the pixels are the same; inside a larger picture the offset's rounding
        // moves a few edge pixels of the outline by a level.
        const auto matches = [&] (const juce::Image& direct, const juce::Image& laid, const char* what)
        {
            const auto difference = compareImages (direct, laid);
            if (origin.isOrigin())
                EXPECT_EQ (difference.differing, 0) << what << ", at " << origin.toString() << ": " << difference.describe();
            else
                EXPECT_LE (difference.largest, 1) << what << ", at " << origin.toString() << ": " << difference.describe();
        };
        KeptStrokes strokes;
        const auto path = lissajous (0.4f);
        const auto list = traceStrokes (0.3f);
        const auto direct = strokeOver (path, list, nullptr, origin);
        matches (direct, strokeOver (path, list, &strokes, origin), "a new trace");
        EXPECT_EQ (strokes.getMaskRenderCount(), 6) << "five glow strokes and the line, each rendered once";
        matches (direct, strokeOver (path, list, &strokes, origin), "the trace held");
        EXPECT_EQ (strokes.getMaskRenderCount(), 6) << "laid from the kept images";

        const auto fainter = traceStrokes (0.1f);
        matches (strokeOver (path, fainter, nullptr, origin), strokeOver (path, fainter, &strokes, origin), "new colours");
        EXPECT_EQ (strokes.getMaskRenderCount(), 12) << "new colours render the images again";

        const auto moved = lissajous (1.1f);
        matches (strokeOver (moved, fainter, nullptr, origin), strokeOver (moved, fainter, &strokes, origin), "a new trace after a held one");
        EXPECT_EQ (strokes.getMaskRenderCount(), 18) << "the old images are not laid for a new trace";
    }
}

TEST (KeptStrokes, ATraceAfterOneOfAnotherExtentShowsNothingOfTheLast)
{
    // The images are kept from trace to trace: what the last trace left in them must not show in the next.
    struct Case
    {
        const char* what;
        float size;
        juce::Point<float> centre;
    };
    const Case cases[] = {
        { "across the field", 1.0f, { 125.0f, 62.0f } },
        { "small, off to one corner", 0.3f, { 70.0f, 40.0f } },
        { "small, off to the other", 0.25f, { 190.0f, 85.0f } },
        { "partly out of the area", 0.8f, { 40.0f, 100.0f } },
        { "across the field again", 1.0f, { 125.0f, 62.0f } },
    };
    KeptStrokes strokes;
    const auto list = traceStrokes (0.3f);
    for (const auto& c : cases)
    {
        const auto path = lissajous (0.4f, c.size, c.centre);
        const auto difference = compareImages (strokeOver (path, list, nullptr, {}), strokeOver (path, list, &strokes, {}));
        EXPECT_EQ (difference.differing, 0) << c.what << ": " << difference.describe();
    }
    EXPECT_EQ (strokes.getMaskRenderCount(), 6 * (int) std::size (cases));
}

TEST (KeptStrokes, TheScopesTraceIsTheSameThroughTheOwnersStrokesAndAPaintsOwn)
{
    const auto block = stereoBlock (0.0f), other = stereoBlock (0.7f);
    for (const bool expanded : { false, true })
    {
        KeptStrokes strokes;
        for (const auto* b : { &block, &block, &other })
        {
            const auto look = lookOf (*b, expanded);
            const auto difference = compareImages (paintOver (look, nullptr), paintOver (look, &strokes));
            EXPECT_EQ (difference.differing, 0) << expanded << ": " << difference.describe();
        }
        EXPECT_EQ (strokes.getMaskRenderCount(), 12) << "one trace held for two paints, then another";
    }
}

TEST (KeptStrokes, APixelScaleOtherThanOneStrokesDirectly)
{
    KeptStrokes strokes;
    const auto path = lissajous (0.4f);
    const auto list = traceStrokes (0.3f);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (compareImages (strokeOver (path, list, nullptr, {}, 2.0f), strokeOver (path, list, &strokes, {}, 2.0f)).differing, 0) << "paint " << i;
    EXPECT_EQ (strokes.getMaskRenderCount(), 0) << "no images at a pixel scale other than 1";
}

TEST (KeptStrokes, OnlyThePartsOfABoxAStrokeReachesAreLaidAndTheyGiveTheDirectPixels)
{
    // A thin curve across a wide box leaves most of it clear: the lays cover what the strokes hold
    // and every pixel still comes out as the direct stroke leaves it, to the last row of the box.
    const auto lines = [] (std::initializer_list<std::initializer_list<juce::Point<float>>> subPaths)
    {
        juce::Path p;
        for (const auto& points : subPaths)
        {
            p.startNewSubPath (*points.begin());
            for (auto q = points.begin() + 1; q != points.end(); ++q)
                p.lineTo (*q);
        }
        return p;
    };
    juce::Path knee;
    knee.startNewSubPath (14.0f, 114.0f);
    for (float x = 16.0f; x <= 234.0f; x += 2.0f)
        knee.lineTo (x, x < 130.0f ? 114.0f - (x - 14.0f) * 0.8f : 21.2f - (x - 130.0f) * 0.1f);
    juce::Path sag;
    sag.startNewSubPath (20.0f, 20.0f);
    sag.quadraticTo (125.0f, 140.0f, 230.0f, 20.0f);
    struct Case
    {
        const char* what;
        juce::Path path;
        float largestShareLaid; ///< of the strokes' boxes
    };
    const Case cases[] = {
        { "a diagonal across the area", lines ({ { { 14.0f, 112.0f }, { 120.0f, 60.0f }, { 234.0f, 11.0f } } }), 0.5f },
        { "two short strokes at opposite corners, clear rows between", lines ({ { { 16.0f, 14.0f }, { 40.0f, 17.0f } }, { { 200.0f, 101.0f }, { 232.0f, 113.5f } } }), 0.3f },
        { "a curve whose lowest rows hold only its lowest point", sag, 0.8f },
        { "a slope that bends into a flat run, as a transfer curve does", knee, 0.15f },
    };
    const auto list = traceStrokes (0.3f);
    for (const auto& c : cases)
    {
        KeptStrokes strokes;
        const auto& path = c.path;
        for (const char* paint : { "rendered", "laid again" })
        {
            const auto difference = compareImages (strokeOver (path, list, nullptr, {}), strokeOver (path, list, &strokes, {}));
            EXPECT_EQ (difference.differing, 0) << c.what << ", " << paint << ": " << difference.describe();
        }
        int boxes = 0;
        for (const auto& s : list)
        {
            const auto box = path.getBounds().expanded (s.type.getStrokeThickness() / 2.0f + 2.0f).getSmallestIntegerContainer().getIntersection ({ 10, 8, 228, 110 });
            boxes += box.getWidth() * box.getHeight();
        }
        EXPECT_GT (strokes.getLastLaidPixels(), 0) << c.what;
        EXPECT_LE ((float) strokes.getLastLaidPixels(), c.largestShareLaid * (float) boxes) << c.what << ": " << strokes.getLastLaidPixels() << " of " << boxes;
    }
}

TEST (KeptStrokes, ATraceThrownFarBeyondTheAreaKeepsOnlyTheAreasPart)
{
    // An enormous held sample puts the whole trace at one point further out than whole pixels reach. A
    // box made from such bounds spanned billions of rows, searched for ink one band at a time, and
    // froze the paint for seconds; cut to the area first, it is empty and lays nothing, as a direct
    // stroke draws nothing there, and no render searches more rows than the area holds.
    const auto list = traceStrokes (0.3f);
    for (const auto far : { juce::Point<float> (1.0e30f, -3.0e31f), juce::Point<float> (-3.0e9f, 60.0f), juce::Point<float> (120.0f, 4.0e12f) })
    {
        KeptStrokes strokes;
        juce::Path path;
        path.startNewSubPath (far);
        for (int i = 0; i < 256; ++i)
            path.lineTo (far);
        const auto difference = compareImages (strokeOver (path, list, nullptr, {}), strokeOver (path, list, &strokes, {}));
        EXPECT_EQ (difference.differing, 0) << far.toString() << ": " << difference.describe();
        EXPECT_EQ (strokes.getLastLaidPixels(), 0) << far.toString();
        EXPECT_LE (strokes.getLastSearchedRows(), (juce::int64) list.size() * 110) << far.toString();
    }
}

TEST (KeptStrokes, AStrokeThatLeavesNoPixelLaysNothing)
{
    KeptStrokes strokes;
    const auto path = lissajous (0.4f);
    const std::vector<Stroke> clear { { juce::Colours::transparentBlack, juce::PathStrokeType (6.0f) } };
    EXPECT_EQ (compareImages (strokeOver (path, clear, nullptr, {}), strokeOver (path, clear, &strokes, {})).differing, 0);
    EXPECT_EQ (strokes.getLastLaidPixels(), 0);
}

TEST (KeptStrokes, TheCanopysArcIsKeptWhileTheAirHoldsAndFollowsWhatItReads)
{
    // The level moves the bar under the arc on every frame; the arc itself reads the air, the dim
    // factor, the layout and the field. Each paint gives the direct pixels; the arc's two strokes are
    // rendered again only when something the arc reads changed, and then the picture changes.
    const VisualizerAudioFrame block = stereoBlock (0.0f);
    struct Case
    {
        const char* what;
        std::function<void (ParallaxFieldLook&, juce::Rectangle<float>&)> change;
        bool arcChanges;
    };
    const Case cases[] = {
        { "the first paint", [] (ParallaxFieldLook&, juce::Rectangle<float>&) {}, true },
        { "a louder level", [] (ParallaxFieldLook& l, juce::Rectangle<float>&)
          { l.level = 0.8f; },
          false },
        { "more air", [] (ParallaxFieldLook& l, juce::Rectangle<float>&)
          { l.values[(size_t) fieldAir] = 0.9f; },
          true },
        { "bypassed", [] (ParallaxFieldLook& l, juce::Rectangle<float>&)
          { l.dim = 0.38f; },
          true },
        { "expanded", [] (ParallaxFieldLook& l, juce::Rectangle<float>&)
          { l.expanded = true; },
          true },
        { "a taller field", [] (ParallaxFieldLook&, juce::Rectangle<float>& f)
          { f = f.withHeight (f.getHeight() + 10.0f); },
          true },
    };
    auto look = lookOf (block, false);
    look.level = 0.2f;
    auto field = kField;
    KeptStrokes strokes;
    juce::Image last;
    int renders = 0;
    for (const auto& c : cases)
    {
        c.change (look, field);
        const auto draw = [&] (KeptStrokes* through)
        {
            return drawOverGround ({}, 1.0f, [&] (juce::Graphics& g)
                                   { paintAirCanopy (g, field, look, through); });
        };
        const auto direct = draw (nullptr);
        for (int paint = 0; paint < 2; ++paint)
        {
            const auto difference = compareImages (direct, draw (&strokes));
            EXPECT_EQ (difference.differing, 0) << c.what << ", paint " << paint << ": " << difference.describe();
        }
        renders += c.arcChanges ? 2 : 0;
        EXPECT_EQ (strokes.getMaskRenderCount(), renders) << c.what;
        if (last.isValid())
        {
            EXPECT_GT (compareImages (last, direct).differing, 0) << c.what << " changes the picture";
        }
        last = direct;
    }
}
