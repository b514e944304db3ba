// The animated mandala: its tick's clock (a gap counts 50 ms at most), an
// onset's flash from rest, the unison dots, and the star field.
#include "ui/visualisers/Mandalizer_V2.h"

#include "support/GuiHarness.h"
#include "ui/visualisers/VisualiserFixtures.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;
using namespace OMBRIX::Testing::Visualisers;

struct MandalizerRig
{
    MandalizerRig()
    {
        view.getImpl().setClock (clock.source());
        view.setSize (300, 300);
        gui.show (view);
    }

    void tick (double ms)
    {
        clock.advance (ms);
        view.getImpl().timerCallback();
    }

    GuiHarness gui;
    ManualClock clock;
    Mandalizer_V2 view;
};

TEST (Mandalizer_V2, AGapBetweenTicksCountsAtMostFiftyMilliseconds)
{
    MandalizerRig rig;
    auto& impl = rig.view.getImpl();
    rig.tick (0.0);
    EXPECT_FLOAT_EQ (impl.getAnimation().time, 1.0f / 60.0f) << "the first tick is one frame long";
    rig.tick (200.0);
    EXPECT_FLOAT_EQ (impl.getAnimation().time, 1.0f / 60.0f + 0.05f);
    rig.tick (10.0);
    EXPECT_NEAR (impl.getAnimation().time, 1.0f / 60.0f + 0.06f, 1.0e-5f);
}

TEST (Mandalizer_V2, AnOnsetFromRestFlashesOnceAndAHeldOnsetDoesNotFireAgain)
{
    MandalizerRig rig;
    auto& impl = rig.view.getImpl();
    OscillatorVisualState state;
    state.onset = 1.0f;
    impl.pushFrame (state, sineFrame());
    rig.tick (1000.0 / 60.0);
    EXPECT_NEAR (impl.getAnimation().flash, 0.18f, 1.0e-5f) << "0.2 then one tick's decay of 0.9";

    rig.tick (1000.0 / 60.0);
    EXPECT_NEAR (impl.getAnimation().flash, 0.162f, 1.0e-5f) << "held: it only decays";

    state.onset = 0.0f;
    impl.pushFrame (state, sineFrame());
    rig.tick (1000.0 / 60.0);
    state.onset = 1.0f;
    impl.pushFrame (state, sineFrame());
    rig.tick (1000.0 / 60.0);
    EXPECT_NEAR (impl.getAnimation().flash, 0.162f * 0.81f + 0.18f, 1.0e-4f) << "released and struck again";
}

TEST (Mandalizer_V2, VoicesAreLimitedToEightAndTheStarsLieInTheHexagon)
{
    MandalizerRig rig;
    auto& impl = rig.view.getImpl();
    const std::pair<int, float> cases[] = { { 3, 3.0f }, { 12, 8.0f }, { 0, 1.0f } };
    for (const auto& [voices, expected] : cases)
    {
        OscillatorVisualState state;
        state.unisonVoices = voices;
        impl.pushFrame (state, sineFrame());
        rig.tick (16.0);
        EXPECT_FLOAT_EQ (impl.getAnimation().voices, expected) << voices;
    }

    const auto& stars = impl.getStars();
    EXPECT_GT (stars.size(), 60u);
    EXPECT_LE (stars.size(), 120u);
    const auto r = 0.423f * 300.0f;
    for (const auto& s : stars)
    {
        EXPECT_LE (juce::Point<float> (s.x, s.y).getDistanceFrom ({ 150.0f, 150.0f }), r + 1.0f);
        EXPECT_TRUE (s.depth >= 0.2f && s.depth <= 1.0f);
        EXPECT_TRUE (s.alpha >= 0.108f && s.alpha <= 0.252f);
    }

    OscillatorVisualState state;
    state.level = 0.8f;
    state.fmAmount = 0.7f;
    state.onset = 1.0f;
    impl.pushFrame (state, sineFrame());
    for (int i = 0; i < 20; ++i)
        rig.tick (16.0);
    GuiHarness::save (GuiHarness::snapshot (rig.view), "mandalizer.png");
}

TEST (Mandalizer_V2, AOneSampleFrameUpdatesTheStateButNotTheFrame)
{
    MandalizerRig rig;
    auto& impl = rig.view.getImpl();
    OscillatorVisualState state;
    state.unisonVoices = 5;
    juce::AudioBuffer<float> one (1, 1);
    one.clear();
    impl.pushFrame (state, one);
    rig.tick (16.0);
    EXPECT_FALSE (impl.hasFrameArrived());
    EXPECT_FLOAT_EQ (impl.getAnimation().voices, 5.0f);
    EXPECT_FLOAT_EQ (impl.getAnimation().intensity, 0.12f) << "faint until a frame arrives";
}
} // namespace

namespace
{
TEST (Mandalizer_V2, VoicesWithoutSpreadShareOneRingAndSpreadVoicesEachBuildTheirOwn)
{
    const struct
    {
        float spread;
        int buildsPerPaint;
    } cases[] = { { 0.0f, 1 }, { 0.5f, 6 } };
    for (const auto& c : cases)
    {
        MandalizerRig rig;
        auto& impl = rig.view.getImpl();
        OscillatorVisualState state;
        state.level = 0.7f;
        state.unisonVoices = 6;
        state.unisonSpread = c.spread;
        impl.pushFrame (state, morphFrame (9));
        for (int i = 0; i < 30; ++i)
            rig.tick (16.0);
        const auto before = impl.getRingBuilds();
        const auto image = GuiHarness::snapshot (rig.view);
        EXPECT_EQ (impl.getRingBuilds() - before, c.buildsPerPaint) << "spread " << c.spread;
        EXPECT_FALSE (isBlank (image));
    }
}
} // namespace

namespace
{
/** The view's picture over `ground` (clear or the hybrid's face), painted as a window paints it, within `clip`. */
juce::Image paintOver (Mandalizer_V2& view, juce::Colour ground, juce::Rectangle<int> clip = { 300, 300 })
{
    juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
    juce::Graphics g (image);
    g.fillAll (ground);
    g.reduceClipRegion (clip);
    view.paintEntireComponent (g, false);
    return image;
}

struct PictureDifference
{
    int worst = 0;     ///< levels, premultiplied, over the four channels
    int beyondTwo = 0; ///< pixels off by more than two levels
};

PictureDifference difference (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData p (a, juce::Image::BitmapData::readOnly), q (b, juce::Image::BitmapData::readOnly);
    PictureDifference d;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            int off = 0;
            for (int k = 0; k < 4; ++k)
                off = juce::jmax (off, std::abs ((int) p.getPixelPointer (x, y)[k] - (int) q.getPixelPointer (x, y)[k]));
            d.worst = juce::jmax (d.worst, off);
            d.beyondTwo += off > 2 ? 1 : 0;
        }
    return d;
}

/** Steps the view through `frames` frames of a morph in `state`, one a 16 ms tick. */
void pushMorph (MandalizerRig& rig, const OscillatorVisualState& state, int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        rig.view.getImpl().pushFrame (state, morphFrame (i));
        rig.tick (16.0);
    }
}

/** Steps the view through 40 frames of a morph with the given unison. */
void animate (MandalizerRig& rig, int voices, float spread)
{
    OscillatorVisualState state;
    state.level = 0.8f;
    state.fmAmount = 0.6f;
    state.unisonVoices = voices;
    state.unisonSpread = spread;
    pushMorph (rig, state, 40);
}

TEST (Mandalizer_V2, WaveRingsLaidThroughTheirLayerMatchTheRenderersOwnDrawing)
{
    // The layer gathers the rings before they meet the ground, so where
    // rings overlap the truncations fall differently: a level or two, and
    // a few levels more on a fraction of a percent of the pixels.
    const struct
    {
        int voices;
        float spread;
    } cases[] = { { 2, 0.7f }, { 6, 0.7f }, { 6, 0.0f }, { 3, 1.0f } };
    for (const auto& c : cases)
        for (const auto ground : { juce::Colours::transparentBlack, juce::Colour (0xff111213) })
        {
            MandalizerRig rig;
            auto& impl = rig.view.getImpl();
            animate (rig, c.voices, c.spread);
            impl.ringsThroughLayer = true;
            const auto layered = paintOver (rig.view, ground);
            impl.ringsThroughLayer = false;
            const auto direct = paintOver (rig.view, ground);

            int drawn = 0;
            for (int y = 0; y < direct.getHeight(); ++y)
                for (int x = 0; x < direct.getWidth(); ++x)
                    drawn += direct.getPixelAt (x, y) != ground ? 1 : 0;
            const auto d = difference (layered, direct);
            EXPECT_GT (drawn, 20000) << "the rings are drawn";
            EXPECT_LE (d.beyondTwo, 250) << c.voices << " voices, spread " << c.spread << ", worst " << d.worst;
            EXPECT_LE (d.worst, 4) << c.voices << " voices, spread " << c.spread;
        }
}

TEST (Mandalizer_V2, EveryPaintOfOneFrameShowsTheSameGlyphs)
{
    // The motion glyphs flicker out now and then; a paint that drew its own chance would show a glyph
    // in one part of a frame and not in the part repainted next to it.
    MandalizerRig rig;
    OscillatorVisualState state;
    state.level = 0.8f;
    state.fmAmount = 1.0f;
    state.warpAmount = 1.0f;
    state.mutateAmount = 1.0f;
    for (int i = 0; i < 60; ++i)
    {
        rig.view.getImpl().pushFrame (state, morphFrame (i));
        rig.tick (16.0);
    }
    const auto first = paintOver (rig.view, juce::Colours::transparentBlack);
    for (int i = 0; i < 600; ++i)
    {
        const auto again = paintOver (rig.view, juce::Colours::transparentBlack);
        const auto d = difference (first, again);
        ASSERT_EQ (d.worst, 0) << "paint " << i;
    }
}

TEST (Mandalizer_V2, APartRepaintedThroughTheLayerShowsOnlyThatPartsRings)
{
    // The layer holds the last paint's rings: after the rings have moved,
    // none of those may show in a smaller repaint, inside or out.
    MandalizerRig rig;
    auto& impl = rig.view.getImpl();
    animate (rig, 6, 0.7f);
    const auto whole = paintOver (rig.view, juce::Colours::transparentBlack);
    animate (rig, 6, 0.3f);
    const juce::Rectangle<int> part (40, 60, 180, 120);
    const auto layered = paintOver (rig.view, juce::Colours::transparentBlack, part);
    impl.ringsThroughLayer = false;
    // The renderer's own drawing of the whole picture, kept to the part: laid straight under a
    // smaller clip the rings' coverage rounds a level or two apart from the whole picture's.
    auto direct = paintOver (rig.view, juce::Colours::transparentBlack);
    juce::RectangleList<int> outside (direct.getBounds());
    outside.subtract (part);
    for (const auto& r : outside)
        direct.clear (r);
    const auto d = difference (layered, direct);
    EXPECT_LE (d.beyondTwo, 100) << "worst " << d.worst;
    EXPECT_LE (d.worst, 4);
    EXPECT_FALSE (isBlank (whole));
}
} // namespace

namespace
{
TEST (Mandalizer_V2, TheRingLayerIsLaidAgainUntilTheRingsTurnAQuarterPixelOrChange)
{
    // At 300 px the rim lies 155 px out and turns about 0.19 px a 16 ms frame; a steady sound
    // settles the energy first.
    MandalizerRig rig;
    auto& impl = rig.view.getImpl();
    OscillatorVisualState state;
    state.level = 0.6f;
    const auto frame = morphFrame (9);
    for (int i = 0; i < 300; ++i)
    {
        impl.pushFrame (state, frame);
        rig.tick (16.0);
    }
    const auto paint = [&rig]
    { return paintOver (rig.view, juce::Colour (0xff111213)); };
    paint();
    const auto first = impl.getRingBuilds();
    paint();
    EXPECT_EQ (impl.getRingBuilds(), first) << "the same moment lays the layer again";

    impl.pushFrame (state, frame);
    rig.tick (16.0);
    const auto held = paint();
    EXPECT_EQ (impl.getRingBuilds(), first) << "a fifth of a pixel's turn keeps the layer";
    impl.ringsThroughLayer = false;
    const auto direct = paint();
    impl.ringsThroughLayer = true;
    const auto d = difference (held, direct);
    EXPECT_LE (d.worst, 40) << "within a fifth of a pixel of the rings drawn now";
    const auto layered = impl.getRingBuilds(); // the straight drawing built its own

    impl.pushFrame (state, frame);
    rig.tick (16.0);
    paint();
    EXPECT_EQ (impl.getRingBuilds(), layered + 1) << "two fifths of a pixel draw it anew";

    // Drawn again while turning, the rings were drawn a quarter pixel ahead: the layer holds for two
    // more frames, each within a quarter pixel of the rings drawn straight, and the third draws it.
    auto builds = impl.getRingBuilds();
    for (int frameAfter = 1; frameAfter <= 3; ++frameAfter)
    {
        SCOPED_TRACE (frameAfter);
        impl.pushFrame (state, frame);
        rig.tick (16.0);
        const auto ahead = paint();
        EXPECT_EQ (impl.getRingBuilds(), builds + (frameAfter == 3 ? 1 : 0)) << "held for twice the quarter pixel";
        impl.ringsThroughLayer = false;
        const auto straight = paint();
        impl.ringsThroughLayer = true;
        EXPECT_LE (difference (ahead, straight).worst, 40) << "within a quarter pixel of the rings drawn now";
        builds = impl.getRingBuilds();
    }

    impl.pushFrame (state, morphFrame (20));
    rig.tick (0.0);
    paint();
    EXPECT_EQ (impl.getRingBuilds(), builds + 1) << "a new frame draws it anew";
}
} // namespace

namespace
{
TEST (Mandalizer_V2, AnEnergyMoveIsMeasuredOnTheHeldFramesHighestPoint)
{
    // A frame that stays low swells little with the energy: its points rise at most 0.4 of the way
    // up, so a move of the energy that shifts them less than a sixteenth of a pixel keeps the layer,
    // though it would carry a frame that reaches the top further than that. A frame flat at the
    // bottom does not swell at all, but the fills' opacity still follows the energy. The tick also
    // turns the rings 0.19 px at the rim, within the quarter pixel the layer may lie off.
    juce::AudioBuffer<float> low (1, 256), flat (1, 256);
    for (int i = 0; i < 256; ++i)
    {
        low.setSample (0, i, -0.6f + 0.4f * std::sin (juce::MathConstants<float>::twoPi * (float) i / 256.0f));
        flat.setSample (0, i, -1.0f);
    }
    const struct
    {
        const char* what;
        const juce::AudioBuffer<float>& frame;
        float levelStep;
        bool drawsAnew;
    } cases[] = {
        { "the highest point moves 0.03 px", low, 0.0328f, false },
        { "the highest point moves 0.09 px", low, 0.0983f, true },
        { "the opacity moves a level and a half", flat, 0.6f, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        MandalizerRig rig;
        auto& impl = rig.view.getImpl();
        OscillatorVisualState state;
        state.level = 0.5f;
        for (int i = 0; i < 300; ++i)
        {
            impl.pushFrame (state, c.frame);
            rig.tick (16.0);
        }
        const auto ground = juce::Colour (0xff111213);
        paintOver (rig.view, ground);
        const auto builds = impl.getRingBuilds();
        const auto before = impl.getAnimation().energy;
        state.level += c.levelStep;
        impl.pushFrame (state, c.frame);
        rig.tick (16.0);
        const auto step = impl.getAnimation().energy - before;
        if (&c.frame == &low)
            ASSERT_NEAR (step * 0.4f * 0.26f * 141.0f, c.drawsAnew ? 0.09f : 0.03f, 0.003f) << "the fixture's move at 300 px";
        else
            ASSERT_NEAR (step * 0.16f * 255.0f, 1.5f, 0.1f) << "the fixture's move of the opacity, in levels";

        const auto laid = paintOver (rig.view, ground);
        EXPECT_EQ (impl.getRingBuilds(), builds + (c.drawsAnew ? 1 : 0));
        impl.ringsThroughLayer = false;
        const auto straight = paintOver (rig.view, ground);
        EXPECT_LE (difference (laid, straight).worst, 12) << "within a sixteenth of a pixel and a level of the rings drawn now";
    }
}

TEST (Mandalizer_V2, AnOnsetEasingTheIntensityOnLeavesTheRingLayerAsItIs)
{
    // The intensity moves the rings' colour's opacity, which their fills do not take: while an onset
    // eases it on over a quiet, steady sound, the layer is neither drawn nor filled again, and still
    // shows the rings drawn straight. Drawn afresh first, the layer holds through ticks of 3 ms, which
    // turn the rings a tenth of a pixel in all.
    MandalizerRig rig;
    auto& impl = rig.view.getImpl();
    OscillatorVisualState state;
    state.level = 0.05f;
    const auto frame = morphFrame (9);
    for (int i = 0; i < 300; ++i)
    {
        impl.pushFrame (state, frame);
        rig.tick (16.0);
    }
    impl.pushFrame (state, morphFrame (10));
    impl.pushFrame (state, frame);
    const auto ground = juce::Colour (0xff111213);
    paintOver (rig.view, ground);
    const auto fills = impl.getRingLayerFills();
    state.onset = 1.0f;
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE (i);
        const auto before = impl.getAnimation().intensity;
        impl.pushFrame (state, frame);
        rig.tick (3.0);
        ASSERT_GT ((impl.getAnimation().intensity - before) * 0.92f * 255.0f, 2.0f) << "the fixture moves the rings' opacity";
        const auto laid = paintOver (rig.view, ground);
        EXPECT_EQ (impl.getRingLayerFills(), fills);
        impl.ringsThroughLayer = false;
        const auto straight = paintOver (rig.view, ground);
        impl.ringsThroughLayer = true;
        EXPECT_LE (difference (laid, straight).worst, 40) << "within a quarter pixel of the rings drawn now";
    }
}

TEST (Mandalizer_V2, RingsWhoseColourAloneMovesAreLaidAgainFromTheirCoverage)
{
    // A new colour while the rings' shapes hold: the layer is laid again from the coverage it kept,
    // with the pixels of drawing those rings anew.
    const struct
    {
        int voices;
        float spread;
    } cases[] = { { 4, 0.7f }, { 3, 0.0f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.spread);
        MandalizerRig rig;
        auto& impl = rig.view.getImpl();
        OscillatorVisualState state;
        state.level = 0.8f;
        state.warpAmount = -1.0f; // no motion, so no glyph is skipped at random
        state.unisonVoices = c.voices;
        state.unisonSpread = c.spread;
        pushMorph (rig, state, 20);
        const auto ground = juce::Colour (0xff111213);
        const auto before = paintOver (rig.view, ground);
        const auto builds = impl.getRingBuilds();
        const auto fills = impl.getRingLayerFills();

        impl.primaryColour = juce::Colour (0xffe0409a);
        const auto recoloured = paintOver (rig.view, ground);
        EXPECT_EQ (impl.getRingBuilds(), builds) << "the rings' shapes are not built again";
        EXPECT_EQ (impl.getRingLayerFills(), fills + 1) << "but filled again";
        EXPECT_GT (difference (before, recoloured).worst, 20) << "the colour shows";

        // Another frame and then the same again: the layer is drawn anew from the same rings.
        impl.pushFrame (state, morphFrame (3));
        impl.pushFrame (state, morphFrame (19));
        const auto drawn = paintOver (rig.view, ground);
        EXPECT_GT (impl.getRingBuilds(), builds);
        EXPECT_EQ (difference (recoloured, drawn).worst, 0);
    }
}
} // namespace

namespace
{
TEST (Mandalizer_V2, OnAScaledContextTheRingLayerLiesOnTheRingsDrawnStraight)
{
    // At two device pixels a unit the layer is drawn in its own pixels, the rings, their fills and
    // the shared ring's coverage moved there; laid unscaled they would show at half their size.
    const struct
    {
        int voices;
        float spread;
    } cases[] = { { 3, 0.7f }, { 6, 0.0f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.voices) + " voices, spread " + juce::String (c.spread));
        MandalizerRig rig;
        auto& impl = rig.view.getImpl();
        animate (rig, c.voices, c.spread);
        const auto paintScaled = [&rig]
        {
            juce::Image image (juce::Image::ARGB, 600, 600, true);
            juce::Graphics g (image);
            g.fillAll (juce::Colour (0xff111213));
            g.addTransform (juce::AffineTransform::scale (2.0f));
            rig.view.paintEntireComponent (g, false);
            return image;
        };
        impl.ringsThroughLayer = true;
        const auto layered = paintScaled();
        impl.ringsThroughLayer = false;
        const auto direct = paintScaled();
        const auto d = difference (layered, direct);
        // Six layers of one ring, each through its coverage, round a level apart from six fills.
        EXPECT_LE (d.beyondTwo, 1000) << "worst " << d.worst;
        EXPECT_LE (d.worst, 6);
    }
}
} // namespace

namespace
{
/** Steps two views alike, 16 ms a frame, through the frames `frameOf` gives each. */
template <typename FrameOf>
void stepAlike (MandalizerRig& a, MandalizerRig& b, const OscillatorVisualState& stateA, const OscillatorVisualState& stateB, FrameOf frameOf)
{
    for (int i = 0; i < 20; ++i)
    {
        a.view.getImpl().pushFrame (stateA, frameOf (i, false));
        b.view.getImpl().pushFrame (stateB, frameOf (i, true));
        a.tick (16.0);
        b.tick (16.0);
    }
}

OscillatorVisualState unisonState()
{
    OscillatorVisualState state;
    state.level = 0.7f;
    state.warpAmount = -1.0f; // no motion, so no glyph is skipped at random
    state.unisonVoices = 3;
    state.unisonSpread = 0.5f;
    return state;
}

TEST (Mandalizer_V2, AViewLaysThePeersRingLayerThatShowsItsRingsAndNeverDrawsIntoALentOne)
{
    MandalizerRig a, b;
    auto& ib = b.view.getImpl();
    const auto state = unisonState();
    stepAlike (a, b, state, state, [] (int i, bool)
               { return morphFrame (i); });
    const auto ground = juce::Colour (0xff111213);
    paintOver (a.view, ground);
    ib.sharesRingLayers = false;
    const auto own = paintOver (b.view, ground);
    const auto builds = ib.getRingBuilds();

    // Recoloured and back, b's rings are a's again: b lays a's layer, with the pixels of its own.
    ib.sharesRingLayers = true;
    const auto colour = ib.primaryColour;
    ib.primaryColour = juce::Colour (0xffe0409a);
    EXPECT_GT (difference (own, paintOver (b.view, ground)).worst, 20) << "the colour shows";
    ib.primaryColour = colour;
    EXPECT_EQ (difference (own, paintOver (b.view, ground)).worst, 0);
    EXPECT_EQ (ib.getRingBuilds(), builds) << "b builds no rings of its own";

    // a moves on while b shows the layer a drew: a draws elsewhere, and b still shows its rings.
    const auto aBuilds = a.view.getImpl().getRingBuilds();
    a.view.getImpl().pushFrame (state, morphFrame (27));
    a.tick (0.0);
    paintOver (a.view, ground);
    EXPECT_GT (a.view.getImpl().getRingBuilds(), aBuilds);
    EXPECT_EQ (difference (own, paintOver (b.view, ground)).worst, 0) << "a drew into the layer b shows";
}

TEST (Mandalizer_V2, WhileANoteSwellsAViewLaysAPeersLayerThatShowsItsRingsToWithinItsOwnLayersReach)
{
    // b's ticks fall 3 ms after a's: its rings turn and swell a hair behind, never alike to the bit,
    // but within the quarter pixel and the sixteenth its own layer may lie off them.
    for (const auto shares : { true, false })
    {
        SCOPED_TRACE (shares ? "sharing" : "not sharing");
        MandalizerRig a, b;
        auto& ib = b.view.getImpl();
        ib.sharesRingLayers = shares;
        b.tick (3.0);
        OscillatorVisualState state;
        state.level = 0.0f;
        const auto frame = morphFrame (9);
        const auto ground = juce::Colour (0xff111213);
        int aBuilds = 0, bBuilds = 0, worst = 0;
        for (int i = 0; i < 40; ++i)
        {
            state.level = juce::jmin (0.7f, state.level + 0.02f);
            a.view.getImpl().pushFrame (state, frame);
            ib.pushFrame (state, frame);
            a.tick (16.0);
            b.tick (16.0);
            const auto aBefore = a.view.getImpl().getRingBuilds(), bBefore = ib.getRingBuilds();
            paintOver (a.view, ground);
            const auto laid = paintOver (b.view, ground);
            if (i < 10)
                continue;
            aBuilds += a.view.getImpl().getRingBuilds() - aBefore;
            bBuilds += ib.getRingBuilds() - bBefore;
            ib.ringsThroughLayer = false;
            worst = juce::jmax (worst, difference (laid, paintOver (b.view, ground)).worst);
            ib.ringsThroughLayer = true;
        }
        EXPECT_GT (aBuilds, 4) << "the rings swell and turn";
        EXPECT_EQ (bBuilds == 0, shares) << bBuilds << " builds of b's own";
        EXPECT_LE (worst, 40) << "within its layer's reach of the rings drawn now";
    }
}

TEST (Mandalizer_V2, APeerWhoseRingsDifferInAnyInputLendsNoLayer)
{
    // Each case gives b one input of its own; b must then draw its own rings.
    enum class Differs
    {
        nothing,
        frameContent,
        colour,
        level,
        spread,
        voices,
        size
    };
    for (const auto c : { Differs::nothing, Differs::frameContent, Differs::colour, Differs::level, Differs::spread, Differs::voices, Differs::size })
    {
        SCOPED_TRACE ((int) c);
        MandalizerRig a, b;
        auto& ib = b.view.getImpl();
        auto stateB = unisonState();
        if (c == Differs::level)
            stateB.level = 0.69f;
        if (c == Differs::spread)
            stateB.unisonSpread = 0.51f;
        if (c == Differs::voices)
            stateB.unisonVoices = 4;
        if (c == Differs::colour)
            ib.primaryColour = ib.primaryColour.withRotatedHue (0.02f);
        if (c == Differs::size)
            b.view.setSize (298, 300);
        // A frame of other content, and as many of them: b's frame revision stays a's.
        stepAlike (a, b, unisonState(), stateB, [c] (int i, bool isB)
                   { return morphFrame (isB && c == Differs::frameContent && i == 19 ? 23 : i); });
        const auto ground = juce::Colour (0xff111213);
        paintOver (a.view, ground);
        const auto builds = ib.getRingBuilds();
        paintOver (b.view, ground);
        EXPECT_EQ (ib.getRingBuilds() > builds, c != Differs::nothing);
    }
}
TEST (Mandalizer_V2, MarksFilledTogetherShowThePixelsOfMarksFilledOneByOne)
{
    // The dots and the spokes of the orb and the halo fill as one path while they share no
    // pixel. A small view brings them close enough to share pixels, and there they must still
    // fill one by one.
    const struct
    {
        int side, voices;
        float spread, resonance;
    } cases[] = { { 300, 8, 1.0f, 1.0f }, { 300, 1, 0.0f, 0.0f }, { 161, 4, 0.5f, 0.6f }, { 48, 8, 1.0f, 1.0f }, { 24, 8, 0.0f, 0.0f } };
    for (const auto& c : cases)
    {
        MandalizerRig rig;
        rig.view.setSize (c.side, c.side);
        auto& impl = rig.view.getImpl();
        OscillatorVisualState state;
        state.level = 0.8f;
        state.fmAmount = 0.9f;
        state.mutateAmount = 1.0f;
        state.resonance = c.resonance;
        state.unisonVoices = c.voices;
        state.unisonSpread = c.spread;
        pushMorph (rig, state, 30);
        const auto ground = juce::Colour (0xff111213);
        impl.fillsApartMarksTogether = true;
        const auto together = paintOver (rig.view, ground, rig.view.getLocalBounds());
        impl.fillsApartMarksTogether = false;
        const auto oneByOne = paintOver (rig.view, ground, rig.view.getLocalBounds());
        EXPECT_EQ (difference (together, oneByOne).worst, 0) << c.side << " px, " << c.voices << " voices, resonance " << c.resonance;
    }
}
} // namespace
