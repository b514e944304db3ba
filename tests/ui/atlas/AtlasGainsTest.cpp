// The gains of the atlas's slice surface and waveform LED, and its active
// frame and pane path.
#include <gtest/gtest.h>

#include "AtlasPreviewFixtures.h"
#include "ui/atlas/AtlasActiveFrame.h"
#include "ui/atlas/AtlasGains.h"

using namespace OMBRIX::Processor;

using namespace ombrix::ui;
using namespace ombrix::ui::fixtures;

// Checks how strongly the surface and LED are drawn, how they are tinted, and which frame is
// picked and traced. The gain functions read policy, plan, showcase and previews through one
// bundle of pointers, and the gates there decide between fixed levels, a level that follows
// motion, and nothing. Frame choice and pane path work from the preview alone and bring indices
// outside the table back into it.
TEST (AtlasGains, SurfaceAndLedFollowTheirGates)
{
    const auto preview = analysedPreview (0, 0.9f, 0.9f);
    AtlasPresentationPolicy policy;
    policy.waveformLed = policy.waveformEchoes = policy.depthStage = true;
    policy.emphasisLevel = 3;
    policy.profile = 0;
    AtlasLayerPlan plan;
    plan.ledSuppressed = plan.echoesSuppressed = false;
    AtlasShowcaseState showcase;
    // Holds addresses, so the later changes to policy and showcase take effect without building it
    // again, and those objects must outlive it.
    AtlasGainInputs in { &policy, &plan, &showcase, &preview, &preview, 1, true };

    EXPECT_TRUE (canShowWaveformLed (in));
    EXPECT_FLOAT_EQ (atlasWaveformLedGain (in), 0.72f) << "front-readable, no showcase";
    EXPECT_FLOAT_EQ (atlasWaveformDepthGain (in), 0.74f);
    EXPECT_FLOAT_EQ (atlasSurfaceGain (in), 1.0f);

    showcase.active = showcase.ledOn = true;
    showcase.motionAmount = 0.5f;
    policy.profile = 1;
    // In a showcase the gain follows the motion: 0.5 x 0.38 + 0.42 = 0.61.
    EXPECT_FLOAT_EQ (atlasWaveformLedGain (in), 0.5f * 0.38f + 0.42f);
    EXPECT_EQ (atlasWaveformDepthGain (in), 0.0f) << "a showcase without LED echoes";

    // The showcase still has its LED on, yet an emphasis of 0 closes the gate and takes the gain
    // to 0.
    policy.emphasisLevel = 0;
    EXPECT_FALSE (canShowWaveformLed (in));
    EXPECT_EQ (atlasWaveformLedGain (in), 0.0f);

    struct SurfaceCase
    {
        const char* what;
        int truthKind;
        bool realDetail, analyticGuard, displayValid, sourceValid;
        float gain;
    };
    // The last two rows differ only in the source's context: with an invalid display, a valid
    // source is enough for the full gain, and without it the gain drops to 0.46.
    const SurfaceCase cases[] = {
        { "empty", 0, true, false, true, true, 0.0f },
        { "no real detail", 1, false, false, true, true, 0.42f },
        { "analytic", 2, true, false, true, true, 0.52f },
        { "real in context", 1, true, false, false, true, 1.0f },
        { "real out of context", 1, true, false, false, false, 0.46f },
    };
    for (const auto& c : cases)
    {
        AtlasPresentationPolicy p;
        p.realDetail = c.realDetail;
        p.analyticGuard = c.analyticGuard;
        auto source = preview;
        source.contextValid = c.sourceValid;
        const AtlasGainInputs g { &p, &plan, &showcase, &source, &source, c.truthKind, c.displayValid };
        EXPECT_FLOAT_EQ (atlasSurfaceGain (g), c.gain) << c.what;
    }
}

TEST (AtlasGains, TruthTintsMixTheirMaterialColours)
{
    AtlasMaterial m;
    m.inkColour = juce::Colour (0xfff4f7fcu);
    m.traceColour = juce::Colour (0xff40c0ffu);
    m.estimateColour = juce::Colour (0xff808890u);
    m.emptyColour = juce::Colour (0xff202428u);
    EXPECT_EQ (atlasTruthTint (1, m), m.inkColour.interpolatedWith (m.traceColour, 0.1f));
    EXPECT_EQ (atlasTruthTint (2, m), m.estimateColour.interpolatedWith (m.inkColour, 0.28f));
    // Both sides go through the same rounding of 0.76 to a byte, so the alphas can be compared
    // exactly.
    EXPECT_EQ (atlasTruthTint (0, m).getAlpha(), juce::Colour (0u).withAlpha (0.76f).getAlpha());
}

TEST (AtlasActiveFrame, TheReportedFrameOrTheNearestToThePosition)
{
    struct Case
    {
        int frames, emphasis;
        float follow;
        int expected;
    };
    // At emphasis 2 the reported frame 7 wins over the position. At emphasis 0 the position picks
    // the frame: 0.5 x 31 = 15.5 rounds to 16, and 2.0 is held at the last frame, 31.
    const Case cases[] = { { 32, 2, 0.9f, 7 }, { 32, 0, 0.5f, 16 }, { 32, 0, 2.0f, 31 }, { 1, 2, 0.7f, 0 } };
    for (const auto& c : cases)
    {
        auto p = analysedPreview (0, 0.9f, 0.9f, c.frames, 8);
        p.activeFrameIndex = c.frames > 7 ? 7 : 0;
        EXPECT_EQ (atlasActiveFrameIndex (p, c.emphasis, c.follow), c.expected) << c.frames << " frames at " << c.follow;
    }
    EXPECT_EQ (atlasActiveFrameIndex (WavetablePreview {}, 2, 0.5f), 0);
}

TEST (AtlasActiveFrame, PanePathSpansTheRectangle)
{
    auto preview = analysedPreview (0, 0.9f, 0.9f, 2, 3);
    // Frame 0 is 1, -1, 0 and frame 1 is 0, 0.5, 0. Their different peaks show which frame was
    // drawn: index -1 reaches 50 - 42 = 8, index 9 only 29.
    preview.samples = { 1.0f, -1.0f, 0.0f, 0.0f, 0.5f, 0.0f };
    const juce::Rectangle<float> rect (10.0f, 0.0f, 100.0f, 100.0f);
    const auto first = buildFramePanePath (preview, -1, rect, 1.0f);
    const auto beyond = buildFramePanePath (preview, 9, rect, 1.0f);
    EXPECT_FLOAT_EQ (first.getBounds().getY(), 8.0f) << "a value of 1 sits 0.08 below the top";
    EXPECT_FLOAT_EQ (first.getBounds().getBottom(), 92.0f);
    EXPECT_FLOAT_EQ (first.getBounds().getWidth(), 100.0f);
    EXPECT_FLOAT_EQ (beyond.getBounds().getY(), 50.0f - 42.0f * 0.5f) << "beyond the last frame draws the last";
    EXPECT_TRUE (buildFramePanePath (preview, 0, {}, 1.0f).isEmpty());
}
