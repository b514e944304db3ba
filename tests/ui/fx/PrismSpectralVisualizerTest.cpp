// The Prism spectrum: where the focus band sits, what its header reads, how it eases toward a frame,
// and that it repaints only while there is something new to show.
#include "support/GuiHarness.h"
#include "support/SteppedActivityClock.h"
#include "ui/fx/PrismSpectralVisualizer.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using namespace Vavavovuz;
using OMBRIX::Testing::SteppedActivityClock;

// Calls tick() directly, without stepping the clock. With a step of 0.18 a value keeps 0.82 of its
// distance per tick, so after 300 ticks nothing measurable remains.
void settle (PrismSpectralVisualizer& view, int ticks = 300)
{
    for (int i = 0; i < ticks; ++i)
        view.tick();
}

// Keeping warp, memory, diffuse and split at the view's starting values means a frame from here
// can move the view only through focus, span or balance. The repaint test depends on that when it
// sends 2600 Hz and 2 octaves and expects no repaint.
SpectralPrismTelemetryFrame frameWith (float focus, float span, float balance = 0.0f)
{
    SpectralPrismTelemetryFrame f; // the view's own starting values but for focus, span and balance
    f.warp = 0.1f;
    f.memory = 0.2f;
    f.diffuse = 0.25f;
    f.split = 0.25f;
    f.focus = focus;
    f.span = span;
    f.energyChange = balance;
    return f;
}

TEST (PrismSpectrum, TheFocusBandSitsOnALogAxisAndTheHeaderReadsIt)
{
    const struct
    {
        float focus, span, lo, hi;
    } cases[] = {
        { 120.0f, 0.5f, 0.0f, 0.05f }, // the left 5 %
        { 1200.0f, 5.0f, 0.0f, 1.0f }, // half clamped to 0.5: at least half the width
        { 12000.0f, 2.0f, 0.8f, 1.0f },
        { 50.0f, 0.1f, 0.0f, 0.05f },   // below the axis and below the shortest span
        { 99999.0f, 2.0f, 0.8f, 1.0f }, // above both
    };
    // The expected edges fit a log axis from 120 Hz to 12 kHz and a half width of span / 10. 1200
    // Hz is one of two decades up, at 0.5, and a span of 5 adds 0.5 on either side, giving 0 to 1.
    // 12 kHz sits at 1.0 and a span of 2 reaches down to 0.8; what would pass the right edge is
    // cut off.
    for (const auto& c : cases)
    {
        SteppedActivityClock clock;
        PrismSpectralVisualizer view (clock.clock);
        view.setFrame (frameWith (c.focus, c.span));
        settle (view);
        EXPECT_NEAR (view.focusBand().getStart(), c.lo, 1e-3f) << c.focus << "/" << c.span;
        EXPECT_NEAR (view.focusBand().getEnd(), c.hi, 1e-3f) << c.focus << "/" << c.span;
        EXPECT_GE (view.focusBand().getLength(), c.span >= 5.0f ? 0.5f : 0.0f);
    }

    SteppedActivityClock clock;
    PrismSpectralVisualizer view (clock.clock);
    EXPECT_EQ (view.headerReadout(), "2600 Hz") << "before any frame";
    view.setExpandedView (true);
    // CharPointer_UTF8 is needed because juce::String reads a plain char literal as ASCII, and
    // this text has bytes above 127.
    EXPECT_EQ (view.headerReadout(), juce::String (juce::CharPointer_UTF8 ("2600 Hz  \xc2\xb7  2.0 oct")));
}

TEST (PrismSpectrum, ValuesEaseTowardTheFrameAndIgnoreWhatTheyCannotShow)
{
    SteppedActivityClock clock;
    PrismSpectralVisualizer view (clock.clock);
    auto frame = frameWith (1000.0f, 3.0f, -0.6f);
    frame.inputBands.fill (0.8f);
    // Far above full scale; once settled the band must read 1.0, not 7.0.
    frame.inputBands[3] = 7.0f;
    view.setFrame (frame);
    view.tick();
    // The bands start from 0, so the first tick gives 0.8 x 0.18 = 0.144. Focus starts from 2600
    // Hz and its first tick gives 2600 - 448 = 2152 Hz.
    EXPECT_NEAR (view.getSmoothedInput (0), 0.8f * 0.18f, 1e-5f) << "one step of 0.18";
    EXPECT_NEAR (view.getSmoothedFocusHz(), 2600.0f + (1000.0f - 2600.0f) * 0.28f, 1e-2f) << "one step of 0.28";
    settle (view);
    EXPECT_NEAR (view.getSmoothedInput (3), 1.0f, 1e-4f);
    EXPECT_EQ (view.getSmoothedBalance(), 0.0f) << "a negative balance counts as none";

    // Easing feeds each result into the next step, so a NaN taken in once would stay in the
    // smoothed value for good.
    frame.focus = std::numeric_limits<float>::quiet_NaN();
    frame.inputBands[0] = std::numeric_limits<float>::infinity();
    view.setFrame (frame);
    settle (view, 10);
    EXPECT_NEAR (view.getSmoothedFocusHz(), 1000.0f, 1e-2f) << "a broken value holds the last one";
    EXPECT_TRUE (std::isfinite (view.getSmoothedInput (0)));
}

TEST (PrismSpectrum, RepaintsOnlyOnANewFrameOrAMovingValue)
{
    OMBRIX::Testing::GuiHarness gui;
    SteppedActivityClock clock;
    PrismSpectralVisualizer view (clock.clock);
    view.setSize (372, 120);
    gui.show (view);
    settle (view); // the pulse alone is not worth a frame
    // The baseline is read after settling, so repaints from the first showing and from any
    // start-up easing are not counted below.
    const int idle = view.getTimerRepaints();
    settle (view, 120);
    EXPECT_EQ (view.getTimerRepaints(), idle) << "two idle seconds without a repaint";

    view.setFrame (frameWith (2600.0f, 2.0f)); // what it shows already
    settle (view, 10);
    EXPECT_EQ (view.getTimerRepaints(), idle);

    view.setFrame (frameWith (800.0f, 2.0f));
    view.tick();
    EXPECT_EQ (view.getTimerRepaints(), idle + 1);
    settle (view);
    const int settled = view.getTimerRepaints();
    // After six ticks 0.72^6, about 0.14, of the 1800 Hz glide is still left, roughly 250 Hz, so
    // more than five repaints are certain to be due.
    EXPECT_GT (settled, idle + 5) << "it repaints while the focus glides";
    settle (view, 60);
    EXPECT_EQ (view.getTimerRepaints(), settled) << "and stops once it is there";
}

TEST (PrismSpectrum, BypassDimsTheDrawingButNotTheInteriorGrid)
{
    SteppedActivityClock clock;
    PrismSpectralVisualizer view (clock.clock);
    view.setSize (372, 120);
    EXPECT_EQ (view.getDim(), 1.0f);
    const auto live = OMBRIX::Testing::GuiHarness::snapshot (view);
    view.setBypassed (true);
    EXPECT_FLOAT_EQ (view.getDim(), 0.42f);
    const auto veiled = OMBRIX::Testing::GuiHarness::snapshot (view);

    // Compact: the spectrum spans x 8.5..363.5; the grid line i sits at round(x + w * i / 8).
    const int gridX = juce::roundToInt (8.5f + 355.0f * 2.0f / 8.0f);
    // gridX is round (8.5 + 88.75) = 97, the line i = 2. The pixel three to its right misses the
    // line and shows the drawing beside it, which bypass must not make brighter.
    EXPECT_GT (live.getPixelAt (gridX, 100).getBrightness(), 0.7f) << "the white interior grid";
    EXPECT_GT (veiled.getPixelAt (gridX, 100).getBrightness(), 0.5f) << "only the veil lies over it";
    EXPECT_LT (veiled.getPixelAt (gridX + 3, 100).getBrightness(), live.getPixelAt (gridX + 3, 100).getBrightness() + 1e-3f);
}
} // namespace
