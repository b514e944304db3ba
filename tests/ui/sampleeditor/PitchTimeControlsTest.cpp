// The pitch/time controls against a processor with a loaded sample: the
// tempo format, the stretch readout by the playback and tempo choices,
// clicks that reach the processor's setters only with a sample, and the
// source-tempo entry with its range, its single commit and its Escape; the
// status row without and with a sample and for finished renders (the ready
// line, the progress arc, the peak badge), the signs its texts use, and no
// polls while hidden.
#include "ui/sampleeditor/PitchTimeControls.h"

#include "engine/samples/SampleTestFiles.h"
#include "processor/TarnwickAudioProcessor.h"
#include "support/GraphicsRecorder.h"
#include "support/GuiHarness.h"
#include "support/RepaintRecorder.h"
#include "support/ScopedTestFolder.h"
#include "support/SteppedActivityClock.h"
#include "ui/common/Fonts.h"
#include "ui/sampleeditor/PitchTimeColours.h"
#include "ui/visualisers/ClockFrames.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;
using OMBRIX::Sampling::SampleTempoSettings;
using OMBRIX::Testing::GuiHarness;

TEST (PitchTimeControlsFormat, TemposNearAWholeNumberDropTheirDecimals)
{
    // The last two digits kept are the hundredths: 119.996 rounds to 120.00 and loses its zeros,
    // while 99.994 rounds to 99.99 and keeps both decimals. 98.5 shows that a single trailing zero
    // goes too.
    const std::pair<double, const char*> cases[] = { { 119.996, "120" }, { 98.5, "98.5" }, { 87.25, "87.25" }, { 120.0, "120" }, { 99.994, "99.99" } };
    for (const auto& [bpm, text] : cases)
        EXPECT_EQ (PitchTimeControls::formatTempo (bpm), text) << bpm;
}

TEST (PitchTimeControlsFormat, TheSignsOfItsTextsComeFromTheEmbeddedFace)
{
    // The middle dot of the status, the stretch's times sign, the dash of an unknown value and the
    // ellipsis of a long name: each drawn from Rajdhani's own outlines, not its box for a missing sign.
    const GuiHarness gui; // holds the canonical look, as an editor does
    // Gives the outline as text so that two signs can be compared. Text that maps to any number of
    // glyphs but one leaves the path empty, which the isNotEmpty check below then reports.
    const auto outlineOf = [] (juce::Typeface& face, const char* utf8)
    {
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        face.getGlyphPositions (juce::String (juce::CharPointer_UTF8 (utf8)), glyphs, offsets);
        juce::Path outline;
        if (glyphs.size() == 1)
            face.getOutlineForGlyph (glyphs[0], outline);
        return outline.toString();
    };
    for (const auto style : { juce::Font::plain, juce::Font::bold })
    {
        const auto typeface = ombrix::makeRajdhaniFont (12.0f, style).getTypefacePtr();
        ASSERT_NE (typeface, nullptr);
        // The name shows that the font did not fall back to another face, whose signs would make
        // the outline checks pass for the wrong reason.
        EXPECT_EQ (typeface->getName(), "Rajdhani");
        // The outline of a character the face lacks is the reference: a sign that comes out
        // identical to it was drawn as the missing box.
        const auto missing = outlineOf (*typeface, "\xe2\x98\x83"); // a snowman: the face has none
        for (const auto* sign : { "\xc2\xb7", "\xc3\x97", "\xe2\x80\x94", "\xe2\x80\xa6" })
        {
            const auto outline = outlineOf (*typeface, sign);
            EXPECT_TRUE (outline.isNotEmpty()) << sign;
            EXPECT_NE (outline, missing) << sign << " is not in the face";
        }
    }
}

// Holds a processor for each test and builds the controls only on request, so a test can load a
// sample first, pick a layout or pass a clock of its own. Oscillator 1 is used throughout.
class PitchTimeControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor = std::make_unique<TarnwickAudioProcessor>();
    }

    // The controls go first because they were built on the processor's samples. The Samples folder
    // is deleted only once the processor is gone, so that nothing in it reaches the next test.
    void TearDown() override
    {
        controls.reset();
        processor.reset();
        TarnwickAudioProcessor::getDataRootFolder().getChildFile ("Samples").deleteRecursively();
    }

    // Loading ends after the call returns, so the message loop is pumped until the status says
    // Loaded. A failed ASSERT here leaves only this helper; the calling test still runs on.
    void loadSample()
    {
        const auto file = OMBRIX::Testing::writeWav (files / "tone.wav", OMBRIX::Testing::makeTone (1, 2000, 0.05f));
        samples().loadOscillatorSample (1, file.getFullPathName());
        ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                            { return samples().getOscillatorSampleInfo (1).status == OscSampleStatus::Loaded; }));
    }

    // Layout 1 is the large form at the size set here; tests of layout 0, the compact strip,
    // resize it to 900 x 56. Each call destroys the controls of the call before, so references to
    // those must not be used again.
    PitchTimeControls& make (int layout = 1)
    {
        controls = std::make_unique<PitchTimeControls> (samples(), 1, layout, *clock);
        controls->setSize (430, 268);
        return *controls;
    }

    // Calls mouseDown directly at the middle of the option, in the controls' own coordinates, so
    // no window is needed. Options 1 and 2 set keepLength to 0 and 1, 4 is Fit to Project and 7
    // opens the source-tempo entry.
    void clickOption (int option)
    {
        const auto centre = controls->getOptionBounds (option).getCentre();
        controls->mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), centre.toFloat(), {}, 0.0f, 0.0f, 0.0f,
                                               0.0f, 0.0f, controls.get(), controls.get(), juce::Time::getCurrentTime(), centre.toFloat(),
                                               juce::Time::getCurrentTime(), 1, false));
    }

    /** What the pitch/time service tells the editor about oscillator 1, as a preparation that ended
        would leave it; nothing runs that would replace it before the next tick of the processor. */
    void handStatus (const OMBRIX::Sampling::PitchTimeStatus& status)
    {
        // The status is written under the service's own mutex. The service counts oscillators from
        // 0, whereas the sample calls in these tests count from 1, so index 0 here is oscillator
        // 1.
        auto& service = samples().getPitchTimeService();
        const juce::ScopedLock sl (service.getMutex());
        service.getOscillator (0).status = status;
    }

    /** Paints the controls alone into a recorder. */
    std::unique_ptr<OMBRIX::Testing::GraphicsRecorder> record()
    {
        auto recorder = std::make_unique<OMBRIX::Testing::GraphicsRecorder> (
            juce::Image (juce::Image::ARGB, controls->getWidth(), controls->getHeight(), true, juce::SoftwareImageType()));
        juce::Graphics g (*recorder);
        controls->paint (g);
        return recorder;
    }

    // Returns a copy, or default settings when there is no record. A changed copy takes effect
    // only when it is handed back through setSamplePitchTimeSettings.
    SampleTempoSettings tempo()
    {
        const auto* record = samples().findSampleRecord (1);
        return record != nullptr ? record->tempo : SampleTempoSettings {};
    }
    OscillatorSamples& samples() { return processor->getOscillatorSamples(); }

    OMBRIX::Testing::ScopedTestFolder files;
    std::unique_ptr<TarnwickAudioProcessor> processor;
    // Declared before the controls, which are given a reference to it, so that it is destroyed
    // after them.
    std::unique_ptr<ActivityClock> clock = makeAwakeClock();
    std::unique_ptr<PitchTimeControls> controls;
};

TEST_F (PitchTimeControlsTest, TheStretchFollowsThePlaybackAndTempoChoices)
{
    loadSample();
    auto& c = make();
    struct Case
    {
        int keep, fit;
        double source, project;
        const char* value;
        const char* suffix;
    };
    // With both choices on, the stretch is source over project tempo: 120 / 80 = 1.500 has no
    // suffix, while 120 / 75 = 1.600 is marked extreme. Keeping the length without fitting reads
    // 1.000 even with no source tempo, and with both off the value is a dash.
    const Case cases[] = {
        { 1, 0, 0.0, 120.0, "1.000\xc3\x97", "" },
        { 0, 0, 120.0, 120.0, "\xe2\x80\x94", "" },
        { 1, 1, 120.0, 80.0, "1.500\xc3\x97", "" },
        { 1, 1, 120.0, 75.0, "1.600\xc3\x97", "extreme" },
    };
    for (const auto& k : cases)
    {
        auto settings = tempo();
        settings.keepLength = k.keep;
        settings.fitToProject = k.fit;
        settings.sourceBpm = k.source;
        samples().setSamplePitchTimeSettings (1, settings);
        processor->getPerformance().displayTempo.store (k.project);
        c.refreshFromProcessor (true);
        const auto [value, suffix] = c.stretchText();
        EXPECT_EQ (value, juce::String (juce::CharPointer_UTF8 (k.value))) << k.keep << k.fit << " " << k.source << "/" << k.project;
        EXPECT_EQ (suffix, k.suffix);
    }
}

TEST_F (PitchTimeControlsTest, ClicksReachTheSettersOnlyWithASample)
{
    auto& c = make();
    clickOption (2);
    EXPECT_EQ (samples().findSampleRecord (1), nullptr) << "without a sample nothing is set";
    EXPECT_FALSE (c.getTempoEditor().isVisible());

    loadSample();
    c.refreshFromProcessor (true);
    // Option 2 comes first so that option 1 has a 1 to turn back; a click on option 1 alone could
    // pass on a value that was 0 already.
    clickOption (2);
    EXPECT_EQ (tempo().keepLength, 1);
    clickOption (1);
    EXPECT_EQ (tempo().keepLength, 0);

    // Fit to Project without a source tempo asks for one instead.
    clickOption (4);
    EXPECT_EQ (tempo().fitToProject, 0);
    EXPECT_TRUE (c.getTempoEditor().isVisible());
}

TEST_F (PitchTimeControlsTest, TheTypedSourceTempoIsTakenOnceWithinTwentyToNineHundredNinetyNine)
{
    loadSample();
    // The entry is tried inside a window on the desktop, since a JUCE component can take keyboard
    // focus only while it is showing. The window does not own the controls; the fixture does.
    juce::Component window;
    window.setSize (430, 268);
    auto& c = make();
    window.addAndMakeVisible (c);
    window.addToDesktop (0);
    window.setVisible (true);

    // Both ends of the range count as inside: 20 and 999 are taken, 19.9 and 1000 are not. An
    // expected 0.0 means that the source tempo stays unset.
    const std::pair<const char*, double> cases[] = { { "19.9", 0.0 }, { "1000", 0.0 }, { "", 0.0 }, { "20", 20.0 }, { "999", 999.0 }, { "98.5", 98.5 } };
    for (const auto& [typed, expected] : cases)
    {
        // Each round starts again from no tempo and provenance 0, so a value accepted in the round
        // before cannot pass for this one's result, and the entry opens empty.
        auto settings = tempo();
        settings.sourceBpm = 0.0;
        settings.tempoProvenance = 0;
        samples().setSamplePitchTimeSettings (1, settings);
        c.refreshFromProcessor (true);

        clickOption (7);
        ASSERT_TRUE (c.getTempoEditor().isVisible()) << typed;
        EXPECT_EQ (c.getTempoEditor().getText(), "");
        c.getTempoEditor().setText (typed);
        c.getTempoEditor().onReturnKey();
        EXPECT_FALSE (c.getTempoEditor().isVisible());
        EXPECT_EQ (tempo().sourceBpm, expected) << typed;
        EXPECT_EQ (tempo().tempoProvenance, expected > 0.0 ? 3 : 0) << typed;

        // The focus loss that follows Return finds the entry closed and takes nothing more.
        settings = tempo();
        // 60 is typed in none of the cases, so a second commit of the typed text would show as a
        // change from it.
        settings.sourceBpm = 60.0;
        samples().setSamplePitchTimeSettings (1, settings);
        c.getTempoEditor().onFocusLost();
        EXPECT_EQ (tempo().sourceBpm, 60.0) << typed;
    }

    // The entry holds six digits or points at most, and Escape drops what was typed.
    c.refreshFromProcessor (false);
    // The 60 stored by the last round is still there, so this time the entry opens filled in.
    clickOption (7);
    EXPECT_EQ (c.getTempoEditor().getText(), "60");
    // Selecting the old text makes the insertion replace the 60 rather than add to it. The letter
    // is dropped, leaving 123.4567, and the six-character limit cuts that to 123.45.
    c.getTempoEditor().selectAll();
    c.getTempoEditor().insertTextAtCaret ("12a3.4567");
    EXPECT_EQ (c.getTempoEditor().getText(), "123.45");
    // 123.45 lies within the range and would be accepted if committed, so the 60 that remains
    // proves that neither Escape nor the focus loss after it took the text.
    c.getTempoEditor().onEscapeKey();
    c.getTempoEditor().onFocusLost();
    EXPECT_EQ (tempo().sourceBpm, 60.0);
    window.removeFromDesktop();
}

TEST_F (PitchTimeControlsTest, TheStatusRowSaysNoSampleThenOff)
{
    auto& c = make();
    const auto statusDrawn = [&c] (const char* text)
    {
        OMBRIX::Testing::GraphicsRecorder recorder (juce::Image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true));
        {
            juce::Graphics g (recorder);
            c.paint (g);
        }
        return recorder.drewText (text);
    };
    EXPECT_TRUE (statusDrawn ("No sample"));
    loadSample();
    c.refreshFromProcessor (true);
    EXPECT_TRUE (statusDrawn ("Off")) << "a sample that needs no render";
    EXPECT_FALSE (statusDrawn ("No sample"));
}

TEST_F (PitchTimeControlsTest, AFinishedFitReadsReadyFittedToTheProjectTempoInGreen)
{
    // A real render: a 2000-frame sample at 120 BPM fitted to a 128 BPM project.
    loadSample();
    // The source tempo has to be stored before the fit is asked for, because without one Fit to
    // Project only opens the entry.
    ASSERT_TRUE (samples().switchOscillatorToSampleEngine (1));
    processor->getPerformance().displayTempo.store (128.0);
    auto settings = tempo();
    settings.sourceBpm = 120.0;
    settings.tempoProvenance = 3;
    samples().setSamplePitchTimeSettings (1, settings);
    ASSERT_TRUE (samples().setSampleFitToProject (1, 1));
    // Each pass syncs the engines before it looks at the state. Any state other than Preparing
    // ends the wait, so a render that failed is reported by the next check with its text rather
    // than as a timeout.
    ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                        {
                                            samples().syncOscillatorEngines();
                                            return samples().getSamplePlaybackInfo (1).state != OMBRIX::Sampling::PitchTimeState::Preparing; }));
    ASSERT_EQ (samples().getSamplePlaybackInfo (1).state, OMBRIX::Sampling::PitchTimeState::Ready) << samples().getSamplePlaybackInfo (1).text;

    make (1);
    const auto ready = juce::String (juce::CharPointer_UTF8 ("Ready \xc2\xb7 fitted to 128 BPM"));
    // The list must hold exactly one colour, so the line also fails if it is missing or drawn in a
    // second colour.
    EXPECT_EQ (record()->coloursOfText (ready), std::vector<juce::Colour> { juce::Colour (0xff3fcf8e) });

    make (0).setSize (900, 56);
    const auto compact = record();
    EXPECT_EQ (compact->coloursOfText ("Ready"), std::vector<juce::Colour> { juce::Colour (0xff3fcf8e) }) << "the strip says Ready alone";
    EXPECT_FALSE (compact->drewText ("fitted to"));
}

TEST_F (PitchTimeControlsTest, TheProgressArcTurnsWithThePreparedNotesAndNeverLessThanAStep)
{
    loadSample();
    auto& c = make (1);
    const auto arcFill = [this]
    {
        // The arc is told from the icon's other fills by its exact colour and alpha; a change to
        // either in the controls has to be made here too.
        const auto arc = PitchTimeColours::current().chrome (PitchTimeColours::accentBright).withAlpha ((juce::uint8) 0xf2);
        std::vector<juce::Rectangle<float>> found;
        for (const auto& fill : record()->fillsWithin (controls->getLocalBounds().toFloat()))
            if (fill.colour == arc)
                found.push_back (fill.bounds);
        return found;
    };

    // The arc runs clockwise from twelve o'clock on a 13 px icon (radius 5.8), stroked 1.6 wide with
    // round ends: its ink reaches r sin(turn) right of the centre, and down by r (1 - cos(turn)).
    struct Case
    {
        int done, total;
        double turn;
    };
    // 1/100 would be 0.01 of a turn and is raised to the smallest step, 0.08. A total of 0 has no
    // ratio and shows a quarter turn. 3/25 and 8/16 are drawn as they are, 0.12 and 0.5.
    const Case cases[] = { { 1, 100, 0.08 }, { 0, 0, 0.25 }, { 3, 25, 0.12 }, { 8, 16, 0.5 } };
    constexpr double r = 13.0 / 2.0 - 0.7, stroke = 1.6, slack = 0.35;
    for (const auto& k : cases)
    {
        OMBRIX::Sampling::PitchTimeStatus preparing;
        preparing.state = OMBRIX::Sampling::PitchTimeState::Preparing;
        preparing.notesDone = k.done;
        preparing.notesTotal = k.total;
        preparing.text = "Preparing " + juce::String (k.done) + "/" + juce::String (k.total);
        handStatus (preparing);
        c.refreshFromProcessor (false);
        EXPECT_TRUE (record()->drewText (preparing.text));

        const auto arcs = arcFill();
        ASSERT_EQ (arcs.size(), 1u) << k.done << "/" << k.total;
        const auto angle = juce::MathConstants<double>::twoPi * k.turn;
        // The reach to the right stops growing at a quarter turn, the reach downwards at half a
        // turn. For 0.12 the box is about 5.6 by 3.2, for 0.5 it is 7.4 by 13.2. The width leaves
        // out the left half of the circle, so it holds only for turns up to 0.5.
        const auto width = k.turn <= 0.25 ? r * std::sin (angle) + stroke : r + stroke;
        const auto height = k.turn <= 0.5 ? r * (1.0 - std::cos (angle)) + stroke : 2.0 * r + stroke;
        EXPECT_NEAR (arcs[0].getWidth(), width, slack) << k.done << "/" << k.total;
        EXPECT_NEAR (arcs[0].getHeight(), height, slack) << k.done << "/" << k.total;
    }
}

TEST_F (PitchTimeControlsTest, ThePeakBadgeShowsFromOneDecibelOfRiseOnAPreparedSet)
{
    loadSample();
    struct Case
    {
        float rise;
        bool prepared;
        const char* badge; ///< empty: no badge
    };
    // The limit is tested on the unrounded rise: 0.99 shows nothing although it would read 1.0
    // with one decimal. 2.46 is rounded to 2.5 for the text, and a rise of 3 dB on a set that is
    // not prepared stays hidden.
    const Case cases[] = { { 0.99f, true, "" }, { 1.0f, true, "+1.0 dB peak" }, { 2.46f, true, "+2.5 dB peak" }, { 3.0f, false, "" } };
    for (const auto& [layout, width, height] : { std::tuple { 1, 430, 268 }, std::tuple { 0, 900, 56 } })
    {
        auto& c = make (layout);
        c.setSize (width, height);
        for (const auto& k : cases)
        {
            OMBRIX::Sampling::PitchTimeStatus ready;
            ready.state = OMBRIX::Sampling::PitchTimeState::Ready;
            ready.notesTotal = 25;
            ready.processedAvailable = k.prepared;
            ready.peakGainDb = k.rise;
            handStatus (ready);
            c.refreshFromProcessor (false);
            const auto recorder = record();
            // Looks for the part common to every badge, so that a badge with a wrong number is
            // also caught where none belongs.
            EXPECT_EQ (recorder->drewText ("dB peak"), juce::String (k.badge).isNotEmpty()) << layout << " " << k.rise << " " << k.prepared;
            if (juce::String (k.badge).isNotEmpty())
            {
                EXPECT_TRUE (recorder->drewText (k.badge)) << layout << " " << k.rise;
            }
        }
    }
}

TEST_F (PitchTimeControlsTest, HiddenControlsRunNoTimer)
{
    loadSample();
    OMBRIX::Testing::SteppedActivityClock stepped;
    juce::Component window;
    window.setSize (430, 268);
    // Built here rather than through make(), which would pass the fixture's clock instead of the
    // stepped one whose frames are counted.
    controls = std::make_unique<PitchTimeControls> (samples(), 1, 1, stepped.clock);
    controls->setSize (430, 268);
    window.addAndMakeVisible (*controls);
    GuiHarness gui;
    gui.show (window);

    // Counts the frames the clock ran while its time was moved on by the given milliseconds.
    const auto framesOver = [&stepped] (double ms)
    {
        const auto before = stepped.clock.getFramesRun();
        stepped.run (ms);
        return stepped.clock.getFramesRun() - before;
    };
    EXPECT_GT (framesOver (500.0), 0u) << "shown, the controls poll";
    controls->setVisible (false);
    EXPECT_EQ (framesOver (500.0), 0u) << "hidden, awake";
    stepped.settle();
    EXPECT_EQ (framesOver (3000.0), 0u) << "hidden, at rest";

    controls->setVisible (true);
    // The controls themselves are visible again, so only the hidden parent can hold the polls
    // back. The activity noted next wakes the clock, otherwise the zero could come from rest.
    window.setVisible (false);
    stepped.clock.noteActivity();
    EXPECT_EQ (framesOver (500.0), 0u) << "in a hidden window";
    window.setVisible (true);
    EXPECT_GT (framesOver (500.0), 0u) << "and on again when it shows";
    gui.hide (window);
    // The controls belong to the fixture and would outlive this test's own clock and window, so
    // they are released before those go out of scope.
    controls.reset();
}

TEST_F (PitchTimeControlsTest, BothLayoutsDraw)
{
    loadSample();
    for (const auto& [layout, width, height, png] :
         { std::tuple { 1, 430, 268, "pitch-time-controls-large.png" }, std::tuple { 0, 900, 56, "pitch-time-controls-compact.png" } })
    {
        auto& c = make (layout);
        c.setSize (width, height);
        const auto image = GuiHarness::snapshot (c);
        GuiHarness::save (image, png);
        // Counts pixels that are not fully transparent. A fiftieth of the area is asked for, 2304
        // pixels in the large layout and 1008 in the compact one, which an empty or nearly empty
        // drawing misses.
        int lit = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                lit += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
        EXPECT_GT (lit, width * height / 50) << png;
        EXPECT_FALSE (c.getOptionBounds (1).isEmpty()) << png;
        EXPECT_FALSE (c.getOptionBounds (6).getIntersection (c.getOptionBounds (5)).getWidth() > 0) << png;
    }
}
} // namespace

TEST_F (PitchTimeControlsTest, AtRestTheControlsStillFollowTheProcessorSlowlyAndRepaintOnlyForAChange)
{
    loadSample();
    OMBRIX::Testing::SteppedActivityClock stepped;
    controls = std::make_unique<PitchTimeControls> (samples(), 1, 1, stepped.clock);
    controls->setSize (430, 268);
    GuiHarness gui;
    gui.show (*controls);
    auto& recorder = OMBRIX::Testing::RepaintRecorder::install (*controls);
    stepped.settle();
    // Showing the controls and settling the clock may repaint them; those areas are dropped so
    // that only repaints made at rest are counted.
    recorder.clear();
    stepped.run (3000.0);
    EXPECT_TRUE (recorder.getAreas().empty()) << "nothing changed, nothing repaints";

    // A change the clock does not see (a render finishing, the host's tempo) shows within the rest poll.
    samples().setSampleKeepLength (1, true);
    stepped.run (300.0);
    // The clock must still be at rest, or the repaint could have come from the faster polls of an
    // awake clock.
    ASSERT_TRUE (stepped.clock.isAtRest());
    EXPECT_FALSE (recorder.getAreas().empty());
    gui.hide (*controls);
    controls.reset();
}
