// The Prism hybrid: which view shows in which mode, frame routing, the
// animation rule, the label splash, the seeded particles and their layer,
// what a frame and a repeated atlas flag repaint, the Alt-click into the atlas, and the still frame
// cached with its shadows.
#include "ui/visualisers/PrismOrreryHybrid.h"

#include "support/GuiHarness.h"
#include "support/RepaintRecorder.h"
#include "ui/visualisers/VisualiserFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;
using namespace OMBRIX::Testing::Visualisers;
using Impl = PrismOrreryHybrid::Impl;

// The hybrid is declared last because it is built from activity and takes its time from clock;
// being destroyed first, it never outlives either. The 320 px square puts the centre at (160,
// 160), which several tests below use as a plain number.
struct HybridRig
{
    HybridRig()
    {
        hybrid.getImpl().setClock (clock.source());
        hybrid.setSize (320, 320);
        gui.show (hybrid);
    }

    Impl& impl() { return hybrid.getImpl(); }

    GuiHarness gui;
    ManualClock clock;
    ActivityClock activity;
    PrismOrreryHybrid hybrid { activity };
};

/** mandala, vaOrrery, mandalizer, atlas */
std::array<bool, 4> shown (Impl& impl)
{
    // isVisible() reads each view's own flag and ignores its parents, so the array tells what the
    // hybrid decided for that view, not whether it can be seen on screen.
    return { impl.mandala.isVisible(), impl.vaOrrery.isVisible(), impl.mandalizer.isVisible(), impl.atlas.isVisible() };
}

TEST (PrismOrreryHybrid, EachModeShowsItsViewsAndTheSampleModeOnlyTheFrame)
{
    // Three 320 px squares side by side, one for each mode; every pass pastes its snapshot at 320
    // * mode.
    juce::Image strip (juce::Image::ARGB, 960, 320, true);
    {
        juce::Graphics g (strip);
        g.fillAll (juce::Colour (0xff2a2d33));
    }
    for (int mode : { 0, 1, 2 })
    {
        HybridRig rig;
        // Mode 0 is reached by way of 1, since a hybrid starts in mode 0 and naming the same mode
        // again changes nothing. Modes 1 and 2 are reached from 0.
        rig.hybrid.setEngineMode (mode == 0 ? 1 : 0); // a change of mode shows its label
        rig.hybrid.setEngineMode (mode);
        OscillatorVisualState state;
        state.level = 0.7f;
        for (int i = 0; i < 8; ++i)
        {
            rig.clock.advance (16.0);
            // pushFrame only delivers the data. The hybrid, the mandalizer and the VA orrery each
            // have a timer callback of their own, so all three are called by hand below to bring
            // the picture up to date.
            rig.hybrid.pushFrame (state, mode == 1 ? rampFrame() : morphFrame (20));
            rig.impl().timerCallback();
            rig.impl().mandalizer.getImpl().timerCallback();
            rig.impl().vaOrrery.timerCallback();
        }
        juce::Graphics g (strip);
        g.drawImageAt (GuiHarness::snapshot (rig.hybrid), 320 * mode, 0);

        const std::array<bool, 4> expected[] = { { true, false, true, false }, { false, true, true, false }, { false, false, false, false } };
        EXPECT_EQ (shown (rig.impl()), expected[mode]) << mode;
        EXPECT_EQ (rig.impl().getModeLabel(), mode == 0 ? "WT" : mode == 1 ? "VA"
                                                                           : "")
            << "mode 2 sets no label";
        EXPECT_EQ (rig.impl().isAnimating(), mode != 2);
        EXPECT_EQ (rig.impl().getParticles().size(), 120u);

        if (mode == 2)
        {
            const auto image = GuiHarness::snapshot (rig.hybrid);
            // Black at alpha 128 over the face about halves each channel: 17, 18 and 19 come out
            // near 8 to 9. The inner shadow is laid over the whole face, so it darkens the centre
            // as well as the rim.
            const auto face = juce::Colour (0xff111213).overlaidWith (juce::Colours::black.withAlpha ((juce::uint8) 128));
            EXPECT_TRUE (pixelIs (image, 160, 160, face, 1)) << "the dark face under its inner shadow, nothing else";
            EXPECT_EQ (rig.impl().mandalizer.getImpl().getFramesReceived(), 0) << "mode 2 feeds no view";
        }
    }
    GuiHarness::save (strip, "hybrid-modes.png");
}

TEST (PrismOrreryHybrid, TheParticlesAreTheSameSeededFieldInEveryHybrid)
{
    ActivityClock activity;
    PrismOrreryHybrid a (activity), b (activity);
    // The standard fixes the output of mt19937 for a given seed, so these draws can be repeated
    // here on any platform. The seed and the order of the draws must match the hybrid's own.
    std::mt19937 random (2985318306u);
    // Dropping 8 of the 32 bits leaves 24, which a float holds exactly; multiplying by 2^-24 maps
    // them to 0 up to but not including 1. The largest, 16777215, gives about 0.99999994.
    const auto u = [&random]
    { return (float) (random() >> 8) * (1.0f / 16777216.0f); };
    // Declarators in one statement are initialised from left to right, so the generator is drawn
    // for x, y, depth and alpha in that order; swapping two would swap their values. Depth runs
    // from about 0.2 to 1 and alpha from about 0.14 to 0.36.
    const auto x = u(), y = u(), depth = u() * 0.8f + 0.2f, alpha = u() * 0.22f + 0.14f;
    const auto& first = a.getImpl().getParticles().front();
    EXPECT_EQ (first.x, x);
    EXPECT_EQ (first.y, y);
    EXPECT_EQ (first.depth, depth);
    EXPECT_EQ (first.alpha, alpha);
    // The last particle depends on the number of draws before it, so equal values here show that
    // both fields stayed in step to the end.
    EXPECT_EQ (b.getImpl().getParticles().back().x, a.getImpl().getParticles().back().x);
}

TEST (PrismOrreryHybrid, TheEngineModeTheAtlasFlagAndAHostedViewDecideWhatShows)
{
    struct Step
    {
        const char* what;
        std::function<void (PrismOrreryHybrid&, juce::Component&)> apply;
        std::array<bool, 4> views; // mandala, vaOrrery, mandalizer, atlas
        bool hostedShown;
    };
    // The steps run in order on one hybrid, and each row builds on the flags the rows above left
    // behind. "wavetable with the atlas", for example, sets only the mode: the atlas flag was
    // raised two rows earlier, in sample mode, where it showed nothing. Inserting or moving a row
    // changes what the later ones expect.
    const Step steps[] = {
        { "start", [] (auto&, auto&) {}, { true, false, true, false }, false },
        { "atlas on", [] (auto& h, auto&)
          { h.setAtlasEnabled (true); },
          { false, false, false, true },
          false },
        { "VA with the atlas", [] (auto& h, auto&)
          { h.setEngineMode (1); },
          { false, true, true, false },
          false },
        { "atlas off in VA", [] (auto& h, auto&)
          { h.setAtlasEnabled (false); },
          { false, true, true, false },
          false },
        { "sample", [] (auto& h, auto&)
          { h.setEngineMode (2); },
          { false, false, false, false },
          false },
        { "atlas on in sample", [] (auto& h, auto&)
          { h.setAtlasEnabled (true); },
          { false, false, false, false },
          false },
        { "wavetable with the atlas", [] (auto& h, auto&)
          { h.setEngineMode (0); },
          { false, false, false, true },
          false },
        { "hosted view", [] (auto& h, auto& v)
          { h.setHostedView (&v); },
          { false, false, false, false },
          true },
        { "mode change under it", [] (auto& h, auto&)
          { h.setEngineMode (1); },
          { false, false, false, false },
          true },
        { "atlas flag under it", [] (auto& h, auto&)
          { h.setAtlasEnabled (false); },
          { false, false, false, false },
          true },
        { "hosted view gone", [] (auto& h, auto&)
          { h.setHostedView (nullptr); },
          { false, true, true, false },
          false },
    };

    HybridRig rig;
    // Declared after the rig and so destroyed before it. The last step passes nullptr while this
    // component is still alive, which detaches it in time.
    juce::Component terrain;
    for (const auto& step : steps)
    {
        step.apply (rig.hybrid, terrain);
        EXPECT_EQ (shown (rig.impl()), step.views) << step.what;
        // Hosting takes both a parent and the visible flag; either one alone would show nothing.
        EXPECT_EQ (terrain.isVisible() && terrain.getParentComponent() == &rig.impl(), step.hostedShown) << step.what;
    }
    EXPECT_EQ (terrain.getParentComponent(), nullptr) << "the hybrid lets go of a view it never owned";
}

TEST (PrismOrreryHybrid, TheTimerRunsExactlyWhileSomethingAnimatedShows)
{
    HybridRig rig;
    juce::Component parent;
    // All 24 combinations run on the same rig, so each also tests the change from the one before
    // it.
    for (int mode : { 0, 1, 2 })
        for (bool atlas : { false, true })
            for (bool allowed : { false, true })
                for (bool visible : { false, true })
                {
                    rig.hybrid.setEngineMode (mode);
                    rig.hybrid.setAtlasEnabled (atlas);
                    rig.hybrid.setAnimationAllowed (allowed);
                    rig.hybrid.setVisible (visible);
                    // Asked for outright, so the check does not depend on which of the four
                    // setters brings the timer up to date by itself.
                    rig.impl().updateAnimationState();
                    // The atlas flag is missing from the rule on purpose: at the starting
                    // presentation level it does not stop the timer. Only level 7, below, changes
                    // that.
                    EXPECT_EQ (rig.impl().isAnimating(), allowed && visible && mode != 2)
                        << "mode " << mode << " atlas " << atlas << " allowed " << allowed << " visible " << visible;
                }

    // At presentation level 7 the atlas owns the view: the hybrid animates only its splash.
    rig.hybrid.setVisible (true);
    rig.hybrid.setAnimationAllowed (true);
    // The loop ends in mode 2. Going through VA to wavetable starts a fresh label splash, which
    // the countdown below needs.
    rig.hybrid.setEngineMode (1);
    rig.hybrid.setEngineMode (0);
    rig.hybrid.setAtlasEnabled (true);
    rig.hybrid.setPresentationLevel (7);
    EXPECT_TRUE (rig.hybrid.isAtlasViewActive());
    EXPECT_TRUE (rig.impl().isSplashActive());
    const auto before = rig.impl().mandalizer.getImpl().getFramesReceived();
    rig.hybrid.pushFrame ({}, sineFrame());
    EXPECT_EQ (rig.impl().mandalizer.getImpl().getFramesReceived(), before) << "the atlas owns the view";
    // The clock is not advanced here: the splash counts callbacks, each worth 1/60 s. 41 of them
    // make 0.683 s, still short of 0.69, and the 42nd makes 0.7 s and ends it. The bound of 100
    // keeps a timer that never stops from hanging the test.
    int ticks = 0;
    while (rig.impl().isAnimating() && ticks < 100)
    {
        rig.impl().timerCallback();
        ++ticks;
    }
    EXPECT_EQ (ticks, 42) << "0.69 s of 1/60 s ticks";
    EXPECT_FALSE (rig.impl().isAnimating());

    // The splash is over by now, so it is the ordinary views coming back that must start the timer
    // again.
    rig.hybrid.setPresentationLevel (4);
    EXPECT_FALSE (rig.hybrid.isAtlasViewActive());
    EXPECT_TRUE (rig.impl().isAnimating());
}

TEST (PrismOrreryHybrid, TheSplashFadesInHoldsAndFadesOutOverItsCourse)
{
    // Pairs of seconds and strength. The rise takes 0.1 s, so 0.05 gives half; the fall runs from
    // 0.24 to 0.69, whose midpoint 0.465 gives half again. 0.239 pins the end of the hold and 0.8
    // the zero after the end.
    const std::pair<float, float> cases[] = { { 0.0f, 0.0f }, { 0.05f, 0.5f }, { 0.1f, 1.0f }, { 0.2f, 1.0f }, { 0.239f, 1.0f }, { 0.465f, 0.5f }, { 0.69f, 0.0f }, { 0.8f, 0.0f } };
    for (const auto& [s, e] : cases)
        EXPECT_NEAR (Impl::splashEnvelope (s), e, 1.0e-4f) << s;

    HybridRig rig;
    rig.hybrid.setEngineMode (1);
    rig.hybrid.setVfoLabel (true);
    EXPECT_EQ (rig.impl().getModeLabel(), "VA") << "the VFO flag restarts the splash with the VA label";
    EXPECT_EQ (rig.impl().getModeColour1(), juce::Colour (0xff37c9b1)) << "and keeps the VA pair";
    rig.hybrid.setEngineMode (1);
    // Zero because no timer callback has run since the splash restarted: neither the setters nor
    // reading the label move it on.
    EXPECT_EQ (rig.impl().getSplashSeconds(), 0.0f);
}

TEST (PrismOrreryHybrid, AltReleaseInsideTheAtlasCallsTheOwnerInWavetableAndSampleModesOnly)
{
    HybridRig rig;
    int calls = 0;
    rig.hybrid.setInteractionCallback ([&calls]
                                       { ++calls; });
    rig.hybrid.setAtlasEnabled (true);
    const auto centre = rig.impl().atlas.getBounds().getCentre().toFloat();
    const auto alt = juce::ModifierKeys::altModifier;
    // Mode, keys held and calls expected. In mode 2 the atlas is not shown, yet the Alt-click over
    // its bounds still counts; in VA it does not, although the atlas flag is on. The last row is a
    // plain click in wavetable mode.
    const std::tuple<int, juce::ModifierKeys, int> cases[] = { { 0, alt, 1 }, { 2, alt, 1 }, { 1, alt, 0 }, { 0, {}, 0 } };
    for (const auto& [mode, keys, expected] : cases)
    {
        rig.hybrid.setEngineMode (mode);
        calls = 0;
        // The press carries the left button as well as the keys; the release carries the keys
        // alone, since the button is up by then. The same point is used for both, so the release
        // lies inside the atlas bounds.
        rig.gui.mouseDown (rig.impl(), centre, keys.withFlags (juce::ModifierKeys::leftButtonModifier));
        rig.gui.mouseUp (rig.impl(), centre, keys);
        EXPECT_EQ (calls, expected) << "mode " << mode;
    }
}

TEST (PrismOrreryHybrid, TheFrameShadowsAreBlurredOncePerSizeAndLookAsIfBlurredEachPaint)
{
    HybridRig rig;
    // Sample mode hides the views and draws neither particles nor label, so the snapshot holds the
    // frame alone and can be compared with one drawn by hand.
    rig.hybrid.setEngineMode (2);
    const auto first = GuiHarness::snapshot (rig.hybrid);
    GuiHarness::snapshot (rig.hybrid);
    EXPECT_EQ (rig.impl().getShadowRenders(), 2) << "one outer and one inner shadow for both paints";

    // What blurring both shadows on every paint draws.
    const auto drawFrame = [&] (juce::Graphics& g)
    {
        const auto& outline = rig.impl().getOutline();
        auto inner = outline;
        // The inner hexagon is the outline shrunk to 96 per cent about (160, 160), the centre of
        // the 320 px view. At another size the fixed centre would shift it.
        inner.applyTransform (juce::AffineTransform::scale (0.96f, 0.96f, 160.0f, 160.0f));
        juce::DropShadow (juce::Colours::black.withAlpha ((juce::uint8) 178), 8, { 0, 4 }).drawForPath (g, outline);
        const auto b = outline.getBounds();
        g.setGradientFill (juce::ColourGradient (juce::Colour::fromHSV (0.62f, 0.08f, 0.08f, 1.0f), b.getX(), b.getY(),
                                                 juce::Colour::fromHSV (0.62f, 0.06f, 0.14f, 1.0f), b.getRight(), b.getBottom(), false));
        g.fillPath (outline);
        g.setColour (juce::Colour (0xff111213));
        g.fillPath (inner);
        // Last on purpose: the inner shadow lies over the face. Drawn before the fill it would be
        // hidden except for its spill past the hexagon's edge.
        juce::DropShadow (juce::Colours::black.withAlpha ((juce::uint8) 128), 4, { 0, 2 }).drawForPath (g, inner);
    };
    // A clear image, like the one the snapshot is compared through, so alpha is compared too. Its
    // alpha is used again further down to tell where the frame is opaque.
    juce::Image reference (juce::Image::ARGB, 320, 320, true);
    {
        juce::Graphics g (reference);
        drawFrame (g);
    }
    int differing = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 320; ++x)
            differing += first.getPixelAt (x, y) != reference.getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (differing, 0);

    // Later paints lay the still frame from an image. Over an opaque ground that rounds apart from
    // a direct paint only where the frame is translucent (its outer shadow and edge), by a level or two.
    const auto overGround = [&] (const std::function<void (juce::Graphics&)>& draw)
    {
        juce::Image image (juce::Image::ARGB, 320, 320, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff5a6a7a));
        draw (g);
        return image;
    };
    const auto direct = overGround (drawFrame);
    const auto laid = overGround ([&] (juce::Graphics& g)
                                  { rig.hybrid.paintEntireComponent (g, false); });
    // Without this the comparison could pass by setting one direct paint against another.
    EXPECT_TRUE (rig.impl().wasFrameLaidFromImage());
    int largest = 0, offWhereOpaque = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 320; ++x)
        {
            const auto p = laid.getPixelAt (x, y), q = direct.getPixelAt (x, y);
            // The difference of a pixel is that of its worst channel, so an error in one colour is
            // not averaged away by the other two.
            const auto d = std::max ({ std::abs ((int) p.getRed() - (int) q.getRed()), std::abs ((int) p.getGreen() - (int) q.getGreen()),
                                       std::abs ((int) p.getBlue() - (int) q.getBlue()) });
            largest = juce::jmax (largest, d);
            // A translucent pixel is rounded once into the kept image and again over the ground.
            // Where alpha is 255 the ground has no part in the result, so there even one level of
            // difference counts as a failure.
            offWhereOpaque += d > 0 && reference.getPixelAt (x, y).getAlpha() == 255 ? 1 : 0;
        }
    EXPECT_LE (largest, 2);
    EXPECT_EQ (offWhereOpaque, 0);

    // The laid frame keeps its own opacity whatever colour the caller leaves set.
    const auto underFaintColour = overGround ([&] (juce::Graphics& g)
                                              {
                                                  // JUCE draws an image with the opacity of the
                                                  // context's current fill. If the paint did not set
                                                  // its own, the frame would be laid at 30 per cent
                                                  // here.
                                                  g.setColour (juce::Colours::white.withAlpha (0.3f));
                                                  rig.hybrid.paintEntireComponent (g, false); });
    EXPECT_TRUE (rig.impl().wasFrameLaidFromImage());
    int changed = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 320; ++x)
            changed += underFaintColour.getPixelAt (x, y) != laid.getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (changed, 0);

    rig.hybrid.setSize (200, 200);
    GuiHarness::snapshot (rig.hybrid);
    // Two blurs for the first size and two for this one.
    EXPECT_EQ (rig.impl().getShadowRenders(), 4) << "a new size blurs anew";
}
} // namespace

TEST (PrismOrreryHybrid, TheRockingMandalaLaysTheSamePixelsWithoutItsBoundsClip)
{
    // The mandala rocks within its own drawing, not by a turned component (a turned context makes
    // every clip and fill far dearer), and keeps to its hexagon inside its bounds: painted without
    // their clip, as the hybrid paints it, every pixel stays.
    HybridRig rig;
    OscillatorVisualState state;
    state.level = 0.7f;
    // 90 steps of 16 ms are 1.44 s, enough to turn the mandala away from its rest angle. The
    // orrery is not ticked because mode 0 hides it.
    for (int i = 0; i < 90; ++i)
    {
        rig.clock.advance (16.0);
        rig.hybrid.pushFrame (state, morphFrame (i));
        rig.impl().timerCallback();
        rig.impl().mandalizer.getImpl().timerCallback();
    }
    ASSERT_NE (rig.impl().mandala.getRockAngle(), 0.0f) << "the mandala is turned";
    EXPECT_FALSE (rig.impl().mandala.isTransformed());
    const auto picture = [&] (bool unclipped)
    {
        // With this flag JUCE skips clipping to the component's bounds before paint(), so the
        // component itself must keep within them. No clock step or callback falls between the two
        // pictures, so the flag is all that differs.
        rig.impl().mandala.setPaintingIsUnclipped (unclipped);
        juce::Image image (juce::Image::ARGB, 320, 320, true);
        juce::Graphics g (image);
        rig.hybrid.paintEntireComponent (g, false);
        return image;
    };
    const auto clipped = picture (false), unclipped = picture (true);
    int differing = 0, drawn = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 320; ++x)
        {
            differing += clipped.getPixelAt (x, y) != unclipped.getPixelAt (x, y) ? 1 : 0;
            drawn += clipped.getPixelAt (x, y).getAlpha() != 0 ? 1 : 0;
        }
    // Of 102400 pixels about half must be drawn; two empty pictures would also agree in every
    // pixel.
    EXPECT_GT (drawn, 50000);
    EXPECT_EQ (differing, 0);
}

TEST (PrismOrreryHybrid, TheParticlesComeFromALayerOfTheirOwnAndAFrameRepaintsTheInnerHexagonAlone)
{
    HybridRig rig;
    auto& impl = rig.impl();
    OscillatorVisualState state;
    state.level = 0.7f;
    // The snapshot is part of the step because the layer is drawn while painting, not in the
    // callback. Without a paint the render count would stay where it was.
    const auto frame = [&] (double ms)
    {
        rig.clock.advance (ms);
        rig.hybrid.pushFrame (state, morphFrame (12));
        impl.timerCallback();
        GuiHarness::snapshot (rig.hybrid);
    };
    frame (100.0);
    const auto first = impl.getParticleLayerRenders();
    EXPECT_GE (first, 1);
    // A particle circles at a radius of up to 10 px and up to 0.3 rad/s, so at most 3 px/s. After
    // 32 ms that is 0.096 px, under an eighth; after 48 ms it is 0.144 px, over it. Both spans
    // count from the layer's last drawing.
    frame (16.0);
    frame (16.0);
    EXPECT_EQ (impl.getParticleLayerRenders(), first) << "32 ms: no particle has moved an eighth of a pixel or a level";
    frame (16.0);
    EXPECT_EQ (impl.getParticleLayerRenders(), first + 1) << "48 ms: drawn anew";

    // A frame asks for the inner hexagon's box, not the frame's corners where the owner's controls lie;
    // the owner's feed naming the same engine again asks for nothing.
    auto& repaints = RepaintRecorder::install (impl);
    rig.clock.advance (16.0);
    impl.timerCallback();
    // The inner hexagon's box: 96 per cent of the outline's, about the same centre. The 2 px added
    // below allow for areas rounded out to whole pixels.
    const auto inner = impl.getOutline().getBounds().withSizeKeepingCentre (0.96f * impl.getOutline().getBounds().getWidth(),
                                                                            0.96f * impl.getOutline().getBounds().getHeight());
    ASSERT_FALSE (repaints.getAreas().empty());
    for (const auto& area : repaints.getAreas())
        EXPECT_TRUE (inner.expanded (2.0f).contains (area.toFloat())) << area.toString();
    // Guards against a plain repaint() of the whole view, whose area would cover the corners.
    EXPECT_FALSE (repaints.getAreas().front().contains (impl.getLocalBounds()));
    repaints.clear();
    // Both calls repeat the values already in force, so they must return without a repaint: a feed
    // that names them at every tick would otherwise redraw the whole view each time.
    rig.hybrid.setVfoLabel (false);
    rig.hybrid.setEngineMode (0);
    EXPECT_TRUE (repaints.getAreas().empty());
    // Nor does the atlas host, which names the same atlas flag at every tick; a new flag repaints.
    rig.hybrid.setAtlasEnabled (false);
    EXPECT_TRUE (repaints.getAreas().empty());
    rig.hybrid.setAtlasEnabled (true);
    EXPECT_FALSE (repaints.getAreas().empty());
}

TEST (PrismOrreryHybrid, TheBackdropLaysTheFrameAndTheParticlesAsTheirTwoImagesDoAndFollowsEachOfItsInputs)
{
    HybridRig rig;
    auto& impl = rig.impl();
    // The Impl's own picture, without its views, over a clear ground and an opaque one.
    const auto picture = [&] (bool throughBackdrop, juce::Colour ground)
    {
        impl.laysBackdrop = throughBackdrop;
        juce::Image image (juce::Image::ARGB, impl.getWidth(), impl.getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (ground);
        impl.paint (g);
        impl.laysBackdrop = true;
        return image;
    };
    const auto differing = [] (const juce::Image& a, const juce::Image& b)
    {
        // Pictures of unlike size count as different in every pixel; reading past the smaller one
        // would compare nothing real.
        if (a.getBounds() != b.getBounds())
            return a.getWidth() * a.getHeight();
        int n = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
        return n;
    };
    // A new look is painted straight once and kept from the second paint on.
    const auto settle = [&]
    {
        GuiHarness::snapshot (rig.hybrid);
        GuiHarness::snapshot (rig.hybrid);
    };
    juce::Image previous;
    // Paints the present state both ways over both grounds and expects equal pixels. The clear
    // ground shows errors in alpha, the opaque one errors in blending.
    const auto expectLaidAsTwoImages = [&] (const char* after)
    {
        juce::Image laid;
        for (const auto ground : { juce::Colours::transparentBlack, juce::Colour (0xff5a6a7a) })
        {
            const auto renders = impl.getBackdropRenders();
            laid = picture (true, ground);
            EXPECT_TRUE (impl.wasFrameLaidFromImage()) << after;
            EXPECT_GT (impl.getBackdropRenders(), 0) << after;
            // At most one new backdrop for each picture: the first paint after a change may draw
            // one, and the second, over the other ground, can lay the same.
            EXPECT_LE (impl.getBackdropRenders(), renders + 1) << after;
            EXPECT_EQ (differing (laid, picture (false, ground)), 0) << after;
        }
        if (previous.isValid())
        {
            // Both ways could agree and still show an old state, so the picture must also differ
            // from the last stage's. Both were taken over the opaque ground, the last in the loop.
            EXPECT_GT (differing (laid, previous), 0) << after << ": the picture follows";
        }
        previous = laid;
    };

    settle();
    expectLaidAsTwoImages ("the first kept frame");
    // The ground changes to black here, yet the count must stand: the backdrop does not depend on
    // what lies beneath it.
    const auto renders = impl.getBackdropRenders();
    picture (true, juce::Colours::black);
    EXPECT_EQ (impl.getBackdropRenders(), renders) << "the same moment lays the same backdrop";

    // 48 ms is the step after which the particle layer is due to be drawn anew, so the backdrop
    // holding it must follow.
    rig.clock.advance (48.0);
    impl.timerCallback();
    expectLaidAsTwoImages ("the particles moved");

    // No settle() here: the label changes what lies over the still frame, not the frame itself, so
    // the kept image must still be in use at the first paint.
    rig.hybrid.setVfoLabel (true);
    expectLaidAsTwoImages ("the VFO colours and second ring");

    SkinPalette themed;
    themed.surface.tone = 1;
    // The palette changes the still frame itself, so the kept image is out of date and settle()
    // must come before the check that the frame was laid from one.
    rig.hybrid.applySkinPalette (themed);
    settle();
    expectLaidAsTwoImages ("a themed frame");

    rig.hybrid.setSize (150, 150);
    settle();
    expectLaidAsTwoImages ("a new size");

    // Again without settle(): switching to the atlas takes the particles and rings away but leaves
    // the still frame as it was kept.
    rig.hybrid.setAtlasEnabled (true);
    expectLaidAsTwoImages ("the atlas's bare frame");

    rig.hybrid.applySkinPalette (SkinPalette {});
    settle();
    expectLaidAsTwoImages ("the bare frame unthemed");

    rig.hybrid.setAtlasEnabled (false);
    rig.hybrid.setEngineMode (2);
    // The new size also makes this stage differ from the last by its bounds alone, since the
    // comparison counts unlike sizes as wholly different.
    rig.hybrid.setSize (170, 170);
    settle();
    expectLaidAsTwoImages ("the sample mode's bare frame at the page's size");
}

TEST (PrismOrreryHybrid, PeersOfOneLookLayTheLayersTheFirstDrewAndNeverDrawIntoOnesTheyLent)
{
    // a and b share, c of the same look draws its own at every moment: b must show what c shows
    // whether it borrows or draws, and a layer or backdrop it lays must not change under it when a
    // draws its next one.
    HybridRig a;
    // b and c take their activity from the rig and, below, its clock too, so all three can stand
    // at exactly the same moment.
    PrismOrreryHybrid b (a.activity), c (a.activity);
    // c is the control: it neither borrows nor lends and so shows what a hybrid drawing everything
    // itself looks like.
    c.getImpl().sharesParticleLayer = false;
    for (auto* h : { &b, &c })
    {
        h->getImpl().setClock (a.clock.source());
        h->setSize (320, 320);
    }
    a.gui.show (b, { 400, 60 });
    a.gui.show (c, { 740, 60 });
    const std::array<PrismOrreryHybrid*, 3> all { &a.hybrid, &b, &c };
    const auto picture = [] (PrismOrreryHybrid& h)
    {
        juce::Image image (juce::Image::ARGB, h.getWidth(), h.getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff5a6a7a));
        h.getImpl().paint (g);
        return image;
    };
    const auto same = [] (const juce::Image& x, const juce::Image& y)
    {
        if (x.getBounds() != y.getBounds())
            return false;
        for (int py = 0; py < x.getHeight(); ++py)
            for (int px = 0; px < x.getWidth(); ++px)
                if (x.getPixelAt (px, py) != y.getPixelAt (px, py))
                    return false;
        return true;
    };
    // The clock moves once and then all three are called, so they share one time. Moving it inside
    // the loop would give each a moment of its own.
    const auto frame = [&] (double ms)
    {
        a.clock.advance (ms);
        for (auto* h : all)
            h->getImpl().timerCallback();
    };
    // A new look is painted straight once and kept from the second paint on.
    const auto settle = [&]
    {
        for (auto* h : all)
        {
            GuiHarness::snapshot (*h);
            GuiHarness::snapshot (*h);
        }
    };
    settle();
    auto& shared = b.getImpl();
    // borrows says whether b should take a's images or draw its own. The counts are read first, so
    // only the paints made in this call are measured.
    const auto expectAsDrawnApart = [&] (const char* when, bool borrows)
    {
        const auto layers = shared.getParticleLayerBorrows(), backdrops = shared.getBackdropBorrows();
        const auto renders = shared.getParticleLayerRenders();
        // a must paint before b, or there would be no layer of this moment to borrow. The order of
        // the two pictures below does not matter, since c takes no part in the sharing.
        picture (a.hybrid);
        EXPECT_TRUE (same (picture (b), picture (c))) << when;
        // Exactly one of the two counts may move: a borrowing paint adds a borrow and no render, a
        // drawing one adds a render and no borrow.
        EXPECT_EQ (shared.getParticleLayerBorrows(), layers + (borrows ? 1 : 0)) << when;
        EXPECT_EQ (shared.getBackdropBorrows(), backdrops + (borrows ? 1 : 0)) << when;
        EXPECT_EQ (shared.getParticleLayerRenders(), renders + (borrows ? 0 : 1)) << when;
    };

    frame (48.0);
    expectAsDrawnApart ("one look, one moment", true);

    // a draws its next layer and backdrop while b still lays the ones it borrowed.
    const auto before = picture (b);
    a.clock.advance (48.0);
    a.impl().timerCallback();
    picture (a.hybrid);
    EXPECT_TRUE (same (picture (b), before)) << "b's moment has not come: what it lays stays";
    // b and c catch up with the clock without moving it, so b reaches the moment a has already
    // drawn and borrows again.
    for (auto* h : { &b, &c })
        h->getImpl().timerCallback();
    expectAsDrawnApart ("the next moment", true);

    for (auto* h : { &b, &c })
        h->setVfoLabel (true);
    frame (48.0);
    expectAsDrawnApart ("b's VFO colours and second ring, a's not", false);

    // b now differs from a in size as well as in label, so nothing a has drawn can fit it.
    for (auto* h : { &b, &c })
        h->setSize (200, 200);
    settle();
    frame (48.0);
    expectAsDrawnApart ("b at a size of its own", false);

    // a takes on both changes, which makes the looks equal again; sharing must resume and not stay
    // off after a parting.
    a.hybrid.setVfoLabel (true);
    a.hybrid.setSize (200, 200);
    settle();
    frame (48.0);
    expectAsDrawnApart ("one look again", true);
}

TEST (PrismOrreryHybrid, TheParticlesLookAsIfEachGlyphWereStrokedWhereItLies)
{
    // Each glyph's outline is stroked once and filled where the particle lies: the picture must be
    // the one that stroking every glyph at its place draws, for every glyph, size and moment. The
    // orbiting marker over them is cut by the inner hexagon as if the whole repaint were clipped to
    // it, also where its tip crosses the hexagon's flat bottom edge at the smaller size.
    HybridRig rig;
    auto& impl = rig.impl();
    // The splash goes by callbacks, not by the clock: 45 of them are 0.75 s, past its 0.69 s. Left
    // running, it would add a label that the reference below does not draw.
    for (int i = 0; i < 45; ++i) // past the splash of the first label
    {
        rig.clock.advance (16.0);
        impl.timerCallback();
    }
    ASSERT_FALSE (impl.isSplashActive());
    const auto ground = juce::Colour (0xff5a6a7a);
    const auto picture = [&]
    {
        juce::Image image (juce::Image::ARGB, impl.getWidth(), impl.getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (ground);
        impl.paint (g);
        return image;
    };
    // Returns the largest channel difference and counts the unlike pixels in off, so a faint error
    // spread wide and a strong one in a few pixels are both caught. An empty skip rectangle leaves
    // nothing out.
    const auto worst = [] (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> skip, int& off)
    {
        int largest = 0;
        off = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
            {
                if (skip.contains (x, y))
                    continue;
                const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
                const auto d = std::max ({ std::abs ((int) p.getRed() - (int) q.getRed()), std::abs ((int) p.getGreen() - (int) q.getGreen()),
                                           std::abs ((int) p.getBlue() - (int) q.getBlue()) });
                largest = std::max (largest, d);
                off += d > 0 ? 1 : 0;
            }
        return largest;
    };

    for (const auto size : { 320, 170 })
    {
        rig.hybrid.setSize (size, size);
        for (int moment = 0; moment < 3; ++moment)
        {
            rig.clock.advance (1700.0);
            impl.timerCallback();
            // The marker moves on a quarter of a turn, past the bottom of its orbit, by the last moment.
            while (impl.getRingAngle() < 0.125f * (float) moment)
            {
                rig.clock.advance (50.0);
                impl.timerCallback();
            }
            GuiHarness::snapshot (rig.hybrid);
            GuiHarness::snapshot (rig.hybrid);
            const auto laid = picture();
            // With the atlas on, the same size and moment give the frame without particles and
            // rings: the ground on which the reference is built. The flag goes back at once, so
            // the next moment starts from the full picture.
            rig.hybrid.setAtlasEnabled (true);
            auto reference = picture(); // the bare frame
            rig.hybrid.setAtlasEnabled (false);

            auto inner = impl.getOutline();
            const auto c = inner.getBounds().getCentre();
            inner.applyTransform (juce::AffineTransform::scale (0.96f, 0.96f, c.x, c.y));
            const auto b = inner.getBounds();
            {
                juce::Graphics g (reference);
                // Everything drawn from here on is cut by the inner hexagon, which is how
                // particles and marker near its edge must end.
                g.reduceClipRegion (inner);
                const auto t = (float) (rig.clock.ms * 0.001);
                const auto base = impl.getModeColour1().interpolatedWith (juce::Colours::white, 0.78f);
                for (const auto& p : impl.getParticles())
                {
                    // Each particle circles its place at a radius of 10 * depth px and 0.3 * depth
                    // radians a second, so nearer values of depth to 1 go wider and faster.
                    const auto a = p.depth * t * 0.3f, r = p.depth * 10.0f;
                    // The bracket swings between 0.5 and 1, and with alpha at most about 0.36 the
                    // opacity stays below about 0.18. The depth term sets the phase, so the
                    // particles do not flicker together.
                    const auto opacity = (std::sin ((p.depth * 0.7f + 1.5f) * t + p.depth * 11.0f) * 0.25f + 0.75f) * p.alpha * 0.5f;
                    // Depth 1 gives size 1 and depth 0.2 gives 1.88: the slower a particle moves,
                    // the larger it is.
                    const auto s = (1.0f - p.depth) * 1.1f + 1.0f;
                    juce::Path glyph;
                    // The shape comes from the particle's x, so it needs no field of its own: x =
                    // 0.375 gives 37, and 37 % 3 = 1, a hexagon. 0 is a triangle and 2 a cross.
                    switch ((int) (p.x * 100.0f) % 3)
                    {
                        case 0: glyph.addTriangle (0.0f, -0.8f * s, 0.7f * s, 0.4f * s, -0.7f * s, 0.4f * s); break;
                        case 1:
                            // Angles are measured from the top, and starting at 30 degrees puts
                            // corners at 90 and 270: the hexagon stands on a flat side.
                            for (int k = 0; k < 6; ++k)
                            {
                                const auto ang = juce::MathConstants<float>::pi / 6.0f + (float) k * juce::MathConstants<float>::pi / 3.0f;
                                if (k == 0)
                                    glyph.startNewSubPath (s * std::sin (ang), -s * std::cos (ang));
                                else
                                    glyph.lineTo (s * std::sin (ang), -s * std::cos (ang));
                            }
                            glyph.closeSubPath();
                            break;
                        default:
                            glyph.startNewSubPath (0.0f, -s);
                            glyph.lineTo (0.0f, s);
                            glyph.startNewSubPath (-s, 0.0f);
                            glyph.lineTo (s, 0.0f);
                            break;
                    }
                    g.setColour (base.withAlpha (juce::jlimit (0.0f, 1.0f, opacity)));
                    // x and y are fractions of the inner hexagon's box. The transform only shifts,
                    // so the line stays 0.8 px wide for every glyph.
                    g.strokePath (glyph, juce::PathStrokeType (0.8f),
                                  juce::AffineTransform::translation (b.getX() + b.getWidth() * p.x + std::cos (a) * r,
                                                                      b.getY() + b.getHeight() * p.y + std::sin (a) * r));
                }
                const auto r1 = 0.45f * juce::jmin (b.getWidth(), b.getHeight());
                g.setColour (impl.getModeColour1().withAlpha ((juce::uint8) 56));
                g.drawEllipse (b.getCentreX() - r1, b.getCentreY() - r1, 2.0f * r1, 2.0f * r1, 1.0f);

                const auto r2 = 0.47f * juce::jmin (b.getWidth(), b.getHeight());
                // The ring angle is in turns. A quarter gives 90 degrees, and since y grows
                // downwards that is the bottom of the orbit.
                const auto angle = impl.getRingAngle() * juce::MathConstants<float>::twoPi;
                const juce::Point<float> mc (b.getCentreX() + std::cos (angle) * r2, b.getCentreY() + std::sin (angle) * r2);
                juce::Path triangle;
                for (int k = 0; k < 3; ++k)
                {
                    // The first corner points straight away from the centre. At the bottom it
                    // reaches 0.47 h + 5 below the centre, for an inner box of height h no greater
                    // than its width, while the edge lies at 0.5 h. It crosses only when h is
                    // under about 167 px, hence the smaller size.
                    const auto a = angle + (float) k * juce::MathConstants<float>::twoPi / 3.0f;
                    const juce::Point<float> v (mc.x + std::cos (a) * 5.0f, mc.y + std::sin (a) * 5.0f);
                    if (k == 0)
                        triangle.startNewSubPath (v);
                    else
                        triangle.lineTo (v);
                }
                triangle.closeSubPath();
                g.setColour (impl.getModeColour1().withAlpha ((juce::uint8) 41));
                g.fillPath (triangle);
                if (moment == 2 && size == 170)
                {
                    EXPECT_GT (triangle.getBounds().getBottom(), inner.getBounds().getBottom() - 1.0f) << size << " px: the tip meets the edge";
                }
            }
            int off = 0;
            const auto largest = worst (laid, reference, {}, off);
            // Filling a ready stroke may round apart from stroking in place, so up to 30 pixels
            // may be off by one or two levels; a misplaced glyph would exceed both limits.
            EXPECT_LE (largest, 2) << size << " px, moment " << moment;
            EXPECT_LE (off, 30) << size << " px, moment " << moment;
        }
    }
}

TEST (PrismOrreryHybrid, AFrameRepaintsTheInnerHexagonsRowsAndEveryPixelItsOwnPaintChangesLiesWithinThem)
{
    // The particles, the ring and its marker, and the splash with each mode's label: whatever a frame
    // changes of the Impl's own picture lies within the rows it repaints, which leave the corners of
    // the hexagon's box, where the page shows, alone.
    struct Case
    {
        const char* name;
        int mode;
        bool vfo;
    };
    for (const auto& c : { Case { "wavetable", 0, false }, Case { "forge", 0, true }, Case { "va", 1, false } })
    {
        HybridRig rig;
        auto& impl = rig.impl();
        rig.hybrid.setEngineMode (c.mode);
        rig.hybrid.setVfoLabel (c.vfo);
        const auto picture = [&]
        {
            juce::Image image (juce::Image::ARGB, impl.getWidth(), impl.getHeight(), true);
            juce::Graphics g (image);
            g.fillAll (juce::Colour (0xff5a6a7a));
            impl.paint (g);
            return image;
        };
        auto& repaints = RepaintRecorder::install (impl);
        // Taken before the first callback, as each frame is compared with the one before it, not
        // with a fixed start.
        auto before = picture();
        int changed = 0;
        // 40 callbacks are 0.667 s, short of the splash's 0.69 s, so the label and its fades are
        // still in play in every frame.
        for (int frame = 0; frame < 40; ++frame)
        {
            repaints.clear();
            rig.clock.advance (16.0);
            impl.timerCallback();
            // The areas are kept as separate rows. Joined into one bounding box they would take in
            // the corners that must stay out.
            juce::RectangleList<int> asked;
            for (const auto& area : repaints.getAreas())
                asked.add (area);
            const auto after = picture();
            for (int y = 0; y < after.getHeight(); ++y)
                for (int x = 0; x < after.getWidth(); ++x)
                    if (after.getPixelAt (x, y) != before.getPixelAt (x, y))
                    {
                        ++changed;
                        // A changed pixel outside the rows would stay stale on screen. ASSERT
                        // stops at the first one, where EXPECT could report thousands.
                        ASSERT_TRUE (asked.containsPoint ({ x, y })) << c.name << " frame " << frame << " at " << x << "," << y;
                    }
            const auto outer = impl.getOutline().getBounds();
            // 96 per cent of the outline's box, grown to whole pixels. The point tested is one
            // pixel in from its corner, which the hexagon does not reach.
            const auto box = outer.withSizeKeepingCentre (0.96f * outer.getWidth(), 0.96f * outer.getHeight()).getSmallestIntegerContainer();
            EXPECT_FALSE (asked.containsPoint (box.getTopLeft().translated (1, 1))) << c.name << ": the box's corner";
            before = after;
        }
        // If nothing moved, the loop would have had no pixel to test and would pass for no reason.
        EXPECT_GT (changed, 1000) << c.name << ": the frames move";
    }
}
