// The grain field: an envelope built once per sample (not per generation,
// which counts the other oscillator's loads too) or taken from the peak
// cache; unplayable sources; the state line; the drag and its edges; and
// what the paint shows of the scan arrow, the frozen state and the grains.
#include "ui/sampleeditor/ZerozIzodaView.h"

#include "engine/samples/SampleAsset.h"
#include "support/GraphicsRecorder.h"
#include "support/GuiHarness.h"
#include "support/RepaintRecorder.h"
#include "ui/lookandfeel/PaletteLookup.h"
#include "ui/sampleeditor/SampleChrome.h"
#include "ui/sampleeditor/SamplePeakCache.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace OMBRIX::UI;
using OMBRIX::Oscillators::GrainTelemetry;
using OMBRIX::Sampling::SampleAsset;
using OMBRIX::Testing::GraphicsRecorder;

// Channel 0 falls from 0 towards -1 and channel 1 rises towards 0.5, so the loudest value is
// negative and sits at the end. An envelope that forgot the absolute value, or read the wrong
// channel, would give other numbers.
std::shared_ptr<SampleAsset> ramp (int channels, int length)
{
    auto s = std::make_shared<SampleAsset>();
    s->buffer.setSize (channels, length);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < length; ++i)
            s->buffer.setSample (c, i, (c == 0 ? -1.0f : 0.5f) * (float) i / (float) length);
    s->numChannels = channels;
    s->lengthSamples = length;
    return s;
}

// Builds an event by hand, so no window or peer is needed. The mouse-down point is set to the
// current one and the dragged flag is false, even for a drag, so JUCE's own drag distance reads 0
// in these tests; only the position can be relied on.
juce::MouseEvent eventAt (ZerozIzodaView& view, juce::Point<int> at, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), at.toFloat(), mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &view, &view, now,
             at.toFloat(), now, 1, false };
}

// Calls the handler directly, so whether a press is refused is decided by the view alone.
void press (ZerozIzodaView& view, juce::Point<int> at, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    view.mouseDown (eventAt (view, at, mods));
}

void drag (ZerozIzodaView& view, juce::Point<int> at)
{
    view.mouseDrag (eventAt (view, at));
}

// The modifiers are empty because the button is already up when a release arrives.
void release (ZerozIzodaView& view, juce::Point<int> at)
{
    view.mouseUp (eventAt (view, at, {}));
}

// Paints the view once, on construction, and keeps what was drawn. The paint also has an effect on
// the view: it sets the plot area that dragging needs, so some tests build one for that reason
// too.
struct Painted
{
    explicit Painted (ZerozIzodaView& view) : image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true), recorder (image)
    {
        juce::Graphics g (recorder);
        view.paint (g);
    }

    /** Fills in the chrome colour at the alpha (both as the view sets them). */
    std::vector<GraphicsRecorder::Fill> fillsIn (int entry, float alpha) const
    {
        std::vector<GraphicsRecorder::Fill> out;
        // Made with the same helpers as the view, because the comparison is of packed ARGB values:
        // an alpha rounded differently by one step would match nothing.
        const auto wanted = atAlpha (chromeColour (entry), alpha);
        for (const auto& f : recorder.getFills())
            if (f.colour.getARGB() == wanted.getARGB())
                out.push_back (f);
        return out;
    }

    // Declared before the recorder, which is constructed on it; members are initialised in this
    // order whatever the initialiser list says.
    juce::Image image;
    GraphicsRecorder recorder;
};

class ZerozIzodaViewTest : public ::testing::Test
{
protected:
    // 400 by 120 less a 3 px border leaves the 394 by 114 plot that the drag and arrow numbers
    // rest on.
    ZerozIzodaViewTest() { view.setSize (400, 120); }

    // Sets an active view at position 0.5 and coherence 0.72, varying only what the tests need.
    // The last argument is the active flag and is fixed to true, so tests of the dormant state
    // call setParameters themselves.
    void setActive (float scanRate = 0.0f, int direction = 0, bool frozen = false, float anchor = 0.0f)
    {
        view.setParameters (0.5f, 0.1f, 90.0f, scanRate, 0.72f, anchor, direction, frozen, true);
    }

    ZerozIzodaView view;
};

TEST_F (ZerozIzodaViewTest, TheEnvelopeIsBuiltOncePerSampleFromItsLoudestValues)
{
    // 1024 samples over 256 buckets gives exactly four to a bucket, so the expected peaks can be
    // written down.
    const auto sample = ramp (2, 1024);
    view.setSource (sample, 1);
    ASSERT_EQ (view.getEnvelopeBuilds(), 1);
    // Bucket j covers samples 4j..4j+3; channel 0 is the louder, its last sample the loudest.
    EXPECT_FLOAT_EQ (view.getEnvelope()[0], 3.0f / 1024.0f);
    EXPECT_FLOAT_EQ (view.getEnvelope()[255], 1023.0f / 1024.0f);

    // JUCE drops repaints of an invisible component, so without this the empty list below would
    // prove nothing.
    view.setVisible (true);
    // Installed after the first build, so the repaint that build may cause is not counted.
    auto& repaints = OMBRIX::Testing::RepaintRecorder::install (view);
    view.setSource (sample, 1);
    // Same sample, other generation. The view tells samples apart by the object and not by the
    // number, or each load in the other oscillator would cost a rebuild.
    view.setSource (sample, 7);
    EXPECT_EQ (view.getEnvelopeBuilds(), 1) << "a generation moved by the other oscillator rebuilds nothing";
    EXPECT_TRUE (repaints.getAreas().empty());

    // Another object with its own length: this one must both rebuild and repaint, which also shows
    // that the recorder does record.
    view.setSource (ramp (1, 512), 8);
    EXPECT_EQ (view.getEnvelopeBuilds(), 2);
    EXPECT_FALSE (repaints.getAreas().empty());
    view.setSource (nullptr, 9);
    EXPECT_FLOAT_EQ (view.getEnvelope()[255], 0.0f) << "no sample, no envelope";
}

TEST_F (ZerozIzodaViewTest, UnplayableSourcesDrawNoEnvelopeAndAPressAsksForASample)
{
    auto shortBuffer = ramp (1, 1000);
    // Claims 1200 samples while the buffer holds 1000. Reading up to the stated length would run
    // past the buffer, so the view has to refuse it.
    shortBuffer->lengthSamples = 1200;
    auto noChannels = ramp (1, 100);
    // The buffer has a channel, but the asset says it has none; the stated count is enough to
    // refuse it.
    noChannels->numChannels = 0;
    auto threeChannels = ramp (3, 100);
    threeChannels->numChannels = 3;

    for (const auto& source : { shortBuffer, noChannels, threeChannels })
    {
        view.setSource (source, 1);
        // Active on purpose, so that the refusal is due to the source and not to a dormant view.
        setActive();
        EXPECT_FALSE (view.isPlayable());
        for (const auto v : view.getEnvelope())
            ASSERT_EQ (v, 0.0f);
        Painted painted (view);
        EXPECT_TRUE (painted.recorder.drewText ("LOAD SAMPLE SOURCE"));

        int requests = 0, starts = 0;
        // Set again for each source, so that each round counts with its own fresh counters.
        view.onSourceRequested = [&requests] (const juce::MouseEvent&)
        { ++requests; };
        view.onDragStart = [&starts]
        { ++starts; };
        // The paint above has already set the plot area, so a drag could have started here if the
        // source were playable. The press goes to the source request instead.
        press (view, { 200, 60 });
        EXPECT_EQ (requests, 1);
        EXPECT_EQ (starts, 0);
        EXPECT_FALSE (view.isDragging());
    }
}

TEST_F (ZerozIzodaViewTest, TheEnvelopeComesFromTheCachesLevelOfTheSampleShown)
{
    SamplePeakCache cache;
    const auto sample = ramp (1, 300);
    view.setPeakCache (&cache);
    // The source is set before the peaks are asked for, so the view has to pick up the cache's
    // result when it arrives.
    view.setSource (sample, 1);
    cache.requestPeaks (sample);
    // Waits for both, because the cache being ready does not by itself mean that the view has
    // taken the level over.
    ASSERT_TRUE (OMBRIX::Testing::GuiHarness::pumpUntil ([&]
                                                         { return cache.isReady() && view.getEnvelope()[255] > 0.0f; }));
    std::vector<PeakBucket> level;
    cache.copyLevel (256, level);
    // Fatal, since bucket 100 is read next.
    ASSERT_EQ (level.size(), 256u);
    // The ramp's only channel runs negative, so its loudest value is in the minimum, and the
    // envelope holds its size without the sign.
    EXPECT_FLOAT_EQ (view.getEnvelope()[100], std::abs (level[100].min0));

    // Read only now, so that the builds made while the cache was filling are left out of the
    // comparison.
    const auto builds = view.getEnvelopeBuilds();
    // Equal in content but a different object. The cached level must not be drawn for it, so the
    // envelope goes to zero until peaks for this sample arrive.
    view.setSource (ramp (1, 300), 2);
    EXPECT_EQ (view.getEnvelope()[255], 0.0f) << "the cache still holds the sample before";
    EXPECT_EQ (view.getEnvelopeBuilds(), builds + 1);
    // The cache is a local and is destroyed before the fixture's view, so the view has to let go
    // of its pointer first.
    view.setPeakCache (nullptr);
}

TEST_F (ZerozIzodaViewTest, TheStateLineReadsTheFirstThatHolds)
{
    auto pending = ramp (1, 100);
    auto analysed = ramp (1, 100);
    // The only difference between the two assets: this one counts as analysed, so it cannot be
    // waiting for anchors.
    analysed->transientsAnalysed = true;
    GrainTelemetry frame;
    frame.activeCount = 7;
    // 0.146 shows as 15 %, so the text rounds and does not cut off.
    frame.fill = 0.146f;
    GrainTelemetry frozenFrame = frame;
    // Frozen reported by the engine with the parameter off; either of the two is enough for the
    // FROZEN text.
    frozenFrame.frozen = true;

    const struct
    {
        bool active, frozen;
        float anchor;
        std::shared_ptr<SampleAsset> source;
        const GrainTelemetry* telemetry;
        // The rows follow the order of precedence: dormant beats frozen, frozen beats a pending
        // anchor, and that beats the grain count. READY is left when there is no telemetry. An
        // anchor of 0.001 does not yet count as on, while 0.002 does.
        const char* text;
    } cases[] = {
        { false, true, 0.5f, pending, &frame, "DORMANT" },
        { true, true, 0.0f, analysed, &frame, "FROZEN" },
        { true, false, 0.0f, analysed, &frozenFrame, "FROZEN" },
        { true, false, 0.002f, pending, &frame, "ANCHOR PENDING" },
        { true, false, 0.001f, pending, &frame, "7 GRAINS  15%" },
        { true, false, 0.5f, analysed, &frame, "7 GRAINS  15%" },
        { true, false, 0.5f, analysed, nullptr, "READY" },
    };
    for (const auto& c : cases)
    {
        view.setSource (c.source, 1);
        view.setParameters (0.5f, 0.1f, 90.0f, 0.0f, 0.72f, c.anchor, 0, c.frozen, c.active);
        // A missing frame is passed as an empty one with the flag false; the flag is what makes
        // the text READY instead of a count of 0.
        view.setTelemetry (c.telemetry != nullptr ? *c.telemetry : GrainTelemetry {}, c.telemetry != nullptr);
        EXPECT_EQ (view.grainStateText(), c.text);
    }

    // Anchor lines show exactly when the pending text would.
    pending->transientPositions = { 0.25f, 0.75f };
    // Positions are now filled in but the sample is still not marked as analysed, the same state
    // that gave the pending text.
    view.setSource (pending, 2);
    for (const auto anchor : { 0.001f, 0.002f })
    {
        view.setParameters (0.5f, 0.1f, 90.0f, 0.0f, 0.72f, anchor, 0, false, true);
        Painted painted (view);
        // One line for each of the two positions. The alpha grows with the anchor: 0.22 + 0.48 *
        // 0.002 is about 0.221.
        EXPECT_EQ (painted.fillsIn (29, 0.22f + 0.48f * anchor).size(), anchor > 0.001f ? 2u : 0u) << anchor;
    }
}

TEST_F (ZerozIzodaViewTest, ADragSetsThePositionPinnedToTheEdgesOnceThePlotIsKnown)
{
    view.setSource (ramp (1, 1000), 1);
    setActive();
    std::vector<float> positions;
    int starts = 0, ends = 0;
    view.onDragStart = [&starts]
    { ++starts; };
    view.onPositionChanged = [&positions] (float p)
    { positions.push_back (p); };
    view.onDragEnd = [&ends]
    { ++ends; };

    // The view has not been painted yet, so it cannot turn x into a position. The drag still
    // starts, and the release still ends it, so the owner gets a matched pair.
    press (view, { 100, 60 });
    EXPECT_EQ (starts, 1);
    EXPECT_TRUE (positions.empty()) << "no plot before the first paint";
    release (view, { 100, 60 });
    EXPECT_EQ (ends, 1);

    // Painted here for its effect on the view: from now on a plot area is known.
    Painted painted (view);
    EXPECT_EQ (view.getPlotArea(), juce::Rectangle<float> (3, 3, 394, 114));
    press (view, { 200, 60 });
    drag (view, { -50, 60 });
    drag (view, { 900, 60 });
    release (view, { 900, 60 });
    // One from the press and one from each drag; the release adds none.
    ASSERT_EQ (positions.size(), 3u);
    // x 200 less the 3 px border is 197 of 394, so a half.
    EXPECT_NEAR (positions[0], 197.0f / 394.0f, 1.0e-5f);
    // Pointers beyond the plot are held at its edges: -50 gives exactly 0 and 900 exactly 1.
    EXPECT_EQ (positions[1], 0.0f);
    EXPECT_EQ (positions[2], 1.0f);
    EXPECT_EQ (view.getPosition(), 1.0f) << "the line moves before the owner's write comes back";

    // Dormant or disabled, a press starts nothing.
    view.setParameters (0.5f, 0.1f, 90.0f, 0.0f, 0.72f, 0.0f, 0, false, false);
    press (view, { 200, 60 });
    // Active again, so that for the next press being disabled is the only reason to refuse.
    setActive();
    view.setEnabled (false);
    press (view, { 200, 60 });
    // Still the two presses from before; neither the dormant nor the disabled one was added.
    EXPECT_EQ (starts, 2);
    EXPECT_FALSE (view.isDragging());

    int secondary = 0;
    view.onSecondaryClick = [&secondary] (const juce::MouseEvent&)
    { ++secondary; };
    // Enabled and active, so a left press here would start a drag and only the button makes the
    // difference.
    view.setEnabled (true);
    press (view, { 200, 60 }, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (secondary, 1);
    EXPECT_EQ (starts, 2) << "the right button starts no drag";
}

TEST_F (ZerozIzodaViewTest, TheScanArrowPointsBySignOrByReverseWhenStillAndHidesWhenFrozen)
{
    view.setSource (ramp (1, 1000), 1);
    const struct
    {
        float scanRate;
        int direction;
        bool frozen;
        // With no scan the direction decides: 1 points left, 0 and 2 right. A rate as small as
        // -0.00005 counts as still, so direction 0 wins over its sign. A real rate wins over the
        // direction, as 2.0 with direction 1 shows.
        int pointing; ///< -1 left, 1 right, 0 none
    } cases[] = {
        { 0.0f, 1, false, -1 },
        { 0.0f, 0, false, 1 },
        { 0.0f, 2, false, 1 },
        { -0.00005f, 0, false, 1 },
        { -1.5f, 0, false, -1 },
        { 2.0f, 1, false, 1 },
        { 2.0f, 0, true, 0 },
    };
    for (const auto& c : cases)
    {
        setActive (c.scanRate, c.direction, c.frozen);
        Painted painted (view);
        const auto heads = painted.fillsIn (30, 0.62f); // lines fill as paths too
        if (c.pointing == 0)
        {
            EXPECT_TRUE (heads.empty());
            // A frozen view draws no arrow, so there are no parts whose side could be checked.
            continue;
        }
        ASSERT_EQ (heads.size(), 2u) << "the shaft and its head";
        // The position line: 0.5 of the plot's 394 px after the 3 px border, so x 200. Each part
        // of the arrow must have its centre on the side it points to.
        const auto cx = 3.0f + 394.0f * 0.5f;
        for (const auto& part : heads)
            EXPECT_EQ (part.bounds.getCentreX() < cx ? -1 : 1, c.pointing) << c.scanRate << " " << c.direction;
    }
}

TEST_F (ZerozIzodaViewTest, AFrozenFieldFillsItsWindowFaintlyAndDrawsThePositionInTheFreezeColour)
{
    view.setSource (ramp (1, 1000), 1);
    for (const auto coherence : { 0.0f, 1.0f })
    {
        // The scan rate is 1 here, but a frozen view shows no arrow, so the colour 30 fills
        // counted below belong to the position alone.
        view.setParameters (0.5f, 0.1f, 90.0f, 1.0f, coherence, 0.0f, 0, true, true);
        Painted painted (view);
        // The same faint alpha at both ends of the coherence range: freezing overrides what
        // coherence does to the window.
        EXPECT_EQ (painted.fillsIn (31, 0.05f).size(), 1u) << coherence;
        EXPECT_EQ (painted.fillsIn (30, 0.94f).size(), 2u) << "the position's line and head";
        // The usual position colour must be gone, not merely covered by the other.
        EXPECT_TRUE (painted.fillsIn (32, 0.94f).empty());
    }
    // The same settings with the freeze off and coherence 0, where the window's alpha is 0.155
    // instead of 0.05.
    view.setParameters (0.5f, 0.1f, 90.0f, 1.0f, 0.0f, 0.0f, 0, false, true);
    Painted painted (view);
    EXPECT_EQ (painted.fillsIn (31, 0.155f).size(), 1u) << "an incoherent window reads stronger";
}

TEST_F (ZerozIzodaViewTest, AtMostThirtyTwoGrainsAreDrawnFadingWithAge)
{
    view.setSource (ramp (1, 1000), 1);
    setActive();
    GrainTelemetry frame;
    // Asks for more grains than are drawn, to reach the limit.
    frame.grainCount = 40;
    // Spread evenly across the plot. The first gets 0 where the others get 1, which makes it the
    // one new grain among old ones, so the two alphas can be counted apart.
    for (size_t i = 0; i < frame.grains.size(); ++i)
        frame.grains[i] = { (float) i / 32.0f, i == 0 ? 0.0f : 1.0f, 0.1f, 0.0f };
    view.setTelemetry (frame, true);
    Painted painted (view);
    // Each grain is a line and a dot.
    EXPECT_EQ (painted.fillsIn (32, 0.88f).size(), 2u) << "a new grain";
    // 32 grains less the new one leaves 31 old ones with two fills each, 62 in all. A 33rd grain
    // would raise the count.
    EXPECT_EQ (painted.fillsIn (32, 0.18f).size(), 2u * 31u) << "grains at the end of their life, and no more than 32";

    view.setVisible (true);
    auto& repaints = OMBRIX::Testing::RepaintRecorder::install (view);
    auto later = frame;
    // Moves only the counter, as a new frame would while nothing visible has changed. Repainting
    // on it would redraw the field at each telemetry frame for nothing.
    later.sampleCounter += 512;
    view.setTelemetry (later, true);
    EXPECT_TRUE (repaints.getAreas().empty()) << "a frame that draws alike repaints nothing";
    // Halfway through its life the grain has another alpha, so now the picture does differ.
    later.grains[3].progress = 0.5f;
    view.setTelemetry (later, true);
    EXPECT_FALSE (repaints.getAreas().empty());
}
} // namespace
