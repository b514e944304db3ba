// The Parallax field scope: what its header and footer read, how its telemetry is eased and clamped,
// how the bypass veil dims it, where the anchor line and the trace fall, that odd sizes and values
// draw nothing non-finite, and that it repaints only for a new frame or a value still moving.
#include "support/GraphicsRecorder.h"
#include "support/GuiHarness.h"
#include "support/ImageDifference.h"
#include "support/RepaintRecorder.h"
#include "support/SteppedActivityClock.h"
#include "ui/fx/ParallaxFieldDrawing.h"
#include "ui/fx/ParallaxFieldLayers.h"
#include "ui/fx/ParallaxFieldVisualizer.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/ThemeRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace
{
using namespace OMBRIX::Testing;
using namespace Vavavovuz;

ParallaxTelemetryFrame wideFrame()
{
    ParallaxTelemetryFrame f;
    f.width = 0.8f;
    f.depth = 0.6f;
    f.bloom = 0.5f;
    f.centerLock = 0.35f;
    f.correlation = 0.42f;
    f.midRatio = 0.6f;
    f.sideRatio = 0.4f;
    f.anchor = 0.3f;
    f.precedence = 0.7f;
    f.skew = -0.5f;
    f.air = 0.45f;
    f.mix = 0.75f;
    return f;
}

VisualizerAudioFrame toneBlock (int channels, float leftGain = 0.7f, float rightGain = 0.4f)
{
    VisualizerAudioFrame block;
    block.numChannels = channels;
    for (size_t i = 0; i < (size_t) VisualizerAudioFrame::kNumSamples; ++i)
    {
        block.samples[0][i] = leftGain * std::sin ((float) i * 0.05f);
        block.samples[1][i] = rightGain * std::sin ((float) i * 0.083f + 0.4f);
    }
    return block;
}

/** A scope with an activity clock of its own, kept awake by a sounding voice: each tick steps the
    clock once, so the pulse turns by one tick's worth of animation time, as in the editor. */
struct Scope
{
    Scope() { clock.sounding = true; }
    void tick()
    {
        clock.step(); // runs the view's tick itself while the view is on the screen
        if (! view.isShowing())
            view.tick();
    }

    SteppedActivityClock clock;
    ParallaxFieldVisualizer view { clock.clock };
};

/** Runs the view's easing until every value has reached its target. */
void settle (Scope& scope)
{
    for (int i = 0; i < 400; ++i)
        scope.tick();
}

/** A scope in the holder at the size the kept-layer tests paint it, fed a wide frame and a tone and
    settled. */
std::unique_ptr<Scope> makeSettledScope (juce::Component& holder, bool expanded)
{
    auto v = std::make_unique<Scope>();
    v->view.setExpanded (expanded);
    holder.addAndMakeVisible (v->view);
    v->view.setBounds (5, 5, 420, 230);
    v->view.pushTelemetry (wideFrame());
    v->view.pushAudioBlock (toneBlock (2));
    settle (*v);
    return v;
}

struct Painted
{
    explicit Painted (juce::Component& c) : image (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true), recorder (image)
    {
        juce::Graphics g (recorder);
        c.paint (g);
    }
    juce::Image image;
    GraphicsRecorder recorder;
};

TEST (ParallaxFieldVisualizer, BeforeAnyFrameTheHeadersReadZeroAndBalanced)
{
    Scope scope;
    auto& view = scope.view;
    view.setSize (420, 220);
    view.setExpanded (true);
    {
        Painted p (view);
        for (const auto* text : { "CENTER 0%", "BALANCED", "0.00", "0% MIX", "WIDTH", "DEPTH", "SKEW", "CORR" })
            EXPECT_TRUE (p.recorder.drewText (text)) << text;
        EXPECT_TRUE (p.recorder.drewText (juce::String (juce::CharPointer_UTF8 ("\xcf\x81 0.00"))));
        EXPECT_FALSE (p.recorder.drewText ("BYPASSED"));
    }
    view.setExpanded (false);
    Painted p (view);
    for (const auto* text : { "CENTER 0%", "BALANCED", "MIX 0%" })
        EXPECT_TRUE (p.recorder.drewText (text)) << text;
    EXPECT_FALSE (p.recorder.drewText ("WIDTH")) << "the compact footer strip stays empty";
}

TEST (ParallaxFieldVisualizer, FieldModeFollowsTheFirstMatchingRule)
{
    const struct
    {
        float centerLock, width, depth, air;
        const char* mode;
    } cases[] = {
        { 0.8f, 0.4f, 0.0f, 0.0f, "FOCUSED" },
        { 0.8f, 0.5f, 0.0f, 0.9f, "AIRLIT" },
        { 0.0f, 0.8f, 0.6f, 0.0f, "IMMERSIVE" },
        { 0.9f, 0.8f, 0.5f, 0.0f, "WIDE" },
        { 0.0f, 0.5f, 0.7f, 0.9f, "DEEP" },
        { 0.0f, 0.3f, 0.3f, 0.61f, "AIRLIT" },
        { 0.72f, 0.3f, 0.68f, 0.6f, "BALANCED" },
    };
    for (const auto& c : cases)
    {
        Scope scope;
        auto& view = scope.view;
        ParallaxTelemetryFrame f;
        f.centerLock = c.centerLock;
        f.width = c.width;
        f.depth = c.depth;
        f.air = c.air;
        view.pushTelemetry (f);
        settle (scope);
        EXPECT_EQ (view.fieldModeName(), c.mode) << c.centerLock << " " << c.width << " " << c.depth << " " << c.air;
    }
}

TEST (ParallaxFieldVisualizer, TelemetryIsClampedToEachSlotsRangeAndEasedAtItsRate)
{
    Scope scope;
    auto& view = scope.view;
    ParallaxTelemetryFrame f = wideFrame();
    f.width = 5.0f;
    f.correlation = -3.0f;
    f.skew = 2.0f;
    f.air = std::numeric_limits<float>::quiet_NaN();
    f.mix = -1.0f;
    view.pushTelemetry (f);

    scope.tick();
    EXPECT_NEAR (view.getSmoothed (fieldWidth), 0.17f, 1e-6f) << "clamped to 1 first, then one step of 0.17";
    EXPECT_NEAR (view.getSmoothed (fieldCorrelation), -0.17f, 1e-6f);
    EXPECT_NEAR (view.getSmoothed (fieldAnchor), 0.3f * 0.1275f, 1e-6f) << "the anchor eases more slowly";
    EXPECT_NEAR (view.getSmoothed (fieldPrecedence), 0.7f * 0.119f, 1e-6f);

    settle (scope);
    const struct
    {
        ParallaxSlot slot;
        float expected;
    } cases[] = {
        { fieldWidth, 1.0f },
        { fieldDepth, 0.6f },
        { fieldBloom, 0.5f },
        { fieldCenterLock, 0.35f },
        { fieldCorrelation, -1.0f },
        { fieldMidShare, 0.6f },
        { fieldSideShare, 0.4f },
        { fieldAnchor, 0.3f },
        { fieldPrecedence, 0.7f },
        { fieldSkew, 1.0f },
        { fieldAir, 0.0f },
        { fieldMix, 0.0f },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (view.getSmoothed (c.slot), c.expected) << "slot " << (int) c.slot;
}

TEST (ParallaxFieldVisualizer, SkewAndCorrelationReadoutsAndTheirFormats)
{
    const struct
    {
        float skew;
        const char* text;
    } skews[] = { { -0.5f, "-50" }, { 0.004f, "0" }, { 0.3f, "+30" }, { 0.006f, "+1" }, { -2.0f, "-100" } };
    for (const auto& c : skews)
        EXPECT_EQ (formatSkew (c.skew), c.text) << c.skew;
    EXPECT_EQ (formatPercent (0.994f), "99");
    EXPECT_EQ (formatPercent (1.7f), "100");
    EXPECT_EQ (formatCorrelation (-0.123f), "-0.12");

    // Through the view: the footer's SKEW and CORR cells read the eased values.
    Scope scope;
    auto& view = scope.view;
    view.setSize (420, 220);
    view.setExpanded (true);
    auto f = wideFrame();
    f.skew = 0.3f;
    f.correlation = -0.12f;
    view.pushTelemetry (f);
    settle (scope);
    Painted p (view);
    for (const auto* text : { "+30", "-0.12", "80%", "60%", "CENTER 35%", "75% MIX", "IMMERSIVE" })
        EXPECT_TRUE (p.recorder.drewText (text)) << text;
}

TEST (ParallaxFieldVisualizer, BypassDimsToThirtyEightPercentUnderAnEightySixPixelPill)
{
    Scope scope;
    auto& view = scope.view;
    view.setSize (300, 160);
    const auto captionAlpha = [&view]
    {
        Painted p (view);
        const auto colours = p.recorder.coloursOfText ("CENTER 0%");
        return colours.empty() ? -1 : (int) colours.front().getAlpha();
    };
    EXPECT_EQ (captionAlpha(), juce::roundToInt (0.62f * 255.0f));
    view.setBypassed (true);
    EXPECT_EQ (captionAlpha(), juce::roundToInt (0.62f * 0.38f * 255.0f));

    Painted p (view);
    EXPECT_TRUE (p.recorder.drewText ("BYPASSED"));
    const float W = 299.0f;
    int pills = 0;
    for (const auto& fill : p.recorder.getFills())
        if (std::abs (fill.bounds.getWidth() - 86.0f) < 0.01f && std::abs (fill.bounds.getHeight() - 18.0f) < 0.01f)
        {
            ++pills;
            EXPECT_NEAR (fill.bounds.getCentreX(), 0.5f + W / 2.0f, 0.01f);
            EXPECT_NEAR (fill.bounds.getY(), 9.5f, 0.01f);
        }
    EXPECT_GE (pills, 1);
}

TEST (ParallaxFieldVisualizer, AnchorZeroSitsLowAndAnchorOneHigh)
{
    const juce::Rectangle<float> field (10.0f, 20.0f, 200.0f, 100.0f);
    for (const auto& [anchor, expectedY] : { std::pair { 0.0f, 20.0f + 82.0f }, std::pair { 1.0f, 20.0f + 18.0f }, std::pair { 0.5f, 20.0f + 50.0f } })
    {
        ParallaxFieldLook look;
        look.values[(size_t) fieldAnchor] = anchor;
        juce::Image image (juce::Image::ARGB, 240, 160, true);
        GraphicsRecorder recorder (image);
        {
            juce::Graphics g (recorder);
            paintAnchorLine (g, field, look);
        }
        int bars = 0;
        for (const auto& fill : recorder.getFills())
            if (std::abs (fill.bounds.getWidth() - 0.78f * 200.0f) < 0.01f)
            {
                ++bars;
                EXPECT_NEAR (fill.bounds.getCentreY(), expectedY, 0.01f) << anchor;
                EXPECT_NEAR (fill.bounds.getHeight(), 2.0f + 3.0f * 0.05f, 0.01f) << "compact thickness at the minimum level";
            }
        EXPECT_EQ (bars, 2) << "the bar is filled twice";
    }
}

TEST (ParallaxFieldVisualizer, AMonoBlockTracesAVerticalLineAndSilenceHasNoCentroid)
{
    const juce::Rectangle<float> field (0.0f, 0.0f, 300.0f, 200.0f);
    juce::Image image (juce::Image::ARGB, 300, 200, true);
    juce::Graphics g (image);
    ParallaxFieldLook look;
    look.values[(size_t) fieldPrecedence] = 0.5f;
    look.values[(size_t) fieldSkew] = 0.5f;
    look.values[(size_t) fieldWidth] = 1.0f;

    const auto mono = toneBlock (1);
    look.block = &mono;
    const auto summary = paintTrace (g, field, look);
    ASSERT_TRUE (summary.valid);
    EXPECT_NEAR (summary.centroidX, 150.0f + 0.06f * 300.0f * 0.5f, 1e-3f) << "no side: every point at cx + the skew's offset";
    // The trace is drawn, as a vertical line through that point: it reaches well above and below the
    // centre, and nothing lies beyond its glow on either side.
    const int lineX = 150 + 9;
    EXPECT_GT (image.getPixelAt (lineX, 75).getAlpha(), 0);
    EXPECT_GT (image.getPixelAt (lineX, 125).getAlpha(), 0);
    for (int x = 0; x < 300; ++x)
    {
        if (std::abs (x - lineX) <= 12)
            continue;
        for (int y = 0; y < 200; ++y)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << "," << y;
    }

    const VisualizerAudioFrame silence { 2, {} };
    look.block = &silence;
    const auto quiet = paintTrace (g, field, look);
    EXPECT_FALSE (quiet.valid);
    EXPECT_FLOAT_EQ (quiet.centroidX, 150.0f);
    look.block = nullptr;
    EXPECT_FALSE (paintTrace (g, field, look).valid) << "no block yet: no trace";

    const auto stereo = toneBlock (2);
    look.block = &stereo;
    look.values[(size_t) fieldSkew] = 0.0f;
    const auto wide = paintTrace (g, field, look);
    EXPECT_TRUE (wide.valid);
    EXPECT_GT (wide.spread, 0.0f);
    EXPECT_LE (wide.spread, 1.0f);
}

TEST (ParallaxFieldVisualizer, OddSizesAndValuesDrawNothingNonFinite)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ParallaxTelemetryFrame bad;
    bad.width = nan;
    bad.skew = std::numeric_limits<float>::infinity();
    bad.correlation = -nan;
    auto block = toneBlock (2);
    block.samples[0][7] = nan;
    block.samples[1][9] = std::numeric_limits<float>::infinity();

    for (const bool expanded : { false, true })
        for (const auto size : { juce::Point { 0, 0 }, juce::Point { 1, 1 }, juce::Point { 2, 200 }, juce::Point { 30, 30 }, juce::Point { 300, 2 },
                                 juce::Point { 0, 300 }, juce::Point { 40, 120 } })
        {
            Scope scope;
            auto& view = scope.view;
            view.setExpanded (expanded);
            view.setBypassed (true);
            view.setSize (size.x, size.y);
            view.pushTelemetry (bad);
            view.pushAudioBlock (block);
            EXPECT_FLOAT_EQ (view.getImageEnergy(), 0.0f) << "a non-finite block counts as silence";
            settle (scope);
            for (size_t s = 0; s < (size_t) kNumFieldSlots; ++s)
                EXPECT_TRUE (std::isfinite (view.getSmoothed ((ParallaxSlot) s)));
            Painted p (view);
            for (const auto& fill : p.recorder.getFills())
            {
                ASSERT_TRUE (std::isfinite (fill.bounds.getX()) && std::isfinite (fill.bounds.getY()) && std::isfinite (fill.bounds.getWidth())
                             && std::isfinite (fill.bounds.getHeight()))
                    << size.x << "x" << size.y;
            }
        }

    // A zero-width field rectangle draws no layer at all.
    juce::Image image (juce::Image::ARGB, 10, 10, true);
    GraphicsRecorder recorder (image);
    {
        juce::Graphics g (recorder);
        ParallaxFieldLook look;
        const auto b = toneBlock (2);
        look.block = &b;
        paintField (g, { 5.0f, 5.0f, 0.0f, 80.0f }, look);
    }
    EXPECT_TRUE (recorder.getFills().empty());
}

TEST (ParallaxFieldVisualizer, RepaintsOnlyForANewFrameOrAMovingValue)
{
    GuiHarness gui;
    Scope scope;
    auto& view = scope.view;
    view.setSize (260, 160);
    gui.show (view);
    auto& repaints = RepaintRecorder::install (view);
    const auto ticksThatRepaint = [&] (int ticks)
    {
        int n = 0;
        for (int i = 0; i < ticks; ++i)
        {
            repaints.clear();
            scope.tick();
            n += repaints.getAreas().empty() ? 0 : 1;
        }
        return n;
    };

    EXPECT_EQ (ticksThatRepaint (30), 0) << "an idle scope with nothing to show costs no frames";

    repaints.clear();
    view.pushTelemetry (wideFrame());
    EXPECT_FALSE (repaints.getAreas().empty()) << "a new frame repaints at once";
    EXPECT_EQ (ticksThatRepaint (10), 10) << "while the values ease towards it";
    ticksThatRepaint (400);
    EXPECT_EQ (ticksThatRepaint (30), 0) << "settled, the animation alone does not repaint";

    repaints.clear();
    view.pushAudioBlock (toneBlock (2));
    EXPECT_FALSE (repaints.getAreas().empty());
    EXPECT_GT (ticksThatRepaint (5), 0) << "the energy eases towards the block's";

    ticksThatRepaint (400);
    view.setVisible (false);
    view.pushTelemetry (ParallaxTelemetryFrame {});
    EXPECT_EQ (ticksThatRepaint (10), 0) << "hidden, easing goes on without repaints";
    EXPECT_LT (view.getSmoothed (fieldWidth), 0.8f);
}

TEST (ParallaxFieldVisualizer, ATickThatMovesOnlyWhatFollowsTheSoundRepaintsOnlyTheRowsThatChange)
{
    // While the knobs hold, a tick moves the level, the pulse and the shares (and the correlation,
    // which only the expanded header and footer show) and repaints only the rows the layers that
    // follow them reach. The screen then holds what it held outside those rows, and must match a
    // full paint: with the values at either end of their ranges, the level rising and falling,
    // compact, expanded and in a field so short that the anchor's haze reaches furthest. A moving
    // correlation in the expanded header repaints it all, from the frame that brings it on. A new
    // block repaints the same rows and
    // those of the centroid's marker, shown and new, wherever it goes.
    const auto paintAlone = [] (ParallaxFieldVisualizer& v)
    {
        juce::Image image (juce::Image::ARGB, v.getWidth(), v.getHeight(), true);
        juce::Graphics g (image);
        v.paintEntireComponent (g, true);
        return image;
    };
    const auto framed = [] (float value, float signedValue)
    {
        ParallaxTelemetryFrame f;
        for (auto* v : { &f.width, &f.depth, &f.bloom, &f.centerLock, &f.midRatio, &f.sideRatio, &f.anchor, &f.precedence, &f.air, &f.mix })
            *v = value;
        f.correlation = f.skew = signedValue;
        return f;
    };
    struct Case
    {
        const char* what;
        bool expanded;
        int width, height;
        ParallaxTelemetryFrame frame;
        bool correlationMoves;
    };
    const Case cases[] = {
        { "compact, as on the FX page", false, 192, 140, wideFrame(), true },
        { "compact, every value at its low end", false, 192, 140, framed (0.0f, -1.0f), true },
        { "compact, every value at its high end", false, 192, 140, framed (1.0f, 1.0f), true },
        { "expanded", true, 420, 230, wideFrame(), false },
        { "expanded, every value at its high end", true, 420, 230, framed (1.0f, 1.0f), false },
        { "expanded, the correlation moving", true, 420, 230, framed (0.0f, -1.0f), true },
        { "a field so short that the anchor's haze reaches furthest", false, 260, 100, framed (1.0f, 1.0f), true },
    };
    GuiHarness gui;
    for (const auto& c : cases)
    {
        Scope scope;
        auto& view = scope.view;
        view.setExpanded (c.expanded);
        view.setSize (c.width, c.height);
        gui.show (view);
        auto& repaints = RepaintRecorder::install (view);
        view.pushTelemetry (c.frame);
        settle (scope);
        juce::Image screen;
        // Lays a paint clipped to what the view asked to repaint over the screen, as the window does,
        // and compares it with a full paint; true when the areas leave some of the view out.
        const auto repaintOver = [&] (const juce::String& what)
        {
            juce::RectangleList<int> region;
            for (const auto& area : repaints.getAreas())
                region.add (area);
            {
                juce::Graphics g (screen);
                for (const auto& r : region)
                    screen.clear (r);
                g.reduceClipRegion (region);
                view.paintEntireComponent (g, true);
            }
            const auto difference = compareImages (paintAlone (view), screen);
            EXPECT_EQ (difference.differing, 0) << what << ": " << difference.describe();
            return ! region.containsRectangle (view.getLocalBounds());
        };
        int step = 0;
        for (const auto& [from, to] : { std::pair { 0.02f, 0.9f }, std::pair { 0.9f, 0.05f } })
        {
            view.pushAudioBlock (toneBlock (2, from, 0.8f * from));
            settle (scope);
            screen = paintAlone (view);
            repaints.clear();
            view.pushAudioBlock (toneBlock (2, to, 0.8f * to));
            repaintOver (juce::String (c.what) + ", a block of level " + juce::String (to));
            auto sounding = c.frame;
            ++step;
            sounding.midRatio = std::fmod (sounding.midRatio + 0.4f * (float) step, 1.0f);
            sounding.sideRatio = std::fmod (sounding.sideRatio + 0.3f * (float) step, 1.0f);
            if (c.correlationMoves)
                sounding.correlation = step % 2 == 1 ? 0.5f : -0.5f;
            repaints.clear();
            view.pushTelemetry (sounding);
            ASSERT_FALSE (repaints.getAreas().empty()) << c.what << ": a new frame repaints at once";
            bool narrowed = repaintOver (juce::String (c.what) + ", new shares");
            EXPECT_EQ (narrowed, ! (c.expanded && c.correlationMoves)) << c.what << ": whether the frame's own repaint leaves some of the view out";
            for (int tick = 0; tick < 12; ++tick)
            {
                repaints.clear();
                scope.tick();
                ASSERT_FALSE (repaints.getAreas().empty()) << c.what << ": the level still moves";
                narrowed = repaintOver (juce::String (c.what) + ", level " + juce::String (from) + " to " + juce::String (to) + ", tick " + juce::String (tick)) || narrowed;
            }
            EXPECT_EQ (narrowed, ! (c.expanded && c.correlationMoves)) << c.what << ": whether the rows leave some of the view out";
        }
        // Each new block moves the trace and the centroid's marker, which may leave the field far behind.
        const auto panned = [] (float left, float right)
        {
            auto b = toneBlock (2, 1.0f, 1.0f);
            for (size_t i = 0; i < b.samples[0].size(); ++i)
            {
                b.samples[1][i] = right * b.samples[0][i];
                b.samples[0][i] *= left;
            }
            return b;
        };
        // A constant block gathers the centroid where its one point lies, above or below the field.
        const auto held = [] (float value)
        {
            VisualizerAudioFrame b;
            b.numChannels = 2;
            for (auto& channel : b.samples)
                channel.fill (value);
            return b;
        };
        struct Block
        {
            const char* what;
            VisualizerAudioFrame block;
        };
        const Block blocks[] = {
            { "a tone", toneBlock (2, 0.5f, 0.4f) },
            { "loud on the left alone", panned (0.9f, 0.0f) },
            { "loud on the right alone", panned (0.0f, 0.9f) },
            { "silence", toneBlock (2, 0.0f, 0.0f) },
            { "a tone again", toneBlock (2, 0.6f, 0.2f) },
            { "far too loud, in the middle", toneBlock (2, 6.0f, 6.0f) },
            { "a quiet tone", toneBlock (2, 0.1f, 0.05f) },
            { "held a little high", held (1.2f) },
            { "a tone after it", toneBlock (2, 0.3f, 0.2f) },
            { "held high", held (1.9f) },
            { "a tone after that", toneBlock (2, 0.3f, 0.25f) },
            { "held higher", held (2.6f) },
            { "held low", held (-1.9f) },
            { "held far too low", held (-30.0f) },
            { "held at an enormous value", held (1.0e30f) },
            { "a tone at last", toneBlock (2, 0.3f, 0.3f) },
        };
        screen = paintAlone (view);
        int narrowedBlocks = 0;
        for (const auto& b : blocks)
        {
            repaints.clear();
            view.pushAudioBlock (b.block);
            ASSERT_FALSE (repaints.getAreas().empty()) << c.what << ", " << b.what;
            narrowedBlocks += repaintOver (juce::String (c.what) + ", " + b.what) ? 1 : 0;
            for (int tick = 0; tick < 3; ++tick)
            {
                repaints.clear();
                scope.tick();
                repaintOver (juce::String (c.what) + ", " + b.what + ", tick " + juce::String (tick));
            }
        }
        EXPECT_GT (narrowedBlocks, 0) << c.what << ": a block near the middle repaints only its rows";
        gui.hide (view);
    }
}

TEST (ParallaxFieldVisualizer, TheKeptChassisGivesThePixelsOfADirectPaint)
{
    using namespace OMBRIX::UI;
    for (const auto theme : { ThemeID::black, ThemeID::albino })
        for (const bool expanded : { false, true })
        {
            CustomLookAndFeel look { theme };
            juce::Component holder;
            holder.setLookAndFeel (&look);
            holder.setSize (430, 240);
            Scope scope;
            auto& view = scope.view;
            view.setExpanded (expanded);
            holder.addAndMakeVisible (view);
            view.setBounds (5, 5, 420, 230);
            view.pushTelemetry (wideFrame());
            view.pushAudioBlock (toneBlock (2));
            settle (scope);
            // The first paint of a look draws directly, the second keeps the images, later ones use them.
            const auto direct = GuiHarness::snapshot (holder);
            GuiHarness::snapshot (holder);
            const auto kept = GuiHarness::snapshot (holder);
            const auto difference = compareImages (direct, kept);
            // The images are drawn on the scope's own pixel grid; at another origin a direct paint
            // itself moves a few edge pixels (rounding where coordinates cross a power of two), and
            // laying the images may move them no further than that (and by one at most where it does not).
            Scope aloneScope;
            auto& alone = aloneScope.view;
            alone.setExpanded (expanded);
            holder.addChildComponent (alone);
            alone.setBounds (view.getBounds());
            alone.pushTelemetry (wideFrame());
            alone.pushAudioBlock (toneBlock (2));
            settle (aloneScope);
            juce::Image atOrigin (juce::Image::ARGB, 420, 230, true);
            {
                juce::Graphics g (atOrigin);
                alone.paintEntireComponent (g, true);
            }
            const auto origin = compareImages (direct.getClippedImage (view.getBounds()).createCopy(), atOrigin);
            EXPECT_LE (difference.largest, juce::jmax (1, origin.largest)) << difference.describe() << (expanded ? " expanded" : " compact");
            holder.setLookAndFeel (nullptr);
        }
}

TEST (ParallaxFieldVisualizer, WhileThePulseAndTheBlockMoveTheKeptLayersGiveADirectPaintsPixels)
{
    // The chassis, header and lower layers come from images while the values hold, the chassis alone
    // while they move; the pulse moves on every tick and a new block arrives, and each frame must match
    // a scope painted afresh in the same state. Painted on its own (a repaint of the scope alone) the pixels are the same; inside a
    // larger picture no pixel moves further than painting the scope at another origin moves it.
    using namespace OMBRIX::UI;
    const auto paintAlone = [] (ParallaxFieldVisualizer& v)
    {
        juce::Image image (juce::Image::ARGB, v.getWidth(), v.getHeight(), true);
        juce::Graphics g (image);
        v.paintEntireComponent (g, true);
        return image;
    };
    for (const auto theme : { ThemeID::black, ThemeID::albino })
        for (const bool expanded : { false, true })
            for (const bool valuesMove : { false, true })
            {
                const auto what = juce::String (theme == ThemeID::black ? "dark " : "albino ") + (expanded ? "expanded" : "compact") + (valuesMove ? ", values moving" : "");
                CustomLookAndFeel look { theme };
                juce::Component holder;
                holder.setLookAndFeel (&look);
                holder.setSize (430, 240);
                const auto makeScope = [&]
                { return makeSettledScope (holder, expanded); };
                auto view = makeScope();
                paintAlone (view->view);
                paintAlone (view->view);
                // Each frame: four ticks, then a new block and, while the sound plays, telemetry that moves
                // every value the kept layers draw.
                const auto advance = [valuesMove] (Scope& scope, int first, int last)
                {
                    auto& v = scope.view;
                    for (int f = first; f <= last; ++f)
                    {
                        for (int i = 0; i < 4; ++i)
                            scope.tick();
                        v.pushAudioBlock (toneBlock (2, 0.7f - 0.2f * (float) f, 0.4f + 0.1f * (float) f));
                        if (valuesMove)
                        {
                            auto moved = wideFrame();
                            for (auto* value : { &moved.width, &moved.depth, &moved.bloom, &moved.centerLock, &moved.midRatio, &moved.anchor, &moved.precedence, &moved.air, &moved.mix })
                                *value = std::fmod (*value + 0.13f * (float) f, 1.0f);
                            moved.correlation = -0.2f * (float) f;
                            v.pushTelemetry (moved);
                        }
                    }
                };
                for (int frame = 1; frame <= 3; ++frame)
                {
                    advance (*view, frame, frame);
                    const auto kept = paintAlone (view->view);
                    view->view.setVisible (false);
                    // Scopes in the same state, painted for the first time: directly.
                    auto fresh = makeScope();
                    advance (*fresh, 1, frame);
                    const auto direct = paintAlone (fresh->view);
                    fresh = makeScope();
                    advance (*fresh, 1, frame);
                    const auto directInside = GuiHarness::snapshot (holder).getClippedImage ({ 5, 5, 420, 230 }).createCopy();
                    fresh.reset();
                    view->view.setVisible (true);
                    const auto difference = compareImages (direct, kept);
                    EXPECT_EQ (difference.differing, 0) << what << ", frame " << frame << ": " << difference.describe();

                    const auto keptInside = GuiHarness::snapshot (holder).getClippedImage ({ 5, 5, 420, 230 }).createCopy();
                    const auto laid = compareImages (directInside, keptInside), origin = compareImages (directInside, direct);
                    EXPECT_LE (laid.largest, origin.largest) << what << ": " << laid.describe() << " against " << origin.describe();
                    EXPECT_LE (laid.differing, origin.differing) << what;
                }
                holder.setLookAndFeel (nullptr);
            }
}

TEST (ParallaxFieldVisualizer, TheBackIsLaidFromItsImageOnlyWhileNothingItDrawsMoves)
{
    // While the sound plays the level and the shares move every frame but the knobs' values hold: the
    // finish, the header and the backdrop are laid from their image (the header's words are not drawn
    // again) and the picture is a fresh scope's. Each value the back draws, moved on its own, is
    // drawn afresh rather than laid stale.
    using namespace OMBRIX::UI;
    struct Mover
    {
        const char* name;
        std::function<void (ParallaxTelemetryFrame&, float)> move; ///< the frame for a step 1, 2, 3…
        bool laid, laidExpanded;                                   ///< whether the back may be laid, compact and expanded
    };
    const auto slot = [] (float ParallaxTelemetryFrame::*value, float by)
    { return [value, by] (ParallaxTelemetryFrame& f, float step)
      { f.*value = std::fmod (f.*value + by * step, 1.0f); }; };
    const std::vector<Mover> movers = {
        { "the level alone", [] (ParallaxTelemetryFrame&, float) {}, true, true },
        { "the side share", slot (&ParallaxTelemetryFrame::sideRatio, 0.13f), true, true },
        { "the correlation, which only the expanded header reads", [] (ParallaxTelemetryFrame& f, float step)
          { f.correlation = -0.2f * step; },
          true, false },
        { "the width", slot (&ParallaxTelemetryFrame::width, 0.13f), false, false },
        { "the depth", slot (&ParallaxTelemetryFrame::depth, 0.13f), false, false },
        { "the bloom", slot (&ParallaxTelemetryFrame::bloom, 0.13f), false, false },
        { "the center lock", slot (&ParallaxTelemetryFrame::centerLock, 0.13f), false, false },
        { "the air", slot (&ParallaxTelemetryFrame::air, 0.13f), false, false },
        { "the mix", slot (&ParallaxTelemetryFrame::mix, 0.13f), false, false },
        { "the mid share", slot (&ParallaxTelemetryFrame::midRatio, 0.3f), false, false },
    };
    for (const bool expanded : { false, true })
        for (const auto& mover : movers)
        {
            const auto what = juce::String (mover.name) + (expanded ? ", expanded" : ", compact");
            CustomLookAndFeel look { ThemeID::black };
            juce::Component holder;
            holder.setLookAndFeel (&look);
            holder.setSize (430, 240);
            const auto makeScope = [&]
            { return makeSettledScope (holder, expanded); };
            // Each step: four ticks, a block of another level, and the mover's telemetry.
            const auto advance = [&mover] (Scope& scope, int first, int last)
            {
                for (int step = first; step <= last; ++step)
                {
                    for (int i = 0; i < 4; ++i)
                        scope.tick();
                    scope.view.pushAudioBlock (toneBlock (2, 0.7f - 0.15f * (float) step, 0.4f + 0.1f * (float) step));
                    auto frame = wideFrame();
                    mover.move (frame, (float) step);
                    scope.view.pushTelemetry (frame);
                }
            };
            const auto paintFresh = [] (ParallaxFieldVisualizer& v)
            {
                juce::Image image (juce::Image::ARGB, v.getWidth(), v.getHeight(), true);
                juce::Graphics g (image);
                v.paint (g);
                return image;
            };
            auto kept = makeScope();
            paintFresh (kept->view);
            paintFresh (kept->view);
            for (int step = 1; step <= 3; ++step)
            {
                advance (*kept, step, step);
                const Painted painted (kept->view);
                auto fresh = makeScope();
                advance (*fresh, 1, step);
                const auto difference = compareImages (paintFresh (fresh->view), painted.image);
                EXPECT_EQ (difference.differing, 0) << what << ", step " << step << ": " << difference.describe();
                // The first paint of a new back is drawn directly, the second renders its image.
                if (step == 3)
                {
                    EXPECT_EQ (! painted.recorder.drewText ("MIX"), expanded ? mover.laidExpanded : mover.laid) << what;
                }
            }
            holder.setLookAndFeel (nullptr);
        }
}

TEST (ParallaxFieldVisualizer, ItsOwnFillsGiveTheRenderersPixels)
{
    // A context other than the software renderer (the recorder forwards to one) leaves the hazes' ellipses
    // and the gradient bars and cells to the renderer's own fills; the scope painted either way, while its
    // values move, is the same picture.
    using namespace OMBRIX::UI;
    for (const auto theme : { ThemeID::black, ThemeID::albino })
        for (const bool expanded : { false, true })
            for (const bool bypassed : { false, true })
            {
                CustomLookAndFeel look { theme };
                juce::Component holder;
                holder.setLookAndFeel (&look);
                holder.setSize (1024, 300);
                const auto paintFresh = [&] (bool throughRecorder)
                {
                    Scope scope;
                    auto& v = scope.view;
                    v.setExpanded (expanded);
                    v.setBypassed (bypassed);
                    holder.addAndMakeVisible (v);
                    v.setBounds (expanded ? juce::Rectangle<int> (0, 0, 1012, 280) : juce::Rectangle<int> (0, 0, 250, 130));
                    v.pushTelemetry (wideFrame());
                    v.pushAudioBlock (toneBlock (2));
                    for (int i = 0; i < 7; ++i)
                        scope.tick();
                    if (throughRecorder)
                        return Painted (v).image;
                    juce::Image image (juce::Image::ARGB, v.getWidth(), v.getHeight(), true);
                    juce::Graphics g (image);
                    v.paint (g);
                    return image;
                };
                const auto onePass = paintFresh (false), oneByOne = paintFresh (true);
                const auto difference = compareImages (oneByOne, onePass);
                EXPECT_EQ (difference.differing, 0) << (theme == ThemeID::black ? "dark " : "albino ") << (expanded ? "expanded" : "compact")
                                                    << (bypassed ? ", bypassed" : "") << ": " << difference.describe();
                holder.setLookAndFeel (nullptr);
            }
}

TEST (ParallaxFieldVisualizer, PicturesInTheDarkAndTheAlbinoSkins)
{
    using namespace OMBRIX::UI;
    CustomLookAndFeel look { ThemeID::black };
    juce::Component holder;
    holder.setLookAndFeel (&look);
    holder.setSize (720, 260);
    Scope expandedScope, compactScope, bypassedScope;
    auto &expanded = expandedScope.view, &compact = compactScope.view, &bypassed = bypassedScope.view;
    const auto feed = [] (Scope& scope)
    {
        scope.view.pushTelemetry (wideFrame());
        scope.view.pushAudioBlock (toneBlock (2));
        settle (scope);
    };
    expanded.setExpanded (true);
    bypassed.setBypassed (true);
    holder.addAndMakeVisible (expanded);
    holder.addAndMakeVisible (compact);
    holder.addAndMakeVisible (bypassed);
    expanded.setBounds (0, 0, 420, 260);
    compact.setBounds (430, 0, 290, 125);
    bypassed.setBounds (430, 135, 290, 125);
    for (auto* scope : { &expandedScope, &compactScope, &bypassedScope })
        feed (*scope);

    const auto dark = GuiHarness::snapshot (holder);
    GuiHarness::save (dark, "fx-parallax.png");
    look.applyTheme (*findBaseThemeById (ThemeID::albino));
    const auto light = GuiHarness::snapshot (holder);
    GuiHarness::save (light, "fx-parallax-albino.png");
    // The chassis takes the light skin's colours; the bypassed one is dimmed in both.
    EXPECT_NE (dark.getPixelAt (60, 240), light.getPixelAt (60, 240));
    EXPECT_GT (light.getPixelAt (60, 240).getBrightness(), dark.getPixelAt (60, 240).getBrightness());
    holder.setLookAndFeel (nullptr);
}
} // namespace
