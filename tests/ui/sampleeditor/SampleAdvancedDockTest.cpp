// The sampler page's advanced dock: opening and closing, its tabs, the
// INFO board's texts for a loaded and for no sample, its markers and
// focus whole at the panel's size, and its rest: a refresh with nothing
// new repaints nothing and the trace stops with the editor's clock.
#include "ui/sampleeditor/SampleAdvancedDock.h"

#include "engine/samples/SampleTestFiles.h"
#include "processor/TarnwickAudioProcessor.h"
#include "support/GraphicsRecorder.h"
#include "support/GuiHarness.h"
#include "support/ScopedTestFolder.h"
#include "support/SteppedActivityClock.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;
using OMBRIX::Testing::GraphicsRecorder;
using OMBRIX::Testing::GuiHarness;

// Runs a SampleAdvancedDock over a real processor with a stepped clock, so that texts, clicks and
// repaint counts can be checked without waiting for real time. A test calls make() first, because
// row() reads through the dock. load() and set() change the processor only; the tests then call
// syncSampleSnapshot() to bring the change into the dock before they read its rows or count its
// repaints.
class SampleAdvancedDockTest : public ::testing::Test
{
protected:
    // The dock is built on the processor's samples and parameters, so it goes before the
    // processor. The Samples folder under the data root is deleted last, once this test's
    // processor is gone, so that no test starts with another's files.
    void TearDown() override
    {
        dock.reset();
        processor.reset();
        TarnwickAudioProcessor::getDataRootFolder().getChildFile ("Samples").deleteRecursively();
    }

    // A second call would replace the dock, so the returned reference holds only until then or
    // until TearDown.
    SampleAdvancedDock& make()
    {
        dock = std::make_unique<SampleAdvancedDock> (SampleEditorSources { processor->getOscillatorSamples() }, processor->parameters, clock.clock);
        dock->setSize (SampleDockSlot::kOpenWidth, 640);
        return *dock;
    }

    // The file is named by its frame count alone, so two loads of equal length in one test would
    // write to the same path. A failed ASSERT leaves only this helper, not the test that called
    // it.
    void load (int oscillator, int channels, int frames, double rate)
    {
        const auto file = OMBRIX::Testing::writeWav (folder / ("s" + juce::String (frames) + ".wav"), OMBRIX::Testing::makeTone (channels, frames, 0.05f), rate);
        processor->getOscillatorSamples().loadOscillatorSample (oscillator, file.getFullPathName());
        // The load may still be running when the call above returns, so messages are pumped until
        // the processor itself reports Loaded.
        ASSERT_TRUE (GuiHarness::pumpUntil ([this, oscillator]
                                            { return processor->getOscillatorSamples().getOscillatorSampleInfo (oscillator).status == OscSampleStatus::Loaded; }));
    }

    // Takes the value in the parameter's own units, such as a gain of 1.25, and converts it, since
    // the host side takes 0 to 1. The id must be one the processor has, as the pointer is used
    // directly.
    void set (const juce::String& id, float value)
    {
        auto* p = processor->parameters.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }

    // Returns the first row with this label. "(none)" tells a row that is not there from one that
    // shows "--".
    juce::String row (const juce::String& label) const
    {
        for (const auto& r : dock->infoRows())
            if (r.label == label)
                return r.value;
        return "(none)";
    }

    // Declared before the dock so that, with members destroyed in reverse order, the processor
    // would outlive it even without TearDown.
    std::unique_ptr<TarnwickAudioProcessor> processor = std::make_unique<TarnwickAudioProcessor>();
    OMBRIX::Testing::SteppedActivityClock clock;
    OMBRIX::Testing::ScopedTestFolder folder;
    GuiHarness gui;
    std::unique_ptr<SampleAdvancedDock> dock;
};

TEST_F (SampleAdvancedDockTest, ACollapsedDockOpensOnAClickAndTheTabsSwitchWithoutActivating)
{
    auto& d = make();
    std::vector<int> activated;
    std::vector<bool> collapsedChanges;
    d.onOscillatorRequested = [&activated] (int n)
    { activated.push_back (n); };
    d.onCollapsedChanged = [&collapsedChanges] (bool c)
    { collapsedChanges.push_back (c); };
    gui.show (d);
    EXPECT_TRUE (d.getKorrinView().isVisible()) << "KORRIN is the first tab";

    // The one button carries both states: once collapsed it is hidden and its tooltip already
    // names the way back.
    gui.click (d, d.getCloseButton().getBounds().getCentre().toFloat());
    EXPECT_TRUE (d.isCollapsed());
    EXPECT_FALSE (d.getCloseButton().isVisible());
    EXPECT_FALSE (d.getKorrinView().isVisible());
    EXPECT_EQ (d.getCloseButton().getTooltip(), "Open sampler advanced dock");

    // The dock starts on oscillator 1, so a 2 in the callback shows that the number follows the
    // shown oscillator.
    d.setShownOscillator (2);
    // With the button hidden, a press on the dock's own surface opens it. The same press also
    // requests the oscillator, which is why exactly one 2 is expected below.
    gui.click (d, { 17.0f, 300.0f });
    EXPECT_FALSE (d.isCollapsed());
    EXPECT_EQ (activated, std::vector<int> { 2 });
    EXPECT_EQ (collapsedChanges, (std::vector<bool> { true, false }));
    EXPECT_EQ (d.getCloseButton().getTooltip(), "Close advanced dock");

    // The tabs' hit areas exist once the header has been drawn.
    GuiHarness::snapshot (d);
    // Drops the 2 from the opening press, so that the list counts the tab presses alone.
    activated.clear();
    gui.click (d, d.getTabHitBounds (1).getCentre().toFloat());
    EXPECT_EQ (d.getSelectedTab(), 1);
    EXPECT_FALSE (d.getKorrinView().isVisible());
    // A second press on the selected tab must keep it selected, not toggle it back.
    gui.click (d, d.getTabHitBounds (1).getCentre().toFloat());
    EXPECT_EQ (d.getSelectedTab(), 1);
    EXPECT_TRUE (activated.empty()) << "a press on a tab only picks it";
    gui.click (d, d.getSectionBounds (3).getCentre().toFloat());
    EXPECT_EQ (activated, std::vector<int> { 2 }) << "a press elsewhere activates the dock's oscillator";
}

TEST_F (SampleAdvancedDockTest, InfoDescribesTheLoadedSampleAndItsMarkers)
{
    auto& d = make();
    EXPECT_EQ (row ("FILE"), "No sample");
    EXPECT_EQ (row ("LENGTH"), "--");
    EXPECT_EQ (row ("FORMAT"), "-- / --");
    EXPECT_EQ (d.markerTimes()[0], "--");
    EXPECT_FALSE (d.hasSampleInfo());

    // 44100 frames at 44100 Hz make exactly one second, which gives the LENGTH text below.
    load (1, 1, 44100, 44100.0);
    d.syncSampleSnapshot();
    EXPECT_TRUE (d.hasSampleInfo());
    EXPECT_EQ (row ("LENGTH"), "44100 smp / 1.000 s");
    EXPECT_EQ (row ("FORMAT"), "44.1 kHz / Mono");
    EXPECT_EQ (row ("STATE"), "Loaded");

    // 480000 frames at 48000 Hz make 10 s, so a start of 0.5 falls at 5 s. The texts keep four
    // digits: 5.000 s, but 10.00 s.
    load (2, 2, 480000, 48000.0);
    d.setShownOscillator (2);
    set ("OSC2_SAMPLE_START", 0.5f);
    set ("OSC2_SAMPLE_GAIN", 1.25f);
    d.syncSampleSnapshot();
    EXPECT_EQ (row ("FORMAT"), "48.0 kHz / Stereo");
    EXPECT_EQ (d.markerTimes()[0], "5.000 s") << "a start at 0.5 of a 10 s sample";
    EXPECT_EQ (d.markerTimes()[3], "10.00 s");
    EXPECT_EQ (row ("GAIN"), "1.25x");

    EXPECT_EQ (SampleAdvancedDock::formatSeconds (30.0), "30.00 s");
    EXPECT_EQ (SampleAdvancedDock::formatSeconds (0.0), "0.000 s");
    // Not-a-number gives the same text as zero, so "nan" never reaches the board.
    EXPECT_EQ (SampleAdvancedDock::formatSeconds (std::nan ("")), "0.000 s");
}

TEST_F (SampleAdvancedDockTest, AtThePanelsSizeTheMarkersAndTheFocusReadWhole)
{
    // The panel's open dock, beside two 276 px bays: 252 x 562.
    auto& d = make();
    d.setSize (SampleDockSlot::kOpenWidth, 562);
    load (1, 2, 44100, 44100.0);
    gui.show (d);
    GuiHarness::snapshot (d);
    gui.click (d, d.getTabHitBounds (1).getCentre().toFloat());
    ASSERT_EQ (d.getSelectedTab(), 1);
    d.syncSampleSnapshot();
    clock.settle();

    GraphicsRecorder recorder (juce::Image (juce::Image::ARGB, d.getWidth(), d.getHeight(), true, juce::SoftwareImageType()));
    {
        juce::Graphics g (recorder);
        d.paintEntireComponent (g, true);
    }
    // The runs' letters, spaces left out: the recorder guesses a space from the gap between glyphs.
    const auto bare = [] (juce::String text)
    { return text.removeCharacters (" "); };
    // Keeps a run only if its whole bounds lie in the area. A text that sticks out of its section
    // is therefore missing from the list and fails the checks below.
    const auto textsWithin = [&] (juce::Rectangle<int> area)
    {
        juce::StringArray texts;
        for (const auto& run : recorder.textRuns())
            if (area.toFloat().contains (run.bounds))
                texts.add (bare (run.text));
        return texts;
    };

    const auto edit = d.getSectionBounds (2);
    // Only the right half of the section is searched, so a FOCUS drawn or reaching into the left
    // half would not count.
    const auto focus = textsWithin (edit.withTrimmedLeft (edit.getWidth() / 2));
    EXPECT_TRUE (focus.contains ("FOCUS")) << focus.joinIntoString (" | ");
    EXPECT_TRUE (focus.contains (bare ("OSC A"))) << focus.joinIntoString (" | ");

    const auto markers = textsWithin (d.getSectionBounds (3));
    // With the markers untouched, the one-second sample puts the first at 0.000 s and the last at
    // 1.000 s.
    for (const auto* text : { "Start", "Loop Start", "Loop End", "End", "0.000 s", "1.000 s" })
        EXPECT_TRUE (markers.contains (bare (text))) << text << " in " << markers.joinIntoString (" | ");
}

TEST_F (SampleAdvancedDockTest, WithoutASampleTheAnalyzerAsksForOneAndARefreshWithNothingNewRepaintsNothing)
{
    auto& d = make();
    gui.show (d);
    GuiHarness::snapshot (d);
    gui.click (d, d.getTabHitBounds (1).getCentre().toFloat());
    ASSERT_EQ (d.getSelectedTab(), 1);

    GraphicsRecorder recorder (juce::Image (juce::Image::ARGB, d.getWidth(), d.getHeight(), true));
    {
        juce::Graphics g (recorder);
        // paint() records the dock's own drawing without its children, so both texts must come
        // from the dock itself.
        d.paint (g);
    }
    EXPECT_TRUE (recorder.drewText ("LOAD SAMPLE FOR ENERGY TRACE"));
    EXPECT_TRUE (recorder.drewText ("No sample"));

    const auto before = d.getRepaintRequests();
    for (int i = 0; i < 10; ++i)
        d.syncSampleSnapshot();
    // Running the clock covers the animation too: without a sample the trace must not ask for
    // frames either.
    clock.run (500.0);
    EXPECT_EQ (d.getRepaintRequests(), before) << "no sample, no change: nothing to draw again";
    set ("OSC1_SAMPLE_GAIN", 0.5f);
    d.syncSampleSnapshot();
    // One changed value costs one request, however many rows the board has.
    EXPECT_EQ (d.getRepaintRequests(), before + 1);
}

TEST_F (SampleAdvancedDockTest, TheEnergyTraceMovesWhileTheEditorIsAwakeAndSettlesWithIt)
{
    auto& d = make();
    load (1, 2, 44100, 44100.0);
    gui.show (d);
    GuiHarness::snapshot (d);
    gui.click (d, d.getTabHitBounds (1).getCentre().toFloat());
    // Hands the loaded sample to the dock before the clock runs; without one the trace stays
    // still, as the test above shows.
    d.syncSampleSnapshot();

    auto before = d.getRepaintRequests();
    clock.run (200.0);
    // Only an increase is asked for, as the number of frames in 200 ms is up to the clock.
    EXPECT_GT (d.getRepaintRequests(), before) << "the trace animates while awake";
    clock.settle();
    const auto still = GuiHarness::snapshot (d);
    GuiHarness::save (still, "sample-dock-info.png");
    // Counted anew, since the run above and the settling may have added requests of their own.
    before = d.getRepaintRequests();
    clock.run (1000.0);
    for (int i = 0; i < 10; ++i)
        d.syncSampleSnapshot();
    EXPECT_EQ (d.getRepaintRequests(), before) << "at rest the dock repaints nothing";
    const auto later = GuiHarness::snapshot (d);
    // A trace at rest paints the same pixel in the middle of section 5 a second later, so the
    // picture stands still and not just the repaint count.
    EXPECT_EQ (later.getPixelAt (d.getWidth() / 2, d.getSectionBounds (5).getCentreY()), still.getPixelAt (d.getWidth() / 2, d.getSectionBounds (5).getCentreY()));
}
} // namespace
