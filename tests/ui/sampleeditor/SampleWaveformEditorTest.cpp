// The waveform editor: a 600 x 180 view of a 1 s stereo sine with its
// regions, lanes and ruler; dragging End from 0.9 to the middle as one
// gesture that snaps to a crossing and reads "0.50 s"; the view-range,
// hit-radius, constraint, fine-drag and zoom rules; the empty card; and a
// dropped text file reported on the oscillator.
#include "ui/sampleeditor/SampleWaveformEditor.h"

#include "engine/samples/SampleAsset.h"
#include "engine/samples/SampleTestFiles.h"
#include "processor/TarnwickAudioProcessor.h"
#include "support/GestureCounter.h"
#include "support/GraphicsRecorder.h"
#include "support/GuiHarness.h"
#include "support/ScopedTestFolder.h"
#include "support/SteppedActivityClock.h"
#include "ui/controls/OmbrixNativeReadoutOverlay.h"
#include "ui/sampleeditor/SampleEditorBay.h"
#include "ui/sampleeditor/SamplePeakCache.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;
using Marker = SampleWaveformEditor::Marker;
using OMBRIX::Testing::GuiHarness;

// One second of a 100 Hz sine at 48 kHz, the same in both channels. A period is 480 samples, so
// the wave crosses zero every 240 samples; the snapping test counts on that spacing. Changing the
// rate or the frequency moves the crossings it expects.
std::shared_ptr<OMBRIX::Sampling::SampleAsset> sine100Hz()
{
    auto s = std::make_shared<OMBRIX::Sampling::SampleAsset>();
    constexpr int rate = 48000;
    s->buffer.setSize (2, rate);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < rate; ++i)
            s->buffer.setSample (c, i, 0.8f * std::sin (juce::MathConstants<float>::twoPi * 100.0f * (float) i / (float) rate));
    // The channel count and length are stored apart from the buffer, so they have to be kept equal
    // to the size given to setSize above.
    s->numChannels = 2;
    s->lengthSamples = rate;
    s->sampleRate = rate;
    return s;
}

class SampleWaveformEditorTest : public ::testing::Test
{
protected:
    // At 600 px wide the plot runs from x 10 to x 590, so a position p in the full view lies at 10
    // + 580 p. The pixel numbers in the tests all come from this width.
    void SetUp() override
    {
        editor = std::make_unique<SampleWaveformEditor> (processor.parameters, nullptr, 1, cache);
        editor->setSize (600, 180);
    }

    // The editor goes first, while a parent it may have been added to still exists; a JUCE
    // component takes itself out of its parent when it is destroyed. In tests that open no window
    // the second reset does nothing.
    void TearDown() override
    {
        editor.reset();
        window.reset();
    }

    // Brings the editor to the state most tests start from: peaks ready, a snapshot that describes
    // the same sample, then the four markers at 0.1, 0.9, 0.3 and 0.6. It returns void because
    // ASSERT_TRUE can only be used in a function that does.
    void load()
    {
        auto s = sine100Hz();
        cache.requestPeaks (s);
        // requestPeaks does not hand back a finished result, so messages are pumped until the
        // cache reports ready. A paint straight after load() then has peaks to draw.
        ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                            { return cache.isReady(); }));
        OscSampleInfo info;
        // These fields repeat by hand what sine100Hz() built. The length and rate give the ruler
        // its one second, so they have to change together with the sample.
        info.status = OscSampleStatus::Loaded;
        info.displayName = "sine.wav";
        info.sourceSampleRate = 48000.0;
        info.numChannels = 2;
        info.lengthSamples = 48000;
        info.generation = 1;
        editor->setSampleSnapshot (info, s);
        // Only the first pair names its type; the element type of the list is deduced from it and
        // the other braces convert to it.
        for (const auto& [id, v] : { std::pair { "OSC1_SAMPLE_START", 0.1f }, { "OSC1_SAMPLE_END", 0.9f }, { "OSC1_SAMPLE_LOOP_START", 0.3f }, { "OSC1_SAMPLE_LOOP_END", 0.6f } })
        {
            auto* p = processor.parameters.getParameter (id);
            // setValueNotifyingHost takes a normalised 0 to 1 value, hence the conversion from the
            // marker's own units.
            p->setValueNotifyingHost (p->convertTo0to1 (v));
        }
    }

    // Reads the parameter in its own units, not normalised. getRawParameterValue gives null for an
    // ID the tree does not have, so the ID must be a real one.
    float plain (const char* id) const { return processor.parameters.getRawParameterValue (id)->load(); }

    // The editor is built from the processor's parameters and the cache. Members are destroyed in
    // reverse order, so these two stay declared ahead of it in order to outlive it.
    TarnwickAudioProcessor processor;
    SamplePeakCache cache;
    std::unique_ptr<SampleWaveformEditor> editor;
    // Parent for the tests that need real mouse events. It refers to the editor as a child but
    // does not own it.
    std::unique_ptr<juce::Component> window;
    GuiHarness gui;
};

TEST_F (SampleWaveformEditorTest, ALoadedStereoSampleShowsItsLanesRegionsAndRuler)
{
    load();
    // Same size as the editor, so recorded bounds can be compared directly with editor
    // coordinates.
    juce::Image image (juce::Image::ARGB, 600, 180, true);
    OMBRIX::Testing::GraphicsRecorder recorder (image);
    {
        juce::Graphics g (recorder);
        editor->paint (g);
    }
    // The sample lasts 48000 / 48000 = 1 s and the whole of it is in view, which puts the labels
    // at quarter seconds. L and R mark the two lanes of a stereo sample.
    for (const auto* text : { "L", "R", "0.00s", "0.25s", "0.50s", "0.75s", "1.00s" })
        EXPECT_TRUE (recorder.drewText (text)) << text;
    EXPECT_FALSE (recorder.drewText ("DROP OR LOAD SAMPLE"));

    // Outside the play region the view is darkened by black at 0x70, up to x 68 and from x 532.
    const auto darkened = [&recorder] (float left, float right)
    {
        // Only the colour and the horizontal edges are compared, to within half a pixel; the
        // height of the fill does not matter here.
        for (const auto& f : recorder.getFills())
            if (f.colour == juce::Colours::black.withAlpha ((juce::uint8) 0x70) && std::abs (f.bounds.getX() - left) < 0.5f
                && std::abs (f.bounds.getRight() - right) < 0.5f)
                return true;
        return false;
    };
    // Start at 0.1 lies at 10 + 58 = 68 and End at 0.9 at 10 + 522 = 532. The two dark strips fill
    // what remains out to the plot's edges at 10 and 590.
    EXPECT_TRUE (darkened (10, 68));
    EXPECT_TRUE (darkened (532, 590));
    // The loop's ends: 10 + 580 * 0.3 = 184 and 10 + 580 * 0.6 = 358.
    EXPECT_NEAR (editor->positionToX (0.3f), 184.0f, 0.01f);
    EXPECT_NEAR (editor->positionToX (0.6f), 358.0f, 0.01f);
    // The picture is saved for looking at; nothing is compared with it.
    GuiHarness::save (GuiHarness::snapshot (*editor), "waveform-editor.png");
}

// load() is deliberately left out, so the editor has had no snapshot and the cache no request.
TEST_F (SampleWaveformEditorTest, AnEmptyEditorShowsTheDropCard)
{
    juce::Image image (juce::Image::ARGB, 600, 180, true);
    OMBRIX::Testing::GraphicsRecorder recorder (image);
    juce::Graphics g (recorder);
    editor->paint (g);
    EXPECT_TRUE (recorder.drewText ("DROP OR LOAD SAMPLE"));
    EXPECT_TRUE (recorder.drewText ("OSC A sample slot is empty"));
    // This is the very point where Start sits once load() has put it at 0.1, so the miss comes
    // from the absent sample and not from a poor aim.
    EXPECT_EQ (editor->hitTestMarker ({ 68, 90 }), Marker::none); // nothing to hit without a sample
}

TEST_F (SampleWaveformEditorTest, DraggingEndToTheMiddleIsOneSnappedGestureWithAReadout)
{
    load();
    auto holder = std::make_unique<juce::Component>();
    holder->setSize (600, 180);
    // Passing the editor by reference adds it without giving up ownership: the fixture's
    // unique_ptr still deletes it.
    holder->addAndMakeVisible (*editor);
    window = std::move (holder);
    gui.show (*window);

    // Attached after load(), so the parameter writes made there are not part of what it counts.
    OMBRIX::Testing::GestureCounter gestures (*processor.parameters.getParameter ("OSC1_SAMPLE_END"));
    // x 532 is End's own place, 10 + 580 * 0.9, so the press picks up that marker.
    gui.mouseDown (*editor, { 532, 90 });
    ASSERT_TRUE (editor->isDragging());
    // Twelve moves from 520 down to 300, where (300 - 10) / 580 is exactly 0.5. Many small moves
    // are what would show a gesture being opened again on each one.
    for (float x = 520; x >= 300; x -= 20)
        gui.mouseDrag (*editor, { x, 90 });
    // The card's text changes at most 12 times a second: the next move after a pause shows the value.
    GuiHarness::pump (120);
    // The pointer stays where it was; the event is there only to give the readout a chance to
    // refresh. Twelve changes a second means about 83 ms between them, which the pause before it
    // has to outlast.
    gui.mouseDrag (*editor, { 300, 90 });
    GuiHarness::pump (120);
    // Fatal on failure, because the next line dereferences the pointer.
    ASSERT_NE (editor->getReadout(), nullptr);
    EXPECT_EQ (editor->getReadout()->getValueText(), "0.50 s");
    // x 303 reads 0.5052, sample 24248: the drag snaps it to the sine's crossing at 24240 (or the
    // sample after, by the sign of the rounding there).
    gui.mouseDrag (*editor, { 303, 90 });
    gui.mouseUp (*editor, { 303, 90 });

    // Fourteen drag events lie between the press and the release, yet the host must see one begin
    // and one end, or a single drag would become several automation or undo steps.
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);
    const auto end = plain ("OSC1_SAMPLE_END");
    // A loose check that the drag ended near the middle, within about 0.043. The index checks
    // below are the strict ones.
    EXPECT_NEAR (end, 0.5f, 2048.0f / 48000.0f);
    // Position 1.0 stands for the last sample, index 47999, so that is the factor and not 48000.
    const auto index = (int) std::lround (end * 47999.0);
    // Crossings are 240 samples apart and 24240 is 101 * 240. A remainder of 0 or 1 is the
    // crossing or the sample after it; the unsnapped 24248 would leave 8 and fail.
    EXPECT_LE (index % 240, 1) << index;
    EXPECT_NEAR (index, 24240, 1);
}

TEST_F (SampleWaveformEditorTest, ViewRangeHitRadiusAndMarkerRules)
{
    const struct
    {
        // The range asked for, then the range the editor should settle on. A span below 0.005 is
        // widened to it: 0.3 to 0.301 becomes 0.3 to 0.305. Near the right edge the range also
        // slides back, so 0.999 to 0.9995 becomes 0.995 to 1. Limits outside the sample are cut to
        // 0 and 1.
        float start, end, gotStart, gotEnd;
    } ranges[] = { { 0.999f, 0.9995f, 0.995f, 1.0f }, { 0.3f, 0.301f, 0.3f, 0.305f }, { -1.0f, 2.0f, 0.0f, 1.0f }, { 0.2f, 0.6f, 0.2f, 0.6f } };
    // Starts at a value no valid view can have, so a callback that is not called shows up in the
    // check after the loop.
    float notifiedStart = -1;
    editor->onViewRangeChanged = [&notifiedStart] (float s, float)
    { notifiedStart = s; };
    for (const auto& r : ranges)
    {
        editor->setViewRange (r.start, r.end, true);
        EXPECT_NEAR (editor->getViewStart(), r.gotStart, 1e-5f) << r.start;
        EXPECT_NEAR (editor->getViewEnd(), r.gotEnd, 1e-5f) << r.start;
    }
    // The last range in the table begins at 0.2, so this is the start reported by the final call.
    EXPECT_NEAR (notifiedStart, 0.2f, 1e-5f);
    // Back to the full view, because the pixel positions below assume that the whole sample spans
    // the 580 px.
    editor->setViewRange (0, 1, false);

    load();
    // Start sits at x 68: inactive bays hit within 9 px, the active one within 11.
    EXPECT_EQ (editor->hitTestMarker ({ 77, 90 }), Marker::start);
    // 78 is 10 px from Start, one past the inactive radius; 77 was the last that hits.
    EXPECT_EQ (editor->hitTestMarker ({ 78, 90 }), Marker::none);
    editor->setActive (true);
    // The same marker with the larger radius: 79 is 11 px away and hits, 80 is 12 px away and
    // misses.
    EXPECT_EQ (editor->hitTestMarker ({ 79, 90 }), Marker::start);
    EXPECT_EQ (editor->hitTestMarker ({ 80, 90 }), Marker::none);

    // End never goes below Start + 0.001; the loop stays inside the play region.
    EXPECT_NEAR (editor->constrainMarker (Marker::end, 0.05f), 0.101f, 1e-6f);
    EXPECT_NEAR (editor->constrainMarker (Marker::loopStart, 0.05f), 0.1f, 1e-6f);
    // Above Loop End at 0.6 the marker stops 0.0006 short of it, so the loop keeps some length.
    EXPECT_NEAR (editor->constrainMarker (Marker::loopStart, 0.7f), 0.6f - 0.0006f, 1e-6f);
    EXPECT_NEAR (editor->constrainMarker (Marker::loopEnd, 0.95f), 0.9f, 1e-6f);

    // Reversed display mirrors the positions.
    editor->setDisplayReversed (true);
    EXPECT_NEAR (editor->xToPosition (editor->positionToX (0.2f)), 0.2f, 1e-5f);
    // Mirrored, 0.2 is drawn where 0.8 would be: 0.8 * 580 + 10 = 474. The round trip above would
    // also pass if neither direction were mirrored, so this line is what proves the flip.
    EXPECT_NEAR (editor->positionToX (0.2f), 0.8f * 580 + 10, 0.01f);
}

TEST_F (SampleWaveformEditorTest, EveryMarkerKeepsItsGapOnBothSides)
{
    // Start and End stay 0.001 apart; the loop stays inside the play region, its ends 0.0006 from each other
    // and from End. Each bound is met from beyond it and taken at it, with the markers placed so that each
    // term of a bound that has two is the one that holds.
    load();
    // Takes plain values, as load() does, and writes them normalised.
    const auto set = [this] (const char* id, float v)
    {
        auto* p = processor.parameters.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (v));
    };
    const struct
    {
        const char* what;
        // Where the other markers stand. constrainMarker is given only a marker and a value, so it
        // takes its limits from these parameters. Loop Start may equal Start and Loop End may
        // equal End, but each keeps 0.0006 from the opposite edge: with Loop End at 0.95, Loop
        // Start stops at 0.9 - 0.0006 = 0.8994.
        float start, end, loopStart, loopEnd;
        Marker marker;
        float asked, got;
    } cases[] = {
        { "Start below 0", 0.1f, 0.9f, 0.3f, 0.6f, Marker::start, -0.2f, 0.0f },
        { "Start onto End", 0.1f, 0.9f, 0.3f, 0.6f, Marker::start, 0.9f, 0.899f },
        { "Start just inside End's gap", 0.1f, 0.9f, 0.3f, 0.6f, Marker::start, 0.8992f, 0.899f },
        { "Start just clear of End's gap", 0.1f, 0.9f, 0.3f, 0.6f, Marker::start, 0.898f, 0.898f },
        { "End onto Start", 0.1f, 0.9f, 0.3f, 0.6f, Marker::end, 0.1f, 0.101f },
        { "End just clear of Start's gap", 0.1f, 0.9f, 0.3f, 0.6f, Marker::end, 0.102f, 0.102f },
        { "End past 1", 0.1f, 0.9f, 0.3f, 0.6f, Marker::end, 1.3f, 1.0f },
        { "Loop Start below Start", 0.1f, 0.9f, 0.3f, 0.6f, Marker::loopStart, 0.05f, 0.1f },
        { "Loop Start onto Start", 0.1f, 0.9f, 0.3f, 0.6f, Marker::loopStart, 0.1f, 0.1f },
        { "Loop Start onto Loop End", 0.1f, 0.9f, 0.3f, 0.6f, Marker::loopStart, 0.6f, 0.5994f },
        { "Loop Start just clear of Loop End's gap", 0.1f, 0.9f, 0.3f, 0.6f, Marker::loopStart, 0.599f, 0.599f },
        { "Loop Start onto End, Loop End beyond it", 0.1f, 0.9f, 0.3f, 0.95f, Marker::loopStart, 0.9f, 0.8994f },
        { "Loop End onto Loop Start", 0.1f, 0.9f, 0.3f, 0.6f, Marker::loopEnd, 0.3f, 0.3006f },
        { "Loop End below Loop Start", 0.1f, 0.9f, 0.3f, 0.6f, Marker::loopEnd, 0.2f, 0.3006f },
        { "Loop End just clear of Loop Start's gap", 0.1f, 0.9f, 0.3f, 0.6f, Marker::loopEnd, 0.301f, 0.301f },
        { "Loop End onto Start, Loop Start below it", 0.1f, 0.9f, 0.05f, 0.6f, Marker::loopEnd, 0.1f, 0.1006f },
        { "Loop End past End", 0.1f, 0.9f, 0.3f, 0.6f, Marker::loopEnd, 0.95f, 0.9f },
        { "Loop End onto End", 0.1f, 0.9f, 0.3f, 0.6f, Marker::loopEnd, 0.9f, 0.9f },
    };
    for (const auto& c : cases)
    {
        // Each case writes all four markers, so none depends on what the one before it left
        // behind.
        set ("OSC1_SAMPLE_START", c.start);
        set ("OSC1_SAMPLE_END", c.end);
        set ("OSC1_SAMPLE_LOOP_START", c.loopStart);
        set ("OSC1_SAMPLE_LOOP_END", c.loopEnd);
        // The tolerance leaves room for float rounding but stays far below the smallest step
        // tested, the 0.0002 between 0.8992 and 0.899.
        EXPECT_NEAR (editor->constrainMarker (c.marker, c.asked), c.got, 2.0e-6f) << c.what;
    }
}

TEST_F (SampleWaveformEditorTest, ShiftSlowsTheDragAndCtrlWheelZoomsAroundThePointer)
{
    load();
    auto holder = std::make_unique<juce::Component>();
    holder->setSize (600, 180);
    holder->addAndMakeVisible (*editor);
    window = std::move (holder);
    gui.show (*window);
    // Snapping would pull the marker to a nearby crossing and blur the fraction measured below.
    editor->setSnapToZero (false);

    gui.mouseDown (*editor, { 68, 90 });
    const auto shift = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);
    gui.mouseDrag (*editor, { 300, 90 }, shift); // the pointer says 0.5: 22 % of the way from 0.1
    // The pointer asks for a move of 0.4 from 0.1, and 22 % of it gives 0.188. Without Shift the
    // marker would land on 0.5.
    EXPECT_NEAR (plain ("OSC1_SAMPLE_START"), 0.1f + 0.4f * 0.22f, 0.002f);
    // The drag is finished before the wheel events, so the zoom is tested on its own.
    gui.mouseUp (*editor, { 300, 90 });

    // One notch up with Ctrl at the middle: a span of 0.82 around 0.5.
    gui.wheel (*editor, { 300, 90 }, 0.2f, 0.0f, juce::ModifierKeys::ctrlModifier);
    EXPECT_NEAR (editor->getViewEnd() - editor->getViewStart(), 0.82f, 1e-4f);
    // x 300 is the middle of the plot, so zooming around the pointer keeps 0.5 in the centre: the
    // view is 0.09 to 0.91.
    EXPECT_NEAR ((editor->getViewStart() + editor->getViewEnd()) / 2, 0.5f, 1e-4f);
    // At 0.82 a notch the span falls below 0.01 after 24 notches in total, so forty more run well
    // into the limit.
    for (int i = 0; i < 40; ++i)
        gui.wheel (*editor, { 300, 90 }, 0.2f, 0.0f, juce::ModifierKeys::ctrlModifier);
    // The wheel stops at a span of 0.01, wider than the 0.005 that setViewRange accepts.
    EXPECT_NEAR (editor->getViewEnd() - editor->getViewStart(), 0.01f, 1e-4f);
    for (int i = 0; i < 60; ++i)
        gui.wheel (*editor, { 300, 90 }, -0.2f, 0.0f, juce::ModifierKeys::ctrlModifier);
    // Zooming out ends at the whole sample however many notches follow.
    EXPECT_NEAR (editor->getViewEnd() - editor->getViewStart(), 1.0f, 1e-4f);
}

// Uses a whole bay and not the fixture's lone editor, because the outcome is read from the bay's
// snapshot.
TEST (SampleWaveformEditorDrop, ATextFileDroppedOnABayIsReportedOnItsOscillator)
{
    TarnwickAudioProcessor processor;
    OMBRIX::Testing::SteppedActivityClock clock;
    SampleEditorBay bay ({ processor.getOscillatorSamples() }, processor.parameters, 1, clock.clock);
    bay.setSize (774, 276);
    GuiHarness gui;
    // Puts the bay on the desktop, which is what gives it the peer used below.
    gui.show (bay);

    const OMBRIX::Testing::ScopedTestFolder folder;
    const auto notes = folder / "notes.txt";
    // The file really exists, so the error reported is about its type and not about a missing
    // file.
    ASSERT_TRUE (notes.replaceWithText ("not audio"));
    auto* peer = bay.getPeer();
    ASSERT_NE (peer, nullptr);
    juce::ComponentPeer::DragInfo drop;
    // A peer takes positions relative to its own component, here the bay; the point has to fall on
    // the waveform editor.
    drop.position = bay.getWaveformEditor().getBounds().getCentre();
    drop.files = { folder.get().getFullPathName(), notes.getFullPathName() }; // the folder is skipped
    // The move is accepted even for a text file. The refusal comes later, as an error status, so
    // the user is told why nothing loaded.
    EXPECT_TRUE (peer->handleDragMove (drop));
    EXPECT_TRUE (peer->handleDragDrop (drop));
    // The peer delivers a drop through the message loop.
    EXPECT_TRUE (GuiHarness::pumpUntil ([&bay]
                                        { return bay.getSnapshot().status == OscSampleStatus::Error; }));
    // The message carries the file's name without its path, and names the text file although the
    // folder came first in the list.
    EXPECT_EQ (bay.getSnapshot().statusMessage, "Unsupported sample file: notes.txt");
    TarnwickAudioProcessor::getDataRootFolder().getChildFile ("Samples").deleteRecursively();
}
} // namespace
