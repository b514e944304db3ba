// The hyper-unison cloud: when it idles and with how many particles, how the
// active particles spread and the rest fade, that a busy cloud draws no
// links, and that fixed colours survive a skin change.
#include "ui/oscillators/HyperUnisonViz.h"

#include "ui/lookandfeel/ThemeRegistry.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;

// The level is fixed at 0.5, so a test's states differ in nothing but voices, spread and FM.
OscillatorVisualState unison (int voices, float spread, float fm = 0.0f)
{
    OscillatorVisualState s;
    s.unisonVoices = voices;
    s.unisonSpread = spread;
    s.fmAmount = fm;
    s.level = 0.5f;
    return s;
}

// Counts brightness rather than active voices, because a faded particle stays in the array and
// only dims.
int litParticles (const HyperUnisonViz::Impl& impl)
{
    int lit = 0;
    for (const auto& p : impl.particles)
        lit += p.brightness >= 0.05f ? 1 : 0;
    return lit;
}

// The viz needs a size before this is called, since the image takes its width and height. The
// count belongs to the paint just made.
int paintAndCountLinks (HyperUnisonViz& viz)
{
    juce::Image image (juce::Image::ARGB, viz.getWidth(), viz.getHeight(), true);
    juce::Graphics g (image);
    viz.paint (g);
    return viz.getImpl().linksDrawn;
}

TEST (HyperUnisonViz, FewerThanTwoVoicesOrNoSpreadIdlesWithTwelveParticles)
{
    struct Case
    {
        int voices;
        float spread;
        bool idle;
        int lit;
    };
    // A spread of 0.0005 still counts as none. Idle lights twelve particles whatever the voice
    // count; active lights one for each voice, so 8 voices give 8.
    const Case cases[] = { { 1, 0.9f, true, 12 }, { 8, 0.0f, true, 12 }, { 8, 0.0005f, true, 12 }, { 8, 0.5f, false, 8 }, { 16, 0.5f, false, 16 } };
    for (const auto& c : cases)
    {
        HyperUnisonViz viz;
        viz.setUnisonState (unison (c.voices, c.spread));
        auto& impl = viz.getImpl();
        // A fading particle keeps 0.85 of its brightness per step, so after 30 steps even a full
        // one is near 0.008, well under the 0.05 that counts as lit.
        for (int tick = 0; tick < 30; ++tick)
            impl.step();
        EXPECT_EQ (litParticles (impl), c.lit) << c.voices << " voices, spread " << c.spread;
        for (int i = 0; i < c.lit; ++i)
            EXPECT_EQ (impl.particles[(size_t) i].idle, c.idle) << i;
    }
}

TEST (HyperUnisonViz, SixteenVoicesSpreadEvenlyAndParticlesBeyondTheVoicesFadeTowardTheCentre)
{
    HyperUnisonViz viz;
    auto& impl = viz.getImpl();
    viz.setUnisonState (unison (16, 0.6f));
    for (int tick = 0; tick < 400; ++tick)
        impl.step();
    // Sixteen voices leave fifteen gaps across -0.6 to 0.6, so particle 0 sits at -0.6, particle 5
    // at -0.2 and particle 15 at 0.6.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR (impl.particles[(size_t) i].x, -0.6f + 1.2f * (float) i / 15.0f, 0.01f) << i;

    viz.setUnisonState (unison (4, 0.6f));
    // Particle 9 had a voice among sixteen and has none among four. Its brightness is read before
    // the step, so exactly one fade is measured.
    const auto before = impl.particles[9].brightness;
    impl.step();
    EXPECT_NEAR (impl.particles[9].brightness, before * 0.85f, 1.0e-6f);
    EXPECT_EQ (impl.particles[9].targetX, 0.0f);
    // Particle 3 is the last of the four voices, so its target is the right edge of the spread.
    EXPECT_NEAR (impl.particles[3].targetX, 0.6f, 1.0e-6f);
}

TEST (HyperUnisonViz, ActivityAboveEightyFiveHundredthsDrawsNoLinks)
{
    HyperUnisonViz viz;
    viz.setSize (170, 170);
    auto& impl = viz.getImpl();

    viz.setUnisonState (unison (16, 0.3f, 0.2f));
    for (int tick = 0; tick < 200; ++tick)
        impl.step();
    EXPECT_GT (paintAndCountLinks (viz), 0);

    viz.setUnisonState (unison (16, 0.3f, 0.86f));
    // No step runs after the new state, and voices and spread are unchanged, so the higher FM
    // amount alone takes the links away.
    EXPECT_EQ (paintAndCountLinks (viz), 0);

    viz.setFrameless (true); // the master strip's style draws by the same rule
    EXPECT_TRUE (impl.hexagon.isEmpty());
    EXPECT_EQ (paintAndCountLinks (viz), 0);
}

TEST (HyperUnisonViz, FixedColoursSurviveASkinChangeThatMovesTheBackgrounds)
{
    const auto* light = findThemeByKey ("ombrix.albino");
    ASSERT_NE (light, nullptr);
    const auto skin = getSkinPaletteFor (*light);

    HyperUnisonViz themed, fixed;
    fixed.setOverrideColours (0xffff8c00, 0xff1ca3f7);
    themed.applySkinPalette (skin);
    fixed.applySkinPalette (skin);

    const auto t = themed.getImpl().copyColours(), f = fixed.getImpl().copyColours();
    EXPECT_TRUE (f.lightSkin);
    EXPECT_EQ (f.backgroundTop, t.backgroundTop);
    // The equality above would also hold if the skin had reached neither viz; this shows that the
    // background did move.
    EXPECT_NE (f.backgroundTop, juce::Colour (0xff070910));
    EXPECT_EQ (f.colourA, juce::Colour (0xffff8c00));
    EXPECT_EQ (f.colourB, juce::Colour (0xff1ca3f7));
    EXPECT_EQ (t.colourA, skin.visualizer.trace);
}
} // namespace
