// The FX visualiser host: the smoothed energy and transient flag it derives from the module's output,
// the visual state it builds from the modulation values, a display phase that turns with elapsed time,
// the cross-fades between its three views and which views it feeds, the well it draws (cached), and
// views kept at alpha 0 that repaint nothing beneath them.
#include "support/GuiHarness.h"
#include "support/SteppedActivityClock.h"
#include "ui/fx/FXVisualizerHost.h"
#include "ui/fx/PhaseWeaverVisualizer.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/visualisers/MandalaVisualizer.h"
#include "ui/visualisers/Mandalizer_V2.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vavavovuz;

namespace
{
using namespace OMBRIX::Testing;
using Vavavovuz::FXVisualizerHost;

// A constant signal has an rms equal to its magnitude, so a test can work out the energy from
// value alone. channels must not exceed the size of samples; 0 gives an empty block.
VisualizerAudioFrame constantFrame (float value, int channels = 2)
{
    VisualizerAudioFrame frame;
    frame.numChannels = channels;
    for (int c = 0; c < channels; ++c)
        frame.samples[(size_t) c].fill (value);
    return frame;
}

TEST (FXVisualizerHost, EnergyIsSmoothedOverBlocksAndARiseOfMoreThanSixHundredthsIsATransient)
{
    SteppedActivityClock clock;
    FXVisualizerHost host (clock.clock);
    struct Step
    {
        float level;  ///< every sample of the block
        float energy; ///< clamp (3 rms) x 0.15 + 0.85 x previous
        bool transient;
    };
    float expected = 0.0f;
    // The energy runs 0.045, 0.188, 0.310, 0.264. The first rise is under 0.06, so no onset; the
    // next two, 0.143 and 0.122, exceed it; the last step is a fall. For 0.5, 3 x 0.5 is clamped
    // to 1 before smoothing.
    for (const auto& step : { Step { 0.1f, 0.0f, false }, Step { 0.5f, 0.0f, true }, Step { 0.5f, 0.0f, true }, Step { 0.0f, 0.0f, false } })
    {
        const auto previous = expected;
        expected = juce::jlimit (0.0f, 1.0f, 3.0f * step.level) * 0.15f + 0.85f * previous;
        host.pushAudioBlock (constantFrame (step.level));
        EXPECT_NEAR (host.getEnergy(), expected, 1.0e-6f);
        EXPECT_EQ (host.getVisualState().level, host.getEnergy());
        EXPECT_EQ (host.getVisualState().onset, step.transient ? 1.0f : 0.0f) << "after " << previous << " came " << expected;
    }

    const auto before = host.getEnergy();
    host.pushAudioBlock (constantFrame (0.9f, 0));
    EXPECT_EQ (host.getEnergy(), before) << "an empty block changes nothing";

    // Smoothing feeds 0.85 of the old energy into the new, so one NaN let in would stay from then
    // on.
    auto poisoned = constantFrame (0.2f);
    poisoned.samples[0][7] = std::numeric_limits<float>::quiet_NaN();
    host.pushAudioBlock (poisoned);
    EXPECT_TRUE (std::isfinite (host.getEnergy()));
}

TEST (FXVisualizerHost, TheStateFramesFillTheVisualRecordAndThePhaseTurnsWithElapsedTime)
{
    SteppedActivityClock clock;
    FXVisualizerHost host (clock.clock);
    EXPECT_EQ (host.getVisualState().cutoffHz, 20000.0f);
    EXPECT_EQ (host.getVisualState().unisonVoices, 1);

    double now = 1000.0;
    // now is captured by reference and counts milliseconds, so the test moves time by adding to
    // it.
    host.setClock ([&now]
                   { return now; });
    // After the rate in hertz come three values that several fields share: 0.25 is the spread and,
    // as 2 x 0.25 - 1, the warp of -0.5; -0.4 is both resonance and FM; 0.75 is the mutate amount
    // and places the cutoff.
    host.pushModulationState ({ 2.0f, 0.25f, -0.4f, 0.75f });
    const auto& s = host.getVisualState();
    // The cutoff is exponential, from 80 Hz at 0 to 80 x 250 = 20000 Hz at 1; 0.75 gives about
    // 5030 Hz.
    EXPECT_NEAR (s.cutoffHz, 80.0f * std::pow (250.0f, 0.75f), 0.01f);
    EXPECT_EQ (s.resonance, -0.4f);
    EXPECT_EQ (s.fmAmount, -0.4f);
    EXPECT_EQ (s.warpAmount, -0.5f);
    EXPECT_EQ (s.mutateAmount, 0.75f);
    EXPECT_EQ (s.unisonSpread, 0.25f);
    EXPECT_EQ (s.unisonVoices, 4);
    // Depths drop the sign that the amounts keep: FM -0.4 reads 0.4 and warp -0.5 reads 0.5.
    EXPECT_FLOAT_EQ (s.fmDepth, 0.4f);
    EXPECT_FLOAT_EQ (s.warpDepth, 0.5f);
    EXPECT_FLOAT_EQ (s.mutateDepth, 0.5f);
    EXPECT_FLOAT_EQ (s.cutoffMotion, 0.125f);
    EXPECT_EQ (host.getPhase(), 0.0f) << "the first frame has no elapsed time";

    // Frames come at most every 33 ms, and sometimes far later: the phase follows the clock.
    now += 50.0;
    // 2 Hz for 0.05 s is 0.1 of a turn.
    host.pushModulationState ({ 2.0f, 0.25f, 0.0f, 0.5f });
    EXPECT_NEAR (host.getPhase(), 0.1f, 1.0e-5f);
    EXPECT_EQ (host.getVisualState().lfoPhase[0], host.getPhase());
    now += 200.0;
    // The rate arriving with a frame covers the time since the last one: 4.5 Hz x 0.2 s = 0.9,
    // where the previous 2 Hz would add only 0.4.
    host.pushModulationState ({ 4.5f, 0.25f, 0.0f, 0.5f });
    EXPECT_NEAR (host.getPhase(), 0.0f, 1.0e-5f) << "0.9 of a turn more, wrapped";
    now += 5000.0;
    // The 5 s count as 0.25 s. Without the limit, 1 Hz would add five whole turns and land on 0
    // again.
    host.pushModulationState ({ 1.0f, 0.25f, 0.0f, 0.5f });
    EXPECT_NEAR (host.getPhase(), 0.25f, 1.0e-5f) << "a stalled feed moves on by at most a quarter second";
    now += 100.0;
    // A NaN rate must add nothing, as each phase builds on the last and would keep it.
    host.pushModulationState ({ std::numeric_limits<float>::quiet_NaN(), 0.25f, 0.0f, 0.5f });
    EXPECT_NEAR (host.getPhase(), 0.25f, 1.0e-5f);
}

TEST (FXVisualizerHost, ModesCrossFadeAndOnlyTheVisibleViewsAreFed)
{
    GuiHarness gui;
    SteppedActivityClock clock;
    FXVisualizerHost host (clock.clock);
    host.setSize (300, 240);
    gui.show (host);
    host.setAccentColours (juce::Colour (0xff40e0d0), juce::Colour (0xff9370db));
    EXPECT_EQ (host.getWeaver().getTraceColour(), juce::Colour (0xff40e0d0));
    EXPECT_EQ (host.getMandalizer().getImpl().secondaryColour, juce::Colour (0xff9370db));
    EXPECT_EQ (host.getMandala().getFirstColour(), juce::Colour (0xff40e0d0));

    // Skips the fade, so the first feed meets settled alphas.
    host.showModeAtOnce (0);
    host.pushAudioBlock (constantFrame (0.3f));
    host.pushModulationState ({ 1.0f, 0.5f, 0.2f, 0.5f });
    EXPECT_EQ (host.getWeaver().getTraceCount(), 1);
    EXPECT_EQ (host.getMandala().getFramesReceived(), 0) << "mode 0: the mandalas' alphas are 0";
    EXPECT_EQ (host.getMandalizer().getImpl().getFramesReceived(), 0);

    host.setMode (1);
    EXPECT_TRUE (host.isFading());
    EXPECT_FALSE (host.getWeaver().isVisible()) << "the weaver leaves at once; its proxy fades";
    EXPECT_EQ (host.getMandala().getPulseMode(), 0);
    host.setMode (1);
    EXPECT_TRUE (host.isFading()) << "the current mode again does not cancel the fade";
    // The stepped clock is not advanced during this wait, so the fade has to run on the message
    // loop's own time.
    ASSERT_TRUE (GuiHarness::pumpUntil ([&host]
                                        { return ! host.isFading(); },
                                        2000));
    EXPECT_EQ (host.getMandala().getAlpha(), 1.0f);
    EXPECT_EQ (host.getMandalizer().getAlpha(), 1.0f);
    host.pushAudioBlock (constantFrame (0.3f));
    EXPECT_EQ (host.getMandala().getFramesReceived(), 1);
    EXPECT_EQ (host.getMandalizer().getImpl().getFramesReceived(), 1);
    EXPECT_EQ (host.getWeaver().getTraceCount(), 1) << "the hidden weaver takes no trace";

    // Mode 2 keeps the mandala with another pulse mode and drops the mandalizer, whose alpha reads
    // 0 as soon as the mode is set.
    host.setMode (2);
    EXPECT_EQ (host.getMandala().getPulseMode(), 1);
    EXPECT_EQ (host.getMandalizer().getAlpha(), 0.0f);
    // Puts the final alphas in place at once, with no fade left running.
    host.updateModeVisibility();
    EXPECT_FALSE (host.isFading());
    EXPECT_EQ (host.getMandala().getAlpha(), 1.0f);
    EXPECT_EQ (host.getWeaver().getAlpha(), 0.0f);
}

/** Counts its paints: the host is not opaque, so each repaint of a view reaches it. */
struct CountingHolder : juce::Component
{
    void paint (juce::Graphics&) override { ++paints; }
    int paints = 0;
};

TEST (FXVisualizerHost, AViewAtAlphaZeroRepaintsNothingBeneathIt)
{
    GuiHarness gui;
    CountingHolder holder;
    holder.setSize (300, 240);
    SteppedActivityClock clock;
    FXVisualizerHost host (clock.clock);
    holder.addAndMakeVisible (host);
    host.setBounds (holder.getLocalBounds());
    host.showModeAtOnce (1);
    gui.show (holder);
    auto& mandalizer = host.getMandalizer();
    // The views move by the editor's clock, which the test steps while it pumps, kept awake.
    const auto stepAwake = [&clock]
    {
        // Noted before each step so the clock does not go to rest; a view stopped by that would
        // look like one held back by its alpha.
        clock.clock.noteActivity();
        clock.step();
    };
    const int before = holder.paints;
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { stepAwake(); return holder.paints >= before + 3; },
                                        3000))
        << "mode 1: the mandalizer animates over the well";

    host.showModeAtOnce (2);
    // The clock is not stepped here, so the baselines below are read after the pending paint and
    // before any new animation tick.
    GuiHarness::pump (150); // the paint that takes the mandalizer off the screen
    EXPECT_EQ (mandalizer.getAlpha(), 0.0f);
    // The view is still visible in JUCE's sense, so its silence below must come from the alpha.
    EXPECT_TRUE (mandalizer.isVisible());
    const int cleared = holder.paints;
    const int mandalizerPaints = mandalizer.getImpl().getPaintCount();
    // A pump follows each step, so a repaint asked for in a tick is delivered and counted before
    // the next one.
    for (int i = 0; i < 20; ++i)
    {
        stepAwake();
        GuiHarness::pump (15);
    }
    EXPECT_TRUE (mandalizer.getImpl().isAnimating()) << "its animation goes on while it is clear";
    EXPECT_EQ (holder.paints, cleared) << "nothing beneath the clear mandalizer repaints";
    EXPECT_EQ (mandalizer.getImpl().getPaintCount(), mandalizerPaints);

    mandalizer.setAlpha (1.0f);
    EXPECT_TRUE (GuiHarness::pumpUntil ([&]
                                        { stepAwake(); return holder.paints >= cleared + 3; },
                                        3000))
        << "shown again, it repaints at its own rate";
    const int shown = holder.paints;
    // The alpha is already 0 when this last paint is due. Holding back repaints on alpha alone
    // would leave the old picture on screen, so one must still get through.
    mandalizer.setAlpha (0.0f);
    EXPECT_TRUE (GuiHarness::pumpUntil ([&]
                                        { stepAwake(); return holder.paints > shown; },
                                        3000))
        << "the paint that takes it off the screen still happens";
}

TEST (FXVisualizerHost, TheWellIsAFlatToppedHexagonDrawnOnceForEachSkin)
{
    using namespace OMBRIX::UI;
    // Declared first so that it outlives the holder that points to it.
    CustomLookAndFeel look { ThemeID::black };
    juce::Component holder;
    holder.setLookAndFeel (&look);
    holder.setSize (400, 240);
    SteppedActivityClock clock;
    FXVisualizerHost host (clock.clock);
    host.showModeAtOnce (2); // the mandala draws nothing before its first frame: the bare well shows
    holder.addAndMakeVisible (host);
    host.setBounds (holder.getLocalBounds());

    const auto dark = GuiHarness::snapshot (holder);
    GuiHarness::save (dark, "fx-host.png");
    // Black at 128 of 255 roughly halves each channel: 0x11, or 17, comes to about 8.
    const auto face = juce::Colour (0xff111213).overlaidWith (juce::Colours::black.withAlpha ((juce::uint8) 128));
    EXPECT_TRUE (pixelIs (dark, 200, 120, face)) << "the inner face under its own inner shadow";
    // The hexagon has radius 120 about (200, 120), so its left corner is at x 80.
    EXPECT_EQ (dark.getPixelAt (5, 120).getAlpha(), 0) << "outside the left corner";
    // Flat top: the outer edge at y = 120 - 120 cos 30 = 16 spans the middle, the inner face begins below it.
    EXPECT_GT (dark.getPixelAt (200, 20).getAlpha(), 200);
    EXPECT_FALSE (pixelIs (dark, 200, 20, face, 1)) << "the rim between the hexagons";
    GuiHarness::snapshot (holder);
    EXPECT_EQ (host.getWellRenderCount(), 1) << "the shadows are blurred once, then blitted";

    // The LookAndFeel object and the size stay the same, so the cached well has to notice the
    // change of theme itself and render once more.
    look.applyTheme (*findBaseThemeById (ThemeID::albino));
    const auto light = GuiHarness::snapshot (holder);
    GuiHarness::save (light, "fx-host-albino.png");
    EXPECT_EQ (host.getWellRenderCount(), 2);
    EXPECT_NE (light.getPixelAt (200, 120), dark.getPixelAt (200, 120));
    // JUCE expects no component to refer to a LookAndFeel that is being destroyed.
    holder.setLookAndFeel (nullptr);
}
} // namespace
