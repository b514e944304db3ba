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
/** The view's picture over `ground` (clear or the hybrid's face), painted as a window paints it. */
juce::Image paintOver (Mandalizer_V2& view, juce::Colour ground)
{
    juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
    juce::Graphics g (image);
    g.fillAll (ground);
    view.paintEntireComponent (g, false);
    return image;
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
            OscillatorVisualState state;
            state.level = 0.8f;
            state.fmAmount = 0.6f;
            state.unisonVoices = c.voices;
            state.unisonSpread = c.spread;
            for (int i = 0; i < 40; ++i)
            {
                impl.pushFrame (state, morphFrame (i));
                rig.tick (16.0);
            }
            impl.ringsThroughLayer = true;
            const auto layered = paintOver (rig.view, ground);
            impl.ringsThroughLayer = false;
            const auto direct = paintOver (rig.view, ground);

            const juce::Image::BitmapData p (layered, juce::Image::BitmapData::readOnly), q (direct, juce::Image::BitmapData::readOnly);
            int worst = 0, beyondTwo = 0, drawn = 0;
            for (int y = 0; y < layered.getHeight(); ++y)
                for (int x = 0; x < layered.getWidth(); ++x)
                {
                    int off = 0;
                    for (int k = 0; k < 4; ++k)
                        off = juce::jmax (off, std::abs ((int) p.getPixelPointer (x, y)[k] - (int) q.getPixelPointer (x, y)[k]));
                    worst = juce::jmax (worst, off);
                    beyondTwo += off > 2 ? 1 : 0;
                    drawn += q.getPixelColour (x, y) != ground ? 1 : 0;
                }
            EXPECT_GT (drawn, 20000) << "the rings are drawn";
            EXPECT_LE (beyondTwo, 250) << c.voices << " voices, spread " << c.spread << ", worst " << worst;
            EXPECT_LE (worst, 4) << c.voices << " voices, spread " << c.spread;
        }
}
} // namespace
