// The EQ response display: the response it computes from the band settings, where it draws the curve
// and the markers, that a parameter it cannot find leaves both out, and that it paints only when a
// parameter moves and polls only while on screen.
#include "processor/TarnwickAudioProcessor.h"
#include "support/GuiHarness.h"
#include "support/RepaintRecorder.h"
#include "support/SteppedActivityClock.h"
#include "ui/fx/EQResponseDisplay.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::Testing;
using Vavavovuz::EQResponseDisplay;

// Tests build the display inside their own bodies, so it is destroyed before the processor and
// clock members it was given.
class EQResponseDisplayTest : public ::testing::Test
{
protected:
    // JUCE returns null for an unknown ID and the result is dereferenced at once, so the suffix
    // must complete an existing ID.
    juce::RangedAudioParameter& param (const char* suffix) { return *processor.parameters.getParameter (juce::String ("vavavovuz_0_eq_") + suffix); }
    // raw is in the parameter's own range, while setValueNotifyingHost takes 0 to 1, hence the
    // conversion.
    void setRaw (const char* suffix, float raw)
    {
        auto& p = param (suffix);
        p.setValueNotifyingHost (p.convertTo0to1 (raw));
    }
    // Only the low gain ID can be swapped, enough to give the display one parameter it cannot
    // find. The pixel checks depend on this size: insets of 8 and 6 px leave a plot 360 wide and
    // 131 high.
    std::unique_ptr<EQResponseDisplay> makeDisplay (const juce::String& lowId = "vavavovuz_0_eq_low_gain")
    {
        auto d = std::make_unique<EQResponseDisplay> (clock.clock, processor.parameters, lowId, "vavavovuz_0_eq_mid_freq", "vavavovuz_0_eq_mid_gain",
                                                      "vavavovuz_0_eq_high_gain", "vavavovuz_0_eq_mid_q");
        d->setSize (376, 143);
        return d;
    }
    /** The curve's colour dominates a pixel: green well above red. */
    static bool looksLikeCurve (juce::Colour c) { return c.getGreen() > 120 && c.getGreen() > c.getRed() + 60; }

    GuiHarness gui;
    TarnwickAudioProcessor processor;
    SteppedActivityClock clock;
};

TEST_F (EQResponseDisplayTest, ResponseOfTheBands)
{
    const auto flat = EQResponseDisplay::bandsFromRaw (0.5f, 0.5f, 0.5f, 0.5f, 1.0f);
    EXPECT_NEAR (flat.midHz, 1000.0f, 0.01f) << "mid 0.5 sits at 1 kHz";
    // The arguments run low gain, mid frequency, mid gain, high gain, Q. Only the mid gain is off
    // centre here: 1.0 gives +12 dB.
    const auto bell = EQResponseDisplay::bandsFromRaw (0.5f, 0.5f, 1.0f, 0.5f, 8.0f);
    // Gains of 0 and 1 are -12 and +12 dB. The mid gain of 0.5 is 0 dB, so the mid band adds
    // nothing and the shelves are measured alone.
    const auto shelves = EQResponseDisplay::bandsFromRaw (0.0f, 0.0f, 0.5f, 1.0f, 50.0f);
    const struct
    {
        EQResponseDisplay::Bands bands;
        float hz, db, tolerance;
        const char* what;
    } cases[] = {
        { flat, 20.0f, 0.0f, 1e-4f, "flat at the low end" },
        { flat, 20000.0f, 0.0f, 1e-4f, "flat at the high end" },
        { bell, 1000.0f, 12.0f, 0.05f, "the bell peaks at its centre" },
        { bell, 20.0f, 0.0f, 0.01f, "and a narrow one is gone a decade and more off" },
        { shelves, 20.0f, -11.76f, 0.01f, "the low shelf near full cut" },
        { shelves, 150.0f, -6.0f, 0.05f, "half of it at its corner" },
        { shelves, 20000.0f, 11.48f, 0.01f, "the high shelf near full boost" },
        { shelves, 4000.0f, 6.0f, 0.05f, "half of it at its corner" },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (EQResponseDisplay::responseDb (c.bands, c.hz), c.db, c.tolerance) << c.what;
    EXPECT_NEAR (shelves.midQ, 8.0f, 1e-6f) << "Q is clamped";
    // NaN carries through arithmetic, so a finite answer needs the bad inputs replaced on the way.
    EXPECT_TRUE (std::isfinite (EQResponseDisplay::responseDb (EQResponseDisplay::bandsFromRaw (NAN, NAN, NAN, NAN, NAN), 500.0f)));
}

TEST_F (EQResponseDisplayTest, DrawsTheFlatCurveOnTheZeroLineAndTheMidMarkerAtItsFrequency)
{
    auto display = makeDisplay();
    // No clock step follows these writes, so the snapshot must show the new values without a poll.
    for (auto* id : { "low_gain", "mid_freq", "mid_gain", "high_gain" })
        setRaw (id, 0.5f);
    auto image = GuiHarness::snapshot (*display);
    GuiHarness::save (image, "eq-display-flat.png");
    // Plot height 131: 0 dB lies at y 71.5, the 1 px stroke fills row 71.
    for (int x : { 30, 120, 300, 360 })
    {
        EXPECT_TRUE (looksLikeCurve (image.getPixelAt (x, 71))) << x << " " << image.getPixelAt (x, 71).toDisplayString (true);
        EXPECT_FALSE (looksLikeCurve (image.getPixelAt (x, 60))) << x;
        EXPECT_FALSE (looksLikeCurve (image.getPixelAt (x, 84))) << x;
    }

    // The plot runs from +18 to -18 dB, so +12 dB lies a sixth of the height down, at 27.8, and is
    // sampled in row 28.
    setRaw ("mid_gain", 1.0f); // +12 dB at 1 kHz: y = 6 + 131 / 6
    image = GuiHarness::snapshot (*display);
    // 20 Hz to 20 kHz is three decades over 360 px. For 1 kHz, (3 - 1.301) / 3 = 0.566, and 8 +
    // 203.9 rounds to 212.
    const int markerX = juce::roundToInt (8.0f + 360.0f * (3.0f - std::log10 (20.0f)) / 3.0f);
    EXPECT_TRUE (looksLikeCurve (image.getPixelAt (markerX, 28)));
    EXPECT_TRUE (looksLikeCurve (image.getPixelAt (markerX + 3, 28))) << "the marker is wider than the curve";
    EXPECT_FALSE (looksLikeCurve (image.getPixelAt (markerX + 3, 71))) << "the curve left the zero line there";
}

TEST_F (EQResponseDisplayTest, AMissingParameterLeavesOutTheCurveAndTheMarkers)
{
    auto display = makeDisplay ("no_such_parameter");
    EXPECT_FALSE (display->hasAllParameters());
    const auto image = GuiHarness::snapshot (*display);
    // The scan skips rows, yet it would catch a flat curve: 8 + 21 x 3 = 71, the row of the 0 dB
    // stroke.
    for (int x = 10; x < 360; x += 7)
        for (int y = 8; y < 135; y += 3)
            ASSERT_FALSE (looksLikeCurve (image.getPixelAt (x, y))) << x << "," << y;
    // Keeps the scan above from passing on an empty picture.
    EXPECT_FALSE (pixelIs (image, 200, 72, image.getPixelAt (200, 60), 1)) << "the grid is still drawn";
}

TEST_F (EQResponseDisplayTest, PaintsOnlyWhenAParameterMovesAndPollsOnlyWhileShowing)
{
    juce::Component holder;
    holder.setSize (400, 200);
    auto display = makeDisplay();
    holder.addAndMakeVisible (*display);
    gui.show (holder);
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return display->getPaintCount() > 0; }));
    // Runs the stepped clock for ms of its own time and returns how many ticks the display took in
    // that span.
    const auto polls = [&] (double ms)
    {
        const int before = display->getTicksRun();
        clock.run (ms);
        return display->getTicksRun() - before;
    };
    EXPECT_GT (polls (100), 0);
    auto& repaints = RepaintRecorder::install (*display); // what the display asks for, not the window's exposes
    clock.run (400);                                      // a dozen ticks
    GuiHarness::pump (50);
    EXPECT_TRUE (repaints.getAreas().empty()) << "a still EQ is not painted again";
    const int settled = display->getPaintCount();

    setRaw ("high_gain", 0.8f);
    // One tick lets the display poll the new value; the paint then arrives through the message
    // loop, hence the pump.
    clock.step();
    EXPECT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return display->getPaintCount() > settled; },
                                        2000));

    // At rest it polls no more; the host's automation wakes it within a tick.
    clock.settle();
    EXPECT_EQ (polls (3000), 0);
    const int rested = display->getPaintCount();
    // The clock is at rest, so automate() must follow the write to wake it. The single poll in the
    // next tick has to find the change, or no paint follows.
    setRaw ("high_gain", 0.3f);
    clock.automate();
    EXPECT_EQ (polls (OMBRIX::UI::ActivityClock::kTickMs), 1);
    EXPECT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return display->getPaintCount() > rested; },
                                        2000));

    holder.setVisible (false); // the bay hides a slot's parent, not the display
    EXPECT_EQ (polls (100), 0);
    holder.setVisible (true);
    // No parameter moves here: being on screen again is enough to restart the polls.
    EXPECT_GT (polls (100), 0);
    gui.hide (holder);
    EXPECT_EQ (polls (100), 0) << "off the desktop";
}
} // namespace
